#pragma once

#include <QDate>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <functional>
#include <memory>

namespace screen {

class Window;

enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    QString title;
    QString text; // line breaks as CR LF
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// A call that the platform makes later (Platform::alarm). Dropping the alarm cancels the call,
// so an owner that goes away takes its pending call with it.
class Alarm {
public:
    virtual ~Alarm() = default;
};

// The services the program takes from its surroundings. The Qt implementation lives with the
// binding; tests use a fake that answers message boxes from a script and runs a clock of its own.
class Platform {
public:
    virtual ~Platform() = default;

    // Seconds since midnight, with fractions.
    virtual double clock() = 0;
    // The random source: reseeded from a clock reading, which enters its state without
    // resetting it, and a value r with 0 <= r < 1.
    virtual void randomize(double seed) = 0;
    virtual double rnd() = 0;

    // Lets the toolkit dispatch events for the given time, without spinning the processor.
    virtual void wait(int milliseconds) = 0;
    // Lets the toolkit dispatch events until the window system has put the shown window on
    // the screen, at most for the given time.
    virtual void waitUntilOnScreen(Window& window, int milliseconds) = 0;
    // Calls the action once, after the given time, while the toolkit dispatches events, unless
    // the alarm has been dropped before. The program keeps no timers of its own; what is to
    // stand for a while on screen asks for an alarm.
    virtual std::unique_ptr<Alarm> alarm(int milliseconds, std::function<void()> action) = 0;

    virtual MessageAnswer messageBox(const Message& message) = 0;

    // The screen's size in twips.
    virtual QSize screenSize() = 0;
    // How many device pixels the window shows to one pixel of its own: 2 on a screen scaled to
    // 200 %, where pictures of twice the size stay sharp.
    virtual double devicePixelRatio(const Window& window) {
        (void)window;
        return 1;
    }

    // The folder with the shipped list and pictures, without a trailing separator: the one that
    // holds the program file, unless an installation keeps them apart from it.
    virtual QString programFolder() = 0;
    // The user's documents folder, or an empty text when the desktop has none.
    virtual QString documentsFolder() = 0;
    // The desktop's documents folder when its name cannot be used (it is not written in the
    // system's encoding), as far as it can be shown; empty otherwise.
    virtual QString unusableDocumentsFolder() const { return {}; }

    // A window was created or is about to be destroyed; the binding builds or drops its widgets.
    virtual void windowCreated(Window& window) = 0;
    virtual void windowDestroyed(Window& window) = 0;

    // What the program remembers between runs, in the user's configuration folder and never in
    // the list: the value kept under the key, empty when there is none.
    virtual QString remembered(const QString& key) = 0;
    // Keeps the value under the key; false when the configuration cannot be written.
    virtual bool remember(const QString& key, const QString& value) = 0;

    // Today's date, for what is due when. Learning counts in days.
    virtual QDate today() { return QDate::currentDate(); }
    // The folder of the user's lasting data (the learning state), without a trailing separator;
    // empty when the desktop has none.
    virtual QString dataFolder() {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        return base.isEmpty() ? QString() : base + QStringLiteral("/quarvel");
    }

    // Claims the one running program of this user for the rest of the process; false when
    // another one holds it. A program that ended without letting go leaves no claim behind.
    virtual bool claimSingleInstance() = 0;
    // Where that claim is kept, for the user who looks for the other program.
    virtual QString singleInstanceLock() const { return {}; }

    // Ends the program at once: no further handler runs.
    virtual void endProgram() = 0;
};

} // namespace screen
