#include "boundprogram.h"
#include "screenreader.h"
#include "ui/accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

// What a screen reader finds and hears: the names and roles of the controls, every piece of
// text a text box is asked for, and the news as it happens.
class TstScreenReader : public QObject {
    Q_OBJECT
private slots:
    void accessibleNamesAreCaptions();
    void windowsAreVisibleAtTheirFirstNotice();
    void screenReaderHearsTheQuiz_data();
    void screenReaderHearsTheQuiz();
    void screenReaderHearsTheMaintenanceHints();
    void focusableControlsHaveGermanNamesAndTheirRoles();
    void textBoxesAnswerEveryOffset_data();
    void textBoxesAnswerEveryOffset();
    void reviewKeysInEveryTextBox();
    void wordsRunToTheNextWord_data();
    void wordsRunToTheNextWord();
    void everyQuestionIsHeard();
    void recordsAreNamedAndWhatHappenedIsHeard();
    void hintsDescribeTheirBoxes();
    void tabSelectsTheTextButReadsItOnce();
    void aHintIsNoLongerHeardOnceItsCauseIsGone();
    void whatTheProgramDoesByItselfIsHeard_data();
    void whatTheProgramDoesByItselfIsHeard();
    void theFlagIsNamedWhereTheWindowNamesTheCountry();
    void reviewReadsEachCaptionOnce();
};

void TstScreenReader::accessibleNamesAreCaptions() {
    ShownProgram b;
    QCOMPARE(b.binding.widget(b.main->Beginnen)->accessibleName(), QStringLiteral("Beginnen"));
    QCOMPARE(b.binding.widget(b.main->OZE)->accessibleName(),
             QStringLiteral("Australien und Ozeanien"));
    QCOMPARE(b.binding.widget(b.main->Eingabe)->accessibleName(), QStringLiteral("Antwort"));
}

void TstScreenReader::windowsAreVisibleAtTheirFirstNotice() {
    // What screen readers hear of the windows, in order: that a window is visible or not, as
    // it says then, and the focus coming into it.
    QList<QPair<const QWidget*, QString>> heard;
    ui::listenToVisibility([&](const QWidget* window, bool visible) {
        heard << QPair(window, visible ? QStringLiteral("visible") : QStringLiteral("hidden"));
    });
    auto stop = qScopeGuard([] { ui::listenToVisibility({}); });
    const auto focus =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
            if (now)
                heard << QPair<const QWidget*, QString>(now->window(), QStringLiteral("focus"));
        });
    auto unhook = qScopeGuard([focus] { QObject::disconnect(focus); });
    auto of = [&](const QWidget* window) {
        QStringList told;
        for (const auto& [w, what] : std::as_const(heard))
            if (w == window)
                told << what;
        return told;
    };
    BoundProgram b(listFile({recordLine("EU", "Polen", "Warschau")}));
    app::Main& m = b.start();
    QWidget* main = b.binding.widget(m);
    QVERIFY(b.activate());
    // The main window appears after the splash, built while that stood.
    QVERIFY2(!of(main).isEmpty(), "nothing told of the main window");
    QCOMPARE(of(main).first(), QStringLiteral("visible"));
    // The main window is a window to screen readers, named by its title, which their key for
    // the title reads.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(main);
    QCOMPARE(a->role(), QAccessible::Window);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Quarvel"));
    // A control that appears later tells it too, as the right answer after a wrong one.
    m.Beginnen.userClick();
    m.Eingabe.userType(QStringLiteral("Krakau"));
    QTest::keyClick(b.binding.widget(m.Eingabe), Qt::Key_Return);
    QVERIFY(m.ErgebnisLoesung.shown());
    QCOMPARE(of(b.binding.widget(m.ErgebnisLoesung)), QStringList{QStringLiteral("visible")});
    // The details window after "mehr Infos", and again after it was closed.
    m.Loesen.userClick();
    for (int round = 0; round < 2; ++round) {
        heard.clear();
        m.mehr.userClick();
        QCoreApplication::processEvents();
        QWidget* details = b.binding.widget(*m.infos().ifOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(QTest::qWaitForWindowActive(details));
        QVERIFY2(!of(details).isEmpty(), "nothing told of the details window");
        QCOMPARE(of(details).first(), QStringLiteral("visible"));
        QVERIFY2(of(details).contains(QStringLiteral("focus")), "no focus in the details");
        a = QAccessible::queryAccessibleInterface(details);
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Polen"));
        heard.clear();
        m.Schliessen_Click();
        QCOMPARE(of(details), QStringList{QStringLiteral("hidden")});
    }
}

void TstScreenReader::screenReaderHearsTheQuiz_data() {
    // Steps, one after the other: "Beginnen" and "Loesen" press the button, "enter" presses
    // Enter in the answer box, anything else is typed there.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard"); // notifications after the last step
    QTest::addColumn<QString>("focus");     // the name of the control with the focus then
    QTest::newRow("question: the answer box named by it, heard once as the focus comes")
        << QStringList{"Beginnen"} << QStringList{} << "Hauptstadt Polen ist:";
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

void TstScreenReader::wordsRunToTheNextWord_data() {
    // The word at, before and after an offset, each as [start, end): a word runs from its
    // start up to the next word's start, the blanks between included, as AT-SPI has it.
    using Piece = QPair<int, int>;
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<Piece>("at");
    QTest::addColumn<Piece>("before");
    QTest::addColumn<Piece>("after");
    const QString bosnien = QStringLiteral("Bosnien und Herzegowina");
    QTest::newRow("Home: the first word with its blank")
        << bosnien << 0 << Piece(0, 8) << Piece(0, 0) << Piece(8, 12);
    QTest::newRow("on the blank after the first word")
        << bosnien << 7 << Piece(0, 8) << Piece(0, 0) << Piece(8, 12);
    QTest::newRow("Ctrl+Right from Home: at the next word's start")
        << bosnien << 8 << Piece(8, 12) << Piece(0, 8) << Piece(12, 23);
    QTest::newRow("inside the last word")
        << bosnien << 15 << Piece(12, 23) << Piece(8, 12) << Piece(23, 23);
    QTest::newRow("the end of the text: the last word")
        << bosnien << 23 << Piece(12, 23) << Piece(8, 12) << Piece(23, 23);
    const QString marks = QStringLiteral("  a  b. C d!  ");
    QTest::newRow("blanks before the first word are a piece of their own")
        << marks << 1 << Piece(0, 2) << Piece(0, 0) << Piece(2, 5);
    QTest::newRow("a mark goes with the word before it")
        << marks << 6 << Piece(5, 8) << Piece(2, 5) << Piece(8, 10);
    QTest::newRow("the last word takes the blanks at the end")
        << marks << 12 << Piece(10, 14) << Piece(8, 10) << Piece(14, 14);
    QTest::newRow("a grouped number is one word")
        << QStringLiteral("1.001.450 km") << 2 << Piece(0, 10) << Piece(0, 0) << Piece(10, 12);
}

void TstScreenReader::wordsRunToTheNextWord() {
    using Piece = QPair<int, int>;
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(Piece, at);
    QFETCH(Piece, before);
    QFETCH(Piece, after);
    ShownProgram b;
    app::Main& m = *b.main;
    m.Beginnen.userClick();
    auto* edit = b.widget<QLineEdit>(m.Eingabe);
    edit->setText(text);
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(edit)->textInterface();
    int start = -1;
    int end = -1;
    const QString word = t->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(Piece(start, end), at);
    QCOMPARE(word, text.mid(at.first, at.second - at.first));
    t->textBeforeOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(Piece(start, end), before);
    t->textAfterOffset(offset, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(Piece(start, end), after);
    // At the caret, as a screen reader asks after Ctrl+Right.
    edit->setCursorPosition(offset);
    t->textAtOffset(-2, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(Piece(start, end), at);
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
    // What is heard after each step: the news, and the name of the control with the focus.
    QStringList heard;
    QStringList expected;
    auto step = [&](auto&& action, auto&& news) {
        told.clear();
        action();
        QCoreApplication::processEvents();
        heard << told.join(u'|') + QStringLiteral(" @ ") + focusName();
        expected << news();
    };
    auto question = [&] { return m.Landzufall.caption(); };
    auto at = [](const QString& news, const QString& focus) {
        return news + QStringLiteral(" @ ") + focus;
    };
    QStringList questions;
    // A question that the focus comes to with the answer box is heard as its name, once.
    auto askedByFocus = [&] {
        questions << question();
        return at({}, question());
    };
    // One asked where the focus stays, by Enter in the answer box, is news.
    auto askedAsNews = [&] {
        questions << question();
        return at(question(), question());
    };
    auto nothing = [&] { return at({}, question()); };
    auto wrong = [&](const QString& focus) {
        return at(QStringLiteral("Falsch. ") + m.ErgebnisLoesung.caption() + u'.', focus);
    };
    step([&] { QTest::keyClick(b.binding.widget(m.Beginnen), Qt::Key_Space); }, askedByFocus);
    step([&] { QTest::keyClicks(edit, QStringLiteral("x")); }, nothing);
    step([&] { QTest::keyClick(edit, Qt::Key_Return); }, [&] { return wrong(question()); });
    step([&] { QTest::keyClick(edit, Qt::Key_Return); }, askedAsNews); // Enter after the verdict
    step([&] { QTest::keyClick(b.binding.widget(m.Loesen), Qt::Key_Space); },
         [&] { return at(question() + u'.', QStringLiteral("Beginnen")); });
    step([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }, askedByFocus);
    step([&] { QTest::keyClicks(edit, QStringLiteral("y")); }, nothing);
    step([&] { QTest::mouseClick(b.binding.widget(m.ok), Qt::LeftButton); },
         [&] { return wrong(QStringLiteral("Beginnen")); });
    // The box held the last answer, which the question clears: a screen reader hears of the
    // caret moving there first and then reads nothing as the focus comes, so the question is
    // news.
    step([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, askedAsNews);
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

void TstScreenReader::tabSelectsTheTextButReadsItOnce() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Bearbeiten), Qt::Key_Space);
    QVERIFY(b.activate());
    auto* staat = b.widget<QLineEdit>(m.staat);
    auto* city = b.widget<QLineEdit>(m.city);
    staat->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(staat, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), city);
    // The box has its whole text selected, so that typing replaces it; a screen reader reads
    // the text once, as the box's contents, and hears of no selection besides.
    QCOMPARE(city->selectedText(), QStringLiteral("Warschau"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(city);
    QAccessibleTextInterface* t = a->textInterface();
    QCOMPARE(t->selectionCount(), 0);
    int start = -1;
    int end = -1;
    t->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, 0));
    QCOMPARE(t->cursorPosition(), 8);
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("Warschau"));
    // A selection the user makes is told.
    QTest::keyClick(city, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(t->selectionCount(), 1);
    t->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(0, 7));
    // And so is the whole text selected again by the user, once Tab's selection is gone.
    QTest::keyClick(city, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(city->selectedText(), QStringLiteral("Warschau"));
    QCOMPARE(t->selectionCount(), 1);
}

void TstScreenReader::aHintIsNoLongerHeardOnceItsCauseIsGone() {
    ShownProgram b;
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    QTest::keyClick(b.binding.widget(m.Neu), Qt::Key_Space);
    QTest::keyClick(b.binding.widget(m.save), Qt::Key_Space);
    auto description = [&](screen::Control& c) {
        return QAccessible::queryAccessibleInterface(b.binding.widget(c))
            ->text(QAccessible::Description);
    };
    const QString staatFehlt = QStringLiteral("Sie müssen den Staat eingeben!");
    QCOMPARE(description(m.staat), staatFehlt);
    // The country typed: its hint stays on the screen until the next "Speichern", but no
    // longer describes the box; the capital's still does.
    auto* staat = b.widget<QLineEdit>(m.staat);
    staat->setFocus();
    QTest::keyClicks(staat, QStringLiteral("Zypern"));
    QVERIFY(m.Fehler_Staat.visible());
    QCOMPARE(description(m.staat), QString());
    QCOMPARE(description(m.city), QStringLiteral("Sie müssen die Hauptstadt eingeben!"));
    // Emptied again, the box lacks its country again.
    staat->selectAll();
    QTest::keyClick(staat, Qt::Key_Backspace);
    QCOMPARE(description(m.staat), staatFehlt);
    // A continent chosen by the arrows: no option of the group carries the hint any more.
    QWidget* first = b.binding.widget(m.inp_AFR);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(description(m.inp_ASI), QStringLiteral("Sie müssen einen Kontinent wählen!"));
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(m.inp_ASI.value(), 1);
    QVERIFY(m.Fehler_Konti.visible());
    for (screen::Control* option : {&m.inp_AFR, &m.inp_ASI, &m.inp_EUR})
        QCOMPARE(description(*option), QString());
    // The next "Speichern" shows the hints of what is still missing, and they describe again.
    QTest::keyClick(b.binding.widget(m.save), Qt::Key_Space);
    QVERIFY(!m.Fehler_Konti.visible());
    QCOMPARE(description(m.staat), staatFehlt);
}

void TstScreenReader::whatTheProgramDoesByItselfIsHeard_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window"); // where it is heard: main or details
    QTest::addColumn<QString>("heard");
    QTest::newRow("no continent ticked: the draw ticks one")
        << "Beginnen without a continent"
        << "main"
        << "Kein Kontinent gewählt: Australien und Ozeanien. Hauptstadt Samoa ist:";
    QTest::newRow("mehr Infos: the details opened, and how to get there")
        << "mehr Infos"
        << "main"
        << "Länderinfos zu Samoa, F6.";
    QTest::newRow("Escape in the form of the edit mode")
        << "Escape in the edit form"
        << "details"
        << "Das Formular bleibt offen; es schließt mit 'Abschließen' im Hauptfenster, F6 "
           "wechselt dorthin.";
    QTest::newRow("Alt+F4 in the form of a new record")
        << "close the new record's form"
        << "details"
        << "Das Formular bleibt offen; es schließt mit 'Speichern' oder 'Abbrechen' im "
           "Hauptfenster, F6 wechselt dorthin.";
}

void TstScreenReader::whatTheProgramDoesByItselfIsHeard() {
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QString, heard);
    ShownProgram b({recordLine("OZ", "Samoa", "Apia")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    auto press = [&](screen::Control& c) {
        QTest::keyClick(b.binding.widget(c), Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    if (action == u"mehr Infos") {
        press(m.Beginnen);
        press(m.Loesen);
    } else if (action == u"Escape in the edit form") {
        press(m.Bearbeiten);
    } else if (action == u"close the new record's form") {
        press(m.Neu);
    }
    QWidget* main = b.binding.widget(m);
    QWidget* details = m.infos().isOpen() ? b.binding.widget(*m.infos().ifOpen()) : nullptr;
    Told told(window == u"main" ? main : details);
    if (action == u"Beginnen without a continent") {
        for (screen::Control* c : {&m.AFR, &m.ASI, &m.OZE, &m.EUR, &m.NAM, &m.SAM})
            c->setValue(0);
        // The continent drawn: the third of the six; then the draw's row.
        b.platform.randoms = {0.4, 0.0};
        press(m.Beginnen);
        QCOMPARE(m.OZE.value(), 1);
    } else if (action == u"mehr Infos") {
        QTest::keyClick(b.binding.widget(m.mehr), Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(focusName(), QStringLiteral("Beginnen"));
    } else if (action == u"Escape in the edit form") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(QTest::qWaitForWindowActive(details));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    } else {
        QVERIFY(!details->close());
        QCoreApplication::processEvents();
    }
    QCOMPARE(told, QStringList{heard});
    QVERIFY(m.infos().isOpen() || window == u"main");
}

void TstScreenReader::theFlagIsNamedWhereTheWindowNamesTheCountry() {
    ShownProgram b({recordLine("OZ", "Samoa", "Apia")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    auto flag = [&] {
        return QAccessible::queryAccessibleInterface(b.binding.widget(m.infos()->BildFlagge))
            ->text(QAccessible::Name);
    };
    m.Beginnen.userClick();
    m.Loesen.userClick();
    m.mehr.userClick();
    QCOMPARE(b.binding.widget(*m.infos().ifOpen())->windowTitle(), QStringLiteral("Samoa"));
    QCOMPARE(flag(), QStringLiteral("Flagge von Samoa"));
    // A question for the country of a capital: the window names the capital alone, and so
    // the flag gives nothing away.
    m.Option2.userClick();
    m.Beginnen.userClick();
    QCOMPARE(b.binding.widget(*m.infos().ifOpen())->windowTitle(),
             QStringLiteral("Hauptstadt Apia"));
    QCOMPARE(flag(), QStringLiteral("Flagge"));
    // The form of the edit mode, titled by the record's country.
    m.Bearbeiten.userClick();
    QCOMPARE(flag(), QStringLiteral("Flagge von Samoa"));
}

void TstScreenReader::reviewReadsEachCaptionOnce() {
    ShownProgram b({recordLine("EU", "Polen", "Warschau")});
    app::Main& m = *b.main;
    QVERIFY(b.activate());
    // What a review of a window reads: the name of every label shown, in order.
    auto review = [&](const screen::Window& w) {
        QStringList read;
        for (const auto& c : w.controls())
            if (c->kind() == screen::Kind::Label && c->shown())
                read << QAccessible::queryAccessibleInterface(b.binding.widget(*c))
                            ->text(QAccessible::Name);
        read.removeAll(QString());
        return read;
    };
    auto once = [&](const screen::Window& w, const QString& caption) {
        const QStringList read = review(w);
        return read.join(u'|').count(caption) == 1;
    };
    m.Beginnen.userClick();
    m.Loesen.userClick();
    m.mehr.userClick();
    const details::Infos& infos = *m.infos().ifOpen();
    for (const QString& caption : {QStringLiteral("Hauptstadt:"), QStringLiteral("Staatsform:"),
                                   QStringLiteral("Amtssprache:"), QStringLiteral("Währung:")})
        QVERIFY2(once(infos, caption), qPrintable(review(infos).join(u'|')));
    QVERIFY2(review(infos).contains(QStringLiteral("Hauptstadt: Warschau")),
             qPrintable(review(infos).join(u'|')));
    // The delete mode shows the record's country and capital under their captions.
    m.clear.userClick();
    for (const QString& caption : {QStringLiteral("Staat:"), QStringLiteral("Hauptstadt:")})
        QVERIFY2(once(m, caption), qPrintable(review(m).join(u'|')));
    // In the form, where boxes stand beside the captions, the captions are read.
    m.abbr_clear.userClick();
    m.Bearbeiten.userClick();
    QVERIFY2(review(*m.infos().ifOpen()).contains(QStringLiteral("Amtssprache:")),
             qPrintable(review(*m.infos().ifOpen()).join(u'|')));
}

QTEST_MAIN(TstScreenReader)
#include "tst_screenreader.moc"
