#pragma once

#include "screen/platform.h"
#include "screen/window.h"

namespace app {

// The about window, also the splash at start-up: borderless, with a pale map as background
// and a thin frame of four lines. It holds no state; the main window wires its clicks.
class Version : public screen::Window {
public:
    Version(screen::Platform& platform, const QString& programFolder);

    void load() override { CenterFrm(); }
    void CenterFrm();

    screen::Control& Line1;
    screen::Control& Line2;
    screen::Control& Line3;
    screen::Control& Line4;
    screen::Control& Label1;
    screen::Control& Label2;
    screen::Control& Label3;
    screen::Control& Label4;

private:
    screen::Platform& platform_;
};

} // namespace app
