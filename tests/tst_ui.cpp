/*
 * Tests the Qt layer that puts the program's screen model on real widgets. Each test binds model
 * windows and controls to widgets through ui::Binding and ui::QtPlatform, then checks that the
 * widgets follow the model in place, state, events, focus, accessible names and notifications. It
 * also checks the platform services: random numbers, the clock, shipped files, the single-instance
 * lock, remembered settings and the documents folder. Most tests build a fresh Bound, so no widget
 * state carries from one test to the next. Environment changes are undone when each test's
 * Environment objects are destroyed.
 */
#include "boundprogram.h"
#include "ui/announcer.h"
#include "ui/germantexts.h"
#include "ui/qtplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <optional>

namespace {

// The main window with real widgets behind it, as the program builds it.
struct Bound : BoundProgram {
    // The default list holds the single Polen record. The quiz, save and screen-reader tests below
    // expect Warschau as its answer and its saved line; passing records replaces it.
    explicit Bound(const QList<QByteArray>& records = {recordLine("EU", "Polen", "Warschau")})
        : BoundProgram(listFile(records)) {
        start();
        main->show();
    }
};

// What a screen reader is told of its own accord in a window: every notification that appears
// there. It must be one, by role, for the screen reader to read it out.
struct Told : QStringList {
    // A failing QVERIFY here only returns from the constructor. The test function carries on with
    // the failure already recorded.
    explicit Told(QWidget* window) {
        auto* announcer = window->findChild<ui::Announcer*>();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
        QVERIFY(a && a->role() == QAccessible::Notification);
        QObject::connect(announcer, &ui::Announcer::announced, [this, a](const QString& said) {
            // The accessible name must already equal the announced text when the signal fires, so
            // a screen reader that reads the name on the event hears the new text and not the
            // previous one.
            QCOMPARE(a->text(QAccessible::Name), said);
            append(said);
        });
    }
};

// The name a screen reader gives the widget with the keyboard focus.
QString focusName() {
    // Falls back to a readable marker when nothing has focus or the widget has no accessible
    // interface, so a failing comparison prints something instead of dereferencing null.
    QWidget* w = QApplication::focusWidget();
    QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name) : QStringLiteral("(no focus)");
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that QFETCH reads in the
// test of the same name, which then runs once per row.
class TstUi : public QObject {
    Q_OBJECT
private slots:
    void widgetsStandWhereTheModelSays_data();
    void widgetsStandWhereTheModelSays();
    void widgetsFollowTheModel();
    void splashIsOnScreenBeforeTheOtherWindowsAreBuilt();
    void accessibleNamesAreCaptions();
    void messageBoxesUseTheWindowsFace();
    void clickReachesModel();
    void keysGoThroughKeyHandler();
    void scrollBarReportsOnce();
    void optionButtonsStayExclusive();
    void optionButtonsActAsAGroup_data();
    void optionButtonsActAsAGroup();
    void aboutWindowClosesFromItsOwnLabel();
    void closeButtonSaves();
    void quizFromTheKeyboard();
    void hiddenSpotTakesClicksOnlyAfterRightAnswer();
    void reseedingWithinOneTickGivesFreshValues();
    void clockReadsTheTimeOfDay();
    void shippedFilesFoundBesideOrInstalled_data();
    void shippedFilesFoundBesideOrInstalled();
    void oneProgramPerUser();
    void longFieldStaysWholeWhenEdited();
    void rememberedInTheConfigFolder();
    void documentsFolderNeedsAHome_data();
    void documentsFolderNeedsAHome();
    void standardButtonsAreGermanWhateverTheLocale();

    void screenReaderHearsTheQuiz_data();
    void screenReaderHearsTheQuiz();
    void screenReaderHearsTheMaintenanceHints();
    void detailsWindowFromTheKeyboard();
    void detailsFormStaysOnEscape();
    void focusableControlsHaveGermanNamesAndTheirRoles();
};

// Each row names a control and its exact widget geometry, which is relative to the parent widget.
void TstUi::widgetsStandWhereTheModelSays_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Beginnen") << "Beginnen" << QRect(352, 264, 81, 25);
    QTest::newRow("Frame1") << "Frame1" << QRect(16, 16, 161, 169);
    // 16,16 is measured from the frame's corner, not the window's, because the check box is a
    // child of Frame1.
    QTest::newRow("AFR inside its frame") << "AFR" << QRect(16, 16, 105, 25);
    QTest::newRow("Eingabe") << "Eingabe" << QRect(16, 296, 329, 28);
    QTest::newRow("Label1") << "Label1" << QRect(8, 408, 73, 17);
    QTest::newRow("OZE, whose caption is long") << "OZE" << QRect(16, 64, 137, 25);
    // Its right edge is 176 + 177 = 353, one pixel past Beginnen's left edge at 352, so a widget
    // sized to fit its caption would differ here.
    QTest::newRow("Fehler_City, reaching into the button column")
        << "Fehler_City" << QRect(176, 208, 177, 17);
}

void TstUi::widgetsStandWhereTheModelSays() {
    QFETCH(QString, control);
    QFETCH(QRect, pixels);
    Bound b;
    QWidget* w = b.binding.widget(*b.main->control(control));
    QVERIFY(w);
    // Exactly its place, whatever its caption needs.
    QCOMPARE(w->geometry(), pixels);
    QWidget* top = b.binding.widget(*b.main);
    // The width comes from the model's client width through the same px conversion as the
    // controls. The height of 422 is fixed.
    QCOMPARE(top->size(), QSize(ui::Binding::px(b.main->clientWidth()), 422));
    QVERIFY(top->isVisible());
}

// Every model change below is checked immediately, with no event processing, so the binding must
// push changes to the widget synchronously.
void TstUi::widgetsFollowTheModel() {
    Bound b;
    app::Main& m = *b.main;
    auto* eingabe = b.widget<QLineEdit>(m.Eingabe);
    // The answer box starts hidden and Beginnen visible before any question is asked.
    QVERIFY(!eingabe->isVisible());
    QVERIFY(b.binding.widget(m.Beginnen)->isVisible());
    m.Eingabe.show();
    m.Eingabe.setText(QStringLiteral("Paris"));
    QVERIFY(eingabe->isVisible());
    QCOMPARE(eingabe->text(), QStringLiteral("Paris"));
    m.Bildzeigen.setCaption(QStringLiteral("Karte aus"));
    QCOMPARE(b.widget<QPushButton>(m.Bildzeigen)->text(), QStringLiteral("Karte aus"));
    m.AFR.setValue(0);
    QVERIFY(!b.widget<QCheckBox>(m.AFR)->isChecked());
    m.Ergebnis.setForeColor(qRgb(0, 128, 0));
    QCOMPARE(b.binding.widget(m.Ergebnis)->palette().color(QPalette::WindowText),
             QColor(0, 128, 0));
    // Model positions are in model units: 5280 and 4440 map to 352 and 296 pixels, the same factor
    // of 15 that the px conversion gives.
    m.Beginnen.move(5280, 4440);
    QCOMPARE(b.binding.widget(m.Beginnen)->pos(), QPoint(352, 296));
}

// Builds the binding, platform and main window by hand, unlike Bound, so it can check the state
// between window creation and the first show.
void TstUi::splashIsOnScreenBeforeTheOtherWindowsAreBuilt() {
    ui::Binding binding;
    ui::QtPlatform platform(binding);
    app::Main main(platform);
    binding.setMainWindow(main);
    platform.windowCreated(main);
    // Announcing the window must not build its widget yet, so the splash can appear first.
    QVERIFY2(!binding.widget(main), "the main window was built before the splash was shown");
    main.version().show();
    screen::Window& splash = main.version().get();
    QVERIFY(binding.widget(splash));
    // The splash widget exists once shown but is not yet painted, so onScreen must still be false
    // before the wait.
    QVERIFY(!binding.onScreen(splash));
    QElapsedTimer waited;
    waited.start();
    platform.waitUntilOnScreen(splash, 5000);
    QVERIFY(binding.onScreen(splash));
    // Passing the 5000 ms timeout would also end the wait. Only an elapsed time below it proves
    // the wait ended because the splash was painted.
    QVERIFY2(waited.elapsed() < 5000, "the wait ran out instead of seeing the splash painted");
    // QTRY_VERIFY runs the event loop until the main window's widget exists, for up to Qt's
    // default five seconds. It must then still be hidden until the model shows it.
    QTRY_VERIFY(binding.widget(main));
    QVERIFY(!binding.widget(main)->isVisible());
    // The main window shown later stands where the model says, with all its controls.
    main.show();
    QCOMPARE(binding.widget(main.Beginnen)->geometry(), QRect(352, 264, 81, 25));
}

// Buttons and check boxes are named by their captions. The answer box, which has no caption, gets
// the German name Antwort instead of its control name.
void TstUi::accessibleNamesAreCaptions() {
    Bound b;
    QCOMPARE(b.binding.widget(b.main->Beginnen)->accessibleName(), QStringLiteral("Beginnen"));
    QCOMPARE(b.binding.widget(b.main->OZE)->accessibleName(),
             QStringLiteral("Australien und Ozeanien"));
    QCOMPARE(b.binding.widget(b.main->Eingabe)->accessibleName(), QStringLiteral("Antwort"));
}

// A message box made with no parent must still take the main window's family, stretch and pixel
// size.
void TstUi::messageBoxesUseTheWindowsFace() {
    Bound b;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quarvel"), QStringLiteral("Text"));
    const QFont windows = b.binding.widget(*b.main)->font();
    QCOMPARE(box.font().family(), windows.family());
    QCOMPARE(box.font().stretch(), windows.stretch());
    QCOMPARE(box.font().pixelSize(), windows.pixelSize());
    // QFontInfo reports the font actually resolved, so this fails when Liberation Sans is not
    // installed and a fallback is used.
    QCOMPARE(QFontInfo(box.font()).family(), QStringLiteral("Liberation Sans"));
}

void TstUi::clickReachesModel() {
    Bound b;
    int clicks = 0;
    // The model's click handler is swapped for a counter, so the count proves the widget's click
    // reached the model exactly once.
    b.main->Beginnen.onClick = [&] { ++clicks; };
    QTest::mouseClick(b.binding.widget(b.main->Beginnen), Qt::LeftButton);
    QCOMPARE(clicks, 1);
    auto* box = b.widget<QCheckBox>(b.main->SAM);
    // Clicking six pixels in, at mid-height, hits the indicator and not the caption. After one
    // click the model reads 0, which implies the box started checked.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(b.main->SAM.value(), 0);
    QVERIFY(!box->isChecked());
}

void TstUi::keysGoThroughKeyHandler() {
    Bound b;
    app::Main& m = *b.main;
    m.Eingabe.show();
    std::vector<int> keys;
    // The handler gets the key by reference and may set it to 0 to swallow it. It still sees every
    // key, swallowed ones included, in the order typed.
    m.Eingabe.onKeyPress = [&](int& key) {
        keys.push_back(key);
        if (key == 13 || key == 'x')
            key = 0;
    };
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    QTest::keyClicks(edit, QStringLiteral("axb"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The swallowed x never reaches the text, and Return, also swallowed, adds nothing, so both
    // widget and model hold ab.
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(m.Eingabe.text(), QStringLiteral("ab"));
    QCOMPARE(keys, (std::vector<int>{'a', 'x', 'b', 13}));
}

// Counts change reports: one for the user's step and one for the program's own setValue, with no
// second report when the widget follows the model.
void TstUi::scrollBarReportsOnce() {
    Bound b;
    app::Main& m = *b.main;
    m.HScroll1.show();
    m.HScroll1.setMax(10);
    auto* bar = b.widget<QScrollBar>(m.HScroll1);
    QCOMPARE(bar->maximum(), 10);
    std::vector<int> changes;
    m.HScroll1.onChange = [&] { changes.push_back(m.HScroll1.value()); };
    // Simulates a user's single step from 0. The handler is installed first, so this step is
    // recorded as 1.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m.HScroll1.value(), 1);
    m.HScroll1.setValue(5); // the program's own setting runs the handler, the widget follows
    QCOMPARE(bar->value(), 5);
    // Exactly two entries. A duplicate 5 would mean the widget's own change signal ran the handler
    // again.
    QCOMPARE(changes, (std::vector<int>{1, 5}));
}

// Selecting one option button clears the others in both widget and model. A second click on the
// selected one keeps it selected, unlike a check box.
void TstUi::optionButtonsStayExclusive() {
    Bound b;
    app::Main& m = *b.main;
    auto* o1 = b.widget<QRadioButton>(m.Option1);
    auto* o2 = b.widget<QRadioButton>(m.Option2);
    QTest::mouseClick(o2, Qt::LeftButton, {}, QPoint(6, o2->height() / 2));
    QVERIFY(o2->isChecked());
    QVERIFY(!o1->isChecked());
    QCOMPARE(m.Option1.value(), 0);
    QTest::mouseClick(o2, Qt::LeftButton, {}, QPoint(6, o2->height() / 2));
    QVERIFY(o2->isChecked()); // a second click keeps it selected
}

void TstUi::optionButtonsActAsAGroup_data() {
    QTest::addColumn<QString>("mode"); // the button that opens the mode, or none
    QTest::addColumn<QString>("from"); // the option button with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected"); // afterwards, in the model; focus is there too
    // From Option1, Down, Right and Up all reach Option2. The Up row's name says Up wraps round to
    // the other end of the group.
    QTest::newRow("scheme, down") << ""
                                  << "Option1" << int(Qt::Key_Down) << "Option2";
    QTest::newRow("scheme, right") << ""
                                   << "Option1" << int(Qt::Key_Right) << "Option2";
    QTest::newRow("scheme, up wraps round") << ""
                                            << "Option1" << int(Qt::Key_Up) << "Option2";
    // After Neu no button of the frame is selected. Down from the focused inp_AFR moves focus to
    // inp_ASI and selects it.
    QTest::newRow("new record, nothing selected yet")
        << "Neu"
        << "inp_AFR" << int(Qt::Key_Down) << "inp_ASI";
    QTest::newRow("edit mode, from Europa up") << "Bearbeiten"
                                               << "inp_EUR" << int(Qt::Key_Up) << "inp_OZE";
}

// Arrow keys must move both the selection and the focus among the frame's option buttons, as a
// group does, and widgets must match the model before and after.
void TstUi::optionButtonsActAsAGroup() {
    QFETCH(QString, mode);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, selected);
    Bound b;
    app::Main& m = *b.main;
    QWidget* top = b.binding.widget(m);
    // The window must be active for keyboard focus and key events to reach the option button.
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    if (!mode.isEmpty())
        m.control(mode)->userClick();
    screen::Control& start = *m.control(from);
    // In edit mode the starting button is selected explicitly, so the arrow moves away from a
    // known selection. The new-record row keeps nothing selected, which the loop below checks.
    if (mode == u"Bearbeiten")
        start.setValue(1);
    auto* option = b.widget<QRadioButton>(start);
    QVERIFY(option->isVisible());
    // Every option button of the frame says what the model says, none selected included.
    for (const auto& c : m.controls())
        if (c->kind() == screen::Kind::OptionButton && c->frame() == start.frame())
            QCOMPARE(b.widget<QRadioButton>(*c)->isChecked(), c->value() != 0);
    // A screen reader finds an option button, not a check box.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(option);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::RadioButton);
    // The accessible name is the control's caption, as for other captioned controls.
    QCOMPARE(a->text(QAccessible::Name), start.caption());

    option->setFocus();
    QTest::keyClick(option, Qt::Key(key));
    screen::Control& now = *m.control(selected);
    QCOMPARE(now.value(), 1);
    // The key both selects the target and clears the start, and the focus goes with the selection.
    QCOMPARE(start.value(), 0);
    QCOMPARE(QApplication::focusWidget(), b.binding.widget(now));
    for (const auto& c : m.controls())
        if (c->kind() == screen::Kind::OptionButton && c->frame() == start.frame())
            QCOMPARE(b.widget<QRadioButton>(*c)->isChecked(), c->value() != 0);
}

// Clicking Label2 in the version window closes it in the model at once. The widget is then hidden
// or already gone.
void TstUi::aboutWindowClosesFromItsOwnLabel() {
    Bound b;
    b.main->version().show();
    QWidget* label = b.binding.widget(b.main->version()->Label2);
    QVERIFY(label);
    // QPointer turns null when the widget is deleted, so it can be checked after the window may
    // have been destroyed.
    QPointer<QWidget> top = label->window();
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!b.main->version().isOpen());
    QVERIFY(top.isNull() || !top->isVisible());
    // Deletion may be deferred to the event loop, so the test waits for the pointer to clear.
    QTRY_VERIFY(top.isNull());
}

// Closing the main widget as the window manager's close button would must end the program in the
// model and write the user list.
void TstUi::closeButtonSaves() {
    Bound b;
    b.binding.widget(*b.main)->close();
    QVERIFY(b.main->beendet());
    // The saved line has 14 tab-separated fields: the three given, ten empty ones, and the country
    // name again as the last field.
    QCOMPARE(TestFolders::read(b.folders.userList()),
             listFile({"EU\tPolen\tWarschau\t\t\t\t\t\t\t\t\t\t\tPolen"}));
}

namespace {
// How many pixels of the widget's picture have this colour.
int pixelsOf(QWidget* w, QRgb colour) {
    // grab renders the widget off screen. RGB32 pixels read back with alpha 0xFF, so the colour is
    // compared with full alpha ORed in and matches whether or not it carried alpha.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == (colour | 0xFF000000u);
    return n;
}
} // namespace

// Plays a whole round with keys only. With a single record, both questions ask for Polen's
// capital.
void TstUi::quizFromTheKeyboard() {
    Bound b;
    app::Main& m = *b.main;
    QWidget* top = b.binding.widget(m);
    top->show();
    // Return on the focused Beginnen button starts the first question, so the question counter
    // goes to 1.
    QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Return); // Enter on the focused button
    QCOMPARE(m.Fragen_Zaehler, qint16(1));
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    QTest::keyClicks(edit, QStringLiteral("WARSCHAU"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The upper-case answer counts as right, so the comparison with Warschau ignores case. The
    // typed text stays in the box.
    QCOMPARE(m.Richtig_Zaehler, qint16(1));
    QCOMPARE(edit->text(), QStringLiteral("WARSCHAU"));
    QWidget* face = b.binding.widget(m.Ergebnis);
    // More than 500 pixels of pure green, qRgb(0, 128, 0), show the right-answer face was drawn,
    // not just recoloured.
    QVERIFY2(pixelsOf(face, qRgb(0, 128, 0)) > 500, "no green face drawn");
    QCOMPARE(face->accessibleName(), QStringLiteral("Richtig"));
    // Return after an answer, with the text still in the box, asks the next question instead of
    // judging the answer again.
    QTest::keyClick(edit, Qt::Key_Return); // the next question
    QCOMPARE(m.Fragen_Zaehler, qint16(2));
    QTest::keyClicks(edit, QStringLiteral("Krakau"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m.Falsch_Zaehler, qint16(1));
    QVERIFY2(pixelsOf(face, qRgb(255, 0, 0)) > 500, "no red face drawn");
    // A wrong answer shows a red face and puts the right capital in the solution label.
    QCOMPARE(b.widget<QLabel>(m.ErgebnisLoesung)->text(), QStringLiteral("Warschau"));
}

// userClick, userType and userKey drive the model directly, without widget events, to reach each
// state quickly. Only the clicks on the spot go through real mouse events.
void TstUi::hiddenSpotTakesClicksOnlyAfterRightAnswer() {
    Bound b;
    app::Main& m = *b.main;
    QWidget* top = b.binding.widget(m);
    // Both the face and the VersionAnzeigen link cover this point, given in the main window's
    // pixels.
    const QPoint spot(276, 164); // inside the face, where the link lies
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Danzig"));
    m.Eingabe.userKey(13);
    QWidget* hit = top->childAt(spot);
    // After a wrong answer the face is topmost at the spot, so the click lands on it and opens
    // nothing.
    QCOMPARE(hit, b.binding.widget(m.Ergebnis));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, spot));
    QVERIFY(!m.version().isOpen());
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Warschau"));
    m.Eingabe.userKey(13);
    hit = top->childAt(spot);
    // After a right answer the link lies over the face at the same point and opens the version
    // window.
    QCOMPARE(hit, b.binding.widget(m.VersionAnzeigen));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, spot));
    QVERIFY(m.version().isOpen());
}

// Reseeding with one clock value a thousand times must still give a thousand different numbers,
// each in [0, 1). Seeding from the clock value alone would repeat the first number every time.
void TstUi::reseedingWithinOneTickGivesFreshValues() {
    ui::Binding binding;
    ui::QtPlatform platform(binding);
    QSet<double> seen;
    for (int i = 0; i < 1000; ++i) {
        platform.randomize(36000.25); // the same clock reading every time
        const double r = platform.rnd();
        QVERIFY(r >= 0 && r < 1);
        seen.insert(r);
    }
    QCOMPARE(seen.size(), 1000);
}

// now() must give seconds since midnight. It is checked against readings taken on both sides, with
// 2 ms of slack.
void TstUi::clockReadsTheTimeOfDay() {
    const double before = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double now = ui::QtPlatform::now();
    const double after = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    QVERIFY(now >= 0 && now < 24 * 3600);
    // When midnight passes between the readings, after is smaller than before and the range test
    // is skipped; only the 0..86400 check applies.
    if (after >= before) // not across midnight
        QVERIFY2(
            now >= before - 0.002 && now <= after + 0.002,
            qPrintable(QStringLiteral("%1 not within %2..%3").arg(now).arg(before).arg(after)));
}

// The list beside the program decides first. Without it, a list under share/quarvel selects that
// folder. Without either, the program's own folder is returned, so its error names the place the
// list was expected.
void TstUi::shippedFilesFoundBesideOrInstalled_data() {
    QTest::addColumn<bool>("listBeside");
    QTest::addColumn<bool>("listInstalled");
    QTest::addColumn<bool>("expectInstalled");
    QTest::newRow("build folder: the list beside the program") << true << false << false;
    QTest::newRow("installed: the list under share") << false << true << true;
    QTest::newRow("both: the copy beside the program wins") << true << true << false;
    QTest::newRow("neither: the program's folder, for the error") << false << false << false;
}

void TstUi::shippedFilesFoundBesideOrInstalled() {
    QFETCH(bool, listBeside);
    QFETCH(bool, listInstalled);
    QFETCH(bool, expectInstalled);
    QTemporaryDir root;
    QVERIFY2(root.isValid(), qPrintable(root.errorString()));
    // The installed folder is expected at ../share/quarvel from the program's folder, as in a
    // standard prefix layout.
    const QString program = root.path() + QStringLiteral("/usr/bin");
    const QString installed = root.path() + QStringLiteral("/usr/share/quarvel");
    const QByteArray list = listFile({recordLine("EU", "Polen", "Warschau")});
    if (listBeside)
        TestFolders::write(program + QStringLiteral("/Liste.llf"), list);
    if (listInstalled)
        TestFolders::write(installed + QStringLiteral("/Liste.llf"), list);
    QCOMPARE(ui::QtPlatform::shippedFolder(program), expectInstalled ? installed : program);
}

namespace {
// Sets an environment variable for the lifetime of the object.
struct Environment {
    QByteArray name;
    std::optional<QByteArray> old;
    Environment(const char* n, std::optional<QByteArray> value) : name(n) {
        if (qEnvironmentVariableIsSet(n))
            old = qgetenv(n);
        // nullopt removes the variable for the object's lifetime. Objects declared later are
        // destroyed first, so nested settings unwind in reverse.
        value ? qputenv(n, *value) : qunsetenv(n);
    }
    ~Environment() { old ? qputenv(name.constData(), *old) : qunsetenv(name.constData()); }
};
} // namespace

// Uses a private runtime folder so the lock does not meet a real running program.
void TstUi::oneProgramPerUser() {
    QTemporaryDir runtime;
    // Owner-only permissions, as a runtime folder normally has.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Environment env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ui::Binding binding;
    {
        ui::QtPlatform first(binding);
        // The second claim fails while the first platform still lives. Leaving the scope destroys
        // both, which must release the lock for the claims below.
        QVERIFY(first.claimSingleInstance());
        ui::QtPlatform second(binding);
        QVERIFY2(!second.claimSingleInstance(), "a second program ran beside the first");
    }
    // A program that crashed left its lock, naming a process that is gone.
    TestFolders::write(runtime.path() + QStringLiteral("/quarvel.lock"),
                       "999999999\nquarvel\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    {
        ui::QtPlatform after(binding);
        QVERIFY2(after.claimSingleInstance(),
                 "the lock of a crashed program kept the next one out");
    }
    // Nor does an empty or damaged lock file; a program that finds the lock taken can say where
    // it is.
    const QString lock = runtime.path() + QStringLiteral("/quarvel.lock");
    // The explicit length of 11 keeps the embedded zero byte. Without it the constructor would
    // stop the array at that byte.
    for (const QByteArray& content : {QByteArray(""), QByteArray("\xFF\xFE\x00 damaged", 11)}) {
        TestFolders::write(lock, content);
        // Each pass makes and destroys its own platform, so its claim is released before the next
        // content is written.
        ui::QtPlatform next(binding);
        QVERIFY2(next.claimSingleInstance(), content.isEmpty() ? "empty lock file" : "damaged");
        QCOMPARE(next.singleInstanceLock(), lock);
    }
}

// 40000 characters exceed QLineEdit's default maximum length of 32767. If the limit were left
// alone, editing would cut the field and the saved value would lose characters.
void TstUi::longFieldStaysWholeWhenEdited() {
    const QString language(40000, u'x');
    Bound b({record({"EU", "Polen", "Warschau", language})});
    app::Main& m = *b.main;
    m.Bearbeiten.userClick();
    // The user adds to the end of a field longer than 32,767 characters, then changes another.
    auto* box = b.widget<QLineEdit>(m.infos()->Amtssprache2);
    box->setFocus();
    // End, Backspace and one x leave the field's length at 40000 but make it edited, so the form
    // must take the whole widget text back.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("x"));
    auto* city = b.widget<QLineEdit>(m.city);
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("u"));
    m.aenderungok.userClick();
    // The caret sits at the end of the city field, so the typed u gives Warschauu, showing the
    // other field's edit was saved too.
    QCOMPARE(m.Datensaetze(0, data::Hauptstadt), QStringLiteral("Warschauu"));
    QCOMPARE(m.Datensaetze(0, data::Amtssprache).size(), language.size());
}

void TstUi::rememberedInTheConfigFolder() {
    // The test's environment names a configuration folder of the build's own.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An absolute folder set by the test's environment keeps this test away from the user's real
    // configuration.
    QVERIFY2(QDir::isAbsolutePath(config), "XDG_CONFIG_HOME is not set to a folder of the test's");
    const QString file = config + QStringLiteral("/quarvel/quarvel.conf");
    // Removed first so the first read starts empty, whatever an earlier failed run left.
    QFile::remove(file);
    ui::Binding binding;
    {
        ui::QtPlatform platform(binding);
        QCOMPARE(platform.remembered(QStringLiteral("Test/Wert")), QString());
        // The platform is destroyed at the end of this block, so the value must be on disk by
        // then, before the file is read below.
        QVERIFY(platform.remember(QStringLiteral("Test/Wert"), QStringLiteral("abc123")));
    }
    QVERIFY2(TestFolders::read(file).contains("abc123"), qPrintable(file));
    ui::QtPlatform next(binding);
    // A new platform must read back what the previous one wrote.
    QCOMPARE(next.remembered(QStringLiteral("Test/Wert")), QStringLiteral("abc123"));
    QVERIFY(QFile::remove(file));
}

void TstUi::documentsFolderNeedsAHome_data() {
    QTest::addColumn<bool>("withHome");
    QTest::addColumn<QString>("home");       // relative to the test's folder; "/" alone for none
    QTest::addColumn<QByteArray>("setting"); // XDG_DOCUMENTS_DIR in user-dirs.dirs, as bytes
    QTest::addColumn<QString>("folder");     // relative to the test's folder; empty for none
    QTest::addColumn<bool>("unusable");      // a folder is set whose name the program cannot use
    QTest::newRow("home and its documents")
        << true << "home" << QByteArray("$HOME/Dokumente") << "home/Dokumente" << false;
    // No HOME, an empty HOME and a relative HOME all give no documents folder, even though the
    // setting names one under $HOME.
    QTest::newRow("no home") << false << "" << QByteArray("$HOME/Dokumente") << "" << false;
    QTest::newRow("empty home") << true << "" << QByteArray("$HOME/Dokumente") << "" << false;
    QTest::newRow("relative home") << true << "rel" << QByteArray("$HOME/Dokumente") << "" << false;
    QTest::newRow("documents named in UTF-8")
        << true << "home" << QByteArray("$HOME/Dok\xC3\xA4mente") << "home/Dokämente" << false;
    // A name in another encoding than the system's cannot be written back the same: the
    // program must neither miss the folder silently nor make another one beside it.
    QTest::newRow("documents named in Latin-1")
        << true << "home" << QByteArray("$HOME/Dok\xE4mente") << "" << true;
}

// The documents folder comes from XDG_DOCUMENTS_DIR in user-dirs.dirs under XDG_CONFIG_HOME, with
// $HOME replaced by the home folder.
void TstUi::documentsFolderNeedsAHome() {
    QFETCH(bool, withHome);
    QFETCH(QString, home);
    QFETCH(QByteArray, setting);
    QFETCH(QString, folder);
    QFETCH(bool, unusable);
    QTemporaryDir root;
    // Empty and rel are used as given, empty or relative, and every other name becomes absolute
    // under the temporary folder.
    const QString homePath = home.isEmpty() || home == "rel" ? home : root.path() + u'/' + home;
    // The setting's bytes are written verbatim between quotes, so the encoding test sees exactly
    // the bytes in the row.
    TestFolders::write(root.path() + QStringLiteral("/config/user-dirs.dirs"),
                       "XDG_DOCUMENTS_DIR=\"" + setting + "\"\n");
    Environment config("XDG_CONFIG_HOME",
                       QFile::encodeName(root.path() + QStringLiteral("/config")));
    Environment homeEnv("HOME",
                        withHome ? std::optional(QFile::encodeName(homePath)) : std::nullopt);
    ui::Binding binding;
    ui::QtPlatform platform(binding);
    // The test creates no documents folder, so the expected path follows from the setting and HOME
    // alone.
    QCOMPARE(platform.documentsFolder(),
             folder.isEmpty() ? QString() : root.path() + u'/' + folder);
    // Only the Latin-1 row must report an unusable name. The others report nothing even when they
    // find no folder.
    QCOMPARE(!platform.unusableDocumentsFolder().isEmpty(), unusable);
}

void TstUi::standardButtonsAreGermanWhateverTheLocale() {
    // An English default locale shows the German button texts come from the installed
    // translations, not from the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(ui::installGermanQtTexts(), "Qt's German translations are missing");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    // Resets the default locale so later tests start from the C locale.
    QLocale::setDefault(QLocale::c());
}

void TstUi::screenReaderHearsTheQuiz_data() {
    // Steps, one after the other: "Beginnen" and "Loesen" press the button, "enter" presses
    // Enter in the answer box, anything else is typed there.
    QTest::addColumn<QStringList>("steps");
    // Empty when the last step should announce nothing, as when focus on the answer box already
    // says the question.
    QTest::addColumn<QStringList>("heard"); // notifications after the last step
    QTest::addColumn<QString>("focus");     // the name of the control with the focus then
    QTest::newRow("question: the answer box named by it")
        << QStringList{"Beginnen"} << QStringList{} << "Hauptstadt Polen ist:";
    QTest::newRow("right answer") << QStringList{"Beginnen", "warschau", "enter"}
                                  << QStringList{"Richtig."} << "Hauptstadt Polen ist:";
    QTest::newRow("wrong answer, with the right one")
        << QStringList{"Beginnen", "Krakau", "enter"} << QStringList{"Falsch. Warschau."}
        << "Hauptstadt Polen ist:";
    // With one record, Enter after a wrong answer asks Polen's question again, and that question
    // is announced.
    QTest::newRow("the same question again, asked by Enter")
        << QStringList{"Beginnen", "Krakau", "enter", "enter"}
        << QStringList{"Hauptstadt Polen ist:"} << "Hauptstadt Polen ist:";
    // The solution is announced and focus returns to Beginnen for the next question.
    QTest::newRow("the solution, with the focus on Beginnen")
        << QStringList{"Beginnen", "Loesen"} << QStringList{"Warschau ist Hauptstadt von Polen."}
        << "Beginnen";
    QTest::newRow("the solution after a wrong answer")
        << QStringList{"Beginnen", "Krakau", "enter", "Loesen"}
        << QStringList{"Warschau ist Hauptstadt von Polen."} << "Beginnen";
}

void TstUi::screenReaderHearsTheQuiz() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QFETCH(QString, focus);
    Bound b;
    app::Main& m = *b.main;
    // Keys and focus below need the main window active.
    QVERIFY(b.activate());
    Told told(b.binding.widget(m));
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    for (const QString& step : steps) {
        // Cleared before each step, so only the notifications of the last step are compared.
        told.clear();
        if (step == u"Beginnen" || step == u"Loesen")
            QTest::keyClick(b.binding.widget(*m.control(step)), Qt::Key_Space);
        else if (step == u"enter")
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::keyClicks(edit, step);
        QCoreApplication::processEvents(); // news is read out once the handler is done
    }
    QCOMPARE(told, heard);
    QCOMPARE(focusName(), focus);
}

void TstUi::screenReaderHearsTheMaintenanceHints() {
    Bound b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    Told told(b.binding.widget(m));
    // Neu opens an empty form. Its own notifications are processed and cleared before saving.
    QTest::keyClick(b.binding.widget(m.Neu), Qt::Key_Space);
    QCoreApplication::processEvents();
    told.clear();
    QTest::keyClick(b.binding.widget(m.save), Qt::Key_Space);
    QCoreApplication::processEvents();
    // Saving the empty form gives one notification joining all three missing-field messages, not
    // three separate ones.
    QCOMPARE(told, QStringList{QStringLiteral("Sie müssen einen Kontinent wählen! Sie müssen den "
                                              "Staat eingeben! Sie müssen die Hauptstadt "
                                              "eingeben!")});
    told.clear();
    auto* staat = b.widget<QLineEdit>(m.staat);
    staat->setFocus();
    QTest::keyClicks(staat, QStringLiteral("neu"));
    // Sent as a raw event with key code 0 and only the text set, so the letter arrives as typed
    // text, as from an input method.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0141")); // not ASCII
    QApplication::sendEvent(staat, &letter);
    QTest::keyClicks(staat, QStringLiteral("and"));
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList{QStringLiteral("Staat: Zeichen '\u0141' nicht möglich.")});
    // The rejected letter is left out and the letters around it are kept.
    QCOMPARE(staat->text(), QStringLiteral("neuand"));
}

void TstUi::detailsWindowFromTheKeyboard() {
    // Two records make the question depend on the random value.
    Bound b({recordLine("EU", "Polen", "Warschau"), recordLine("EU", "Malta", "Valletta")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    // The fixed value 0.1 selects Polen, as the typed answer and the expected details show.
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
    // Opening the details must not move activation, so the quiz keeps the keyboard.
    QVERIFY2(QApplication::activeWindow() == main, "the details took the focus from the quiz");

    // F6 goes into the details window, at its first value; Tab reads each value with its
    // caption, in the order of the columns.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(details));
    QStringList read{focusName()};
    // Nine Tabs read ten names: the eight values, the Schließen button, and the first value again,
    // as focus wraps within the window.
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
    // The values are focusable yet keep the static-text role, so a screen reader reads them as
    // text, not as edit fields.
    QCOMPARE(value->role(), QAccessible::StaticText);

    // F6 again goes back, and Escape in the details closes them as "Schließen" does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Returning with F6 puts focus back on Beginnen in the quiz.
    QCOMPARE(focusName(), QStringLiteral("Beginnen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(details));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m.infos().isOpen());
    // Escape clears the model's details flag as well as closing the window, as Schließen does.
    QVERIFY(!m.Infosanzeigen);
    QVERIFY(QTest::qWaitForWindowActive(main));
    // A question leaves the details' values hidden: F6 finds only "Schließen" there.
    QTest::mouseClick(b.binding.widget(m.mehr), Qt::LeftButton);
    // Starting a new question hides the values of the previous answer, so only the close button
    // can take focus there.
    QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(b.binding.widget(*m.infos().ifOpen())));
    QCOMPARE(focusName(), QStringLiteral("Schließen"));
}

// In edit mode the details are a form, and Escape there must neither close it nor drop what was
// typed.
void TstUi::detailsFormStaysOnEscape() {
    Bound b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Bearbeiten), Qt::Key_Space);
    QWidget* details = b.binding.widget(*m.infos().ifOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(details));
    // F6 into the form lands on the size field first.
    QCOMPARE(QApplication::focusWidget(), b.binding.widget(m.infos()->Groesse2));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("312679"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY2(m.infos().isOpen(), "Escape threw the form away");
    QCOMPARE(m.infos()->Groesse2.text(), QStringLiteral("312679"));
}

// Walks every control of the main window and the details window that Tab can reach, checking its
// accessible role against its kind and its name.
void TstUi::focusableControlsHaveGermanNamesAndTheirRoles() {
    Bound b;
    app::Main& m = *b.main;
    // A focusable control of a kind missing from this map fails the test, so a new kind needs a
    // role here.
    const QHash<screen::Kind, QAccessible::Role> roles{
        {screen::Kind::CommandButton, QAccessible::Button},
        {screen::Kind::CheckBox, QAccessible::CheckBox},
        {screen::Kind::OptionButton, QAccessible::RadioButton},
        {screen::Kind::TextBox, QAccessible::EditableText},
        {screen::Kind::HScrollBar, QAccessible::ScrollBar},
        {screen::Kind::Label, QAccessible::StaticText}};
    // Every state of both windows in turn: the quiz, the details, and the form.
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Warschau"));
    m.Eingabe.userKey(13);
    m.mehr.userClick();
    int checked = 0;
    // Both elements are cast to one type because the braced list in the loop needs a single
    // element type.
    for (const screen::Window* w :
         {static_cast<screen::Window*>(&m), static_cast<screen::Window*>(m.infos().ifOpen())}) {
        for (const auto& c : w->controls()) {
            QWidget* widget = b.binding.widget(*c);
            // Skips controls with no widget and widgets Tab cannot reach.
            if (!widget || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            const QString what = c->name() + QStringLiteral(": ") + a->text(QAccessible::Name);
            QVERIFY2(roles.contains(c->kind()), qPrintable(what));
            QVERIFY2(a->role() == roles.value(c->kind()), qPrintable(what));
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
            // German, never the toolkit's or the program's inner names.
            QVERIFY2(a->text(QAccessible::Name) != c->name() || c->name() == c->caption(),
                     qPrintable(what));
            ++checked;
        }
    }
    // More than 30 checked controls shows the loop reached both windows and did not pass by
    // finding nothing focusable.
    QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
}

QTEST_MAIN(TstUi)
#include "tst_ui.moc"
