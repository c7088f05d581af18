#include "boundprogram.h"
#include "screenreader.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

// What a screen reader finds and hears: the names and roles of the controls, every piece of
// text a text box is asked for, and the news as it happens.
class TstScreenReader : public QObject {
    Q_OBJECT
private slots:
    void accessibleNamesAreCaptions();
    void screenReaderHearsTheQuiz_data();
    void screenReaderHearsTheQuiz();
    void screenReaderHearsTheMaintenanceHints();
    void focusableControlsHaveGermanNamesAndTheirRoles();
    void textBoxesAnswerEveryOffset_data();
    void textBoxesAnswerEveryOffset();
    void reviewKeysInEveryTextBox();
    void everyQuestionIsHeard();
    void recordsAreNamedAndWhatHappenedIsHeard();
    void hintsDescribeTheirBoxes();
};

void TstScreenReader::accessibleNamesAreCaptions() {
    ShownProgram b;
    QCOMPARE(b.binding.widget(b.main->Beginnen)->accessibleName(), QStringLiteral("Beginnen"));
    QCOMPARE(b.binding.widget(b.main->OZE)->accessibleName(),
             QStringLiteral("Australien und Ozeanien"));
    QCOMPARE(b.binding.widget(b.main->Eingabe)->accessibleName(), QStringLiteral("Antwort"));
}

void TstScreenReader::screenReaderHearsTheQuiz_data() {
    // Steps, one after the other: "Beginnen" and "Loesen" press the button, "enter" presses
    // Enter in the answer box, anything else is typed there.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard"); // notifications after the last step
    QTest::addColumn<QString>("focus");     // the name of the control with the focus then
    QTest::newRow("question: the answer box named by it")
        << QStringList{"Beginnen"} << QStringList{"Hauptstadt Polen ist:"}
        << "Hauptstadt Polen ist:";
    QTest::newRow("right answer") << QStringList{"Beginnen", "warschau", "enter"}
                                  << QStringList{"Richtig."} << "Hauptstadt Polen ist:";
    QTest::newRow("wrong answer, with the right one")
        << QStringList{"Beginnen", "Krakau", "enter"} << QStringList{"Falsch. Warschau."}
        << "Hauptstadt Polen ist:";
    QTest::newRow("the same question again, asked by Enter")
        << QStringList{"Beginnen", "Krakau", "enter", "enter"}
        << QStringList{"Hauptstadt Polen ist:"} << "Hauptstadt Polen ist:";
    QTest::newRow("the solution, with the focus on Beginnen")
        << QStringList{"Beginnen", "Loesen"} << QStringList{"Warschau ist Hauptstadt von Polen."}
        << "Beginnen";
    QTest::newRow("the solution after a wrong answer")
        << QStringList{"Beginnen", "Krakau", "enter", "Loesen"}
        << QStringList{"Warschau ist Hauptstadt von Polen."} << "Beginnen";
}

void TstScreenReader::screenReaderHearsTheQuiz() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QFETCH(QString, focus);
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    Told told(b.binding.widget(m));
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    for (const QString& step : steps) {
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

void TstScreenReader::screenReaderHearsTheMaintenanceHints() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    Told told(b.binding.widget(m));
    QTest::keyClick(b.binding.widget(m.Neu), Qt::Key_Space);
    QCoreApplication::processEvents();
    told.clear();
    QTest::keyClick(b.binding.widget(m.save), Qt::Key_Space);
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList{QStringLiteral("Nicht gespeichert: Sie müssen einen Kontinent "
                                              "wählen! Sie müssen den "
                                              "Staat eingeben! Sie müssen die Hauptstadt "
                                              "eingeben!")});
    told.clear();
    auto* staat = b.widget<QLineEdit>(m.staat);
    staat->setFocus();
    QTest::keyClicks(staat, QStringLiteral("neu"));
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0141")); // not ASCII
    QApplication::sendEvent(staat, &letter);
    QTest::keyClicks(staat, QStringLiteral("and"));
    QCoreApplication::processEvents();
    QCOMPARE(told, QStringList{QStringLiteral("Staat: Zeichen '\u0141' nicht möglich.")});
    QCOMPARE(staat->text(), QStringLiteral("neuand"));
}

void TstScreenReader::focusableControlsHaveGermanNamesAndTheirRoles() {
    ShownProgram b;
    app::Main& m = *b.main;
    const QHash<screen::Kind, QAccessible::Role> roles{
        {screen::Kind::CommandButton, QAccessible::Button},
        {screen::Kind::CheckBox, QAccessible::CheckBox},
        {screen::Kind::OptionButton, QAccessible::RadioButton},
        {screen::Kind::TextBox, QAccessible::EditableText},
        {screen::Kind::HScrollBar, QAccessible::ScrollBar},
        {screen::Kind::Label, QAccessible::StaticText},
        {screen::Kind::Table, QAccessible::Table}};
    // Every state of both windows in turn: the quiz, the details, and the form.
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Warschau"));
    m.Eingabe.userKey(13);
    m.mehr.userClick();
    int checked = 0;
    for (const screen::Window* w :
         {static_cast<screen::Window*>(&m), static_cast<screen::Window*>(m.infos().ifOpen())}) {
        for (const auto& c : w->controls()) {
            QWidget* widget = b.binding.widget(*c);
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
    QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
}

namespace {

// Checks one answer of a text interface: where the piece lies, and that it is the text there.
void checkPiece(const QString& text, const QString& piece, int start, int end,
                const QString& what) {
    QVERIFY2(0 <= start && start <= end && end <= text.size(), qPrintable(what));
    QVERIFY2(piece == text.mid(start, end - start), qPrintable(what));
}

const QList<QPair<QAccessible::TextBoundaryType, const char*>> kBoundaries{
    {QAccessible::CharBoundary, "char"},         {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "none"}};

// Asks the text interface of the box for every kind of piece at every offset, the end of the
// text and offsets beyond it included, as a screen reader's review keys do. Qt 6.4's own
// interface never returns from the word at the end of the text.
void askEveryOffset(QAccessibleTextInterface* t, const QString& text) {
    QCOMPARE(t->characterCount(), int(text.size()));
    QCOMPARE(t->text(0, int(text.size())), text);
    QCOMPARE(t->text(0, -1), text);
    const int length = int(text.size());
    for (const auto& [boundary, name] : kBoundaries) {
        for (int offset = -2; offset <= length + 1; ++offset) {
            const QString what = QStringLiteral("'%1' %2 at %3").arg(text, name).arg(offset);
            int start = -5;
            int end = -5;
            const QString at = t->textAtOffset(offset, boundary, &start, &end);
            checkPiece(text, at, start, end, QStringLiteral("at: ") + what);
            if (offset >= 0 && offset < length) {
                QVERIFY2(start <= offset && offset < end, qPrintable(what));
            } else if (offset == length && length > 0) {
                // At the end: no character, but the last word, sentence or line.
                if (boundary == QAccessible::CharBoundary)
                    QVERIFY2(at.isEmpty(), qPrintable(what));
                else
                    QVERIFY2(end == length && !at.isEmpty(), qPrintable(what));
            }
            const QString before = t->textBeforeOffset(offset, boundary, &start, &end);
            checkPiece(text, before, start, end, QStringLiteral("before: ") + what);
            const QString after = t->textAfterOffset(offset, boundary, &start, &end);
            checkPiece(text, after, start, end, QStringLiteral("after: ") + what);
        }
        // The pieces one after the other make up the whole text, with no gap.
        QString whole;
        int start = 0;
        int end = 0;
        whole = t->textAtOffset(0, boundary, &start, &end);
        for (int guard = 0; end < length && guard <= length; ++guard)
            whole += t->textAfterOffset(start, boundary, &start, &end);
        QCOMPARE(whole, text);
    }
}

} // namespace

void TstScreenReader::textBoxesAnswerEveryOffset_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << QStringLiteral("7");
    QTest::newRow("a year") << QStringLiteral("2024");
    QTest::newRow("a grouped number") << QStringLiteral("1.001.450");
    QTest::newRow("words") << QStringLiteral("Bosnien und Herzegowina");
    QTest::newRow("blanks and sentences") << QStringLiteral("  a  b. C d!  ");
    QTest::newRow("beyond 16 bits") << QStringLiteral("Ł\U0001F600x y");
}

void TstScreenReader::textBoxesAnswerEveryOffset() {
    QFETCH(QString, text);
    ShownProgram b;
    app::Main& m = *b.main;
    m.Neu.userClick(); // the form: every text box of both windows
    QList<screen::Control*> boxes;
    for (const screen::Window* w :
         {static_cast<screen::Window*>(&m), static_cast<screen::Window*>(m.infos().ifOpen())})
        for (const auto& c : w->controls())
            if (c->kind() == screen::Kind::TextBox)
                boxes << c.get();
    QCOMPARE(boxes.size(), 13);
    for (screen::Control* c : boxes) {
        auto* edit = b.widget<QLineEdit>(*c);
        edit->setText(text);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit);
        QVERIFY2(a && a->textInterface(), qPrintable(c->name()));
        QCOMPARE(a->role(), QAccessible::EditableText);
        QVERIFY(a->state().editable);
        for (int caret : {0, int(text.size())}) {
            edit->setCursorPosition(caret);
            QCOMPARE(a->textInterface()->cursorPosition(), caret);
            askEveryOffset(a->textInterface(), text);
        }
        // What a screen reader reads of the line at the caret: all of it, the last character
        // included.
        int start = 0;
        int end = 0;
        QCOMPARE(a->textInterface()->textAtOffset(std::max(0, int(text.size()) - 1),
                                                  QAccessible::LineBoundary, &start, &end),
                 text);
    }
}

void TstScreenReader::reviewKeysInEveryTextBox() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Space);
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    QTest::keyClicks(edit, QStringLiteral("Bosnien und Herzegowina"));
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(edit)->textInterface();
    // Word and character review: Ctrl+Left and Ctrl+Right, Left and Right, Home and End, and
    // after each the screen reader's questions at the caret, the end of the text included.
    const QList<QPair<int, Qt::KeyboardModifiers>> keys{
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier},  {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Left, Qt::NoModifier},       {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},        {Qt::Key_Left, Qt::ControlModifier}};
    QElapsedTimer timer;
    timer.start();
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(edit, Qt::Key(key), modifiers);
        const int caret = t->cursorPosition();
        for (const auto& [boundary, name] : kBoundaries) {
            int start = 0;
            int end = 0;
            for (int offset : {caret, -2, caret - 1}) {
                const QString piece = t->textAtOffset(offset, boundary, &start, &end);
                checkPiece(edit->text(), piece, start, end, QString::fromLatin1(name));
            }
        }
    }
    QCOMPARE(t->cursorPosition(), int(QStringLiteral("Bosnien und ").size()));
    QVERIFY2(timer.elapsed() < 5000, "the review keys took long");
}

void TstScreenReader::everyQuestionIsHeard() {
    ShownProgram b({recordLine("EU", "Polen", "Warschau"), recordLine("EU", "Malta", "Valletta"),
                    recordLine("AF", "Mali", "Bamako")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    Told told(b.binding.widget(m));
    // The rows drawn: Polen, Malta, Mali and Polen again, sorted as the list is.
    b.platform.randoms = {0.9, 0.5, 0.1, 0.9};
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    QStringList heard;
    QStringList expected;
    auto step = [&](auto&& action, auto&& news) {
        told.clear();
        action();
        QCoreApplication::processEvents();
        heard << told.join(u'|');
        expected << news();
    };
    auto question = [&] { return m.Landzufall.caption(); };
    auto nothing = [] { return QString(); };
    auto wrong = [&] { return QStringLiteral("Falsch. ") + m.ErgebnisLoesung.caption() + u'.'; };
    QStringList questions;
    auto asked = [&] {
        questions << m.Landzufall.caption();
        return m.Landzufall.caption();
    };
    step([&] { QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Space); }, asked);
    step([&] { QTest::keyClicks(edit, QStringLiteral("x")); }, nothing);
    step([&] { QTest::keyClick(edit, Qt::Key_Return); }, wrong);
    step([&] { QTest::keyClick(edit, Qt::Key_Return); }, asked); // Enter after the verdict
    step([&] { QTest::keyClick(b.binding.widget(m.Loesen), Qt::Key_Space); },
         [&] { return question() + u'.'; });
    QCOMPARE(focusName(), QStringLiteral("Beginnen"));
    step([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }, asked);
    step([&] { QTest::keyClicks(edit, QStringLiteral("y")); }, nothing);
    step([&] { QTest::mouseClick(b.binding.widget(m.ok), Qt::LeftButton); }, wrong);
    QCOMPARE(focusName(), QStringLiteral("Beginnen"));
    step([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, asked);
    QCOMPARE(heard, expected);
    QCOMPARE(QSet<QString>(questions.begin(), questions.end()).size(), 3);
    QCOMPARE(focusName(), questions.back());
}

void TstScreenReader::recordsAreNamedAndWhatHappenedIsHeard() {
    ShownProgram b({recordLine("AF", "Mali", "Bamako"), recordLine("EU", "Malta", "Valletta"),
                    recordLine("EU", "Polen", "Warschau")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    Told told(b.binding.widget(m));
    auto press = [&](screen::Control& c) {
        told.clear();
        QTest::keyClick(b.binding.widget(c), Qt::Key_Space);
        QCoreApplication::processEvents();
        return told.join(u'|');
    };
    QCOMPARE(press(m.clear), QStringLiteral("Möchten Sie den folgenden Datensatz wirklich löschen? "
                                            "Datensatz 1 von 3: Mali."));
    // The shown country and capital are Tab stops, named by their captions.
    QWidget* staat = b.binding.widget(m.out_staat);
    QVERIFY(staat->focusPolicy() & Qt::TabFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(staat)->text(QAccessible::Name),
             QStringLiteral("Staat: Mali"));
    QCOMPARE(QAccessible::queryAccessibleInterface(b.binding.widget(m.out_city))
                 ->text(QAccessible::Name),
             QStringLiteral("Hauptstadt: Bamako"));
    b.platform.answers = {screen::MessageAnswer::No};
    QCOMPARE(press(m.loesch_ok),
             QStringLiteral("Datensatz 'Mali' nicht gelöscht. Datensatz 1 von 3: Mali."));
    QCOMPARE(b.platform.messages.back().text,
             QStringLiteral("Möchten Sie den Datensatz 'Mali' wirklich löschen?"));
    b.platform.answers = {screen::MessageAnswer::Yes};
    QCOMPARE(press(m.loesch_ok),
             QStringLiteral("Datensatz 'Mali' gelöscht. Datensatz 1 von 2: Malta."));
    QCOMPARE(press(m.Bildzeigen), QStringLiteral("Karte von Malta gezeigt."));
    QCOMPARE(press(m.Bildzeigen), QStringLiteral("Karte geschlossen."));
    QCOMPARE(press(m.abbr_clear), QStringLiteral("Löschen beendet."));
    QCOMPARE(press(m.Bearbeiten), QStringLiteral("Datensatz 1 von 2: Malta."));
    QVERIFY(b.activate());
    m.city.userEditText(QStringLiteral("La Valletta"));
    QCOMPARE(press(m.aenderungok),
             QStringLiteral("Datensatz 'Malta' gespeichert. Datensatz 1 von 2: Malta."));
    m.city.userEditText(QString());
    QCOMPARE(press(m.aenderungok),
             QStringLiteral("Nicht gespeichert: Sie müssen die Hauptstadt eingeben!"));
    QCOMPARE(press(m.Bearbende), QStringLiteral("Bearbeiten abgeschlossen. Nicht gespeichert: Sie "
                                                "müssen die Hauptstadt eingeben!"));
    QCOMPARE(press(m.Neu), QString());
    QCOMPARE(press(m.abbrechen), QStringLiteral("Neueingabe abgebrochen, nichts gespeichert."));
    press(m.Neu);
    m.inp_EUR.userClick();
    m.staat.userEditText(QStringLiteral("Zypern"));
    m.city.userEditText(QStringLiteral("Nikosia"));
    QCOMPARE(press(m.save), QStringLiteral("Datensatz 'Zypern' gespeichert."));
}

void TstScreenReader::hintsDescribeTheirBoxes() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Neu), Qt::Key_Space);
    QTest::keyClick(b.binding.widget(m.save), Qt::Key_Space);
    auto description = [&](screen::Control& c) {
        return QAccessible::queryAccessibleInterface(b.binding.widget(c))
            ->text(QAccessible::Description);
    };
    QCOMPARE(description(m.staat), QStringLiteral("Sie müssen den Staat eingeben!"));
    QCOMPARE(description(m.city), QStringLiteral("Sie müssen die Hauptstadt eingeben!"));
    QCOMPARE(description(m.inp_ASI), QStringLiteral("Sie müssen einen Kontinent wählen!"));
    // A refused character describes its box while the hint stands; each refusal is heard.
    QCoreApplication::processEvents();
    Told told(b.binding.widget(m));
    auto* staat = b.widget<QLineEdit>(m.staat);
    staat->setFocus();
    for (int i = 0; i < 2; ++i) {
        told.clear();
        QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0151"));
        QApplication::sendEvent(staat, &letter);
        QCoreApplication::processEvents();
        QCOMPARE(told, QStringList{QStringLiteral("Staat: Zeichen '\u0151' nicht möglich.")});
    }
    QCOMPARE(description(m.staat), QStringLiteral("Sie müssen den Staat eingeben! Staat: Zeichen "
                                                  "'\u0151' nicht möglich"));
    // The number boxes of the details window alike.
    auto* groesse = b.widget<QLineEdit>(m.infos()->Groesse2);
    Told toldThere(b.binding.widget(*m.infos().ifOpen()));
    groesse->setFocus();
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0151"));
    QApplication::sendEvent(groesse, &letter);
    QCoreApplication::processEvents();
    QCOMPARE(toldThere,
             QStringList{QStringLiteral("Größe (km²): Zeichen '\u0151' nicht möglich.")});
    QCOMPARE(description(m.infos()->Groesse2),
             QStringLiteral("Größe (km²): Zeichen '\u0151' nicht möglich"));
}

QTEST_MAIN(TstScreenReader)
#include "tst_screenreader.moc"
