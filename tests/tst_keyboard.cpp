#include "boundprogram.h"
#include "screenreader.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The whole program from the keyboard: where the focus goes after each step, Tab, F6 and Escape.
class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void quizFromTheKeyboard();
    void detailsWindowFromTheKeyboard();
    void detailsFormStaysOnEscape();
    void tabThenTypingReplacesTheText_data();
    void tabThenTypingReplacesTheText();
    void recordScrollBarsFromTheKeyboard();
    void tabReachesTheSelectedOption();
    void focusWaitsOnBeginnenAfterMaintenance_data();
    void focusWaitsOnBeginnenAfterMaintenance();
    void newRecordFormHasATitle();
    void aboutAndDedicationFromTheKeyboard();
    void f1OpensTheAboutWindowAndEscapeClosesIt();
    void lettersOnTheRecordBarFindTheRecord_data();
    void lettersOnTheRecordBarFindTheRecord();
};

namespace {
// How many pixels of the widget's picture have this colour.
int pixelsOf(QWidget* w, QRgb colour) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == (colour | 0xFF000000u);
    return n;
}
} // namespace

void TstKeyboard::quizFromTheKeyboard() {
    ShownProgram b;
    app::Main& m = *b.main;
    QWidget* top = b.binding.widget(m);
    top->show();
    QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Return); // Enter on the focused button
    QCOMPARE(m.Fragen_Zaehler, qint16(1));
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    QTest::keyClicks(edit, QStringLiteral("WARSCHAU"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m.Richtig_Zaehler, qint16(1));
    QCOMPARE(edit->text(), QStringLiteral("WARSCHAU"));
    QWidget* face = b.binding.widget(m.Ergebnis);
    QVERIFY2(pixelsOf(face, qRgb(0, 128, 0)) > 500, "no green face drawn");
    QCOMPARE(face->accessibleName(), QStringLiteral("Richtig"));
    QTest::keyClick(edit, Qt::Key_Return); // the next question
    QCOMPARE(m.Fragen_Zaehler, qint16(2));
    QTest::keyClicks(edit, QStringLiteral("Krakau"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m.Falsch_Zaehler, qint16(1));
    QVERIFY2(pixelsOf(face, qRgb(255, 0, 0)) > 500, "no red face drawn");
    QCOMPARE(b.widget<QLabel>(m.ErgebnisLoesung)->text(), QStringLiteral("Warschau"));
}

void TstKeyboard::detailsWindowFromTheKeyboard() {
    ShownProgram b({recordLine("EU", "Polen", "Warschau"), recordLine("EU", "Malta", "Valletta")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    b.platform.randoms = {0.1};
    QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Space);
    QTest::keyClicks(b.widget<QLineEdit>(m.Eingabe), QStringLiteral("Warschau"));
    QTest::keyClick(b.widget<QLineEdit>(m.Eingabe), Qt::Key_Return);
    QTest::mouseClick(b.binding.widget(m.mehr), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(m.infos().isOpen());
    QWidget* details = b.binding.widget(*m.infos().ifOpen());
    QWidget* main = b.binding.widget(m);
    QVERIFY(details->isVisible());
    QVERIFY2(QApplication::activeWindow() == main, "the details took the focus from the quiz");

    // F6 goes into the details window, at its first value; Tab reads each value with its
    // caption, in the order of the columns.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(details));
    QStringList read{focusName()};
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        read << focusName();
    }
    const QStringList expected{QStringLiteral("Hauptstadt: Warschau"),
                               QStringLiteral("Größe (km²): keine Daten verfügbar"),
                               QStringLiteral("Bevölkerung: keine Daten verfügbar"),
                               QStringLiteral("Staatsform: keine Daten verfügbar"),
                               QStringLiteral("Währung: keine Daten verfügbar"),
                               QStringLiteral("BIP: keine Daten verfügbar"),
                               QStringLiteral("Zeitzone (UTC): keine Daten verfügbar"),
                               QStringLiteral("Amtssprache: keine Daten verfügbar"),
                               QStringLiteral("Schließen"),
                               QStringLiteral("Hauptstadt: Warschau")};
    QCOMPARE(read, expected);
    QAccessibleInterface* value =
        QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(value->role(), QAccessible::StaticText);

    // F6 again goes back, and Escape in the details closes them as "Schließen" does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(main));
    QCOMPARE(focusName(), QStringLiteral("Beginnen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(details));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m.infos().isOpen());
    QVERIFY(!m.Infosanzeigen);
    QVERIFY(QTest::qWaitForWindowActive(main));
    // A question leaves the details' values hidden: F6 finds only "Schließen" there.
    QTest::mouseClick(b.binding.widget(m.mehr), Qt::LeftButton);
    QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(b.binding.widget(*m.infos().ifOpen())));
    QCOMPARE(focusName(), QStringLiteral("Schließen"));
}

void TstKeyboard::detailsFormStaysOnEscape() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Bearbeiten), Qt::Key_Space);
    QWidget* details = b.binding.widget(*m.infos().ifOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(details));
    QCOMPARE(QApplication::focusWidget(), b.binding.widget(m.infos()->Groesse2));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("312679"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY2(m.infos().isOpen(), "Escape threw the form away");
    QCOMPARE(m.infos()->Groesse2.text(), QStringLiteral("312679"));
}

void TstKeyboard::tabThenTypingReplacesTheText_data() {
    QTest::addColumn<QString>("box");  // the box Tab goes into, in the edit mode
    QTest::addColumn<QString>("from"); // the control Tab goes from
    QTest::addColumn<bool>("back");    // Shift+Tab
    QTest::addColumn<bool>("details"); // the box is in the details window
    QTest::newRow("capital, by Tab from the country") << "city"
                                                      << "staat" << false << false;
    QTest::newRow("country, by Shift+Tab from the capital") << "staat"
                                                            << "city" << true << false;
    QTest::newRow("a figure of the details form") << "Einwohner2"
                                                  << "Groesse2" << false << true;
}

void TstKeyboard::tabThenTypingReplacesTheText() {
    QFETCH(QString, box);
    QFETCH(QString, from);
    QFETCH(bool, back);
    QFETCH(bool, details);
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Bearbeiten), Qt::Key_Space);
    screen::Window& window = details ? static_cast<screen::Window&>(*m.infos().ifOpen())
                                     : static_cast<screen::Window&>(m);
    QWidget* top = b.binding.widget(window);
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    window.control(box)->setText(QStringLiteral("41.285"));
    auto* target = b.widget<QLineEdit>(*window.control(box));
    QWidget* start = b.binding.widget(*window.control(from));
    QVERIFY2(start && start->focusPolicy() & Qt::TabFocus, qPrintable(from));
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), QStringLiteral("41.285"));
    QTest::keyClicks(target, QStringLiteral("41290"));
    QCOMPARE(target->text(), QStringLiteral("41290"));
    QCOMPARE(window.control(box)->text(), QStringLiteral("41290"));
    // A click places the caret and selects nothing, as before.
    target->setText(QStringLiteral("41.285"));
    start->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, target->height() / 2));
    QCOMPARE(QApplication::focusWidget(), target);
    QVERIFY2(!target->hasSelectedText(), qPrintable(target->selectedText()));
}

void TstKeyboard::recordScrollBarsFromTheKeyboard() {
    ShownProgram b({recordLine("AF", "Mali", "Bamako"), recordLine("EU", "Malta", "Valletta"),
                    recordLine("EU", "Polen", "Warschau")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    for (screen::Control* button : {&m.Bearbeiten, &m.clear}) {
        QTest::keyClick(b.binding.widget(*button), Qt::Key_Space);
        QVERIFY(b.activate());
        screen::Control& bar = button == &m.Bearbeiten ? m.HScroll1 : m.HScroll2;
        QWidget* w = b.binding.widget(bar);
        QVERIFY(w->isVisible());
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
        bar.setValue(0);
        Told told(b.binding.widget(m));
        const QList<QPair<int, int>> keys{
            {Qt::Key_Right, 1}, {Qt::Key_End, 2},      {Qt::Key_Right, 2}, {Qt::Key_Left, 1},
            {Qt::Key_Home, 0},  {Qt::Key_PageDown, 1}, {Qt::Key_Down, 2},  {Qt::Key_PageUp, 1},
            {Qt::Key_Up, 0},    {Qt::Key_Left, 0}};
        QStringList heard;
        for (const auto& [key, value] : keys) {
            told.clear();
            QTest::keyClick(w, Qt::Key(key));
            QCOMPARE(bar.value(), value);
            QCoreApplication::processEvents();
            heard << told;
        }
        // Each record it comes to is named, as the bar's name and as news.
        QCOMPARE(focusName(), QStringLiteral("Datensatz 1 von 3: Mali"));
        QVERIFY2(heard.contains(QStringLiteral("Datensatz 3 von 3: Polen.")),
                 qPrintable(heard.join(u'|')));
        QVERIFY2(heard.contains(QStringLiteral("Datensatz 2 von 3: Malta.")),
                 qPrintable(heard.join(u'|')));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(a->role(), QAccessible::ScrollBar);
        // A focus mark while it has the focus.
        const QImage focused = w->grab().toImage();
        b.binding.widget(button == &m.Bearbeiten ? m.aenderungok : m.loesch_ok)->setFocus();
        QVERIFY(focused != w->grab().toImage());
        QTest::keyClick(b.binding.widget(button == &m.Bearbeiten ? m.Bearbende : m.abbr_clear),
                        Qt::Key_Space);
    }
}

void TstKeyboard::tabReachesTheSelectedOption() {
    ShownProgram b({recordLine("NA", "Mexiko", "Mexiko-Stadt")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    auto tabStops = [&] {
        QStringList stops;
        for (screen::Control* c : {&m.inp_AFR, &m.inp_ASI, &m.inp_OZE, &m.inp_EUR, &m.inp_NAM,
                                   &m.inp_SAM, &m.Option1, &m.Option2})
            if (b.binding.widget(*c)->focusPolicy() & Qt::TabFocus)
                stops << c->name();
        return stops;
    };
    QCOMPARE(tabStops(), (QStringList{"inp_AFR", "Option1"}));
    QTest::keyClick(b.binding.widget(m.Bearbeiten), Qt::Key_Space);
    QVERIFY(b.activate());
    QCOMPARE(tabStops(), (QStringList{"inp_NAM", "Option1"}));
    // Tab from the last box before the group lands on the selected option and selects nothing.
    b.binding.widget(m.Bearbende)->setFocus(Qt::TabFocusReason);
    for (int i = 0;
         i < 10 && QApplication::focusWidget()->parentWidget() != b.binding.widget(m.Frame3); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Nord- und Mittelamerika"));
    QCOMPARE(m.inp_NAM.value(), 1);
    // The arrows select the next one, which becomes the group's Tab stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(tabStops(), (QStringList{"inp_SAM", "Option1"}));
    QTest::keyClick(b.binding.widget(m.Bearbende), Qt::Key_Space);
    QTest::keyClick(b.binding.widget(m.Neu), Qt::Key_Space);
    QCOMPARE(tabStops(), (QStringList{"inp_AFR", "Option1"}));
}

void TstKeyboard::focusWaitsOnBeginnenAfterMaintenance_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("end");
    QTest::newRow("Abschließen") << "Bearbeiten"
                                 << "Bearbende";
    QTest::newRow("Abbrechen a new record") << "Neu"
                                            << "abbrechen";
    QTest::newRow("Abbrechen deleting") << "clear"
                                        << "abbr_clear";
}

void TstKeyboard::focusWaitsOnBeginnenAfterMaintenance() {
    QFETCH(QString, mode);
    QFETCH(QString, end);
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(*m.control(mode)), Qt::Key_Space);
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(*m.control(end)), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(focusName(), QStringLiteral("Beginnen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m.Fragen_Zaehler, qint16(1));
}

void TstKeyboard::newRecordFormHasATitle() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    // After an edit, the boxes stand empty before a new record is begun: filled there, they
    // would move their caret just before taking the focus, and a screen reader would read
    // the caret's news (an empty line) instead of the box with its name.
    m.Bearbeiten.userClick();
    m.Bearbende.userClick();
    QCOMPARE(b.widget<QLineEdit>(m.staat)->text(), QString());
    m.Neu.userClick();
    QCOMPARE(QApplication::focusWidget(), b.binding.widget(m.staat));
    QWidget* details = b.binding.widget(*m.infos().ifOpen());
    QCOMPARE(details->windowTitle(), QStringLiteral("Neuer Datensatz"));
    QCOMPARE(QAccessible::queryAccessibleInterface(details)->text(QAccessible::Name),
             QStringLiteral("Neuer Datensatz"));
}

void TstKeyboard::aboutAndDedicationFromTheKeyboard() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    // The almost hidden button of the continent frame is no Tab stop.
    QCOMPARE(b.binding.widget(m.alle)->focusPolicy(), Qt::NoFocus);
    // The about window, which takes no focus, is heard when it opens.
    Told told(b.binding.widget(m));
    m.VersionAnzeigen.show();
    m.VersionAnzeigen.userClick();
    QCoreApplication::processEvents();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("Über Quarvel: Quarvel, Version ")),
             qPrintable(told[0]));
    QVERIFY(told[0].endsWith(QStringLiteral("© 2026 Quarvel.")));
    // Escape on the dedication leaves the keyboard in the main window.
    m.version()->Label4.userClick();
    QWidget* widmung = b.binding.widget(*m.widmung().ifOpen());
    widmung->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(widmung));
    QTest::keyClick(widmung, Qt::Key_Escape);
    QVERIFY(!m.widmung().isOpen());
    QVERIFY(QTest::qWaitForWindowActive(b.binding.widget(m)));
    QVERIFY(QApplication::focusWidget());
}

void TstKeyboard::f1OpensTheAboutWindowAndEscapeClosesIt() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QWidget* main = b.binding.widget(m);
    Told told(main);
    // F1 from anywhere in the program, a box of the main window as much as the details.
    for (bool fromDetails : {false, true}) {
        if (fromDetails) {
            m.mehr.userClick();
            QWidget* details = b.binding.widget(*m.infos().ifOpen());
            details->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(details));
        } else {
            QVERIFY(b.activate());
        }
        QCoreApplication::processEvents();
        told.clear();
        QVERIFY(!m.version().isOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCoreApplication::processEvents();
        QVERIFY(m.version().isOpen());
        QVERIFY2(told.size() == 1 &&
                     told[0].startsWith(QStringLiteral("Über Quarvel: Quarvel, Version ")),
                 qPrintable(told.join(u'|')));
        // Escape where the keyboard is closes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m.version().isOpen());
        if (fromDetails)
            QVERIFY2(m.infos().isOpen(), "Escape for the about window closed the details");
    }
    // The link stays.
    m.VersionAnzeigen.show();
    m.VersionAnzeigen.userClick();
    QVERIFY(m.version().isOpen());
    QCoreApplication::processEvents();
    // The dedication is heard when it opens; Escape closes it and the about window behind it,
    // which would stay open unseen.
    told.clear();
    m.version()->Label4.userClick();
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList{QStringLiteral("Widmung: Für Lena.")});
    QWidget* widmung = b.binding.widget(*m.widmung().ifOpen());
    widmung->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(widmung));
    QTest::keyClick(widmung, Qt::Key_Escape);
    QVERIFY(!m.widmung().isOpen());
    QVERIFY(!m.version().isOpen());
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Escape in the main window with neither open does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(main->isVisible());
}

void TstKeyboard::lettersOnTheRecordBarFindTheRecord_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("bar");
    QTest::newRow("edit mode") << "Bearbeiten"
                               << "HScroll1";
    QTest::newRow("delete mode") << "clear"
                                 << "HScroll2";
}

void TstKeyboard::lettersOnTheRecordBarFindTheRecord() {
    QFETCH(QString, mode);
    QFETCH(QString, bar);
    ShownProgram b({recordLine("EU", "Frankreich", "Paris"), recordLine("AF", "Mali", "Bamako"),
                    recordLine("EU", "Malta", "Valletta"), recordLine("SA", "Peru", "Lima"),
                    recordLine("EU", "Polen", "Warschau")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(*m.control(mode)), Qt::Key_Space);
    QVERIFY(b.activate());
    QWidget* w = b.binding.widget(*m.control(bar));
    w->setFocus(Qt::TabFocusReason);
    Told told(b.binding.widget(m));
    // Each step: the keys typed after Home, and the record the bar then shows, as heard. The
    // records stand in the order of the file.
    const QList<QPair<QString, QString>> steps{
        {QStringLiteral("p"), QStringLiteral("Datensatz 4 von 5: Peru")},
        {QStringLiteral("po"), QStringLiteral("Datensatz 5 von 5: Polen")},
        {QStringLiteral("PO"), QStringLiteral("Datensatz 5 von 5: Polen")},
        {QStringLiteral("m"), QStringLiteral("Datensatz 2 von 5: Mali")},
        // The same letter again goes on to the next record that starts with it, and round.
        {QStringLiteral("mm"), QStringLiteral("Datensatz 3 von 5: Malta")},
        {QStringLiteral("mmm"), QStringLiteral("Datensatz 2 von 5: Mali")},
        {QStringLiteral("malt"), QStringLiteral("Datensatz 3 von 5: Malta")},
        // Letters no country starts with leave the bar where it is.
        {QStringLiteral("mx"), QStringLiteral("Datensatz 2 von 5: Mali")},
        {QStringLiteral("x"), QStringLiteral("Datensatz 1 von 5: Frankreich")}};
    for (const auto& [typed, shown] : steps) {
        QTest::keyClick(w, Qt::Key_End); // a key other than a letter ends a search
        QTest::keyClick(w, Qt::Key_Home);
        QCoreApplication::processEvents();
        told.clear();
        QTest::keyClicks(w, typed);
        QCoreApplication::processEvents();
        QCOMPARE(focusName(), shown);
        // The record is heard as when the arrows go there; where the bar stays, nothing.
        if (typed != u"x")
            QVERIFY2(told.contains(shown + u'.'), qPrintable(typed + u' ' + told.join(u'|')));
        else
            QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
    }
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
