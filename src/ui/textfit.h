#pragma once

#include "screen/window.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

// A text laid out in a box: wrapped at word boundaries where the box holds more than one
// line, on one line where it does not; a line that still does not fit ends in an ellipsis.
struct FittedText {
    QStringList lines;
    bool elided = false;
};

// The face of the layout's texts at the size and weight the layout gives.
QFont fontFor(const screen::Font& f);

// How many lines of the font the box holds, at least one.
int linesIn(const QFont& font, int height);

FittedText fitText(const QString& text, const QFont& font, const QSize& box);

// A tool tip that shows the text exactly as it stands, blanks and line breaks included. Qt takes
// a tip that looks like markup for markup; a country's name from a list never is.
QString plainToolTip(const QString& text);
// A window title that shows the text exactly as it stands: Qt takes "[*]" in a title for the
// mark of unsaved changes.
QString plainWindowTitle(const QString& text);

// A button's or check box's caption, cut short with an ellipsis where the style leaves it too
// little room; the whole caption is then its tool tip.
void fitCaption(const screen::Control& control, QWidget* w);
// Each label's text area among the shown controls of the window (top is its widget): the part
// of its place that no other shown control covers.
void fitTexts(const screen::Window& window, QWidget* top,
              const std::function<QWidget*(const screen::Control*)>& widgetOf);

} // namespace ui
