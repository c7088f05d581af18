#pragma once

#include <QString>

namespace data {

// A lock that this process holds until it ends, however it ends: the system lets go of it
// with the process, so no lock outlives its program, and what the lock file holds does not
// matter. Two programs that take the same lock file cannot both hold it.
class Sperre {
public:
    Sperre() = default;
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    enum class Ergebnis {
        Gehalten,  // this process holds the lock now
        Belegt,    // another process holds it
        Unmoeglich // the lock file cannot be made or locked here; fehler() says why
    };
    // Takes the lock of this file, making the file (and its folder) when missing.
    Ergebnis nehmen(const QString& pfad);
    const QString& fehler() const { return fehler_; }

private:
    int fd_ = -1;
    QString fehler_;
};

} // namespace data
