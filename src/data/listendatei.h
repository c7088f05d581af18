#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace data {

// A country list file on disk: Windows-1252 text, read whole and written atomically, so that
// an interrupted save leaves the previous or the new complete list, never a cut-off one.
// Failures carry a German reason for the user.
class ListenDatei {
public:
    explicit ListenDatei(QString pfad) : pfad_(std::move(pfad)) {}

    // No list comes near this: a full table is under 100 kB. Anything larger is not a list.
    static constexpr qint64 Hoechstgroesse = 64 * 1024 * 1024;

    enum class Lesen { Gelesen, Fehlt, Unlesbar };
    // Reads the whole file into text: as UTF-8 when it starts with the UTF-8 byte-order mark
    // or is valid UTF-8 beyond ASCII, as UTF-16 when it starts with a UTF-16 byte-order mark,
    // as Windows-1252 otherwise; a ^Z at the end is dropped, and decomposed letters are
    // composed (NFC). A file that does not exist
    // is Fehlt; one that exists but cannot be read, or is no regular file of list size (a
    // folder, a pipe, a device, a link that leads nowhere), is Unlesbar, with the reason in
    // fehler().
    Lesen lesen(QString& text);
    // The text of a list file's bytes, in the encoding lesen() finds.
    static QString dekodiere(QByteArrayView bytes);
    // The bytes of the last successful reading, as the file held them, or of the last text
    // written by schreiben().
    const QByteArray& gelesen() const { return bytes_; }

    // Replaces the file with the text, creating its folder when missing; a link is followed
    // and the file it leads to replaced. The new file keeps the owner, group and mode of the
    // old one where the process may set them. A character that the code page cannot hold,
    // a write-protected file, anything but a regular file in its place or any failure of
    // the disk leaves the old file as it was and returns false, with the reason in fehler().
    bool schreiben(const QString& text);
    // The same with bytes as they are to stand in the file.
    bool schreibeBytes(QByteArrayView bytes);

    // Removes what interrupted saves left beside the file: complete or partial copies under
    // the hidden name that only a save gives a file, owned by this user, with no other name,
    // last changed before vor. Nothing else is ever removed. Returns how many were removed.
    int reste(const QDateTime& vor);

    const QString& fehler() const { return fehler_; }
    // After a successful save, what of the old file could not be carried over to the new one
    // (its owner, mode, access lists or other names); empty when everything was.
    const QString& hinweis() const { return hinweis_; }

    // What identifies one version of a file on disk: a save or another program's change
    // gives another.
    struct Stand {
        bool gibtEs = false;
        quint64 geraet = 0;
        quint64 inode = 0;
        qint64 groesse = 0;
        qint64 geaendertNs = 0;
        qint64 statusNs = 0;
        bool operator==(const Stand&) const = default;
    };
    // The version the path now leads to, following links.
    static Stand stand(const QString& pfad);

    // Writes all bytes to a file descriptor, retrying short writes; false with a reason for
    // the user when the system takes no more.
    static bool schreibeAlles(int fd, QByteArrayView bytes, QString& grund);

private:
    // The regular file the path leads to, following links; empty with fehler_ set when it
    // leads to anything else, or nowhere. A path that does not exist is itself the target.
    QString ziel();

    QString pfad_;
    QString fehler_;
    QString hinweis_;
    QByteArray bytes_;
};

} // namespace data
