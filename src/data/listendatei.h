#pragma once

#include <QString>

namespace data {

// A country list file on disk: Windows-1252 text, read whole and written atomically, so that
// an interrupted save leaves the previous or the new complete list, never a cut-off one.
// Failures carry a German reason for the user.
class ListenDatei {
public:
    explicit ListenDatei(QString pfad) : pfad_(std::move(pfad)) {}

    const QString& pfad() const { return pfad_; }

    enum class Lesen { Gelesen, Fehlt, Unlesbar };
    // Reads the whole file into text. A file that does not exist is Fehlt; one that exists
    // but cannot be read is Unlesbar, with the reason in fehler().
    Lesen lesen(QString& text);

    // Replaces the file with the text, creating its folder when missing. A character that the
    // code page cannot hold, a write-protected file or any failure of the disk leaves the old
    // file as it was and returns false, with the reason in fehler().
    bool schreiben(const QString& text);

    const QString& fehler() const { return fehler_; }

private:
    QString pfad_;
    QString fehler_;
};

} // namespace data
