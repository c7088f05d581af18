#include "data/listendatei.h"

#include "data/utf8.h"
#include "data/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace data {

namespace {
QString grund(int fehlerNr) {
    switch (fehlerNr) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als das System sie Quarvel schreiben "
                              "lässt.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Es fehlt die Berechtigung dazu.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case EBUSY:
        return QStringLiteral("An ihrer Stelle ist eine Datei eingehängt, die sich nicht "
                              "ersetzen lässt.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Fehler.");
    default:
        return QStringLiteral("Ein Fehler des Dateisystems ist aufgetreten (%1).")
            .arg(QString::fromLocal8Bit(std::strerror(fehlerNr)));
    }
}

QString artVon(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("ein Ordner");
    if (S_ISFIFO(mode))
        return QStringLiteral("eine Pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ein Gerät");
    if (S_ISSOCK(mode))
        return QStringLiteral("ein Socket");
    return QStringLiteral("keine gewöhnliche Datei");
}

QString nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// A new version of a file gets a name beside it only for the moment before it takes the
// file's place: hidden, with the program's marker and six letters or digits, a name that no
// user gives a file ("MyListe.llf" has ".MyListe.llf.quarvel-speichern-Ab12Cd"). What an
// interrupted save leaves behind is known by it.
const QString kMarke = QStringLiteral(".quarvel-speichern-");

QString restPraefix(const QString& dateiName) {
    return u'.' + dateiName + kMarke;
}

QString restName(const QString& datei) {
    static const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(datei);
    QString name = info.absolutePath() + u'/' + restPraefix(info.fileName());
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(62)]);
    return name;
}

bool istRestName(const QString& name, const QString& dateiName) {
    const QString praefix = restPraefix(dateiName);
    if (name.size() != praefix.size() + 6 || !name.startsWith(praefix))
        return false;
    for (qsizetype i = praefix.size(); i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The names of a file's extended attributes; by path, or by descriptor when pfad is null.
std::vector<QByteArray> attributNamen(const char* pfad, int fd) {
    std::vector<QByteArray> namen;
    for (int versuch = 0; versuch < 3; ++versuch) {
        const ssize_t groesse = pfad ? ::listxattr(pfad, nullptr, 0) : ::flistxattr(fd, nullptr, 0);
        if (groesse <= 0)
            return namen;
        QByteArray puffer(groesse, Qt::Uninitialized);
        const ssize_t n = pfad ? ::listxattr(pfad, puffer.data(), size_t(puffer.size()))
                               : ::flistxattr(fd, puffer.data(), size_t(puffer.size()));
        if (n < 0 && errno == ERANGE)
            continue; // grew in between
        if (n <= 0)
            return namen;
        for (const QByteArray& name : QByteArray(puffer.constData(), n).split('\0'))
            if (!name.isEmpty())
                namen.push_back(name);
        return namen;
    }
    return namen;
}

// Gives the new file what the old one had: owner and group, extended attributes (the access
// lists among them), nothing the folder would give it beyond them, and the mode. Returns what
// could not be given, for the user; empty when everything was.
QString uebernimmEigenschaften(const QByteArray& alterName, const struct stat& alt, int fd) {
    QStringList fehlt;
    if ((alt.st_uid != ::geteuid() || alt.st_gid != ::getegid()) &&
        ::fchown(fd, alt.st_uid, alt.st_gid) != 0)
        fehlt << QStringLiteral("Besitzer und Gruppe");
    const std::vector<QByteArray> alte = attributNamen(alterName.constData(), -1);
    // An access list that the folder hands down to new files is not the old file's.
    for (const QByteArray& name : attributNamen(nullptr, fd))
        if (std::find(alte.begin(), alte.end(), name) == alte.end())
            (void)::fremovexattr(fd, name.constData());
    bool listen = true;
    bool andere = true;
    for (const QByteArray& name : alte) {
        const ssize_t groesse = ::getxattr(alterName.constData(), name.constData(), nullptr, 0);
        QByteArray wert(std::max<ssize_t>(groesse, 0), Qt::Uninitialized);
        const ssize_t n = groesse < 0 ? -1
                                      : ::getxattr(alterName.constData(), name.constData(),
                                                   wert.data(), size_t(wert.size()));
        if (n >= 0 && ::fsetxattr(fd, name.constData(), wert.constData(), size_t(n), 0) == 0)
            continue;
        (name.startsWith("system.posix_acl") ? listen : andere) = false;
    }
    if (!listen)
        fehlt << QStringLiteral("die Zugriffslisten");
    if (!andere)
        fehlt << QStringLiteral("erweiterte Attribute");
    // The mode last: with an access list, its group bits are the list's mask.
    struct stat neu {};
    if (::fchmod(fd, alt.st_mode & 07777) != 0 || ::fstat(fd, &neu) != 0 ||
        (neu.st_mode & 07777) != (alt.st_mode & 07777))
        fehlt << QStringLiteral("die Zugriffsrechte (%1)")
                     .arg(alt.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (fehlt.isEmpty())
        return {};
    return QStringLiteral("Von der alten Datei ließen sich nicht übernehmen: %1. ")
        .arg(fehlt.join(QStringLiteral(", ")));
}

class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : fd_(fd) {}
    ~Deskriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes and says whether the system took everything written.
    bool close(int& fehlerNr) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) == 0 || errno == EINTR)
            return true;
        fehlerNr = errno;
        return false;
    }

private:
    int fd_;
};
} // namespace

QString ListenDatei::ziel() {
    const QByteArray name = QFile::encodeName(pfad_);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return pfad_;
    if (S_ISREG(st.st_mode))
        return pfad_;
    if (!S_ISLNK(st.st_mode)) {
        fehler_ = QStringLiteral("An ihrer Stelle steht %1.").arg(artVon(st.st_mode));
        return {};
    }
    const QString verweis = nativ(QFileInfo(pfad_).symLinkTarget());
    char* aufgeloest = ::realpath(name.constData(), nullptr);
    if (!aufgeloest) {
        fehler_ = errno == ENOENT
                      ? QStringLiteral("Sie verweist auf '%1', das es nicht gibt.").arg(verweis)
                      : QStringLiteral("Sie verweist auf '%1'. %2").arg(verweis, grund(errno));
        return {};
    }
    const QString ergebnis = QFile::decodeName(aufgeloest);
    std::free(aufgeloest);
    if (::stat(QFile::encodeName(ergebnis).constData(), &st) != 0) {
        fehler_ = QStringLiteral("Sie verweist auf '%1'. %2").arg(verweis, grund(errno));
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        fehler_ = QStringLiteral("Sie verweist auf '%1', und dort steht %2.")
                      .arg(verweis, artVon(st.st_mode));
        return {};
    }
    return ergebnis;
}

ListenDatei::Lesen ListenDatei::lesen(QString& text) {
    fehler_.clear();
    bytes_.clear();
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad_).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Lesen::Fehlt;
        fehler_ = grund(errno);
        return Lesen::Unlesbar;
    }
    const QString datei = ziel();
    if (datei.isEmpty())
        return Lesen::Unlesbar;
    // Without blocking: what stood there when it was looked at may have become a pipe since.
    Deskriptor fd(
        ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        fehler_ = errno == EACCES
                      ? grund(EACCES)
                      : QStringLiteral("Die Datei ließ sich nicht öffnen. %1").arg(grund(errno));
        return Lesen::Unlesbar;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fehler_ = QStringLiteral("An ihrer Stelle steht %1.").arg(artVon(st.st_mode));
        return Lesen::Unlesbar;
    }
    auto zuGross = [this](qint64 groesse) {
        fehler_ = QStringLiteral("Sie ist mit %1 MB zu groß für eine Liste.")
                      .arg((groesse + 1024 * 1024 - 1) / (1024 * 1024));
    };
    if (st.st_size > Hoechstgroesse) {
        zuGross(st.st_size);
        return Lesen::Unlesbar;
    }
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype gelesen = 0;
    // A file that grows while it is read is read up to the limit and no further.
    for (;;) {
        if (gelesen == bytes.size()) {
            if (bytes.size() > Hoechstgroesse) {
                zuGross(bytes.size());
                return Lesen::Unlesbar;
            }
            bytes.resize(std::max<qsizetype>(4096, bytes.size() + bytes.size() / 2 + 1));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + gelesen, size_t(bytes.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fehler_ = QStringLiteral("Beim Lesen ist ein Fehler aufgetreten. %1").arg(grund(errno));
            return Lesen::Unlesbar;
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    bytes.truncate(gelesen);
    if (bytes.size() > Hoechstgroesse) {
        zuGross(bytes.size());
        return Lesen::Unlesbar;
    }
    bytes_ = bytes;
    text = dekodiere(bytes_);
    return Lesen::Gelesen;
}

QString ListenDatei::dekodiere(QByteArrayView bytes) {
    // A list saved by a text editor as UTF-8, or as UTF-16 with its byte-order mark (what
    // Windows editors call "Unicode"); the program itself always writes Windows-1252.
    QString text;
    bool windows1252Gelesen = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = utf8::decode(bytes.sliced(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes[0] == '\xFF' ? QStringDecoder::Utf16LE
                                                : QStringDecoder::Utf16BE);
        text = utf16.decode(bytes.sliced(2));
    } else if (utf8::isUtf8BeyondAscii(bytes)) {
        text = utf8::decode(bytes);
    } else {
        text = windows1252::decode(bytes);
        windows1252Gelesen = true;
    }
    // Old DOS editors end a text with ^Z, which is no part of the list.
    if (text.endsWith(QChar(0x1A)))
        text.chop(1);
    // Some systems and tools store "Ö" as "O" and a combining diaeresis: the same text, which
    // the list holds composed, as typed answers are compared and as Windows-1252 can hold it.
    // Windows-1252 itself has no combining letters.
    if (!windows1252Gelesen)
        text = text.normalized(QString::NormalizationForm_C);
    return text;
}

bool ListenDatei::schreiben(const QString& text) {
    fehler_.clear();
    qsizetype falsch = -1;
    const QByteArray bytes = windows1252::encode(text, &falsch);
    if (falsch >= 0) {
        fehler_ = QStringLiteral("Das Zeichen %1 lässt sich in der Liste nicht speichern.")
                      .arg(windows1252::characterName(text, falsch));
        return false;
    }
    if (!schreibeBytes(bytes))
        return false;
    bytes_ = bytes;
    return true;
}

bool ListenDatei::schreibeAlles(int fd, QByteArrayView bytes, QString& grundText) {
    const char* p = bytes.data();
    qsizetype rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, size_t(rest));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing without saying why can only be a full disk.
            grundText = grund(n < 0 ? errno : ENOSPC);
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

bool ListenDatei::schreibeBytes(QByteArrayView bytes) {
    fehler_.clear();
    hinweis_.clear();
    // Beyond the file-size limit the system would end the program; a write that fails with
    // a reason keeps what the user entered.
    static const bool ohneSignal = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ohneSignal);

    const QString ordnerDerListe = QFileInfo(pfad_).absolutePath();
    if (!QFileInfo(ordnerDerListe).isDir() && !QDir().mkpath(ordnerDerListe)) {
        fehler_ = QStringLiteral("Der Ordner '%1' fehlt und ließ sich nicht anlegen.")
                      .arg(nativ(ordnerDerListe));
        return false;
    }
    const QString datei = ziel();
    if (datei.isEmpty())
        return false;
    const QString ordner = QFileInfo(datei).absolutePath();
    const QByteArray dateiName = QFile::encodeName(datei);
    struct stat alt {};
    const bool gibtEs = ::stat(dateiName.constData(), &alt) == 0;
    // A file the user marked read-only stays untouched, even where the folder would allow
    // replacing it; a disk mounted read-only is said to be so.
    if (gibtEs && (!(alt.st_mode & S_IWUSR) || ::access(dateiName.constData(), W_OK) != 0)) {
        const bool nurLesbar = (alt.st_mode & S_IWUSR) && errno == EROFS;
        fehler_ = nurLesbar ? grund(EROFS) : QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    const QByteArray ordnerName = QFile::encodeName(ordner);
    if (::access(ordnerName.constData(), W_OK | X_OK) != 0) {
        fehler_ = errno == EROFS ? grund(EROFS)
                                 : QStringLiteral("Im Ordner '%1' darf nicht geschrieben werden.")
                                       .arg(nativ(ordner));
        return false;
    }
    // A new version of an existing file is made for its owner alone until it has the old
    // one's mode, so that it is never more open than the old one, even for a moment.
    const mode_t anfangsModus = gibtEs ? 0600 : 0666;

    // The new version is written without a name and gets one only when complete, so that an
    // interrupted save leaves nothing behind but, for a moment before the rename, a complete
    // copy; where the file system cannot do that, under its final temporary name.
    Deskriptor fd(::open(ordnerName.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, anfangsModus));
    const bool ohneNamen = fd.get() >= 0;
    QByteArray neu;
    if (!ohneNamen) {
        for (int versuch = 0; versuch < 100 && fd.get() < 0; ++versuch) {
            neu = QFile::encodeName(restName(datei));
            fd.reset(
                ::open(neu.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, anfangsModus));
            if (fd.get() < 0 && errno != EEXIST)
                break;
        }
        if (fd.get() < 0) {
            fehler_ = grund(errno);
            return false;
        }
    }
    auto aufgeben = [&](const QString& grundText) {
        fehler_ = grundText;
        fd.reset(-1);
        if (!neu.isEmpty())
            ::unlink(neu.constData());
        return false;
    };
    // The new file keeps what the old one had: owner and group (a save by another user, root
    // say, must not take it over), access lists and other extended attributes, and the mode.
    if (gibtEs)
        hinweis_ = uebernimmEigenschaften(dateiName, alt, fd.get());
    QString grundText;
    if (!schreibeAlles(fd.get(), bytes, grundText))
        return aufgeben(grundText);
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        return aufgeben(grund(errno));
    if (ohneNamen) {
        const QByteArray offen = "/proc/self/fd/" + QByteArray::number(fd.get());
        bool verlinkt = false;
        for (int versuch = 0; versuch < 100 && !verlinkt; ++versuch) {
            neu = QFile::encodeName(restName(datei));
            verlinkt = ::linkat(AT_FDCWD, offen.constData(), AT_FDCWD, neu.constData(),
                                AT_SYMLINK_FOLLOW) == 0;
            if (!verlinkt && errno != EEXIST)
                break;
        }
        if (!verlinkt) {
            const int fehlerNr = errno;
            neu.clear();
            return aufgeben(grund(fehlerNr));
        }
    }
    int fehlerNr = 0;
    if (!fd.close(fehlerNr)) {
        ::unlink(neu.constData());
        fehler_ = grund(fehlerNr);
        return false;
    }
    if (gibtEs && alt.st_nlink > 1)
        hinweis_ += QStringLiteral("Die Datei hatte weitere Namen (harte Verknüpfungen); unter "
                                   "diesen steht weiter die alte Fassung. ");
    if (::rename(neu.constData(), dateiName.constData()) != 0) {
        fehlerNr = errno;
        ::unlink(neu.constData());
        fehler_ = QStringLiteral("Die neue Fassung konnte nicht an die Stelle der alten treten. %1")
                      .arg(grund(fehlerNr));
        return false;
    }
    // Only once the folder is on the disk does the new name survive a power cut.
    Deskriptor ordnerFd(::open(ordnerName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (ordnerFd.get() < 0 || (::fsync(ordnerFd.get()) != 0 && errno != EINVAL)) {
        fehler_ = QStringLiteral("Ob die neue Fassung auf dem Datenträger steht, ist ungewiss. %1")
                      .arg(grund(errno));
        return false;
    }
    return true;
}

ListenDatei::Stand ListenDatei::stand(const QString& pfad) {
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    return {.gibtEs = true,
            .geraet = quint64(st.st_dev),
            .inode = quint64(st.st_ino),
            .groesse = qint64(st.st_size),
            .geaendertNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            .statusNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

int ListenDatei::reste(const QDateTime& vor) {
    fehler_.clear();
    QString datei = ziel();
    if (datei.isEmpty())
        datei = pfad_;
    const QFileInfo info(datei);
    const QString name = info.fileName();
    QDir ordner(info.absolutePath());
    int entfernt = 0;
    const QStringList namen =
        ordner.entryList({restPraefix(name) + QStringLiteral("??????")},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& rest : namen) {
        if (!istRestName(rest, name))
            continue;
        const QString pfad = ordner.filePath(rest);
        // Only a copy this user's program made and nothing else refers to.
        struct stat st {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || st.st_nlink != 1)
            continue;
        const QDateTime geaendert = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec)
                                        .addMSecs(st.st_mtim.tv_nsec / 1'000'000);
        if (geaendert >= vor)
            continue;
        if (QFile::remove(pfad))
            ++entfernt;
    }
    return entfernt;
}

} // namespace data
