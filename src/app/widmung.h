#pragma once

#include "screen/platform.h"
#include "screen/window.h"

namespace app {

// The small dedication window behind the hidden spot of the about window: borderless, with a
// thin frame and one line of text. The main window wires its clicks.
class Widmung : public screen::Window {
public:
    explicit Widmung(screen::Platform& platform);

    // Centred on the screen, so that it lies over the middle of the about window.
    void load() override;

    screen::Control& Line1;
    screen::Control& Line2;
    screen::Control& Line3;
    screen::Control& Line4;
    screen::Control& Label1;

private:
    screen::Platform& platform_;
};

} // namespace app
