#pragma once

#include <QAccessible>
#include <QString>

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

// What a screen reader says for a control: the drawn verdict faces by their meaning; a control
// that a label names by that label's caption, a label with its own text after it.
QString accessibleNameOf(const screen::Control& c);
// A piece of news as a sentence of its own.
QString sentence(const QString& text);

} // namespace ui
