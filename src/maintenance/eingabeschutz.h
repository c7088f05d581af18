#pragma once

#include "screen/control.h"
#include "screen/platform.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace maintenance {

// Keeps out of a window's record boxes what would break the list file, and names a refused
// character in a red hint that stands long enough to be read: until its box has lost the focus
// and a few seconds have passed, whichever comes later.
class Eingabeschutz {
public:
    static constexpr int Standzeit = 4000; // milliseconds

    Eingabeschutz(screen::Platform& platform, screen::Control& hinweis,
                  std::initializer_list<screen::Control*> boxen);
    Eingabeschutz(const Eingabeschutz&) = delete;
    Eingabeschutz& operator=(const Eingabeschutz&) = delete;

private:
    void schuetzen(screen::Control& box);
    void zeige(screen::Control& box, char32_t zeichen);
    void verbirgWennGelesen();

    screen::Platform& platform_;
    screen::Control& hinweis_;
    // The box the hint speaks of, and what has happened since it was shown.
    screen::Control* box_ = nullptr;
    bool fokusWeg_ = false;
    bool zeitUm_ = false;
    std::unique_ptr<screen::Alarm> alarm_;
};

} // namespace maintenance
