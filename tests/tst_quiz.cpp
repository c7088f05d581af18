#include "startedprogram.h"

#include <QLocale>
#include <QTest>
#include <cmath>

using screen::MessageAnswer;
using screen::MessageButtons;
using screen::MessageIcon;

Q_DECLARE_METATYPE(screen::MessageIcon)

namespace {

// Seven countries, one of them blank, one with a continent code in small letters.
const QByteArray kList = listFile({
    recordLine("AF", "\xC4gypten", "Kairo"),
    recordLine("AS", "Japan", "Tokio"),
    recordLine("EU", "\xD6sterreich", "Wien"),
    recordLine("EU", "Frankreich", "Paris"),
    recordLine("NA", "Kanada", "Ottawa"),
    recordLine("OZ", "Fidschi", "Suva"),
    recordLine("SA", "Peru", "Lima"),
});

// The value that draws row k of n in a single pass.
constexpr auto drawRow = &StartedProgram::drawRow;

struct Quiz : StartedProgram {
    explicit Quiz(const QByteArray& list = kList) : StartedProgram(list) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        start();
    }
    app::Main& m() { return *main; }
    void answer(const QString& typed) {
        m().Eingabe.userType(typed);
        m().Eingabe.userKey(13);
    }
    void tick(std::initializer_list<screen::Control*> boxes) {
        for (screen::Control* box : {&m().AFR, &m().ASI, &m().OZE, &m().EUR, &m().NAM, &m().SAM})
            box->setValue(0);
        for (screen::Control* box : boxes)
            box->setValue(1);
    }
    void setCounters(int n, int r, int f) {
        m().Fragen_Zaehler = qint16(n);
        m().Richtig_Zaehler = qint16(r);
        m().Falsch_Zaehler = qint16(f);
    }
};

} // namespace

class TstQuiz : public QObject {
    Q_OBJECT
private slots:
    void everyRowHasAnEqualShare();
    void passesSkipUntickedContinents();
    void noBoxTickedTicksOneAtRandom_data();
    void noBoxTickedTicksOneAtRandom();
    void noRowCanBeDrawn_data();
    void noRowCanBeDrawn();
    void longListDrawsAmongTheTableRows_data();
    void longListDrawsAmongTheTableRows();
    void blankAndOddRows();

    void answers_data();
    void answers();
    void switchingSchemeDuringQuestion();
    void enterAlternates();
    void solveAfterWrongAnswer();
    void quizStates();
    void focusAfterEachStep_data();
    void focusAfterEachStep();
    void countersStopAtTheirLimit();

    void summary_data();
    void summary();
    void summaryResetsOnYesOnly();

    void hiddenLinks();
};

void TstQuiz::everyRowHasAnEqualShare() {
    // With every box ticked each pass is taken, and the row is Int(count * r): every row owns
    // an interval of [0, 1) of the same length 1/count, from k/count up to (k+1)/count.
    Quiz q;
    const int n = q.m().Datensatzanzahl;
    QCOMPARE(n, 7);
    for (int k = 0; k < n; ++k) {
        for (double r : {double(k) / n, std::nextafter(double(k + 1) / n, 0.0)}) {
            q.platform.seeds.clear();
            q.platform.randoms = {r};
            q.m().Beginnen.userClick();
            QCOMPARE(q.m().Zufallsdatensatz, k);
            QCOMPARE(q.platform.seeds.size(), size_t(1));
        }
    }
}

void TstQuiz::passesSkipUntickedContinents() {
    Quiz q;
    q.tick({&q.m().AFR, &q.m().SAM});
    q.platform.now = 12 * 3600.0;
    q.platform.randoms = {drawRow(2, 7), drawRow(5, 7), drawRow(6, 7)};
    q.m().Beginnen.userClick();
    QCOMPARE(q.m().Zufallsdatensatz, 6);
    // Each pass reseeded from the clock.
    QCOMPARE(q.platform.seeds, (std::vector<double>{12 * 3600.0, 12 * 3600.0, 12 * 3600.0}));
    QCOMPARE(q.m().Landzufall.caption(), QStringLiteral("Hauptstadt Peru ist:"));
}

void TstQuiz::noBoxTickedTicksOneAtRandom_data() {
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("row");
    QTest::newRow("Afrika") << 0.0 << "AFR" << 0;
    QTest::newRow("Europa") << 0.5 << "EUR" << 3;
    QTest::newRow("Südamerika") << 0.99 << "SAM" << 6;
}

void TstQuiz::noBoxTickedTicksOneAtRandom() {
    QFETCH(double, r);
    QFETCH(QString, box);
    QFETCH(int, row);
    Quiz q;
    q.tick({});
    q.platform.randoms = {r, drawRow(1, 7), drawRow(row, 7)};
    q.m().Beginnen.userClick();
    QCOMPARE(q.m().Zufallsdatensatz, row);
    QStringList ticked;
    for (auto* c : {&q.m().AFR, &q.m().ASI, &q.m().OZE, &q.m().EUR, &q.m().NAM, &q.m().SAM})
        if (c->value())
            ticked << c->name();
    QCOMPARE(ticked, QStringList{box});
}

void TstQuiz::noRowCanBeDrawn_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("afterReset");
    const QByteArray noOceania = listFile({recordLine("EU", "Polen", "Warschau")});
    QTest::newRow("no country of the continent") << noOceania << false;
    QTest::newRow("after a reset of the score") << noOceania << true;
    QTest::newRow("empty list") << QByteArray("") << false;
}

void TstQuiz::noRowCanBeDrawn() {
    QFETCH(QByteArray, list);
    QFETCH(bool, afterReset);
    Quiz q(list);
    if (afterReset) {
        q.setCounters(3, 1, 1);
        q.platform.setNextAnswer(MessageAnswer::Yes);
        q.m().zeige_Ergebnis.userClick();
    }
    q.tick({&q.m().OZE});
    q.m().Eingabe.setText(QStringLiteral("left as it was"));
    q.m().Taste = true;
    const QStringList before = visibleControls(q.m());
    q.platform.messages.clear();
    q.m().Beginnen.userClick();
    QCOMPARE(q.platform.messages.size(), size_t(1));
    QVERIFY(q.platform.messages[0].text.contains(QStringLiteral("kein Land")));
    QCOMPARE(q.m().Fragen_Zaehler, qint16(0));
    QVERIFY(q.m().Taste);
    QCOMPARE(visibleControls(q.m()), before);
    QCOMPARE(q.m().Eingabe.text(), QStringLiteral("left as it was"));
}

void TstQuiz::longListDrawsAmongTheTableRows_data() {
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("row");
    QTest::newRow("first row") << 0.0 << 0;
    QTest::newRow("one drawable row") << drawRow(137, 251) << 137;
    QTest::newRow("last row of the table") << drawRow(250, 251) << 250;
    QTest::newRow("largest random value") << std::nextafter(1.0, 0.0) << 250;
}

void TstQuiz::longListDrawsAmongTheTableRows() {
    QFETCH(double, random);
    QFETCH(int, row);
    // 251 rows of which one may be drawn, and many empty lines beyond the table: every pass
    // lands within the table, so a question takes no more passes than on the table alone.
    QList<QByteArray> lines;
    for (int i = 0; i < 251; ++i)
        lines << recordLine(i == row ? "OZ" : "EU",
                            QByteArray("Land ").append(QByteArray::number(i)), "x");
    for (int i = 0; i < 100000; ++i)
        lines << "";
    Quiz q(listFile(lines));
    QCOMPARE(q.m().Datensatzanzahl, 100251);
    q.tick({&q.m().OZE});
    q.platform.randoms = {random};
    q.m().Beginnen.userClick();
    QCOMPARE(q.m().Zufallsdatensatz, row);
    QCOMPARE(q.platform.seeds.size(), size_t(1));
}

void TstQuiz::blankAndOddRows() {
    Quiz q(
        listFile({recordLine("EU", "Polen", "Warschau"), "", recordLine("af", "Mali", "Bamako")}));
    q.tick({&q.m().SAM});
    q.ask(1);
    QCOMPARE(q.m().Landzufall.caption(), QStringLiteral("Hauptstadt  ist:"));
    QCOMPARE(q.m().aktuelleKarte, QStringLiteral(".jpg"));
    q.m().Option2.userClick();
    q.ask(2);
    QCOMPARE(q.m().Landzufall.caption(), QStringLiteral("Bamako ist Hauptstadt von:"));
    QCOMPARE(q.m().aktuelleKarte, QStringLiteral("Mali.jpg"));
    QCOMPARE(q.m().aktuellesLandNummer, qint16(2));
}

void TstQuiz::answers_data() {
    QTest::addColumn<bool>("askCapital");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("exact") << true << 3 << "Paris" << true;
    QTest::newRow("other case") << true << 3 << "pARIS" << true;
    QTest::newRow("umlaut in other case") << false << 2 << "ÖSTERREICH" << true;
    QTest::newRow("umlaut folded is wrong") << false << 2 << "Oesterreich" << false;
    // An input method may send the letter and its accent one after the other.
    QTest::newRow("umlaut typed decomposed") << false << 2 << "O\u0308sterreich" << true;
    QTest::newRow("umlaut typed decomposed, other case")
        << false << 2 << "o\u0308STERREICH" << true;
    QTest::newRow("leading blank") << true << 3 << " Paris" << false;
    QTest::newRow("trailing blank") << true << 3 << "Paris " << false;
    QTest::newRow("empty") << true << 3 << "" << false;
    QTest::newRow("country asked for capital") << true << 3 << "Frankreich" << false;
    QTest::newRow("country scheme") << false << 0 << "ägypten" << true;
}

void TstQuiz::answers() {
    QFETCH(bool, askCapital);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    Quiz q;
    (askCapital ? q.m().Option1 : q.m().Option2).userClick();
    q.ask(row);
    q.answer(typed);
    app::Main& m = q.m();
    QCOMPARE(m.Richtig_Zaehler, qint16(right ? 1 : 0));
    QCOMPARE(m.Falsch_Zaehler, qint16(right ? 0 : 1));
    QVERIFY(m.Ergebnis.visible());
    QCOMPARE(m.Ergebnis.caption(), QString(right ? "J" : "L"));
    QCOMPARE(*m.Ergebnis.foreColor(), right ? qRgb(0, 128, 0) : qRgb(255, 0, 0));
    QCOMPARE(m.ErgebnisLoesung.visible(), !right);
    QCOMPARE(m.VersionAnzeigen.visible(), right);
    QCOMPARE(m.Loesen.visible(), !right);
    if (!right)
        QCOMPARE(m.ErgebnisLoesung.caption(),
                 m.Datensaetze(row, askCapital ? data::Hauptstadt : data::Staat));
    QCOMPARE(m.Eingabe.text(), typed); // the answer stays, without the Enter
}

void TstQuiz::switchingSchemeDuringQuestion() {
    Quiz q;
    q.ask(3);
    QCOMPARE(q.m().Landzufall.caption(), QStringLiteral("Hauptstadt Frankreich ist:"));
    q.m().Option2.userClick();
    QCOMPARE(q.m().Landzufall.caption(), QStringLiteral("Hauptstadt Frankreich ist:"));
    q.answer(QStringLiteral("Paris"));
    // Judged by the scheme in force now: the country was expected.
    QCOMPARE(q.m().Falsch_Zaehler, qint16(1));
    QCOMPARE(q.m().ErgebnisLoesung.caption(), QStringLiteral("Frankreich"));
}

void TstQuiz::enterAlternates() {
    Quiz q;
    app::Main& m = q.m();
    q.platform.randoms = {drawRow(4, 7), drawRow(1, 7)};
    m.Beginnen.userClick();
    QCOMPARE(m.focus(), &m.Eingabe);
    QVERIFY(!m.Taste);
    q.answer(QStringLiteral("Ottawa"));
    QVERIFY(m.Taste);
    QCOMPARE(m.Richtig_Zaehler, qint16(1));
    m.Eingabe.userKey(13); // the next question
    QVERIFY(!m.Taste);
    QCOMPARE(m.Fragen_Zaehler, qint16(2));
    QCOMPARE(m.Eingabe.text(), QString());
    QCOMPARE(m.Landzufall.caption(), QStringLiteral("Hauptstadt Japan ist:"));
    QCOMPARE(m.Beginnen.tabIndex(), 2);
    QCOMPARE(m.ok.tabIndex(), 1);
}

void TstQuiz::solveAfterWrongAnswer() {
    Quiz q;
    q.ask(5);
    q.answer(QStringLiteral("Apia"));
    q.m().Loesen.userClick();
    app::Main& m = q.m();
    QCOMPARE(m.Landzufall.caption(), QStringLiteral("Suva ist Hauptstadt von Fidschi"));
    QVERIFY(!m.Ergebnis.visible());
    QVERIFY(!m.ErgebnisLoesung.visible());
    QVERIFY(!m.Eingabe.visible());
    QVERIFY(m.Loesen.visible());
    QVERIFY(m.mehr.visible());
    QCOMPARE(m.Falsch_Zaehler, qint16(1));
    QCOMPARE(m.Fragen_Zaehler, qint16(1));
    QVERIFY(m.Taste);         // as it was
    q.m().Loesen.userClick(); // the same again
    QCOMPARE(m.Landzufall.caption(), QStringLiteral("Suva ist Hauptstadt von Fidschi"));
}

void TstQuiz::quizStates() {
    // What each of the five states shows: Landzufall, Eingabe, ok, Loesen, Ergebnis,
    // ErgebnisLoesung, VersionAnzeigen, mehr.
    auto shown = [](app::Main& m) {
        QString s;
        for (auto* c : {&m.Landzufall, &m.Eingabe, &m.ok, &m.Loesen, &m.Ergebnis,
                        &m.ErgebnisLoesung, &m.VersionAnzeigen, &m.mehr})
            s += c->visible() ? u'1' : u'0';
        return s;
    };
    Quiz q;
    app::Main& m = q.m();
    QCOMPARE(shown(m), QStringLiteral("00000000")); // no question
    q.ask(3);
    QCOMPARE(shown(m), QStringLiteral("11110000")); // question open
    q.answer(QStringLiteral("paris"));
    QCOMPARE(shown(m), QStringLiteral("11001011")); // answered right
    q.ask(3);
    q.answer(QStringLiteral("Lyon"));
    QCOMPARE(shown(m), QStringLiteral("11011101")); // answered wrong
    m.Loesen.userClick();
    QCOMPARE(shown(m), QStringLiteral("10010001")); // solved
    m.forminitialisieren();
    QCOMPARE(shown(m), QStringLiteral("00000000"));
    // With the details shown, "mehr Infos" stays hidden.
    m.Infosanzeigen = true;
    q.ask(3);
    q.answer(QStringLiteral("paris"));
    QVERIFY(!m.mehr.visible());
    m.Loesen.userClick();
    QVERIFY(!m.mehr.visible());
}

void TstQuiz::focusAfterEachStep_data() {
    QTest::addColumn<QString>("step"); // after a question: what the user does
    QTest::addColumn<QString>("focus");
    QTest::newRow("Enter checks: the box keeps the focus") << "enter"
                                                           << "Eingabe";
    QTest::newRow("OK pressed: on to Beginnen") << "ok"
                                                << "Beginnen";
    QTest::newRow("Loesen pressed: on to Beginnen") << "loesen"
                                                    << "Beginnen";
    QTest::newRow("Loesen after a wrong answer: on to Beginnen") << "wrong, loesen"
                                                                 << "Beginnen";
    QTest::newRow("mehr Infos pressed: on to Beginnen") << "ok, mehr"
                                                        << "Beginnen";
}

void TstQuiz::focusAfterEachStep() {
    QFETCH(QString, step);
    QFETCH(QString, focus);
    Quiz q;
    app::Main& m = q.m();
    q.ask(3);
    for (const QString& s : step.split(QStringLiteral(", "))) {
        if (s == u"enter")
            q.answer(QStringLiteral("Paris"));
        else if (s == u"wrong")
            q.answer(QStringLiteral("Lyon"));
        else
            m.control(s == u"loesen" ? QStringLiteral("Loesen") : s)->userClick();
    }
    QVERIFY(m.focus());
    QCOMPARE(m.focus()->name(), focus);
    QVERIFY2(m.focus()->canTakeFocus(), "the focus is on a control that cannot take it");
    // Enter, on the box or on the focused button, asks the next question.
    if (m.focus() == &m.Eingabe)
        m.Eingabe.userKey(13);
    else
        m.focus()->userClick();
    QCOMPARE(m.Fragen_Zaehler, qint16(2));
    QCOMPARE(m.focus(), &m.Eingabe);
}

void TstQuiz::countersStopAtTheirLimit() {
    Quiz q;
    q.setCounters(32767, 32767, 0);
    q.ask(3);
    q.answer(QStringLiteral("Paris"));
    QCOMPARE(q.m().Fragen_Zaehler, qint16(32767));
    QCOMPARE(q.m().Richtig_Zaehler, qint16(32767));
    QVERIFY(!q.m().beendet());
}

void TstQuiz::summary_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("f");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageIcon>("icon");
    const QString tail = QStringLiteral("\r\n\r\nErgebnisse löschen?");
    const QString one = QStringLiteral("Es wurde eine Frage gestellt.\r\n\r\n");
    auto head = [](int n) {
        return QStringLiteral("Insgesamt wurden %1 Fragen gestellt.\r\n\r\n").arg(n);
    };
    auto score = [](int r, int f) {
        return QStringLiteral("Ihr Ergebnis ist:\r\n\r\nRichtig = %1\r\nFalsch = %2").arg(r).arg(f);
    };
    const auto q = MessageIcon::Question;
    QTest::newRow("1 nothing asked")
        << 0 << 0 << 0 << "Es wurden noch keine Fragen beantwortet!" << q;
    QTest::newRow("1 after a reset during a question")
        << 0 << 1 << 0 << "Es wurden noch keine Fragen beantwortet!" << q;
    QTest::newRow("2 one open") << 1 << 0 << 0
                                << one + "Diese Frage haben sie nicht beantwortet." + tail << q;
    QTest::newRow("3 one right") << 1 << 1 << 0
                                 << one + "Diese Frage haben sie richtig beantwortet." + tail << q;
    QTest::newRow("4 one wrong") << 1 << 0 << 1
                                 << one + "Diese Frage haben sie falsch beantwortet." + tail << q;
    QTest::newRow("4 the later row wins")
        << 1 << 1 << 1 << one + "Diese Frage haben sie falsch beantwortet." + tail << q;
    QTest::newRow("5 none answered")
        << 4 << 0 << 0
        << head(4) + "Sie nicht eine einzige beantwortet. Ich bin ganz traurig!" + tail
        << MessageIcon::Critical;
    QTest::newRow("6 all right") << 2 << 2 << 0
                                 << head(2) + "Sie haben alle Frage richtig beantwortet." + tail
                                 << q;
    QTest::newRow("7 all wrong") << 2 << 0 << 2
                                 << head(2) + "Sie haben keine Frage richtig beantwortet." + tail
                                 << q;
    QTest::newRow("8 right and wrong") << 2 << 1 << 1 << head(2) + score(1, 1) + tail << q;
    QTest::newRow("9 one open") << 5 << 3 << 1
                                << head(5) + score(3, 1) +
                                       "\r\n\r\nEine Frage wurde nicht beantwortet." + tail
                                << q;
    QTest::newRow("10 several open")
        << 6 << 2 << 1
        << head(6) + score(2, 1) + "\r\n\r\n3 Fragen wurden nicht beantwortet." + tail << q;
    QTest::newRow("no row matches") << 1 << 2 << 0 << QString() << q;
}

void TstQuiz::summary() {
    QFETCH(int, n);
    QFETCH(int, r);
    QFETCH(int, f);
    QFETCH(QString, text);
    QFETCH(MessageIcon, icon);
    Quiz q;
    q.setCounters(n, r, f);
    q.m().zeige_Ergebnis.userClick();
    if (text.isNull()) {
        QVERIFY(q.platform.messages.empty());
        return;
    }
    QCOMPARE(q.platform.messages.size(), size_t(1));
    const screen::Message& box = q.platform.messages[0];
    QCOMPARE(box.title, QStringLiteral("Ergebnis"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, icon);
    const bool question = n != 0;
    QCOMPARE(box.buttons, question ? MessageButtons::YesNo : MessageButtons::Ok);
    if (question)
        QCOMPARE(box.defaultButton, MessageAnswer::No);
    QCOMPARE(q.m().Fragen_Zaehler, qint16(n)); // the default keeps the counters
}

void TstQuiz::summaryResetsOnYesOnly() {
    Quiz q;
    q.ask(3);
    q.answer(QStringLiteral("Paris"));
    q.platform.setNextAnswer(MessageAnswer::No);
    q.m().zeige_Ergebnis.userClick();
    QCOMPARE(q.m().Richtig_Zaehler, qint16(1));
    q.ask(3);
    q.platform.setNextAnswer(MessageAnswer::Yes);
    q.m().zeige_Ergebnis.userClick();
    QCOMPARE(q.m().Fragen_Zaehler + q.m().Richtig_Zaehler + q.m().Falsch_Zaehler, 0);
    // The open question stays open and counts against the fresh counters.
    QVERIFY(q.m().ok.visible());
    q.answer(QStringLiteral("Paris"));
    QCOMPARE(q.m().Richtig_Zaehler, qint16(1));
    QCOMPARE(q.m().Fragen_Zaehler, qint16(0));
    q.platform.messages.clear();
    q.m().zeige_Ergebnis.userClick();
    QCOMPARE(q.platform.messages.at(0).text,
             QStringLiteral("Es wurden noch keine Fragen beantwortet!"));
}

void TstQuiz::hiddenLinks() {
    Quiz q;
    app::Main& m = q.m();
    q.ask(3);
    q.answer(QStringLiteral("Paris"));
    QVERIFY(m.VersionAnzeigen.shown());
    m.VersionAnzeigen.userClick();
    m.VersionAnzeigen.userClick(); // a second click opens no second window
    QVERIFY(m.version().isOpen());
    QCOMPARE(q.platform.created.count("Version"), 2); // the splash, and now this one
    m.version()->Label4.userClick();
    m.version()->Label4.userClick();
    QVERIFY(m.widmung().isOpen());
    QCOMPARE(q.platform.created.count("Widmung"), 1);
    QCOMPARE(m.widmung()->left(), (q.platform.screen.width() - 2055) / 2);
    // Closing the dedication leaves the about window open.
    m.widmung()->Label1.userClick();
    QVERIFY(!m.widmung().isOpen());
    QVERIFY(m.version().isOpen());
    // A click on the about window closes it, and the dedication with it.
    m.version()->Label4.userClick();
    m.version()->userClick();
    QVERIFY(!m.version().isOpen());
    QVERIFY(!m.widmung().isOpen());
    // Shutdown closes both.
    m.VersionAnzeigen.userClick();
    m.version()->Label4.userClick();
    m.progende.userClick();
    QVERIFY(!m.version().isOpen());
    QVERIFY(!m.widmung().isOpen());
}

QTEST_GUILESS_MAIN(TstQuiz)
#include "tst_quiz.moc"
