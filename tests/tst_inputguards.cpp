#include "maintenance.h"

#include <QTest>

// What guards the user's input in the form: it stays open, and the boxes take only what the
// list can hold, with a hint that stands while the user needs it.
class TstInputGuards : public QObject {
    Q_OBJECT
private slots:
    void formCannotBeClosedFromTheKeyboard();
    void inputGuards_data();
    void inputGuards();
    void refusedCharacterHintStands_data();
    void refusedCharacterHintStands();
    void aSecondRefusalStartsAfresh();
    void characterBeyondSixteenBitsIsNamedWhole_data();
    void characterBeyondSixteenBitsIsNamedWhole();
    void hintOfAClosedWindowRingsNoMore();
};

void TstInputGuards::formCannotBeClosedFromTheKeyboard() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.HScroll1.userScroll(2);
    QVERIFY(!t.infos().userClose(screen::CloseReason::User)); // the form stays
    QVERIFY(m.infos().isOpen());
    t.retype(m.city, QStringLiteral("Bonn"));
    m.aenderungok.userClick();
    QCOMPARE(t.fileLines().at(2).section(u'\t', 0, 5),
             QStringLiteral("EU\tDeutschland\tBonn\tDeutsch\tRepublik\t357021"));
    m.Bearbende.userClick();
    // Shown as details again, the window closes from the keyboard as with "Schließen".
    m.mehr.show();
    m.mehr.userClick();
    QVERIFY(t.infos().userClose(screen::CloseReason::User) || !m.infos().isOpen());
    QVERIFY(!m.infos().isOpen());
    QVERIFY(!m.Infosanzeigen);
}

void TstInputGuards::inputGuards_data() {
    QTest::addColumn<QString>("box"); // staat or a details box
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("hint");
    QTest::newRow("typed TAB, CR, LF do nothing") << "staat" << false << "Neu\tSee\r\nland"
                                                  << "NeuSeeland" << false;
    QTest::newRow("pasted TAB, CR, LF become blanks") << "staat" << true << "Neu\tSee\r\nland"
                                                      << "Neu See  land" << false;
    QTest::newRow("typed characters outside the code page") << "city" << false << "Łódź"
                                                            << "ód" << true;
    QTest::newRow("a paste with one is refused whole") << "city" << true << "Łódź"
                                                       << "" << true;
    QTest::newRow("the euro sign fits") << "Waehrung2" << false << "€uro"
                                        << "€uro" << false;
    QTest::newRow("details box, pasted line break") << "Staatsform2" << true << "Bundes-\nrepublik"
                                                    << "Bundes- republik" << false;
    QTest::newRow("details box, Cyrillic typed") << "Amtssprache2" << false << "Русский"
                                                 << "" << true;
    // "O" and a combining diaeresis, as some input methods and tools give an umlaut.
    QTest::newRow("typed decomposed umlaut") << "staat" << false << "O\u0308sterreich"
                                             << "Österreich" << false;
    QTest::newRow("pasted decomposed umlaut") << "city" << true << "Du\u0308sseldorf"
                                              << "Düsseldorf" << false;
    QTest::newRow("an accent on a letter the list cannot hold") << "staat" << false << "Az\u0308u"
                                                                << "Azu" << true;
}

void TstInputGuards::inputGuards() {
    QFETCH(QString, box);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(bool, hint);
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    screen::Control& c = t.box(box);
    screen::Control& hintLabel = t.hintFor(box);
    c.userEditText(QString());
    if (paste)
        c.userPaste(input);
    else
        c.userType(input);
    QCOMPARE(c.text(), result);
    QCOMPARE(hintLabel.visible(), hint);
    QCOMPARE(hintLabel.foreColor().value_or(0), qRgb(255, 0, 0));
    QVERIFY(t.platform.messages.empty());
    if (result.isEmpty())
        c.userType(QStringLiteral("X")); // the names must not be empty to be taken over
    m.aenderungok.userClick();
    // Every line of the file still has its 14 fields.
    for (const QString& l : t.fileLines())
        QCOMPARE(l.count(u'\t'), 13);
    QCOMPARE(t.fileLines().size(), 6);
}

void TstInputGuards::refusedCharacterHintStands_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("leaveAfter");  // seconds after the refusal; < 0: never
    QTest::addColumn<double>("hiddenAfter"); // < 0: still shown after a minute
    QTest::newRow("focus kept: the hint stays") << "staat" << -1.0 << -1.0;
    QTest::newRow("focus left at once: a few seconds") << "staat" << 0.0 << 4.0;
    QTest::newRow("focus left within the seconds") << "city" << 2.5 << 4.0;
    QTest::newRow("focus left later: until then") << "city" << 9.0 << 9.0;
    QTest::newRow("details box, focus left at once") << "Waehrung2" << 0.0 << 4.0;
}

void TstInputGuards::refusedCharacterHintStands() {
    QFETCH(QString, box);
    QFETCH(double, leaveAfter);
    QFETCH(double, hiddenAfter);
    Maintenance t;
    t.m().Bearbeiten.userClick();
    screen::Control& c = t.box(box);
    screen::Control& hint = t.hintFor(box);
    t.retype(c, QStringLiteral("neu\u0141and")); // typed at speed: the hint must outlast "and"
    QCOMPARE(c.text(), QStringLiteral("neuand"));
    QVERIFY(hint.visible());
    QCOMPARE(hint.caption(),
             QStringLiteral("%1: Zeichen '\u0141' nicht möglich").arg(c.accessibleName()));

    double elapsed = 0;
    auto passTo = [&](double at) {
        t.platform.advance(at - elapsed);
        elapsed = at;
    };
    auto leave = [&] {
        passTo(leaveAfter);
        c.userLostFocus();
    };
    if (hiddenAfter < 0) {
        passTo(60);
        QVERIFY2(hint.visible(), "the hint went while its box kept the focus");
        return;
    }
    // Just before it is due to go the hint stands; just after, it has gone.
    const double before = hiddenAfter - 0.01;
    if (leaveAfter <= before)
        leave();
    passTo(before);
    QVERIFY2(hint.visible(), qPrintable(QStringLiteral("gone before %1 s").arg(hiddenAfter)));
    if (leaveAfter > before)
        leave();
    passTo(hiddenAfter + 0.01);
    QVERIFY2(!hint.visible(), qPrintable(QStringLiteral("still shown at %1 s").arg(hiddenAfter)));
}

void TstInputGuards::aSecondRefusalStartsAfresh() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    m.staat.userType(QStringLiteral("\u0141"));
    m.staat.userLostFocus();
    t.platform.advance(3);
    m.city.userType(QStringLiteral("\u0153\u0142")); // the first fits, the second does not
    QCOMPARE(m.Zeichenhinweis.caption(),
             QStringLiteral("Hauptstadt: Zeichen '\u0142' nicht möglich"));
    m.staat.userLostFocus(); // the box of the first hint no longer counts
    t.platform.advance(30);
    QVERIFY2(m.Zeichenhinweis.visible(), "the hint went while its new box kept the focus");
    m.city.userLostFocus();
    QVERIFY(!m.Zeichenhinweis.visible());
}

void TstInputGuards::characterBeyondSixteenBitsIsNamedWhole_data() {
    QTest::addColumn<bool>("paste");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

void TstInputGuards::characterBeyondSixteenBitsIsNamedWhole() {
    QFETCH(bool, paste);
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    const QString emoji = QStringLiteral("\U0001F600");
    QCOMPARE(emoji.size(), 2); // a surrogate pair
    m.staat.userEditText(QStringLiteral("Neu"));
    if (paste)
        m.staat.userPaste(QStringLiteral("land") + emoji);
    else
        m.staat.userType(emoji + QStringLiteral("land"));
    QCOMPARE(m.staat.text(), paste ? QStringLiteral("Neu") : QStringLiteral("Neuland"));
    QCOMPARE(m.Zeichenhinweis.caption(),
             QStringLiteral("Staat: Zeichen '") + emoji + QStringLiteral("' nicht möglich"));
}

void TstInputGuards::hintOfAClosedWindowRingsNoMore() {
    Maintenance t;
    app::Main& m = t.m();
    m.Bearbeiten.userClick();
    t.infos().Amtssprache2.userType(QStringLiteral("\u0141"));
    QVERIFY(t.infos().Zeichenhinweis.visible());
    QCOMPARE(t.platform.pendingAlarms(), 1);
    m.Bearbende.userClick(); // the details window goes, and its hint with it
    QVERIFY(!m.infos().isOpen());
    QCOMPARE(t.platform.pendingAlarms(), 0);
    t.platform.advance(10);
}

QTEST_GUILESS_MAIN(TstInputGuards)
#include "tst_inputguards.moc"
