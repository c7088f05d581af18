#pragma once

#include <QWidget>

namespace ui {

// Reads news out to a screen reader: a notification that the window holds, unseen, and that
// appears anew with each message, which is what screen readers listen for. It stands in a
// status bar of a pixel, unseen too: Orca reads a notification there without saying
// "Benachrichtigung" before it (Qt 6.4 has no announcement event of its own).
class AnnouncerBar : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncerBar(QWidget* window);
};

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);
    void announce(const QString& message);

signals:
    void announced(const QString& message);
};

} // namespace ui
