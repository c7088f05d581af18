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
// A list on one line ("Deutsch, Französisch, Italienisch, Rätoromanisch") that does not fit
// shows its first items and counts the rest ("Deutsch, Französisch und 2 weitere"); where not
// even its first item fits beside the count, it ends in an ellipsis.
struct FittedText {
    QStringList lines;
    // Shown shorter than it is, cut or summarised.
    bool elided = false;
};

// The face of the layout's texts at the size and weight the layout gives.
QFont fontFor(const screen::Font& f);

// How many lines of the font the box holds, at least one.
int linesIn(const QFont& font, int height);

FittedText fitText(const QString& text, const QFont& font, const QSize& box, bool itemList = false);

// The summary of a list that names its first `named` items and counts the rest, or an empty
// text where the text is no list of more than `named` items.
QString listSummary(const QString& text, int named);

// A tool tip that shows the text exactly as it stands: no tag in it is taken as markup.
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
