#include "ui/accessible.h"

#include "screen/window.h"
#include "ui/widgets.h"

#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace ui {

namespace {

using Boundary = QAccessible::TextBoundaryType;

// The word that holds the character at the offset, which lies within the text, as AT-SPI has
// words: from the start of one to the start of the next, the blanks and marks after it
// included. What stands before the first word is a piece of its own.
void wordAt(const QString& text, int offset, int* start, int* end) {
    const int length = int(text.size());
    *start = 0;
    *end = length;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    // Every step forward moves on, and the last one reaches the end: this cannot loop.
    for (qsizetype at = 0; at >= 0 && at < length; at = finder.toNextBoundary()) {
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            continue;
        if (at > offset) {
            *end = int(at);
            return;
        }
        *start = int(at);
    }
}

// The piece of the text that holds the character at the offset, which lies within the text.
void pieceAt(const QString& text, int offset, Boundary boundary, int* start, int* end) {
    const int length = int(text.size());
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        wordAt(text, offset, start, end);
        return;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        // A line, a paragraph or the whole text: a text box holds one line.
        *start = 0;
        *end = length;
        return;
    }
    // Characters and sentences lie between any two boundaries.
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    if (!finder.isAtBoundary() || finder.position() == length)
        finder.toPreviousBoundary();
    *start = std::max(0, int(finder.position()));
    const qsizetype next = finder.toNextBoundary();
    *end = next < 0 || next > length ? length : std::max(int(next), offset + 1);
}

// Brings an offset into the text: -1 and anything beyond stand for its end.
int clamped(const QString& text, int offset) {
    const int length = int(text.size());
    return offset < 0 || offset > length ? length : offset;
}

} // namespace

QString textAtOffset(const QString& text, int offset, Boundary boundary, int* start, int* end) {
    offset = clamped(text, offset);
    const int length = int(text.size());
    if (length == 0 || (offset == length && boundary == QAccessible::CharBoundary)) {
        *start = *end = offset;
        return {};
    }
    // At the end of the text, the piece that ends there.
    pieceAt(text, offset == length ? length - 1 : offset, boundary, start, end);
    return text.mid(*start, *end - *start);
}

QString textBeforeOffset(const QString& text, int offset, Boundary boundary, int* start, int* end) {
    int s = 0;
    int e = 0;
    textAtOffset(text, offset, boundary, &s, &e);
    // The character at the end of the text is none; the one before it is the last.
    if (s == int(text.size()) && s > 0)
        return textAtOffset(text, s - 1, boundary, start, end);
    if (s == 0) {
        *start = *end = 0;
        return {};
    }
    return textAtOffset(text, s - 1, boundary, start, end);
}

QString textAfterOffset(const QString& text, int offset, Boundary boundary, int* start, int* end) {
    int s = 0;
    int e = 0;
    textAtOffset(text, offset, boundary, &s, &e);
    if (e >= int(text.size())) {
        *start = *end = int(text.size());
        return {};
    }
    return textAtOffset(text, e, boundary, start, end);
}

namespace {

// A text box to screen readers: editable text, with a text interface that answers every
// offset. Selections and the caret are the box's own.
class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        // The text itself is the text interface's, read once as the box's contents.
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        return s;
    }

    // The text interface.
    QString contents() const {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
    }
    // The selection that Tab makes of the whole text is none to a screen reader: it reads the
    // box's text once as its contents when the focus arrives, and would read it again as news
    // of a selection.
    bool selected() const {
        const auto* box = qobject_cast<const TextBoxWidget*>(edit());
        return edit()->hasSelectedText() && !(box && box->selectedByFocus());
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !selected())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return selected() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        const QString t = contents();
        startOffset = clamped(t, startOffset);
        endOffset = clamped(t, endOffset);
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override {
        edit()->setCursorPosition(clamped(contents(), position));
    }
    QString text(int startOffset, int endOffset) const override {
        const QString t = contents();
        startOffset = std::clamp(startOffset, 0, int(t.size()));
        endOffset = clamped(t, endOffset);
        return endOffset > startOffset ? t.mid(startOffset, endOffset - startOffset) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return ui::textBeforeOffset(contents(), caretFor(offset), boundaryType, startOffset,
                                    endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return ui::textAfterOffset(contents(), caretFor(offset), boundaryType, startOffset,
                                   endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return ui::textAtOffset(contents(), caretFor(offset), boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return int(contents().size()); }
    QRect characterRect(int offset) const override {
        const QString t = contents();
        offset = clamped(t, offset);
        const QRect area = textArea();
        const QFontMetrics fm(edit()->font());
        const int left = area.left() + fm.horizontalAdvance(t.left(offset));
        const int width = offset < t.size() ? fm.horizontalAdvance(t.mid(offset, 1)) : 1;
        const QRect local(left, area.top() + (area.height() - fm.height()) / 2, width, fm.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Q_UNUSED(endIndex);
        edit()->setCursorPosition(clamped(contents(), startIndex));
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        Q_UNUSED(offset);
        return {};
    }

private:
    // -2 asks at the caret.
    int caretFor(int offset) const { return offset == -2 ? edit()->cursorPosition() : offset; }
    // Where the text is drawn, in the box's coordinates, as the style lays it out.
    QRect textArea() const {
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.rect = edit()->rect();
        option.lineWidth = edit()->hasFrame() ? 1 : 0;
        QRect r = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
        const QMargins m = edit()->textMargins();
        return r.marginsRemoved(m).adjusted(2, 1, -2, -1);
    }
};

// A record scroll bar to screen readers: its accessible name says which record it shows
// ("Datensatz 71 von 197: Malta"); its bare position and percentage, which say nothing of the
// record, are left out.
class ScrollBarAccessible : public QAccessibleWidget {
public:
    explicit ScrollBarAccessible(QScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}
};

// A label to screen readers: a text by its accessible name alone, which is empty while its
// caption is read as part of another label's name (Qt's own interface would fall back to the
// text then, and a review of the window would read the caption twice).
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    // A window of the program is a window to screen readers, named by its title: a plain
    // widget would be a filler, in which Orca finds no window whose title its key could read.
    if (className == QLatin1String("ui::WindowWidget"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("ui::LabelWidget"))
        return new LabelAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("ui::TextBoxWidget"))
        return new TextBoxAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("ui::ScrollBarWidget"))
        return new ScrollBarAccessible(static_cast<QScrollBar*>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {
std::function<void(const QWidget*, bool)>& visibilityListener() {
    static std::function<void(const QWidget*, bool)> listener;
    return listener;
}
} // namespace

void listenToVisibility(std::function<void(const QWidget* widget, bool visible)> listener) {
    visibilityListener() = std::move(listener);
}

void tellVisible(QWidget* widget, bool visible) {
    // Without a screen reader, nobody asks.
    if (!QAccessible::isActive() && !visibilityListener())
        return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    if (!a)
        return;
    if (const auto& listener = visibilityListener())
        listener(widget, !a->state().invisible);
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
    // The AT-SPI event itself, on the connection that Qt's bridge opened to the accessibility
    // bus, for the object path that it gives the widget.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(a)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("visible") << int(visible) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariantMap();
    bus.send(signal);
}

// What a screen reader says: the drawn verdict faces by their meaning; a control that a label
// names by that label's caption, a label with its own text after it.
QString accessibleNameOf(const screen::Control& c) {
    if (c.font().family == QLatin1String("Wingdings")) {
        if (c.caption() == QLatin1String("J"))
            return QStringLiteral("Richtig");
        if (c.caption() == QLatin1String("L"))
            return QStringLiteral("Falsch");
    }
    // A label whose caption is read with the shown label it names.
    if (c.kind() == screen::Kind::Label)
        for (const auto& named : c.window().controls())
            if (named->labelledBy() == c.name() && named->kind() == screen::Kind::Label &&
                named->shown())
                return {};
    if (!c.labelledBy().isEmpty())
        if (const screen::Control* label = c.window().control(c.labelledBy());
            label && !label->caption().isEmpty())
            return c.kind() == screen::Kind::Label ? label->caption() + u' ' + c.caption()
                                                   : label->caption();
    return c.accessibleName();
}

// A piece of news as a sentence of its own.
QString sentence(const QString& text) {
    QString s = text.trimmed();
    if (!s.isEmpty() && !QStringLiteral(".!?:").contains(s.back()))
        s += u'.';
    return s;
}

} // namespace ui
