#pragma once

#include <QString>

namespace data {

// A lock that this process holds until it ends, however it ends: the system lets go of it
// with the process, so no lock outlives its program, and what the lock file holds does not
// matter. Two programs that take the same lock file cannot both hold it. The lock file is
// removed when the lock is given up in order; one left by a program that was killed is taken
// over by the next.
class Sperre {
public:
    Sperre() = default;
    ~Sperre() { freigeben(); }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    enum class Ergebnis {
        Gehalten,   // this process holds the lock now
        Belegt,     // another process holds it
        Versperrt,  // something else stands at the lock file's name; fehler() names it ("ein
                    // Ordner")
        Unmoeglich, // the lock file cannot be made or locked here; fehler() says why
    };
    // Takes the lock of this file, making the file (and its folder) when missing.
    Ergebnis nehmen(const QString& pfad);
    // Gives the lock up and removes its file, when this process holds it.
    void freigeben();
    const QString& fehler() const { return fehler_; }

private:
    int fd_ = -1;
    QString pfad_;
    QString fehler_;
};

} // namespace data
