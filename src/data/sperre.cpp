#include "data/sperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {
// Whether the path names the file open under the descriptor.
bool nenntDatei(const QByteArray& pfad, int fd) {
    struct stat offen {};
    struct stat benannt {};
    return ::fstat(fd, &offen) == 0 && ::lstat(pfad.constData(), &benannt) == 0 &&
           offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino;
}
} // namespace

void Sperre::freigeben() {
    if (fd_ < 0)
        return;
    // Removed while still held, and only while the name still leads to it.
    const QByteArray name = QFile::encodeName(pfad_);
    if (nenntDatei(name, fd_))
        ::unlink(name.constData());
    ::close(fd_);
    fd_ = -1;
}

Sperre::Ergebnis Sperre::nehmen(const QString& pfad) {
    fehler_.clear();
    freigeben();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    const QByteArray name = QFile::encodeName(pfad);
    // The holder before may remove the file between its opening here and the lock: the lock
    // then holds a file without a name, and the name is taken again.
    for (int versuch = 0; versuch < 10; ++versuch) {
        // Never through a link, and never blocking on what is no regular file.
        const int fd =
            ::open(name.constData(),
                   O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd < 0) {
            const int fehlerNr = errno;
            struct stat st {};
            if (::lstat(name.constData(), &st) == 0) {
                fehler_ = S_ISLNK(st.st_mode)   ? QStringLiteral("eine Verknüpfung")
                          : S_ISDIR(st.st_mode) ? QStringLiteral("ein Ordner")
                                                : QStringLiteral("keine gewöhnliche Datei");
                if (fehlerNr == ELOOP || fehlerNr == EISDIR || !S_ISREG(st.st_mode))
                    return Ergebnis::Versperrt;
            }
            fehler_ = QString::fromLocal8Bit(std::strerror(fehlerNr));
            return Ergebnis::Unmoeglich;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            fehler_ = S_ISFIFO(st.st_mode) ? QStringLiteral("eine Pipe")
                                           : QStringLiteral("keine gewöhnliche Datei");
            return Ergebnis::Versperrt;
        }
        int fehlerNr = 0;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            fehlerNr = errno;
            break;
        }
        if (fehlerNr != 0) {
            ::close(fd);
            if (fehlerNr == EWOULDBLOCK)
                return Ergebnis::Belegt;
            fehler_ = QString::fromLocal8Bit(std::strerror(fehlerNr));
            return Ergebnis::Unmoeglich;
        }
        if (nenntDatei(name, fd)) {
            fd_ = fd;
            pfad_ = pfad;
            return Ergebnis::Gehalten;
        }
        ::close(fd);
    }
    fehler_ = QStringLiteral("Die Sperrdatei wird fortwährend ersetzt.");
    return Ergebnis::Unmoeglich;
}

} // namespace data
