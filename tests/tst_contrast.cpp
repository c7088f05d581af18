// Every text on screen reads against what lies behind it, under the palettes of today's
// desktops: at least 4.5 : 1 (3 : 1 for the verdict's face, a picture), measured on the picture
// of each window in every screen state, with the shipped pictures behind the texts on them.
#include "scales.h"
#include "shippedprogram.h"
#include "ui/contrast.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>

namespace {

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

QList<Reading> measureAll(ShippedProgram& p, const QString& state) {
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

} // namespace

class TstContrast : public QObject {
    Q_OBJECT
private slots:
    void textsReadOnTheirGround_data();
    void textsReadOnTheirGround();
    void contrastIsMeasured();
};

void TstContrast::textsReadOnTheirGround_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<double>("scale");
    for (const char* name : {"light", "dark", "Breeze Dark", "high contrast"})
        QTest::newRow(name) << QString::fromLatin1(name) << 1.0;
    for (double scale : {1.25, 1.5, 2.0})
        QTest::addRow("dark, %d %%", int(scale * 100)) << QStringLiteral("dark") << scale;
}

void TstContrast::textsReadOnTheirGround() {
    // Every text of every screen state, in the colours of the palette, with the shipped
    // pictures behind the texts that lie on them: the about window's, and every map.
    AT_SCALE;
    QFETCH(QString, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(paletteNamed(palette));
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    ShippedProgram p(true);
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

void TstContrast::contrastIsMeasured() {
    // The measure finds a text that does not read: a caption in grey on a grey button.
    ShippedProgram p;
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

QTEST_MAIN(TstContrast)
#include "tst_contrast.moc"
