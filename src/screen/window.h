#pragma once

#include "screen/control.h"

#include <QImage>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace screen {

enum class Border {
    FixedDialog,     // title bar with a close button only, not resizable, taskbar entry
    FixedToolWindow, // narrow title bar, no buttons, no taskbar entry
    None,            // no title bar, no taskbar entry
};

// Why a window is asked to close: the user's close button or keyboard shortcut, or the
// desktop session ending. Only the user's close is an orderly end of the program.
enum class CloseReason { User, SessionEnd };

enum class WindowProperty { Caption, Geometry, Visible, Focus, Activate, Picture };

class Window;

// Receives every change of a window and its controls; the binding is the one listener.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void windowChanged(Window& window, WindowProperty what) = 0;
    virtual void controlChanged(Control& control, Property what) = 0;
    // The window is being destroyed; the listener lets go of it.
    virtual void windowGone(Window& window) = 0;
    // News for screen readers that no control shows: what an action has done.
    virtual void announced(Window& window, const QString& message) {
        (void)window;
        (void)message;
    }
};

// A top-level window of the screen model. Sizes are in twips. The outer size includes the
// window frame, whose real thickness only the binding knows; until it reports it, the frame
// keeps a usual size for its border style.
class Window {
public:
    Window(QString name, Border border, int clientWidth, int clientHeight);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const QString& name() const { return name_; }
    Border border() const { return border_; }

    // The window's load handler, run once when it is created.
    virtual void load() {}

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    int left() const { return left_; }
    int top() const { return top_; }
    void move(int left, int top);
    // Centres the window on a screen of this size, raised by half of zugabe: the room kept
    // free below it (above it, when negative) for another window. Its top stays at or below
    // nichtUeber, the lower edge of a window it must not cover, as far as the screen allows:
    // a window manager's title bar may make it taller than the room. A centred window stays
    // centred when the window manager's frame turns out thicker or thinner than supposed.
    void centre(QSize screen, int zugabe = 0, int nichtUeber = std::numeric_limits<int>::min());

    // Outer size, frame included.
    int width() const { return clientWidth_ + frame_.left() + frame_.right(); }
    int height() const { return clientHeight_ + frame_.top() + frame_.bottom(); }
    // Sets the outer width; the client area takes what the frame leaves.
    void setWidth(int width);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }

    const QMargins& frame() const { return frame_; }
    // Called by the binding once the window manager has framed the window. A window whose
    // outer width the program sets keeps that width.
    void setFrame(const QMargins& frame);
    void setOuterWidthFixed(bool fixed) { outerWidthFixed_ = fixed; }

    bool visible() const { return visible_; }
    void show();
    void hide();

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // Tells screen readers what an action has done ("Datensatz 'Malta' gelöscht."), read out
    // with the news of the window's controls once the handler is done. The last messages are
    // kept, for tests.
    void announce(const QString& message);
    const QStringList& announcements() const { return announcements_; }

    // Keyboard focus within this window.
    Control* focus() const { return focus_; }
    void setFocus(Control& control);
    // The window comes to the front and takes the keyboard focus (to its active control).
    void activate();
    Control* firstInTabOrder() const;

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* control(const QString& name) const;

    // Tab order: positions without gaps; moving a control renumbers those between.
    int tabIndexOf(const Control& control) const;
    void moveInTabOrder(Control& control, int index);
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }

    std::function<void(CloseReason, bool& cancel)> onCloseRequest;
    std::function<void()> onClick;
    // Keys that no control of the window took: F1 asks for help, and Escape to go back. The
    // main window's help handler serves every window; a window without an Escape handler
    // takes Escape as a request to close it, unless it is the main window.
    std::function<void()> onHelp;
    std::function<void()> onEscape;

    // The user asks to close the window; returns whether it may close.
    bool userClose(CloseReason reason);
    void userClick();
    void userHelp();
    // Returns whether a handler took the key.
    bool userEscape();
    void userFocused(Control* control);

    void setListener(WindowListener* listener) { listener_ = listener; }
    WindowListener* listener() const { return listener_; }

protected:
    Control& add(const ControlDef& def, Control* frame = nullptr);
    // Puts the tab order into the order of the tab indexes given to add().
    void finishTabOrder();

private:
    friend class Control;
    void notify(WindowProperty what);

    QString name_;
    Border border_;
    QString caption_;
    int left_ = 0;
    int top_ = 0;
    int clientWidth_;
    int clientHeight_;
    QMargins frame_;
    bool outerWidthFixed_ = false;
    // The last centring, until the window is moved otherwise.
    struct Centring {
        QSize screen;
        int zugabe;
        int nichtUeber;
    };
    std::optional<Centring> centredOn_;
    bool visible_ = false;
    bool shownOnce_ = false;
    QImage picture_;
    QStringList announcements_;
    Control* focus_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> tabOrder_;
    std::vector<std::pair<int, Control*>> initialTabs_;
    WindowListener* listener_ = nullptr;
};

} // namespace screen
