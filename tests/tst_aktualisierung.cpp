#include "data/aktualisierung.h"
#include "startedprogram.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/resource.h>

using screen::MessageAnswer;

namespace {

// Records as the list writes them, fields separated by TAB; the rest of the 14 fields empty.
const QString kBurundi1 = QStringLiteral("AF\tBurundi\tBujumbura\tRundi, Französisch\t\t27830");
const QString kBurundi2 = QStringLiteral("AF\tBurundi\tGitega\tRundi, Französisch\t\t27830");
const QString kBurundi3 =
    QStringLiteral("AF\tBurundi\tGitega\tRundi, Französisch, Englisch\t\t27830");
const QString kUkraine1 = QStringLiteral("EU\tUkraine\tKiew\tUkrainisch");
const QString kUkraine2 = QStringLiteral("EU\tUkraine\tKyjiw\tUkrainisch");
// The user's own spelling.
const QString kUkraineKiev = QStringLiteral("EU\tUkraine\tKiev\tUkrainisch");
const QString kDeutschland = QStringLiteral("EU\tDeutschland\tBerlin\tDeutsch");
const QString kSuedsudan = QStringLiteral("AF\tSüdsudan\tJuba\tEnglisch");
const QString kKosovo = QStringLiteral("EU\tKosovo\tPristina\tAlbanisch, Serbisch");
const QString kSwasiland = QStringLiteral("AF\tSwasiland\tMbabane\tSwazi, Englisch");
const QString kNeuland = QStringLiteral("EU\tNeuland\tNeustadt");
const QString kBotsuana1 = QStringLiteral("AF\tBotsuana\tGaborone\tEnglisch, Tswana");
const QString kBotsuana2 = QStringLiteral("AF\tBotsuana\tGaborone\tEnglisch");
const QString kKapVerde1 =
    QStringLiteral("AF\tKap Verde\tPraia\tPortugiesisch\t\t\t\t\t\t\tCabo-Verde-Escudo");
const QString kKapVerde2 =
    QStringLiteral("AF\tKap Verde\tPraia\tPortugiesisch\t\t\t\t\t\t\tKap-Verde-Escudo");
const QString kSuedsudanMitBip = kSuedsudan + QStringLiteral("\t\t\t\t\t7012000000\t2023");

data::Datensatz datensatz(const QString& zeile) {
    data::Datensatz d;
    const QStringList felder = zeile.split(u'\t');
    for (qsizetype f = 0; f < felder.size() && f < data::Datensaetze::Felder; ++f)
        d[size_t(f)] = felder[f];
    return d;
}

std::vector<data::Datensatz> datensaetze(const QStringList& zeilen) {
    std::vector<data::Datensatz> d;
    for (const QString& z : zeilen)
        d.push_back(datensatz(z));
    return d;
}

// A record as the list names it in a test's failure: its fields up to the last filled one.
QString zeile(const data::Datensatz& d) {
    QStringList felder(d.begin(), d.end());
    while (!felder.isEmpty() && felder.last().isEmpty())
        felder.removeLast();
    return felder.join(u'\t');
}

// A list file of the records, in the list's 8-bit text, as the program writes it: with the
// sort keys, CR between records, CR LF after the last.
QByteArray liste(const QStringList& zeilen) {
    QList<QByteArray> lines;
    for (const QString& z : zeilen)
        lines << record(z.split(u'\t'), true);
    return listFile(lines);
}

} // namespace

class TstAktualisierung : public QObject {
    Q_OBJECT
private slots:
    void datensaetzeAusText_data();
    void datensaetzeAusText();
    void vergleich_data();
    void vergleich();

    void angebotBeimStart_data();
    void angebotBeimStart();
    void einmalJeMitgelieferterListe_data();
    void einmalJeMitgelieferterListe();
    void kopieVorDemErsetzen_data();
    void kopieVorDemErsetzen();
};

void TstAktualisierung::datensaetzeAusText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("CR between, CR LF after the last")
        << QStringLiteral("AF\tA\rEU\tB\r\n") << QStringList{"AF\tA", "EU\tB"};
    QTest::newRow("CR LF after each")
        << QStringLiteral("AF\tA\r\nEU\tB\r\n") << QStringList{"AF\tA", "EU\tB"};
    QTest::newRow("no end after the last")
        << QStringLiteral("AF\tA\rEU\tB") << QStringList{"AF\tA", "EU\tB"};
    QTest::newRow("empty lines hold no record")
        << QStringLiteral("\rAF\tA\r\r\nEU\tB\r\n\r\n") << QStringList{"AF\tA", "EU\tB"};
    QTest::newRow("fields beyond the 14th are dropped")
        << QStringLiteral("AF\tA\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tA\t15\t16\r\n")
        << QStringList{"AF\tA\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tA"};
    QTest::newRow("a lone LF stays in its field")
        << QStringLiteral("AF\tA\nB\r\n") << QStringList{"AF\tA\nB"};
}

void TstAktualisierung::datensaetzeAusText() {
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    QStringList gelesen;
    for (const auto& d : data::datensaetzeAus(text))
        gelesen << zeile(d);
    QCOMPARE(gelesen, records);
}

void TstAktualisierung::vergleich_data() {
    QTest::addColumn<QStringList>("eigene");
    QTest::addColumn<QStringList>("mitgeliefert");
    QTest::addColumn<QStringList>("frueher");
    QTest::addColumn<int>("platz");
    QTest::addColumn<QStringList>("ergebnis");  // the merged list
    QTest::addColumn<QStringList>("geaendert"); // country: the fields that change
    QTest::addColumn<QStringList>("zugaenge");
    QTest::addColumn<int>("ohnePlatz");

    const QStringList mitgeliefert{kBurundi3, kUkraine2, kDeutschland};
    const QStringList frueher{kBurundi1, kBurundi2, kUkraine1, kDeutschland};
    QTest::newRow("unchanged record is updated")
        << QStringList{kUkraine1, kDeutschland} << mitgeliefert << frueher << 251
        << QStringList{kUkraine2, kDeutschland} << QStringList{"Ukraine: 2"} << QStringList{} << 0;
    QTest::newRow("record of an older shipped list than the last is updated")
        << QStringList{kBurundi1, kUkraine2, kDeutschland} << mitgeliefert << frueher << 251
        << QStringList{kBurundi3, kUkraine2, kDeutschland} << QStringList{"Burundi: 2 3"}
        << QStringList{} << 0;
    QTest::newRow("edited record is kept")
        << QStringList{kBurundi2, kUkraineKiev, kDeutschland} << mitgeliefert << frueher << 251
        << QStringList{kBurundi3, kUkraineKiev, kDeutschland} << QStringList{"Burundi: 3"}
        << QStringList{} << 0;
    QTest::newRow("current record is no change")
        << mitgeliefert << mitgeliefert << frueher << 251 << mitgeliefert << QStringList{}
        << QStringList{} << 0;
    QTest::newRow("deleted country stays deleted")
        << QStringList{kBurundi1} << mitgeliefert << frueher << 251 << QStringList{kBurundi3}
        << QStringList{"Burundi: 2 3"} << QStringList{} << 0;
    QTest::newRow("new country is added")
        << QStringList{kUkraine2, kDeutschland} << QStringList{kUkraine2, kSuedsudan, kDeutschland}
        << QStringList{kUkraine1, kDeutschland} << 251
        << QStringList{kUkraine2, kDeutschland, kSuedsudan} << QStringList{}
        << QStringList{"Südsudan"} << 0;
    QTest::newRow("additions only as far as the table has room")
        << QStringList{kUkraine1, kDeutschland}
        << QStringList{kUkraine2, kSuedsudan, kKosovo, kDeutschland}
        << QStringList{kUkraine1, kDeutschland} << 3
        << QStringList{kUkraine2, kDeutschland, kSuedsudan} << QStringList{"Ukraine: 2"}
        << QStringList{"Südsudan"} << 1;
    QTest::newRow("country no longer shipped stays")
        << QStringList{kSwasiland, kDeutschland} << QStringList{kDeutschland}
        << QStringList{kSwasiland, kDeutschland} << 251 << QStringList{kSwasiland, kDeutschland}
        << QStringList{} << QStringList{} << 0;
    QTest::newRow("user's own country stays")
        << QStringList{kNeuland, kUkraine1} << QStringList{kUkraine2} << QStringList{kUkraine1}
        << 251 << QStringList{kNeuland, kUkraine2} << QStringList{"Ukraine: 2"} << QStringList{}
        << 0;
    QTest::newRow("the sort key does not count")
        << QStringList{kUkraine1 + QStringLiteral("\t\t\t\t\t\t\t\t\t\tUKRAINE")}
        << QStringList{kUkraine2} << QStringList{kUkraine1} << 251 << QStringList{kUkraine2}
        << QStringList{"Ukraine: 2"} << QStringList{} << 0;
    QTest::newRow("empty records stay as they are")
        << QStringList{QString(), kUkraine1} << QStringList{kUkraine2} << QStringList{kUkraine1}
        << 251 << QStringList{QString(), kUkraine2} << QStringList{"Ukraine: 2"} << QStringList{}
        << 0;
    QTest::newRow("without any earlier list every country is new")
        << QStringList{kUkraine1} << QStringList{kUkraine2, kSuedsudan} << QStringList{} << 251
        << QStringList{kUkraine1, kSuedsudan} << QStringList{} << QStringList{"Südsudan"} << 0;
}

void TstAktualisierung::vergleich() {
    QFETCH(QStringList, eigene);
    QFETCH(QStringList, mitgeliefert);
    QFETCH(QStringList, frueher);
    QFETCH(int, platz);
    QFETCH(QStringList, ergebnis);
    QFETCH(QStringList, geaendert);
    QFETCH(QStringList, zugaenge);
    QFETCH(int, ohnePlatz);
    const data::Aktualisierung a = data::aktualisierung(
        datensaetze(eigene), datensaetze(mitgeliefert), datensaetze(frueher), platz);
    QStringList liste;
    for (const auto& d : a.liste)
        liste << zeile(d);
    // The merged list keeps each record's sort key only where the record stays as it was.
    QStringList erwartet;
    for (const QString& z : ergebnis)
        erwartet << zeile(datensatz(z));
    QCOMPARE(liste, erwartet);
    QStringList aenderungen;
    for (const auto& aenderung : a.aenderungen) {
        QStringList felder;
        for (int f : aenderung.felder)
            felder << QString::number(f);
        aenderungen << aenderung.neu[data::Staat] + QStringLiteral(": ") + felder.join(u' ');
        QCOMPARE(zeile(aenderung.alt), zeile(datensaetze(eigene)[size_t(aenderung.zeile)]));
        QCOMPARE(zeile(a.liste[size_t(aenderung.zeile)]), zeile(aenderung.neu));
    }
    QCOMPARE(aenderungen, geaendert);
    QStringList neu;
    for (const auto& d : a.zugaenge)
        neu << d[data::Staat];
    QCOMPARE(neu, zugaenge);
    QCOMPARE(a.ohnePlatz, ohnePlatz);
    QCOMPARE(a.nichts(), geaendert.isEmpty() && zugaenge.isEmpty());
}

namespace {

struct Gestartet : StartedProgram {
    explicit Gestartet(const QByteArray& mitgeliefert, const QByteArray& frueher)
        : StartedProgram(mitgeliefert) {
        if (!frueher.isNull())
            TestFolders::write(folders.program() + QStringLiteral("/Liste-frueher.llf"), frueher);
    }
    QString kopie(int n = 1) const {
        return folders.documents() +
               (n == 1 ? QStringLiteral("/MyListe (vor Aktualisierung).llf")
                       : QStringLiteral("/MyListe (vor Aktualisierung %1).llf").arg(n));
    }
    QStringList titles() const {
        QStringList t;
        for (const auto& m : platform.messages)
            t << m.title;
        return t;
    }
};

const QString kFrage = QStringLiteral("Neue Länderdaten");
const QString kSchluessel = QStringLiteral("Aktualisierung/angeboteneListe");

QByteArray langeListe() {
    QStringList zeilen{kUkraine1};
    for (int i = 0; i < 251; ++i)
        zeilen << QStringLiteral("EU\tLand %1\tx").arg(1000 + i);
    return liste(zeilen);
}

} // namespace

void TstAktualisierung::angebotBeimStart_data() {
    QTest::addColumn<QByteArray>("eigene"); // null: none; "folder": a folder in its place
    QTest::addColumn<QByteArray>("mitgeliefert");
    QTest::addColumn<QByteArray>("frueher"); // null: none shipped
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QStringList>("titel");    // of the message boxes, in order
    QTest::addColumn<QStringList>("gesagt");   // in the offer
    QTest::addColumn<QStringList>("ungesagt"); // not in it
    QTest::addColumn<QByteArray>("danach");    // the user's list after the start; null: none

    const QByteArray mitgeliefert = liste({kBurundi3, kUkraine2, kDeutschland});
    const QByteArray frueher = liste({kBurundi1, kBurundi2, kUkraine1, kDeutschland});
    const QByteArray alt = liste({kBurundi1, kUkraine1, kDeutschland});
    QTest::newRow("unchanged records are updated")
        << alt << mitgeliefert << frueher << true << QStringList{kFrage}
        << QStringList{"würden 2 Datensätze aktualisiert",
                       "Burundi: Hauptstadt „Gitega“ statt „Bujumbura“, dazu 1 weitere Angabe",
                       "Ukraine: Hauptstadt „Kyjiw“ statt „Kiew“", "Neue Länder kämen nicht hinzu.",
                       "MyListe (vor Aktualisierung).llf"}
        << QStringList{} << liste({kBurundi3, kDeutschland, kUkraine2});
    QTest::newRow("edited record is kept")
        << liste({kBurundi1, kUkraineKiev, kDeutschland}) << mitgeliefert << frueher << true
        << QStringList{kFrage} << QStringList{"würde 1 Datensatz aktualisiert"} << QStringList{}
        << liste({kBurundi3, kDeutschland, kUkraineKiev});
    QTest::newRow("deleted country stays deleted")
        << liste({kBurundi1, kDeutschland}) << mitgeliefert << frueher << true
        << QStringList{kFrage} << QStringList{"Neue Länder kämen nicht hinzu."} << QStringList{}
        << liste({kBurundi3, kDeutschland});
    QTest::newRow("new country is offered")
        << liste({kUkraine2, kDeutschland}) << liste({kUkraine2, kSuedsudan, kDeutschland})
        << liste({kUkraine1, kDeutschland}) << true << QStringList{kFrage}
        << QStringList{"kennt Länder, die Ihre Liste", "Neu hinzu käme 1 Land: Südsudan."}
        << QStringList{} << liste({kSuedsudan, kDeutschland, kUkraine2});
    QTest::newRow("several new countries are named")
        << liste({kUkraine1}) << liste({kUkraine2, kSuedsudan, kKosovo, kDeutschland})
        << liste({kUkraine1}) << true << QStringList{kFrage}
        << QStringList{"Neu hinzu kämen 3 Länder: Südsudan, Kosovo und Deutschland."}
        << QStringList{} << liste({kSuedsudan, kDeutschland, kKosovo, kUkraine2});
    QTest::newRow("Nein leaves the list as it is")
        << alt << mitgeliefert << frueher << false << QStringList{kFrage} << QStringList{}
        << QStringList{} << alt;
    QTest::newRow("a list in UTF-8 with CR LF")
        << QStringLiteral("AF\tBurundi\tBujumbura\tRundi, Französisch\t\t27830\r\n"
                          "EU\tUkraine\tKyjiw\tUkrainisch\r\n")
               .toUtf8()
        << mitgeliefert << frueher << true << QStringList{kFrage}
        << QStringList{"würde 1 Datensatz aktualisiert"} << QStringList{}
        << liste({kBurundi3, kUkraine2});
    QTest::newRow("only edited records: no offer")
        << liste({kUkraineKiev, kDeutschland}) << mitgeliefert << frueher << true << QStringList{}
        << QStringList{} << QStringList{} << liste({kUkraineKiev, kDeutschland});
    QTest::newRow("the user's list is the shipped one: no offer")
        << mitgeliefert << mitgeliefert << frueher << true << QStringList{} << QStringList{}
        << QStringList{} << mitgeliefert;
    QTest::newRow("no list of the user's own: no offer")
        << QByteArray() << mitgeliefert << frueher << true << QStringList{} << QStringList{}
        << QStringList{} << QByteArray();
    QTest::newRow("unreadable user list: no offer")
        << QByteArray("folder") << mitgeliefert << frueher << true << QStringList{"Fehler"}
        << QStringList{} << QStringList{} << QByteArray();
    QTest::newRow("long user list: no offer")
        << langeListe() << mitgeliefert << frueher << true << QStringList{"Quarvel"}
        << QStringList{} << QStringList{} << langeListe();
    QTest::newRow("no history shipped: no offer")
        << alt << mitgeliefert << QByteArray() << true << QStringList{} << QStringList{}
        << QStringList{} << alt;
    QTest::newRow("examples name the capitals first")
        << liste({kKapVerde1, kBotsuana1, kBurundi1, kUkraine1})
        << liste({kKapVerde2, kBotsuana2, kBurundi3, kUkraine2})
        << liste({kKapVerde1, kBotsuana1, kBurundi1, kUkraine1}) << true << QStringList{kFrage}
        << QStringList{"würden 4 Datensätze aktualisiert",
                       "Burundi: Hauptstadt „Gitega“ statt „Bujumbura“, dazu 1 weitere Angabe\r\n"
                       "  • Ukraine: Hauptstadt „Kyjiw“ statt „Kiew“\r\n"
                       "  • Botsuana: Amtssprache „Englisch“ statt „Englisch, Tswana“\r\n"}
        << QStringList{"Kap Verde"} << liste({kBotsuana2, kBurundi3, kKapVerde2, kUkraine2});
    QTest::newRow("a field that was empty")
        << liste({kSuedsudan}) << liste({kSuedsudanMitBip}) << liste({kSuedsudan}) << true
        << QStringList{kFrage}
        << QStringList{"Südsudan: BIP „7012000000“ (bisher ohne Angabe), dazu 1 weitere Angabe"}
        << QStringList{} << liste({kSuedsudanMitBip});
    QTest::newRow("a field that is emptied")
        << liste({kSuedsudanMitBip}) << liste({kSuedsudan}) << liste({kSuedsudanMitBip}) << true
        << QStringList{kFrage}
        << QStringList{"Südsudan: BIP ohne Angabe statt „7012000000“, dazu 1 weitere Angabe"}
        << QStringList{} << liste({kSuedsudan});
    QTest::newRow("a continent by its name")
        << liste({kUkraine1}) << liste({QStringLiteral("AS\tUkraine\tKiew\tUkrainisch")})
        << liste({kUkraine1}) << true << QStringList{kFrage}
        << QStringList{"Ukraine: Kontinent „Asien“ statt „Europa“\r\n"} << QStringList{}
        << liste({QStringLiteral("AS\tUkraine\tKiew\tUkrainisch")});
}

void TstAktualisierung::angebotBeimStart() {
    QFETCH(QByteArray, eigene);
    QFETCH(QByteArray, mitgeliefert);
    QFETCH(QByteArray, frueher);
    QFETCH(bool, ja);
    QFETCH(QStringList, titel);
    QFETCH(QStringList, gesagt);
    QFETCH(QStringList, ungesagt);
    QFETCH(QByteArray, danach);
    Gestartet s(mitgeliefert, frueher);
    if (eigene == "folder")
        QVERIFY(QDir().mkpath(s.folders.userList()));
    else if (!eigene.isNull())
        s.folders.writeUser(eigene);
    s.platform.setNextAnswer(ja ? MessageAnswer::Yes : MessageAnswer::No);
    app::Main& m = s.start();
    QVERIFY(!m.beendet());
    QCOMPARE(s.titles(), titel);
    const bool gefragt = titel.contains(kFrage);
    if (gefragt) {
        const screen::Message& frage = s.platform.messages.back();
        QCOMPARE(frage.buttons, screen::MessageButtons::YesNo);
        QCOMPARE(frage.defaultButton, MessageAnswer::Yes);
        for (const QString& teil : gesagt)
            QVERIFY2(frage.text.contains(teil), qPrintable(frage.text));
        for (const QString& teil : ungesagt)
            QVERIFY2(!frage.text.contains(teil), qPrintable(frage.text));
    }
    if (eigene != "folder")
        QCOMPARE(s.userFile(), danach);
    // The previous list is kept beside it when the list is replaced, and only then.
    QCOMPARE(TestFolders::read(s.kopie()), gefragt && ja ? eigene : QByteArray());
    QCOMPARE(QDir(s.folders.documents())
                 .entryList({QStringLiteral("*vor Aktualisierung*")}, QDir::AllEntries)
                 .size(),
             qsizetype(gefragt && ja ? 1 : 0));
    // Answered, the offer is remembered for this shipped list.
    QCOMPARE(s.platform.settings.count(kSchluessel), size_t(gefragt ? 1 : 0));
    // The table shows what the file holds.
    if (gefragt && ja) {
        m.progende_Click();
        QCOMPARE(s.userFile(), danach);
        QCOMPARE(s.titles(), titel);
    }
}

void TstAktualisierung::einmalJeMitgelieferterListe_data() {
    QTest::addColumn<bool>("ja");
    QTest::addColumn<bool>("neuereListe"); // the second start ships a newer list
    QTest::addColumn<bool>("wiederGefragt");
    QTest::newRow("Nein is not asked again") << false << false << false;
    QTest::newRow("Nein, then a newer shipped list is asked again") << false << true << true;
    QTest::newRow("Ja is not asked again") << true << false << false;
    QTest::newRow("Ja, then a newer shipped list is asked again") << true << true << true;
}

void TstAktualisierung::einmalJeMitgelieferterListe() {
    QFETCH(bool, ja);
    QFETCH(bool, neuereListe);
    QFETCH(bool, wiederGefragt);
    const QByteArray erste = liste({kUkraine2, kDeutschland});
    // The newer list corrects Deutschland too, which the first offer could not bring.
    const QString deutschland2 = kDeutschland + QStringLiteral("\tBundesrepublik");
    const QByteArray zweite = liste({kUkraine2, deutschland2});
    Gestartet s(erste, liste({kUkraine1, kDeutschland}));
    s.folders.writeUser(liste({kUkraine1, kDeutschland}));
    s.platform.setNextAnswer(ja ? MessageAnswer::Yes : MessageAnswer::No);
    s.start().progende_Click();
    QCOMPARE(s.titles(), QStringList{kFrage});
    const QByteArray nachErstem = s.userFile();
    QCOMPARE(nachErstem, liste({kDeutschland, ja ? kUkraine2 : kUkraine1}));

    if (neuereListe) {
        s.folders.writeShipped(zweite);
        TestFolders::write(s.folders.program() + QStringLiteral("/Liste-frueher.llf"),
                           liste({kUkraine1, kDeutschland, kUkraine2}));
    }
    s.platform.messages.clear();
    s.platform.setNextAnswer(MessageAnswer::Yes);
    s.start().progende_Click();
    QCOMPARE(s.titles(), wiederGefragt ? QStringList{kFrage} : QStringList{});
    if (wiederGefragt) {
        QCOMPARE(s.userFile(), liste({deutschland2, kUkraine2}));
        // A second copy beside the first.
        QCOMPARE(TestFolders::read(s.kopie(ja ? 2 : 1)), nachErstem);
    } else {
        QCOMPARE(s.userFile(), nachErstem);
    }
}

void TstAktualisierung::kopieVorDemErsetzen_data() {
    QTest::addColumn<bool>("kopieGeht");  // the copy can be written
    QTest::addColumn<bool>("nameBelegt"); // a copy of that name exists already
    QTest::newRow("copy kept beside the list") << true << false;
    QTest::newRow("name taken: a numbered copy") << true << true;
    QTest::newRow("copy cannot be written: nothing changes") << false << false;
}

void TstAktualisierung::kopieVorDemErsetzen() {
    QFETCH(bool, kopieGeht);
    QFETCH(bool, nameBelegt);
    // The user's list is larger than the shipped one, so that a limit of the file size between
    // the two lets nothing of it be written.
    const QString langerName = kNeuland + QStringLiteral("\t") + QString(2000, u'x');
    const QByteArray alt = liste({kUkraine1, langerName});
    const QByteArray mitgeliefert = liste({kUkraine2});
    Gestartet s(mitgeliefert, liste({kUkraine1}));
    s.folders.writeUser(alt);
    if (nameBelegt)
        TestFolders::write(s.kopie(), "an older copy");
    s.platform.setNextAnswer(MessageAnswer::Yes);
    struct rlimit grenze {};
    ::getrlimit(RLIMIT_FSIZE, &grenze);
    if (!kopieGeht) {
        struct rlimit klein = grenze;
        klein.rlim_cur = rlim_t(alt.size() - 100);
        QVERIFY(klein.rlim_cur > rlim_t(mitgeliefert.size()));
        ::setrlimit(RLIMIT_FSIZE, &klein);
    }
    app::Main& m = s.start();
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    if (kopieGeht) {
        QCOMPARE(s.titles(), QStringList{kFrage});
        QCOMPARE(TestFolders::read(s.kopie(nameBelegt ? 2 : 1)), alt);
        QCOMPARE(s.userFile(),
                 liste({kNeuland + QStringLiteral("\t") + QString(2000, u'x'), kUkraine2}));
        QVERIFY2(s.platform.messages[0].text.contains(
                     QDir::toNativeSeparators(s.kopie(nameBelegt ? 2 : 1))),
                 qPrintable(s.platform.messages[0].text));
        if (nameBelegt)
            QCOMPARE(TestFolders::read(s.kopie()), QByteArray("an older copy"));
        QCOMPARE(s.platform.settings.count(kSchluessel), size_t(1));
        return;
    }
    QCOMPARE(s.titles(), (QStringList{kFrage, QStringLiteral("Fehler")}));
    const QString bericht = s.platform.messages[1].text;
    QVERIFY2(bericht.contains(QDir::toNativeSeparators(s.kopie())), qPrintable(bericht));
    QVERIFY2(bericht.contains(QStringLiteral("bleibt Ihre Liste unverändert")),
             qPrintable(bericht));
    QCOMPARE(s.userFile(), alt);
    QVERIFY(!QFile::exists(s.kopie()));
    // Not remembered: the next start offers it again.
    QCOMPARE(s.platform.settings.count(kSchluessel), size_t(0));
    // The table still holds the user's list, and the end writes it as it was.
    QCOMPARE(m.Datensaetze(0, data::Hauptstadt), QStringLiteral("Kiew"));
    m.progende_Click();
    QCOMPARE(s.userFile(), liste({langerName, kUkraine1}));
}

QTEST_GUILESS_MAIN(TstAktualisierung)
#include "tst_aktualisierung.moc"
