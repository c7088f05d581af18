#include "boundprogram.h"
#include "ui/germantexts.h"
#include "ui/qtplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The widgets behind the model's controls: where they stand and what they show, as the model
// says, and how the user's clicks and keys reach the model.
class TstBinding : public QObject {
    Q_OBJECT
private slots:
    void widgetsStandWhereTheModelSays_data();
    void widgetsStandWhereTheModelSays();
    void widgetsFollowTheModel();
    void splashIsOnScreenBeforeTheOtherWindowsAreBuilt();
    void messageBoxesUseTheWindowsFace_data();
    void messageBoxesUseTheWindowsFace();
    void textFromAListIsShownAsTyped_data();
    void textFromAListIsShownAsTyped();
    void clickReachesModel();
    void keysGoThroughKeyHandler();
    void scrollBarReportsOnce();
    void optionButtonsStayExclusive();
    void optionButtonsActAsAGroup_data();
    void optionButtonsActAsAGroup();
    void aboutWindowClosesFromItsOwnLabel();
    void closeButtonSaves();
    void hiddenSpotTakesClicksOnlyAfterRightAnswer();
    void longFieldStaysWholeWhenEdited();
    void standardButtonsAreGermanWhateverTheLocale();
};

void TstBinding::widgetsStandWhereTheModelSays_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Beginnen") << "Beginnen" << QRect(352, 264, 81, 25);
    QTest::newRow("Frame1") << "Frame1" << QRect(16, 16, 161, 169);
    QTest::newRow("AFR inside its frame") << "AFR" << QRect(16, 16, 105, 25);
    QTest::newRow("Eingabe") << "Eingabe" << QRect(16, 296, 329, 28);
    QTest::newRow("Label1") << "Label1" << QRect(8, 408, 73, 17);
    QTest::newRow("OZE, whose caption is long") << "OZE" << QRect(16, 64, 137, 25);
    QTest::newRow("Fehler_City, reaching into the button column")
        << "Fehler_City" << QRect(176, 208, 177, 17);
}

void TstBinding::widgetsStandWhereTheModelSays() {
    QFETCH(QString, control);
    QFETCH(QRect, pixels);
    ShownProgram b;
    QWidget* w = b.binding.widget(*b.main->control(control));
    QVERIFY(w);
    // Exactly its place, whatever its caption needs.
    QCOMPARE(w->geometry(), pixels);
    QWidget* top = b.binding.widget(*b.main);
    QCOMPARE(top->size(), QSize(ui::Binding::px(b.main->clientWidth()), 422));
    QVERIFY(top->isVisible());
}

void TstBinding::widgetsFollowTheModel() {
    ShownProgram b;
    app::Main& m = *b.main;
    auto* eingabe = b.widget<QLineEdit>(m.Eingabe);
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
    m.Beginnen.move(5280, 4440);
    QCOMPARE(b.binding.widget(m.Beginnen)->pos(), QPoint(352, 296));
}

void TstBinding::splashIsOnScreenBeforeTheOtherWindowsAreBuilt() {
    ui::Binding binding;
    ui::QtPlatform platform(binding);
    app::Main main(platform);
    binding.setMainWindow(main);
    platform.windowCreated(main);
    QVERIFY2(!binding.widget(main), "the main window was built before the splash was shown");
    main.version().show();
    screen::Window& splash = main.version().get();
    QVERIFY(binding.widget(splash));
    QVERIFY(!binding.onScreen(splash));
    QElapsedTimer waited;
    waited.start();
    platform.waitUntilOnScreen(splash, 5000);
    QVERIFY(binding.onScreen(splash));
    QVERIFY2(waited.elapsed() < 5000, "the wait ran out instead of seeing the splash painted");
    QTRY_VERIFY(binding.widget(main));
    QVERIFY(!binding.widget(main)->isVisible());
    // The main window shown later stands where the model says, with all its controls.
    main.show();
    QCOMPARE(binding.widget(main.Beginnen)->geometry(), QRect(352, 264, 81, 25));
}

void TstBinding::messageBoxesUseTheWindowsFace_data() {
    QTest::addColumn<bool>("themeFont");
    QTest::newRow("as started") << false;
    // qt6ct sets its font for the whole program once the event loop runs.
    QTest::newRow("after a platform theme set its font") << true;
}

void TstBinding::messageBoxesUseTheWindowsFace() {
    QFETCH(bool, themeFont);
    ShownProgram b;
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    if (themeFont) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        QCoreApplication::processEvents();
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Quarvel"), QStringLiteral("Text"));
    const QFont windows = b.binding.widget(*b.main)->font();
    QCOMPARE(box.font().family(), windows.family());
    QCOMPARE(box.font().stretch(), windows.stretch());
    QCOMPARE(box.font().pixelSize(), windows.pixelSize());
    QCOMPARE(QFontInfo(box.font()).family(), QStringLiteral("Liberation Sans"));
}

void TstBinding::textFromAListIsShownAsTyped_data() {
    QTest::addColumn<QString>("name"); // a country's name as a list holds it
    QTest::newRow("bold tags") << "<b>Fett</b>land";
    // %1 is a named pipe: opening it would block the program for good.
    QTest::newRow("a picture that names a pipe") << "<img src=\"%1\">land";
    QTest::newRow("an entity") << "Trinidad &amp; Tobago";
    QTest::newRow("a lone angle bracket") << "Land < Meer";
    QTest::newRow("a title's change mark") << "Land[*]";
}

void TstBinding::textFromAListIsShownAsTyped() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (name.contains(u"%1"))
        name = name.arg(pipe);
    // Whoever opens the pipe for reading is let go at once, every time, and noticed.
    std::atomic<bool> opened = false;
    std::atomic<bool> done = false;
    std::thread watch([&] {
        while (!done) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            QThread::msleep(5);
        }
    });
    const auto stop = qScopeGuard([&] {
        done = true;
        watch.join();
    });
    // A message box that names the country.
    ShownProgram b({record({"EU", name + QString(120, u'x'), "Hauptstadt"})});
    ui::QtPlatform platform(b.binding);
    const QString message = QStringLiteral("Wollen Sie den Datensatz '%1' löschen?").arg(name);
    QString boxText;
    Qt::TextFormat boxFormat = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        boxText = label->text();
        boxFormat = label->textFormat();
        box->done(QMessageBox::No);
    });
    platform.messageBox({QStringLiteral("Löschen"), message, screen::MessageIcon::Question,
                         screen::MessageButtons::YesNo});
    QCOMPARE(boxFormat, Qt::PlainText);
    QCOMPARE(boxText, message);

    // A question label too narrow for the name: its tool tip has the whole text.
    app::Main& m = *b.main;
    b.ask(0);
    auto* question = b.widget<QLabel>(m.Landzufall);
    QCOMPARE(question->textFormat(), Qt::PlainText);
    QVERIFY2(!question->toolTip().isEmpty(), "the question fits; the test needs it cut short");
    QCOMPARE(shownToolTip(question), m.Landzufall.caption());

    // The details form is titled by the country.
    m.Bearbeiten.userClick();
    QWidget* details = b.binding.widget(m.infos().get());
    QVERIFY(details && details->windowHandle());
    QCOMPARE(details->windowHandle()->title(), m.Datensaetze(0, data::Staat));
    QVERIFY2(!opened, "a picture named in the text was opened");
}

void TstBinding::clickReachesModel() {
    ShownProgram b;
    int clicks = 0;
    b.main->Beginnen.onClick = [&] { ++clicks; };
    QTest::mouseClick(b.binding.widget(b.main->Beginnen), Qt::LeftButton);
    QCOMPARE(clicks, 1);
    auto* box = b.widget<QCheckBox>(b.main->SAM);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(b.main->SAM.value(), 0);
    QVERIFY(!box->isChecked());
}

void TstBinding::keysGoThroughKeyHandler() {
    ShownProgram b;
    app::Main& m = *b.main;
    m.Eingabe.show();
    std::vector<int> keys;
    m.Eingabe.onKeyPress = [&](int& key) {
        keys.push_back(key);
        if (key == 13 || key == 'x')
            key = 0;
    };
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    QTest::keyClicks(edit, QStringLiteral("axb"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(m.Eingabe.text(), QStringLiteral("ab"));
    QCOMPARE(keys, (std::vector<int>{'a', 'x', 'b', 13}));
}

void TstBinding::scrollBarReportsOnce() {
    ShownProgram b;
    app::Main& m = *b.main;
    m.HScroll1.show();
    m.HScroll1.setMax(10);
    auto* bar = b.widget<QScrollBar>(m.HScroll1);
    QCOMPARE(bar->maximum(), 10);
    std::vector<int> changes;
    m.HScroll1.onChange = [&] { changes.push_back(m.HScroll1.value()); };
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m.HScroll1.value(), 1);
    m.HScroll1.setValue(5); // the program's own setting runs the handler, the widget follows
    QCOMPARE(bar->value(), 5);
    QCOMPARE(changes, (std::vector<int>{1, 5}));
}

void TstBinding::optionButtonsStayExclusive() {
    ShownProgram b;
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

void TstBinding::optionButtonsActAsAGroup_data() {
    QTest::addColumn<QString>("mode"); // the button that opens the mode, or none
    QTest::addColumn<QString>("from"); // the option button with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected"); // afterwards, in the model; focus is there too
    QTest::newRow("scheme, down") << ""
                                  << "Option1" << int(Qt::Key_Down) << "Option2";
    QTest::newRow("scheme, right") << ""
                                   << "Option1" << int(Qt::Key_Right) << "Option2";
    QTest::newRow("scheme, up wraps round") << ""
                                            << "Option1" << int(Qt::Key_Up) << "Option2";
    QTest::newRow("new record, nothing selected yet")
        << "Neu"
        << "inp_AFR" << int(Qt::Key_Down) << "inp_ASI";
    QTest::newRow("edit mode, from Europa up") << "Bearbeiten"
                                               << "inp_EUR" << int(Qt::Key_Up) << "inp_OZE";
}

void TstBinding::optionButtonsActAsAGroup() {
    QFETCH(QString, mode);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, selected);
    ShownProgram b;
    app::Main& m = *b.main;
    QWidget* top = b.binding.widget(m);
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    if (!mode.isEmpty())
        m.control(mode)->userClick();
    screen::Control& start = *m.control(from);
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
    QCOMPARE(a->text(QAccessible::Name), start.caption());

    option->setFocus();
    QTest::keyClick(option, Qt::Key(key));
    screen::Control& now = *m.control(selected);
    QCOMPARE(now.value(), 1);
    QCOMPARE(start.value(), 0);
    QCOMPARE(QApplication::focusWidget(), b.binding.widget(now));
    for (const auto& c : m.controls())
        if (c->kind() == screen::Kind::OptionButton && c->frame() == start.frame())
            QCOMPARE(b.widget<QRadioButton>(*c)->isChecked(), c->value() != 0);
}

void TstBinding::aboutWindowClosesFromItsOwnLabel() {
    ShownProgram b;
    b.main->version().show();
    QWidget* label = b.binding.widget(b.main->version()->Label2);
    QVERIFY(label);
    QPointer<QWidget> top = label->window();
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(!b.main->version().isOpen());
    QVERIFY(top.isNull() || !top->isVisible());
    QTRY_VERIFY(top.isNull());
}

void TstBinding::closeButtonSaves() {
    ShownProgram b;
    b.binding.widget(*b.main)->close();
    QVERIFY(b.main->beendet());
    QCOMPARE(TestFolders::read(b.folders.userList()),
             listFile({"EU\tPolen\tWarschau\t\t\t\t\t\t\t\t\t\t\tPolen"}));
}

void TstBinding::hiddenSpotTakesClicksOnlyAfterRightAnswer() {
    ShownProgram b;
    app::Main& m = *b.main;
    QWidget* top = b.binding.widget(m);
    const QPoint spot(276, 164); // inside the face, where the link lies
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Danzig"));
    m.Eingabe.userKey(13);
    QWidget* hit = top->childAt(spot);
    QCOMPARE(hit, b.binding.widget(m.Ergebnis));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, spot));
    QVERIFY(!m.version().isOpen());
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Warschau"));
    m.Eingabe.userKey(13);
    hit = top->childAt(spot);
    QCOMPARE(hit, b.binding.widget(m.VersionAnzeigen));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, spot));
    QVERIFY(m.version().isOpen());
}

void TstBinding::longFieldStaysWholeWhenEdited() {
    const QString language(40000, u'x');
    ShownProgram b({record({"EU", "Polen", "Warschau", language})});
    app::Main& m = *b.main;
    m.Bearbeiten.userClick();
    // The user adds to the end of a field longer than 32,767 characters, then changes another.
    auto* box = b.widget<QLineEdit>(m.infos()->Amtssprache2);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("x"));
    auto* city = b.widget<QLineEdit>(m.city);
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("u"));
    m.aenderungok.userClick();
    QCOMPARE(m.Datensaetze(0, data::Hauptstadt), QStringLiteral("Warschauu"));
    QCOMPARE(m.Datensaetze(0, data::Amtssprache).size(), language.size());
}

void TstBinding::standardButtonsAreGermanWhateverTheLocale() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(ui::installGermanQtTexts(), "Qt's German translations are missing");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TstBinding)
#include "tst_binding.moc"
