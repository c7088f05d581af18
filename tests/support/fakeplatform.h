#pragma once

#include "screen/platform.h"
#include "screen/window.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The platform of the tests: a clock that moves only when the program waits, message boxes
// answered from a script, a screen of a chosen size and folders of the test's own.
class FakePlatform : public screen::Platform {
public:
    double now = 10 * 3600.0;
    QSize screen{1024 * 15, 768 * 15};
    // 2 for a screen scaled to 200 %.
    double pixelRatio = 1;
    QString program;
    QString documents;
    // The calendar day, and the folder of the lasting data (empty: none).
    QDate day{2026, 3, 2};
    QString data;
    // A documents folder whose name cannot be used.
    QString unusableDocuments;

    // The random values the program will draw, in order.
    std::deque<double> randoms;
    std::vector<double> seeds;
    int unplanned = 0;

    std::vector<int> waits;
    // The windows waited for until they were on the screen, which the fake screen shows at
    // once.
    QStringList waitedOnScreen;
    // Runs in the middle of a wait, as the user's clicks during the splash would.
    std::function<void()> duringWait;

    std::vector<screen::Message> messages;
    std::deque<screen::MessageAnswer> answers;
    // Runs once while the next message box stands.
    std::function<void()> duringMessage;

    QStringList created;
    QStringList destroyed;
    std::function<void(screen::Window&)> onCreated;
    std::function<void(screen::Window&)> onDestroyed;
    int ended = 0;
    // Another program already runs.
    bool otherInstance = false;
    // The user's configuration, in memory; when not writable, remember() keeps nothing.
    std::map<QString, QString> settings;
    bool settingsWritable = true;

    // The next message box is answered with this; unanswered boxes take their default.
    void setNextAnswer(screen::MessageAnswer answer) { answers.push_back(answer); }

    double clock() override { return now; }
    void randomize(double seed) override { seeds.push_back(seed); }
    double rnd() override {
        // Unplanned values walk evenly through [0, 1), so that every draw ends.
        if (randoms.empty())
            return std::fmod(0.6180339887498949 * double(++unplanned), 1.0);
        const double r = randoms.front();
        randoms.pop_front();
        return r;
    }
    void wait(int milliseconds) override {
        waits.push_back(milliseconds);
        if (duringWait)
            duringWait();
        advance(milliseconds / 1000.0);
    }

    // Alarms ring as the clock passes their time, in the order of their times.
    std::unique_ptr<screen::Alarm> alarm(int milliseconds, std::function<void()> action) override {
        auto pending =
            std::make_shared<Pending>(Pending{now + milliseconds / 1000.0, std::move(action)});
        alarms.push_back(pending);
        return std::make_unique<Handle>(pending);
    }
    // Time passes for the program as it would while the user does nothing.
    void advance(double seconds) {
        const double until = now + seconds;
        for (;;) {
            std::shared_ptr<Pending> next;
            for (const auto& a : alarms)
                if (a->action && a->due <= until && (!next || a->due < next->due))
                    next = a;
            if (!next)
                break;
            now = std::max(now, next->due);
            const auto action = std::exchange(next->action, nullptr);
            action();
        }
        std::erase_if(alarms, [](const auto& a) { return !a->action; });
        now = until;
    }
    int pendingAlarms() const {
        return int(std::count_if(alarms.begin(), alarms.end(),
                                 [](const auto& a) { return bool(a->action); }));
    }
    void waitUntilOnScreen(screen::Window& window, int) override {
        waitedOnScreen << window.name();
    }
    screen::MessageAnswer messageBox(const screen::Message& message) override {
        messages.push_back(message);
        // What happens while the box stands, before anybody answers it.
        if (auto during = std::exchange(duringMessage, nullptr))
            during();
        if (answers.empty())
            return message.defaultButton;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QSize screenSize() override { return screen; }
    double devicePixelRatio(const screen::Window&) override { return pixelRatio; }
    QString programFolder() override { return program; }
    QString documentsFolder() override { return documents; }
    QString unusableDocumentsFolder() const override { return unusableDocuments; }
    void windowCreated(screen::Window& window) override {
        created << window.name();
        if (onCreated)
            onCreated(window);
    }
    void windowDestroyed(screen::Window& window) override {
        destroyed << window.name();
        if (onDestroyed)
            onDestroyed(window);
    }
    QString remembered(const QString& key) override {
        const auto it = settings.find(key);
        return it == settings.end() ? QString() : it->second;
    }
    bool remember(const QString& key, const QString& value) override {
        if (!settingsWritable)
            return false;
        settings[key] = value;
        return true;
    }
    QDate today() override { return day; }
    QString dataFolder() override { return data; }
    bool claimSingleInstance() override { return !otherInstance; }
    void endProgram() override { ++ended; }

private:
    struct Pending {
        double due;
        std::function<void()> action; // empty once rung or dropped
    };
    struct Handle : screen::Alarm {
        explicit Handle(std::shared_ptr<Pending> p) : pending(std::move(p)) {}
        ~Handle() override { pending->action = nullptr; }
        std::shared_ptr<Pending> pending;
    };
    std::vector<std::shared_ptr<Pending>> alarms;
};
