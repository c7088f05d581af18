#pragma once

#include <QAccessible>
#include <QString>
#include <functional>

class QWidget;

namespace screen {
class Control;
}

namespace ui {

// The piece of a single line of text that a screen reader asks for at an offset: a character,
// a word, a sentence or the whole line. Every offset is taken, also the end of the text and
// beyond it, which Qt 6.4's own text interface answers by looping for ever
// (QAccessibleTextInterface::textAtOffset at the end of the text): an offset out of range is
// brought into it first, and the pieces before and after one are the neighbours of the piece
// there. At the end of the text a character is none, and a word or sentence is the last one.
// start and end receive where the piece lies; no piece at all lies at the offset itself.
QString textAtOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                     int* start, int* end);
QString textBeforeOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                         int* start, int* end);
QString textAfterOffset(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                        int* start, int* end);

// Gives the program's text boxes and scroll bars interfaces of their own to screen readers:
// text boxes one whose text queries cannot loop, scroll bars one that names the record they
// show by their accessible name alone. Installed once; later calls do nothing.
void installAccessibleInterfaces();

// Tells screen readers that a window or control has appeared or gone: Qt's own bridge to
// AT-SPI passes that on as the state "showing" alone, and a screen reader that met it before it
// was shown (a window built while the splash stood, a verdict shown after the answer) keeps it
// without the state "visible", finding nothing of it in a review of the window.
void tellVisible(QWidget* widget, bool visible);
// Hears what windows and controls tell screen readers of their visibility, besides them: the
// widget, and whether it says that it is visible. One listener; an empty one ends listening.
void listenToVisibility(std::function<void(const QWidget* widget, bool visible)> listener);

// What a screen reader says for a control: the drawn verdict faces by their meaning; a control
// that a label names by that label's caption, a label with its own text after it, and that
// label nothing while the label it names is shown.
QString accessibleNameOf(const screen::Control& c);
// A piece of news as a sentence of its own.
QString sentence(const QString& text);

} // namespace ui
