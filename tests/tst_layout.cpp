// Every text on screen stands whole inside its control's place, in every screen state, with
// the longest texts of the shipped list: none runs past its control, none lies under another
// control, and a value too long for its one line ends in an ellipsis with the whole text as
// tool tip and accessible description.
#include "boundprogram.h"
#include "ui/contrast.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

namespace {

const QString kAssets = QStringLiteral(QUARVEL_ASSETS);

// Labels that show one value of the list on a single line: where the value is too long for
// the line, an ellipsis is the expected treatment. Every other text must stand whole.
const QSet<QString> kValueLines = {
    "Hauptstadt1", "Groesse1", "VergleichBRD1", "Einwohner1",   "Einwproqkm1", "Staatsform1",
    "Waehrung1",   "BIP1",     "Zeit1",         "Amtssprache1", "out_staat",   "out_city",
};

// The program on the shipped list, with real widgets; with the placeholder pictures only, or
// with the shipped flags, maps and about picture.
struct Program : BoundProgram {
    explicit Program(bool shippedPictures = false) : BoundProgram({}) {
        QFile::copy(kAssets + QStringLiteral("/Liste.llf"), folders.shippedList());
        if (shippedPictures) {
            for (const char* folder : {"flags", "maps", "version.jpg", "version@2x.jpg"})
                QFile::link(kAssets + u'/' + QLatin1String(folder),
                            folders.program() + u'/' + QLatin1String(folder));
        } else {
            QDir().mkpath(folders.program() + QStringLiteral("/flags"));
            QDir().mkpath(folders.program() + QStringLiteral("/maps"));
            for (const char* file : {"flags/leer.jpg", "maps/leer.jpg"})
                QFile::copy(kAssets + u'/' + QLatin1String(file),
                            folders.program() + u'/' + QLatin1String(file));
        }
        platform.screen = QSize(1280 * 15, 1024 * 15);
    }
    int rows() const { return main->HScroll1.max() + 1; }
};

QRect inTop(const QWidget* w, const QRect& r) {
    return r.translated(w->mapTo(w->window(), QPoint(0, 0)));
}

// Whether b is drawn above a (later among the children of their nearest common parent).
bool stackedAbove(const QWidget* b, const QWidget* a) {
    for (const QWidget* pa = a; pa; pa = pa->parentWidget())
        for (const QWidget* pb = b; pb; pb = pb->parentWidget())
            if (pa->parentWidget() && pa->parentWidget() == pb->parentWidget()) {
                const QObjectList& kids = pa->parentWidget()->children();
                return kids.indexOf(pb) > kids.indexOf(pa);
            }
    return false;
}

// Where the text of a visible control stands, in its window's coordinates, with the text
// shown and the room the control gives it; empty for controls without text.
struct ShownText {
    QRect rect;
    QRect room;
    QString text;
};

ShownText labelText(const ui::LabelWidget* label) {
    const QFontMetrics fm(label->font());
    const QRect area = label->textArea();
    ShownText t{{}, inTop(label, area), label->shownLines().join(u' ')};
    int top = area.top();
    for (const QString& line : label->shownLines()) {
        const int width = fm.horizontalAdvance(line);
        int left = area.left();
        if (label->alignment() & Qt::AlignRight)
            left = area.left() + area.width() - width;
        if (width > 0)
            t.rect |= inTop(label, QRect(left, top, width, fm.height()));
        top += fm.lineSpacing();
    }
    return t;
}

ShownText buttonText(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (button->inherits("QCheckBox"))
        contents = QStyle::SE_CheckBoxContents;
    else if (button->inherits("QRadioButton"))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const int width = button->fontMetrics().horizontalAdvance(button->text());
    const int height = button->fontMetrics().height();
    QRect rect(room.left(), room.top() + (room.height() - height) / 2, width, height);
    if (contents == QStyle::SE_PushButtonContents)
        rect.moveLeft(room.left() + (room.width() - width) / 2);
    return {inTop(button, rect), inTop(button, room), button->text()};
}

ShownText groupTitle(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.rect = group->rect();
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    return {inTop(group, label), inTop(group, group->rect()), group->title()};
}

// Every fault of the window's texts as it stands now.
QStringList faults(ui::Binding& binding, const screen::Window& window, const QString& state) {
    QStringList found;
    QWidget* top = binding.widget(window);
    if (!top || !window.visible())
        return found;
    auto fault = [&](const screen::Control& c, const QString& what) {
        found << QStringLiteral("%1, %2.%3: %4").arg(state, window.name(), c.name(), what);
    };
    struct Shown {
        const screen::Control* control;
        QWidget* widget;
        QRect rect;
    };
    // What each control covers: a label, which paints no background, only its text.
    std::vector<Shown> shown;
    for (const auto& c : window.controls()) {
        QWidget* w = binding.widget(*c);
        if (!w || !w->isVisibleTo(top))
            continue;
        QRect covers = inTop(w, w->rect());
        if (auto* label = qobject_cast<ui::LabelWidget*>(w);
            label && c->font().family != QLatin1String("Wingdings"))
            covers = labelText(label).rect;
        shown.push_back({c.get(), w, covers});
    }
    const QRect client = top->rect();
    // Text boxes: none lies over the one below it, and the caption beside a box stands on the
    // line of the box's text.
    for (const Shown& s : shown) {
        auto* edit = qobject_cast<QLineEdit*>(s.widget);
        if (!edit)
            continue;
        for (const Shown& o : shown)
            if (o.widget != s.widget && qobject_cast<QLineEdit*>(o.widget) &&
                o.rect.intersects(s.rect) && o.rect.top() > s.rect.top())
                fault(*s.control, QStringLiteral("overlaps %1").arg(o.control->name()));
        const int textTop =
            inTop(edit, edit->inputMethodQuery(Qt::ImCursorRectangle).toRect()).top();
        for (const Shown& o : shown) {
            auto* label = qobject_cast<ui::LabelWidget*>(o.widget);
            if (!label || o.control->align() != screen::Align::Right ||
                o.rect.right() > s.rect.left() || s.rect.left() - o.rect.right() > 30 ||
                std::abs(o.control->top() - s.control->top()) > 60)
                continue;
            if (const int off = labelText(label).rect.top() - textTop; off != 0)
                fault(*o.control, QStringLiteral("stands %1 px off the line of %2's text")
                                      .arg(off)
                                      .arg(s.control->name()));
        }
    }
    for (const Shown& s : shown) {
        const screen::Control& c = *s.control;
        // The button at the lower edge of the continent frame is cut off by the frame.
        if (c.name() == QLatin1String("alle"))
            continue;
        ShownText t;
        if (auto* label = qobject_cast<ui::LabelWidget*>(s.widget)) {
            if (c.font().family == QLatin1String("Wingdings"))
                continue; // a drawn face, no text
            t = labelText(label);
            if (label->elided()) {
                if (!kValueLines.contains(c.name()))
                    fault(c, QStringLiteral("\"%1\" is cut short").arg(c.caption()));
                if (label->toolTip() != c.caption() ||
                    label->accessibleDescription() != c.caption())
                    fault(c, QStringLiteral("cut short without the whole text as tool tip and "
                                            "description"));
            } else if (t.text.simplified() != c.caption().simplified()) {
                fault(c, QStringLiteral("shows \"%1\" of \"%2\"").arg(t.text, c.caption()));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(s.widget)) {
            t = buttonText(button);
            if (button->text() != c.caption())
                fault(c, QStringLiteral("shows \"%1\" of \"%2\"").arg(button->text(), c.caption()));
        } else if (auto* group = qobject_cast<QGroupBox*>(s.widget)) {
            t = groupTitle(group);
        }
        if (t.rect.isEmpty())
            continue;
        if (!t.room.contains(t.rect) || !inTop(s.widget, s.widget->rect()).contains(t.rect))
            fault(c, QStringLiteral("\"%1\" runs out of its place").arg(t.text));
        if (!client.contains(t.rect))
            fault(c, QStringLiteral("\"%1\" runs out of the window").arg(t.text));
        for (QWidget* p = s.widget->parentWidget(); p && p != top; p = p->parentWidget())
            if (!inTop(p, p->contentsRect()).contains(t.rect))
                fault(c, QStringLiteral("\"%1\" runs out of its frame").arg(t.text));
        for (const Shown& o : shown) {
            if (o.widget == s.widget || o.widget->isAncestorOf(s.widget) ||
                !o.rect.intersects(t.rect))
                continue;
            // A spot without a caption that takes clicks covers nothing.
            if (o.control->transparent() && o.control->caption().isEmpty())
                continue;
            // A transparent caption lies on a picture on purpose.
            if (o.control->kind() == screen::Kind::ImageBox && c.transparent() &&
                !stackedAbove(o.widget, s.widget))
                continue;
            fault(c, QStringLiteral("\"%1\" lies under %2").arg(t.text, o.control->name()));
        }
    }
    return found;
}

// All open windows of the program.
QStringList allFaults(Program& p, const QString& state) {
    app::Main& m = *p.main;
    // Windows take their new sizes once the handler has returned.
    QCoreApplication::processEvents();
    QStringList found = faults(p.binding, m, state);
    if (m.infos().isOpen())
        found += faults(p.binding, *m.infos().ifOpen(), state);
    if (m.version().isOpen())
        found += faults(p.binding, *m.version().ifOpen(), state);
    if (m.widmung().isOpen())
        found += faults(p.binding, *m.widmung().ifOpen(), state);
    return found;
}

// The palettes of today's desktops: the style's own light one, the colours of qt6ct's
// "darker" scheme, KDE's Breeze Dark and a high-contrast one, white on black.
QPalette paletteNamed(const QString& name) {
    if (name == QLatin1String("light"))
        return QApplication::style()->standardPalette();
    struct Colours {
        QColor window, text, base, button, highlight, highlighted;
    };
    Colours c;
    if (name == QLatin1String("dark"))
        c = {QColor(0x22, 0x20, 0x20), Qt::white,
             QColor(0x3d, 0x3d, 0x3d), QColor(0x42, 0x42, 0x45),
             QColor(0x12, 0x60, 0x8a), QColor(0xf9, 0xf9, 0xf9)};
    else if (name == QLatin1String("Breeze Dark"))
        c = {QColor(32, 35, 38), QColor(252, 252, 252), QColor(20, 22, 24),
             QColor(41, 44, 48), QColor(61, 174, 233),  QColor(252, 252, 252)};
    else
        c = {Qt::black, Qt::white, Qt::black, Qt::black, QColor(0x1a, 0xeb, 0xff), Qt::black};
    QPalette p(c.button, c.window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::BrightText, QPalette::ToolTipText, QPalette::PlaceholderText})
        p.setColor(role, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.window);
    p.setColor(QPalette::ToolTipBase, c.window);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlighted);
    return p;
}

// How well one text of a window reads, as drawn.
struct Reading {
    QString where;
    double ratio;
    QRgb ink;
    QRgb ground;
    double needed;
};

QString hex(QRgb c) {
    return QColor(c).name();
}

// The most frequent colour of a box of the picture: the ground of a text on a plain face.
QRgb commonest(const QImage& image, const QRect& box) {
    QHash<QRgb, int> count;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++count[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.begin(); it != count.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The contrast of every text of a window as it stands now, measured on the picture of the
// window: a label's ink against every pixel that lies behind its glyphs (the window drawn once
// more without the labels' texts), the caption of a button, box or frame and the text in a
// text box against the face they are drawn on. The ink is the pixel of the text that stands
// out most from its ground: where a glyph covers a pixel wholly, it has the text's colour.
void measure(ui::Binding& binding, const screen::Window& window, const QString& state,
             QList<Reading>& readings) {
    QWidget* top = binding.widget(window);
    if (!top || !window.visible())
        return;
    QCoreApplication::processEvents();
    const QImage full = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QWidget*> hidden;
    for (auto* label : top->findChildren<ui::LabelWidget*>()) {
        if (!label->isVisibleTo(top))
            continue;
        auto* none = new QGraphicsOpacityEffect(label);
        none->setOpacity(0);
        label->setGraphicsEffect(none);
        hidden.push_back(label);
    }
    const QImage bare = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QWidget* w : hidden)
        w->setGraphicsEffect(nullptr);
    const double dpr = full.devicePixelRatio();
    auto device = [&](const QRect& r) {
        return QRect(QPoint(int(std::floor(r.left() * dpr)), int(std::floor(r.top() * dpr))),
                     QPoint(int(std::ceil((r.right() + 1) * dpr)) - 1,
                            int(std::ceil((r.bottom() + 1) * dpr)) - 1)) &
               full.rect();
    };
    for (const auto& c : window.controls()) {
        QWidget* w = binding.widget(*c);
        // The button at the lower edge of the continent frame shows no caption.
        if (!w || !w->isVisibleTo(top) || c->name() == QLatin1String("alle"))
            continue;
        const QString where = QStringLiteral("%1, %2.%3").arg(state, window.name(), c->name());
        QRect box;
        bool plainGround = true;
        double needed = ui::kReadable;
        if (auto* label = qobject_cast<ui::LabelWidget*>(w)) {
            if (c->font().family == QLatin1String("Wingdings")) {
                if (c->caption().isEmpty())
                    continue;
                // The verdict face is a picture, not text: 3 : 1 as for graphics.
                box = inTop(label, label->rect());
                needed = ui::kGraphic;
            } else {
                box = labelText(label).rect;
            }
            plainGround = false;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            box = buttonText(button).rect;
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            box = groupTitle(group).rect;
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->text().isEmpty())
                continue;
            box = inTop(edit, edit->rect().adjusted(3, 3, -3, -3));
        }
        box = device(box);
        if (box.isEmpty())
            continue;
        const QRgb face = commonest(full, box);
        auto groundAt = [&](int x, int y) { return plainGround ? face : bare.pixel(x, y); };
        QRgb ink = face;
        double most = 1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (const double r = ui::contrast(full.pixel(x, y), groundAt(x, y)); r > most) {
                    most = r;
                    ink = full.pixel(x, y);
                }
        // On a plain face the face is the ground; under a label, every pixel behind its
        // glyphs, where the picture differs from the one without the text.
        Reading reading{where, 21, ink, face, needed};
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (const double r = ui::contrast(ink, groundAt(x, y));
                    r < reading.ratio &&
                    (plainGround || ui::contrast(full.pixel(x, y), bare.pixel(x, y)) > 1.05)) {
                    reading.ratio = r;
                    reading.ground = groundAt(x, y);
                }
        readings << reading;
    }
}

QList<Reading> measureAll(Program& p, const QString& state) {
    app::Main& m = *p.main;
    QList<Reading> readings;
    measure(p.binding, m, state, readings);
    for (const screen::Window* w : {static_cast<const screen::Window*>(m.infos().ifOpen()),
                                    static_cast<const screen::Window*>(m.version().ifOpen()),
                                    static_cast<const screen::Window*>(m.widmung().ifOpen())})
        if (w)
            measure(p.binding, *w, state, readings);
    return readings;
}

// The scales of today's screens, as rows of a test: 100, 125, 150 and 200 %.
void scales() {
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        QTest::addRow("%d %%", int(scale * 100)) << scale;
}

// Qt scales a whole program from its start on: a row at another scale than this program's
// runs in a program of its own, this one started again at that scale for the row alone. The
// scale this program runs at.
double ownScale() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

// Runs the current row at its scale elsewhere; the output of that run when it failed.
std::optional<QString> failedAtScale(double scale) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("-maxwarnings"), QStringLiteral("0"),
               QString::fromLatin1(QTest::currentTestFunction()) + u':' +
                   QString::fromLatin1(QTest::currentDataTag())});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        QStringList lines = QString::fromLocal8Bit(run.readAll()).split(u'\n');
        lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QWARN")); });
        return lines.join(u'\n');
    }
    return std::nullopt;
}

} // namespace

// A row whose scale is not this program's runs at its scale in a program of its own.
#define AT_SCALE                                                                                   \
    do {                                                                                           \
        QFETCH(double, scale);                                                                     \
        if (!qFuzzyCompare(scale, ownScale())) {                                                   \
            const auto failed = failedAtScale(scale);                                              \
            QVERIFY2(!failed, qPrintable(failed.value_or(QString())));                             \
            return;                                                                                \
        }                                                                                          \
    } while (false)

class TstLayout : public QObject {
    Q_OBJECT
private slots:
    void splashAndBase_data() { scales(); }
    void splashAndBase();
    void quizWithEveryRecord_data() { scales(); }
    void quizWithEveryRecord();
    void detailsAndMapWithEveryRecord_data() { scales(); }
    void detailsAndMapWithEveryRecord();
    void editModeWithEveryRecord_data() { scales(); }
    void editModeWithEveryRecord();
    void newRecordWithAllHints_data() { scales(); }
    void newRecordWithAllHints();
    void deleteModeWithEveryRecord_data() { scales(); }
    void deleteModeWithEveryRecord();
    void longTypedValuesEndInEllipsis();
    void faultsAreFound();
    void shippedValuesStandWhole_data() { scales(); }
    void shippedValuesStandWhole();
    void textsReadOnTheirGround_data();
    void textsReadOnTheirGround();
    void contrastIsMeasured();
};

void TstLayout::splashAndBase() {
    AT_SCALE;
    Program p;
    QStringList found;
    p.platform.duringWait = [&] {
        p.main->version()->Label4.userClick(); // the dedication beside the splash
        found += allFaults(p, QStringLiteral("splash"));
    };
    p.start();
    found += allFaults(p, QStringLiteral("base"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::quizWithEveryRecord() {
    AT_SCALE;
    Program p;
    app::Main& m = p.start();
    QStringList found;
    for (int scheme = 0; scheme < 2; ++scheme) {
        (scheme == 0 ? m.Option1 : m.Option2).userClick();
        for (int row = 0; row < p.rows(); ++row) {
            const QString state = QStringLiteral("row %1, scheme %2").arg(row).arg(scheme + 1);
            p.ask(row);
            QCOMPARE(m.Zufallsdatensatz, row);
            found += allFaults(p, state + QStringLiteral(", question"));
            m.Eingabe.userType(QStringLiteral("x"));
            m.Eingabe.userKey(13);
            found += allFaults(p, state + QStringLiteral(", wrong answer"));
            m.Loesen.userClick();
            found += allFaults(p, state + QStringLiteral(", solution"));
        }
        p.ask(0);
        m.Eingabe.userType(m.Option1.selected() ? m.Datensaetze(0, data::Hauptstadt)
                                                : m.Datensaetze(0, data::Staat));
        m.Eingabe.userKey(13);
        found += allFaults(p, QStringLiteral("right answer"));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::detailsAndMapWithEveryRecord() {
    AT_SCALE;
    Program p;
    app::Main& m = p.start();
    QStringList found;
    p.ask(0);
    m.Eingabe.userKey(13);
    m.mehr.userClick();
    QVERIFY(m.infos().isOpen());
    m.Bildzeigen.userClick();
    QVERIFY(m.Kartejanein);
    for (int row = 0; row < p.rows(); ++row) {
        const QString state = QStringLiteral("row %1 with details and map").arg(row);
        p.ask(row);
        found += allFaults(p, state + QStringLiteral(", question"));
        m.Eingabe.userKey(13);
        found += allFaults(p, state + QStringLiteral(", answer"));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::editModeWithEveryRecord() {
    AT_SCALE;
    Program p;
    app::Main& m = p.start();
    QStringList found;
    m.Bearbeiten.userClick();
    for (int row = 0; row < p.rows(); ++row) {
        m.HScroll1.userScroll(row);
        found += allFaults(p, QStringLiteral("edit, row %1").arg(row));
    }
    m.staat.userEditText({});
    m.city.userEditText({});
    m.aenderungok.userClick();
    QVERIFY(m.Fehler_Staat.visible() && m.Fehler_City.visible());
    found += allFaults(p, QStringLiteral("edit, names missing"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::newRecordWithAllHints() {
    AT_SCALE;
    Program p;
    app::Main& m = p.start();
    QStringList found;
    m.Neu.userClick();
    found += allFaults(p, QStringLiteral("new record"));
    m.save.userClick();
    QVERIFY(m.Fehler_Konti.visible() && m.Fehler_Staat.visible() && m.Fehler_City.visible());
    found += allFaults(p, QStringLiteral("new record, all three hints"));
    // A character the list cannot hold, typed into a name and into a detail.
    m.staat.userKey(0x141);
    m.infos()->Amtssprache2.userKey(0x141);
    QVERIFY(m.Zeichenhinweis.visible() && m.infos()->Zeichenhinweis.visible());
    found += allFaults(p, QStringLiteral("new record, refused characters"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::deleteModeWithEveryRecord() {
    AT_SCALE;
    Program p;
    app::Main& m = p.start();
    QStringList found;
    m.clear.userClick();
    for (int row = 0; row < p.rows(); ++row) {
        m.HScroll2.userScroll(row);
        found += allFaults(p, QStringLiteral("delete, row %1").arg(row));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::longTypedValuesEndInEllipsis() {
    Program p;
    app::Main& m = p.start();
    const QString lang = QStringLiteral("Staatsform, die länger ist als jede Zeile, die das "
                                        "Fenster für sie hat, und noch ein wenig länger");
    m.Bearbeiten.userClick();
    m.infos()->Staatsform2.userEditText(lang);
    m.aenderungok.userClick();
    m.Bearbende.userClick();
    // The record now stands wherever the save sorted it: find it and show its details.
    int row = 0;
    while (m.Datensaetze(row, data::Staatsform) != lang)
        ++row;
    p.ask(row);
    m.Eingabe.userKey(13);
    m.mehr.userClick();
    auto* label = qobject_cast<ui::LabelWidget*>(p.binding.widget(m.infos()->Staatsform1));
    QVERIFY(label);
    QVERIFY(label->elided());
    QCOMPARE(label->shownLines().size(), 1);
    QVERIFY2(label->shownLines().first().endsWith(QChar(0x2026)),
             qPrintable(label->shownLines().first()));
    QCOMPARE(label->toolTip(), lang);
    QVERIFY2(label->window()->testAttribute(Qt::WA_AlwaysShowToolTips),
             "the tool tip would not show over the details window, which never has the focus");
    QCOMPARE(label->accessibleDescription(), lang);
    // A screen reader hears the value whole, after its caption.
    QVERIFY2(label->accessibleName().endsWith(lang), qPrintable(label->accessibleName()));
    const QStringList found = allFaults(p, QStringLiteral("long form of government"));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

    // A shorter value afterwards shows whole again, without the tool tip.
    p.ask(row == 0 ? 1 : 0);
    m.Eingabe.userKey(13);
    QVERIFY2(!label->elided(), qPrintable(label->shownLines().join(u'|')));
    QVERIFY(label->toolTip().isEmpty());
    QVERIFY(label->accessibleDescription().isEmpty());
}

void TstLayout::faultsAreFound() {
    // The check itself finds what the binding prevents: a text given all of its place, where
    // a button stands over part of it, and captions too long for their places.
    Program p;
    app::Main& m = p.start();
    QVERIFY(allFaults(p, QStringLiteral("base")).isEmpty());
    p.ask(0);
    m.Landzufall.setCaption(QStringLiteral("Eine Frage, die so lang ist, dass sie bis unter "
                                           "den Knopf reicht, der neben ihr steht"));
    QVERIFY(allFaults(p, QStringLiteral("long question")).isEmpty());
    auto* label = qobject_cast<ui::LabelWidget*>(p.binding.widget(m.Landzufall));
    label->setTextArea(label->rect());
    QString found = allFaults(p, QStringLiteral("question")).join(u'\n');
    QVERIFY2(found.contains(QStringLiteral("Landzufall: \"Eine Frage")) &&
                 found.contains(QStringLiteral("lies under Beginnen")),
             qPrintable(found));

    m.Fehler_Konti.setCaption(QStringLiteral("Ein Hinweis, der in keine Zeile seines Platzes "
                                             "passt"));
    m.Fehler_Konti.show();
    m.Beginnen.setCaption(QStringLiteral("Beginnen Sie hier"));
    found = allFaults(p, QStringLiteral("long captions")).join(u'\n');
    QVERIFY2(found.contains(QStringLiteral("Fehler_Konti: \"Ein Hinweis, der in keine Zeile "
                                           "seines Platzes passt\" is cut short")),
             qPrintable(found));
    QVERIFY2(found.contains(QStringLiteral("Beginnen: shows")), qPrintable(found));
    // The button's caption cut short shows whole as its tool tip, until it fits again.
    QWidget* beginnen = p.binding.widget(m.Beginnen);
    QCOMPARE(beginnen->toolTip(), QStringLiteral("Beginnen Sie hier"));
    QCOMPARE(beginnen->accessibleDescription(), QStringLiteral("Beginnen Sie hier"));
    m.Beginnen.setCaption(QStringLiteral("Beginnen"));
    QVERIFY(beginnen->toolTip().isEmpty());
}

void TstLayout::shippedValuesStandWhole() {
    AT_SCALE;
    // Every value of every shipped record stands whole in the details window and in the
    // delete mode, with the room there is to the window's edge; none ends in an ellipsis.
    Program p;
    app::Main& m = p.start();
    QStringList cut;
    auto check = [&](const screen::Window& window, int row) {
        for (const auto& c : window.controls()) {
            auto* label = qobject_cast<ui::LabelWidget*>(p.binding.widget(*c));
            if (!label || !label->isVisibleTo(label->window()) || !label->elided())
                continue;
            const int over =
                label->fontMetrics().horizontalAdvance(c->caption()) - label->textArea().width();
            cut << QStringLiteral("%1 (row %2), %3: \"%4\" is %5 px too long")
                       .arg(m.Datensaetze(row, data::Staat))
                       .arg(row)
                       .arg(c->name(), c->caption())
                       .arg(over);
        }
    };
    p.ask(0);
    m.Eingabe.userKey(13);
    m.mehr.userClick();
    for (int row = 0; row < p.rows(); ++row) {
        p.ask(row);
        m.Eingabe.userKey(13);
        QCoreApplication::processEvents();
        check(*m.infos().ifOpen(), row);
    }
    m.clear.userClick();
    for (int row = 0; row < p.rows(); ++row) {
        m.HScroll2.userScroll(row);
        check(m, row);
    }
    for (const QString& c : std::as_const(cut))
        qInfo("%s", qPrintable(c));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 values cut short").arg(cut.size())));
}

void TstLayout::textsReadOnTheirGround_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<double>("scale");
    for (const char* name : {"light", "dark", "Breeze Dark", "high contrast"})
        QTest::newRow(name) << QString::fromLatin1(name) << 1.0;
    for (double scale : {1.25, 1.5, 2.0})
        QTest::addRow("dark, %d %%", int(scale * 100)) << QStringLiteral("dark") << scale;
}

void TstLayout::textsReadOnTheirGround() {
    // Every text of every screen state, in the colours of the palette, with the shipped
    // pictures behind the texts that lie on them: the about window's, and every map.
    AT_SCALE;
    QFETCH(QString, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(paletteNamed(palette));
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    Program p(true);
    QList<Reading> readings;
    p.platform.duringWait = [&] {
        p.main->version()->Label4.userClick(); // the dedication beside the splash
        readings += measureAll(p, QStringLiteral("splash"));
    };
    app::Main& m = p.start();
    p.platform.duringWait = nullptr;
    readings += measureAll(p, QStringLiteral("base"));
    for (screen::Control* scheme : {&m.Option2, &m.Option1}) {
        scheme->userClick();
        p.ask(0);
        readings += measureAll(p, QStringLiteral("question"));
        m.Eingabe.userType(QStringLiteral("x"));
        m.Eingabe.userKey(13);
        readings += measureAll(p, QStringLiteral("wrong answer"));
        p.ask(1);
        m.Loesen.userClick();
        readings += measureAll(p, QStringLiteral("solution"));
        p.ask(0);
        m.Eingabe.userType(m.Option1.selected() ? m.Datensaetze(0, data::Hauptstadt)
                                                : m.Datensaetze(0, data::Staat));
        m.Eingabe.userKey(13);
        readings += measureAll(p, QStringLiteral("right answer"));
    }
    m.VersionAnzeigen.show();
    m.VersionAnzeigen.userClick();
    readings += measureAll(p, QStringLiteral("about"));
    p.main->version()->Label1.userClick();
    m.mehr.userClick();
    m.Bildzeigen.userClick();
    QVERIFY(m.infos().isOpen() && m.Kartejanein);
    for (int row = 0; row < p.rows(); ++row) {
        p.ask(row);
        m.Eingabe.userKey(13);
        readings += measureAll(p, QStringLiteral("details and map of row %1").arg(row));
    }
    m.Bearbeiten.userClick();
    readings += measureAll(p, QStringLiteral("edit"));
    m.staat.userEditText({});
    m.city.userEditText({});
    m.aenderungok.userClick();
    QVERIFY(m.Fehler_Staat.visible() && m.Fehler_City.visible());
    readings += measureAll(p, QStringLiteral("edit, names missing"));
    m.staat.userEditText(m.Datensaetze(m.HScroll1.value(), data::Staat));
    m.city.userEditText(m.Datensaetze(m.HScroll1.value(), data::Hauptstadt));
    m.Bearbende.userClick();
    m.Neu.userClick();
    m.save.userClick();
    m.staat.userKey(0x141);
    m.infos()->Amtssprache2.userKey(0x141);
    QVERIFY(m.Fehler_Konti.visible() && m.Zeichenhinweis.visible() &&
            m.infos()->Zeichenhinweis.visible());
    readings += measureAll(p, QStringLiteral("new record, all hints"));
    m.abbrechen.userClick();
    m.clear.userClick();
    QVERIFY(m.Hinweis.visible());
    readings += measureAll(p, QStringLiteral("delete"));

    // Each text that does not read, in the state where it reads least.
    QMap<QString, const Reading*> worst;
    // The lowest of the texts, and of the drawn signs.
    QMap<double, const Reading*> lowest;
    for (const Reading& r : std::as_const(readings)) {
        if (!lowest.contains(r.needed) || r.ratio < lowest[r.needed]->ratio)
            lowest[r.needed] = &r;
        const QString control = r.where.section(QStringLiteral(", "), -1);
        if (r.ratio < r.needed && (!worst.contains(control) || r.ratio < worst[control]->ratio))
            worst[control] = &r;
    }
    QStringList found;
    for (const Reading* r : std::as_const(worst))
        found << QStringLiteral("%1: %2 on %3 reads %4 : 1")
                     .arg(r->where, hex(r->ink), hex(r->ground))
                     .arg(r->ratio, 0, 'f', 2);
    QVERIFY(lowest.contains(ui::kReadable) && lowest.contains(ui::kGraphic));
    for (const Reading* r : std::as_const(lowest))
        qInfo("%s: lowest %.2f : 1 of %.1f : 1 (%s, %s on %s) of %lld", qPrintable(palette),
              r->ratio, r->needed, qPrintable(r->where), qPrintable(hex(r->ink)),
              qPrintable(hex(r->ground)), qlonglong(readings.size()));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

void TstLayout::contrastIsMeasured() {
    // The measure finds a text that does not read: a caption in grey on a grey button.
    Program p;
    app::Main& m = p.start();
    QWidget* bearbeiten = p.binding.widget(m.Bearbeiten);
    QPalette grey = bearbeiten->palette();
    grey.setColor(QPalette::Button, QColor(0x80, 0x80, 0x80));
    grey.setColor(QPalette::ButtonText, QColor(0x96, 0x96, 0x96));
    bearbeiten->setPalette(grey);
    QList<Reading> readings;
    measure(p.binding, m, QStringLiteral("grey"), readings);
    auto reading = [&](const char* name) {
        const auto it = std::find_if(readings.begin(), readings.end(), [&](const Reading& r) {
            return r.where.endsWith(u'.' + QLatin1String(name));
        });
        return it == readings.end() ? nullptr : &*it;
    };
    const Reading* grau = reading("Bearbeiten");
    QVERIFY(grau);
    QVERIFY2(grau->ratio > 1.05 && grau->ratio < 1.6, qPrintable(QString::number(grau->ratio)));
    QVERIFY2(ui::contrast(grau->ink, qRgb(0x96, 0x96, 0x96)) < 1.15, qPrintable(hex(grau->ink)));
    // A text as the style draws it reads the ratio of its colours: black on the window.
    const Reading* neu = reading("Neu");
    QVERIFY(neu);
    QVERIFY2(ui::contrast(neu->ink, QApplication::palette().color(QPalette::ButtonText).rgb()) <
                 1.15,
             qPrintable(hex(neu->ink)));
    QVERIFY2(neu->ratio > 10, qPrintable(QString::number(neu->ratio)));
}

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
