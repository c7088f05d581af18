#include "data/sperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace data {

Sperre::~Sperre() {
    if (fd_ >= 0)
        ::close(fd_);
}

Sperre::Ergebnis Sperre::nehmen(const QString& pfad) {
    fehler_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    // Never through a link, and never blocking on what is no regular file.
    const int fd = ::open(QFile::encodeName(pfad).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        fehler_ = QString::fromLocal8Bit(std::strerror(errno));
        return Ergebnis::Unmoeglich;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int fehlerNr = errno;
        ::close(fd);
        if (fehlerNr == EWOULDBLOCK)
            return Ergebnis::Belegt;
        fehler_ = QString::fromLocal8Bit(std::strerror(fehlerNr));
        return Ergebnis::Unmoeglich;
    }
    fd_ = fd;
    return Ergebnis::Gehalten;
}

} // namespace data
