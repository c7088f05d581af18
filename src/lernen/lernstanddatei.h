#pragma once

#include "lernen/lernstand.h"

#include <QString>

namespace lernen {

// The file of the lasting learning state, "lernstand.txt" in the user's data folder. It is
// written whole after every answer, atomically (QSaveFile), so that a program killed midway
// leaves the state before or after that answer. A file that cannot be read or is damaged is
// never deleted or written over: it is kept beside under another name.
class Lernstanddatei {
public:
    explicit Lernstanddatei(QString ordner);
    // Empty when there is no data folder.
    QString pfad() const;

    enum class Ergebnis {
        Neu,         // no file yet: a fresh state
        Gelesen,     // the state as the file holds it
        Beiseite,    // damaged or unreadable: kept as beiseite(), a fresh state
        NichtLesbar, // damaged or unreadable, and it could not be moved: a fresh state that is
                     // never written there
        Neuer,       // written by a newer Quarvel: left untouched, a fresh state for this session
    };
    Ergebnis lesen(Lernstand& stand);
    // Where a damaged file was kept, or why it could not be.
    const QString& beiseite() const { return beiseite_; }
    const QString& fehler() const { return fehler_; }

    // False, with fehler(), when the state could not be written.
    bool schreiben(const Lernstand& stand);

    static constexpr qint64 GroessteDatei = 16 * 1024 * 1024;

private:
    QString ordner_;
    QString beiseite_;
    QString fehler_;
};

} // namespace lernen
