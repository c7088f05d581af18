#pragma once

namespace screen {
class Window;
}

namespace ui {

class WindowWidget;

// What a window's widget asks of whoever built it.
class WindowHost {
public:
    // After the program ended, the user's actions reach the model no more.
    virtual bool stopped() const = 0;
    virtual bool isMain(const screen::Window& window) const = 0;
    // F6, or Shift+F6 (back): the keyboard focus goes to the next window.
    virtual void switchWindow(const WindowWidget* from, bool back) = 0;
    // F1 in any window: the main window's help.
    virtual void help() = 0;
    // The user closed the main window, which ends the program.
    virtual void mainWindowClosed() = 0;
    // The window system has exposed the window and it has been painted.
    virtual void painted(WindowWidget& top) = 0;
    // The window, shown so as not to take the focus, was given it by the window system.
    virtual void activatedOnShow(WindowWidget& top) = 0;

protected:
    ~WindowHost() = default;
};

} // namespace ui
