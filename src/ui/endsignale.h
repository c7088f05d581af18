#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace ui {

// The system's requests to end the program (SIGTERM at logout or shutdown, SIGHUP when its
// terminal closes, SIGINT from Ctrl+C) reach the program as a call in the event loop, where
// it can save as at an orderly end, instead of ending it on the spot.
class Endsignale : public QObject {
    Q_OBJECT
public:
    explicit Endsignale(std::function<void()> ende, QObject* parent = nullptr);
    ~Endsignale() override;

private:
    std::function<void()> ende_;
    QSocketNotifier* notifier_;
};

} // namespace ui
