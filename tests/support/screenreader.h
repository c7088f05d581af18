#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader is told of its own accord in a window: every notification that appears
// there. It must be one, by role, for the screen reader to read it out.
struct Told : QStringList {
    explicit Told(QWidget* window);
};

// The name a screen reader gives the widget with the keyboard focus.
QString focusName();
