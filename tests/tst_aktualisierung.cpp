#include "data/aktualisierung.h"
#include "startedprogram.h"

#include <QCryptographicHash>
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
// The user's own record of a country before any shipped list held it.
const QString kSuedsudanEigen = QStringLiteral("AF\tSüdsudan\tJuba\tEnglisch, Arabisch");
// One country through three shipped lists, and as users changed it: every field of its own.
const QString kMalta1 = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch\tRepublik\t316\t500000\t2020\t15000\t2020\tEuro\t+1\t+1");
const QString kMalta2 = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch, Englisch\tRepublik\t316\t500000\t2020\t15000\t2020\tEuro"
    "\t+1\t+1");
const QString kMalta3 = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch, Englisch\tParlamentarische Republik\t316\t563000\t2024"
    "\t22000\t2023\tEuro\t+1\t+2");
// Malta 2 with a form of government of the user's own.
const QString kMalta2Form = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch, Englisch\tInselrepublik\t316\t500000\t2020\t15000\t2020"
    "\tEuro\t+1\t+1");
const QString kMalta3Form = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch, Englisch\tInselrepublik\t316\t563000\t2024\t22000\t2023"
    "\tEuro\t+1\t+2");
// Malta 2 as a user kept it who went back to the first list's languages: it equals Malta 1.
const QString kMalta2Zurueck = kMalta1;
const QString kMalta3Zurueck = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch\tParlamentarische Republik\t316\t563000\t2024\t22000"
    "\t2023\tEuro\t+1\t+2");
// Malta 2 with the user's own population (its year untouched), GDP year and first time zone.
const QString kMalta2Zahlen = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch, Englisch\tRepublik\t316\t520000\t2020\t15000\t2021"
    "\tEuro\t+0\t+1");
const QString kMalta3Zahlen = QStringLiteral(
    "EU\tMalta\tValletta\tMaltesisch, Englisch\tParlamentarische Republik\t316\t520000\t2020"
    "\t15000\t2021\tEuro\t+0\t+1");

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
    void fassungenAusVerzeichnis_data();
    void fassungenAusVerzeichnis();
    void vergleich_data();
    void vergleich();

    void angebotBeimStart_data();
    void angebotBeimStart();
    void einmalJeMitgelieferterListe_data();
    void einmalJeMitgelieferterListe();
    void kopieVorDemErsetzen_data();
    void kopieVorDemErsetzen();
    void grundlageGemerkt_data();
    void grundlageGemerkt();
    void grundlageEntscheidet_data();
    void grundlageEntscheidet();
    void abgelehnteFassung();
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

void TstAktualisierung::fassungenAusVerzeichnis_data() {
    QTest::addColumn<QString>("verzeichnis");
    QTest::addColumn<QStringList>("fassungen"); // name: the capitals of its records
    const QString a(64, u'a');
    const QString b(64, u'b');
    QTest::newRow("single places and runs, LF")
        << a + QStringLiteral("\t0,2-3\n") + b + QStringLiteral("\t1\n")
        << QStringList{a + ": A C D", b + ": B"};
    QTest::newRow("CR LF and no end after the last")
        << a + QStringLiteral("\t3\r\n") + b + QStringLiteral("\t0-1")
        << QStringList{a + ": D", b + ": A B"};
    QTest::newRow("a list without records") << a + QStringLiteral("\t\n") << QStringList{a + ": "};
    QTest::newRow("a place beyond the records leaves the line out")
        << a + QStringLiteral("\t0,4\n") + b + QStringLiteral("\t1\n") << QStringList{b + ": B"};
    QTest::newRow("lines that do not read so are left out")
        << QStringLiteral("kaputt\n\t0\nABC\t0\n") + a + QStringLiteral("\t2-1\n") + a +
               QStringLiteral("\tx\n") + a + QStringLiteral("\t-1\n") + b +
               QStringLiteral("\t0,,1\n") + b + QStringLiteral("\t3\n")
        << QStringList{b + ": D"};
}

void TstAktualisierung::fassungenAusVerzeichnis() {
    QFETCH(QString, verzeichnis);
    QFETCH(QStringList, fassungen);
    const auto frueher = datensaetze({"EU\tA\tA", "EU\tB\tB", "EU\tC\tC", "EU\tD\tD"});
    QStringList gelesen;
    for (const data::Fassung& f : data::fassungenAus(frueher, verzeichnis)) {
        QStringList staedte;
        for (const auto& d : f.datensaetze)
            staedte << d[data::Hauptstadt];
        gelesen << f.kennung + QStringLiteral(": ") + staedte.join(u' ');
    }
    QCOMPARE(gelesen.join(u'\n'), fassungen.join(u'\n'));
}

void TstAktualisierung::vergleich_data() {
    QTest::addColumn<QStringList>("eigene");
    QTest::addColumn<QStringList>("mitgeliefert");
    QTest::addColumn<QList<QStringList>>("fruehere"); // newest first
    QTest::addColumn<int>("grundlage");               // among them; -1: not known
    QTest::addColumn<int>("platz");
    QTest::addColumn<QStringList>("ergebnis");  // the merged list
    QTest::addColumn<QStringList>("geaendert"); // country: the fields that change
    QTest::addColumn<QStringList>("behalten");  // country: the user's fields against newer ones
    QTest::addColumn<QStringList>("zugaenge");
    QTest::addColumn<int>("ohnePlatz");

    const QStringList mitgeliefert{kBurundi3, kUkraine2, kDeutschland};
    const QList<QStringList> fruehere{{kBurundi2, kUkraine1, kDeutschland},
                                      {kBurundi1, kUkraine1, kDeutschland}};
    QTest::newRow("unchanged record is updated")
        << QStringList{kUkraine1, kDeutschland} << mitgeliefert << fruehere << -1 << 251
        << QStringList{kUkraine2, kDeutschland} << QStringList{"Ukraine: 2"} << QStringList{}
        << QStringList{} << 0;
    QTest::newRow("record of an older shipped list than the last is updated")
        << QStringList{kBurundi1, kUkraine2, kDeutschland} << mitgeliefert << fruehere << -1 << 251
        << QStringList{kBurundi3, kUkraine2, kDeutschland} << QStringList{"Burundi: 2 3"}
        << QStringList{} << QStringList{} << 0;
    QTest::newRow("edited field is kept and named")
        << QStringList{kBurundi2, kUkraineKiev, kDeutschland} << mitgeliefert << fruehere << -1
        << 251 << QStringList{kBurundi3, kUkraineKiev, kDeutschland} << QStringList{"Burundi: 3"}
        << QStringList{"Ukraine: 2"} << QStringList{} << 0;
    QTest::newRow("current record is no change")
        << mitgeliefert << mitgeliefert << fruehere << -1 << 251 << mitgeliefert << QStringList{}
        << QStringList{} << QStringList{} << 0;
    QTest::newRow("deleted country stays deleted")
        << QStringList{kBurundi1} << mitgeliefert << fruehere << -1 << 251 << QStringList{kBurundi3}
        << QStringList{"Burundi: 2 3"} << QStringList{} << QStringList{} << 0;
    QTest::newRow("new country is added")
        << QStringList{kUkraine2, kDeutschland} << QStringList{kUkraine2, kSuedsudan, kDeutschland}
        << QList<QStringList>{{kUkraine1, kDeutschland}} << -1 << 251
        << QStringList{kUkraine2, kDeutschland, kSuedsudan} << QStringList{} << QStringList{}
        << QStringList{"Südsudan"} << 0;
    QTest::newRow("additions only as far as the table has room")
        << QStringList{kUkraine1, kDeutschland}
        << QStringList{kUkraine2, kSuedsudan, kKosovo, kDeutschland}
        << QList<QStringList>{{kUkraine1, kDeutschland}} << -1 << 3
        << QStringList{kUkraine2, kDeutschland, kSuedsudan} << QStringList{"Ukraine: 2"}
        << QStringList{} << QStringList{"Südsudan"} << 1;
    QTest::newRow("country no longer shipped stays")
        << QStringList{kSwasiland, kDeutschland} << QStringList{kDeutschland}
        << QList<QStringList>{{kSwasiland, kDeutschland}} << -1 << 251
        << QStringList{kSwasiland, kDeutschland} << QStringList{} << QStringList{} << QStringList{}
        << 0;
    QTest::newRow("user's own country stays")
        << QStringList{kNeuland, kUkraine1} << QStringList{kUkraine2}
        << QList<QStringList>{{kUkraine1}} << -1 << 251 << QStringList{kNeuland, kUkraine2}
        << QStringList{"Ukraine: 2"} << QStringList{} << QStringList{} << 0;
    QTest::newRow("the sort key does not count")
        << QStringList{kUkraine1 + QStringLiteral("\t\t\t\t\t\t\t\t\t\tUKRAINE")}
        << QStringList{kUkraine2} << QList<QStringList>{{kUkraine1}} << -1 << 251
        << QStringList{kUkraine2} << QStringList{"Ukraine: 2"} << QStringList{} << QStringList{}
        << 0;
    QTest::newRow("empty records stay as they are")
        << QStringList{QString(), kUkraine1} << QStringList{kUkraine2}
        << QList<QStringList>{{kUkraine1}} << -1 << 251 << QStringList{QString(), kUkraine2}
        << QStringList{"Ukraine: 2"} << QStringList{} << QStringList{} << 0;
    QTest::newRow("without any earlier list every country is new")
        << QStringList{kUkraine1} << QStringList{kUkraine2, kSuedsudan} << QList<QStringList>{}
        << -1 << 251 << QStringList{kUkraine1, kSuedsudan} << QStringList{} << QStringList{}
        << QStringList{"Südsudan"} << 0;

    // Field by field against the base.
    const QList<QStringList> malta{{kMalta2, kDeutschland}, {kMalta1, kDeutschland}};
    QTest::newRow("base from the record: the user's field kept, the others updated")
        << QStringList{kMalta2Form} << QStringList{kMalta3} << malta << 0 << 251
        << QStringList{kMalta3Form} << QStringList{"Malta: 6 7 8 9 12"} << QStringList{"Malta: 4"}
        << QStringList{} << 0;
    QTest::newRow("base by closest match: the user's field kept, the others updated")
        << QStringList{kMalta2Form} << QStringList{kMalta3} << malta << -1 << 251
        << QStringList{kMalta3Form} << QStringList{"Malta: 6 7 8 9 12"} << QStringList{"Malta: 4"}
        << QStringList{} << 0;
    QTest::newRow("a figure with its year, the time zones together")
        << QStringList{kMalta2Zahlen} << QStringList{kMalta3} << malta << 0 << 251
        << QStringList{kMalta3Zahlen} << QStringList{"Malta: 4"}
        << QStringList{"Malta: 6 7 8 9 11 12"} << QStringList{} << 0;
    QTest::newRow("base from the record: a value equal to an older list stays the user's")
        << QStringList{kMalta2Zurueck} << QStringList{kMalta3} << malta << 0 << 251
        << QStringList{kMalta3Zurueck} << QStringList{"Malta: 4 6 7 8 9 12"} << QStringList{}
        << QStringList{} << 0;
    QTest::newRow("base by closest match: the older list's record")
        << QStringList{kMalta2Zurueck} << QStringList{kMalta3} << malta << -1 << 251
        << QStringList{kMalta3} << QStringList{"Malta: 3 4 6 7 8 9 12"} << QStringList{}
        << QStringList{} << 0;
    QTest::newRow("base by closest match: the newer of equals")
        << QStringList{kUkraineKiev} << QStringList{kUkraine2}
        << QList<QStringList>{{kUkraine1}, {QStringLiteral("EU\tUkraine\tKiev\tRussisch")}} << -1
        << 251 << QStringList{kUkraineKiev} << QStringList{} << QStringList{"Ukraine: 2"}
        << QStringList{} << 0;
    QTest::newRow("declined list's additions still offered")
        << QStringList{kUkraine1, kDeutschland}
        << QStringList{kUkraine2, kSuedsudan, kKosovo, kDeutschland}
        << QList<QStringList>{{kUkraine2, kSuedsudan, kDeutschland}, {kUkraine1, kDeutschland}} << 1
        << 251 << QStringList{kUkraine2, kDeutschland, kSuedsudan, kKosovo}
        << QStringList{"Ukraine: 2"} << QStringList{} << QStringList{"Südsudan", "Kosovo"} << 0;
    QTest::newRow("closest list: declined list's additions still offered")
        << QStringList{kUkraine1, kDeutschland}
        << QStringList{kUkraine2, kSuedsudan, kKosovo, kDeutschland}
        << QList<QStringList>{{kUkraine2, kSuedsudan, kDeutschland}, {kUkraine1, kDeutschland}}
        << -1 << 251 << QStringList{kUkraine2, kDeutschland, kSuedsudan, kKosovo}
        << QStringList{"Ukraine: 2"} << QStringList{} << QStringList{"Südsudan", "Kosovo"} << 0;
    QTest::newRow("deleted from the base stays deleted")
        << QStringList{kUkraine2, kDeutschland}
        << QStringList{kUkraine2, kSuedsudan, kKosovo, kDeutschland}
        << QList<QStringList>{{kUkraine2, kSuedsudan, kDeutschland}, {kUkraine1, kDeutschland}} << 0
        << 251 << QStringList{kUkraine2, kDeutschland, kKosovo} << QStringList{} << QStringList{}
        << QStringList{"Kosovo"} << 0;
    QTest::newRow("a country the base lacks stays the user's")
        << QStringList{kUkraine1, kSuedsudanEigen} << QStringList{kUkraine2, kSuedsudanMitBip}
        << QList<QStringList>{{kUkraine1}} << 0 << 251 << QStringList{kUkraine2, kSuedsudanEigen}
        << QStringList{"Ukraine: 2"} << QStringList{} << QStringList{} << 0;
}

void TstAktualisierung::vergleich() {
    QFETCH(QStringList, eigene);
    QFETCH(QStringList, mitgeliefert);
    QFETCH(QList<QStringList>, fruehere);
    QFETCH(int, grundlage);
    QFETCH(int, platz);
    QFETCH(QStringList, ergebnis);
    QFETCH(QStringList, geaendert);
    QFETCH(QStringList, behalten);
    QFETCH(QStringList, zugaenge);
    QFETCH(int, ohnePlatz);
    std::vector<std::vector<data::Datensatz>> listen;
    for (const QStringList& l : fruehere)
        listen.push_back(datensaetze(l));
    const data::Aktualisierung a = data::aktualisierung(
        datensaetze(eigene), datensaetze(mitgeliefert), listen, grundlage, platz);
    QStringList liste;
    for (const auto& d : a.liste)
        liste << zeile(d);
    // The merged list keeps each record's sort key only where the record stays as it was.
    QStringList erwartet;
    for (const QString& z : ergebnis)
        erwartet << zeile(datensatz(z));
    QCOMPARE(liste, erwartet);
    auto felder = [](const data::Datensatz& d, const std::vector<int>& f) {
        QStringList namen;
        for (int i : f)
            namen << QString::number(i);
        return d[data::Staat] + QStringLiteral(": ") + namen.join(u' ');
    };
    QStringList aenderungen;
    QStringList eigeneFelder;
    for (const auto& aenderung : a.aenderungen) {
        QVERIFY2(!aenderung.felder.empty(), qPrintable(zeile(aenderung.alt)));
        aenderungen << felder(aenderung.neu, aenderung.felder);
        if (!aenderung.behalten.empty())
            eigeneFelder << felder(aenderung.alt, aenderung.behalten);
        QCOMPARE(zeile(aenderung.alt), zeile(datensaetze(eigene)[size_t(aenderung.zeile)]));
        QCOMPARE(zeile(a.liste[size_t(aenderung.zeile)]), zeile(aenderung.neu));
    }
    for (const auto& eigen : a.eigene) {
        QVERIFY2(eigen.felder.empty() && !eigen.behalten.empty(), qPrintable(zeile(eigen.alt)));
        eigeneFelder << felder(eigen.alt, eigen.behalten);
        QCOMPARE(zeile(a.liste[size_t(eigen.zeile)]), zeile(eigen.alt));
    }
    QCOMPARE(aenderungen, geaendert);
    QCOMPARE(eigeneFelder, behalten);
    QStringList neu;
    for (const auto& d : a.zugaenge)
        neu << d[data::Staat];
    QCOMPARE(neu, zugaenge);
    QCOMPARE(a.ohnePlatz, ohnePlatz);
    QCOMPARE(a.nichts(), geaendert.isEmpty() && zugaenge.isEmpty());
}

namespace {

QString kennung(QByteArrayView bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The history of the shipped list beside it, as tools/countrydata/verlauf.mjs writes it: every
// distinct record of the earlier lists (newest first) in Liste-frueher.llf, and for each list
// the SHA-256 of its file with the places of its records in Liste-fassungen.txt.
void verlaufSchreiben(const QString& ordner, const QList<QStringList>& fruehere) {
    QStringList alle;
    QStringList verzeichnis;
    for (const QStringList& fassung : fruehere) {
        QStringList plaetze;
        for (const QString& z : fassung) {
            qsizetype i = alle.indexOf(z);
            if (i < 0) {
                i = alle.size();
                alle << z;
            }
            plaetze << QString::number(i);
        }
        verzeichnis << kennung(liste(fassung)) + u'\t' + plaetze.join(u',');
    }
    TestFolders::write(ordner + QStringLiteral("/Liste-frueher.llf"), liste(alle));
    TestFolders::write(ordner + QStringLiteral("/Liste-fassungen.txt"),
                       (verzeichnis.join(u'\n') + u'\n').toLatin1());
}

struct Gestartet : StartedProgram {
    // The earlier shipped lists, newest first; none: no history shipped.
    explicit Gestartet(const QByteArray& mitgeliefert, const QList<QStringList>& fruehere)
        : StartedProgram(mitgeliefert) {
        if (!fruehere.isEmpty())
            verlaufSchreiben(folders.program(), fruehere);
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
const QString kGrundlage = QStringLiteral("Aktualisierung/grundlage");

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
    QTest::addColumn<QList<QStringList>>("fruehere"); // newest first; none: no history shipped
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QStringList>("titel");    // of the message boxes, in order
    QTest::addColumn<QStringList>("gesagt");   // in the offer
    QTest::addColumn<QStringList>("ungesagt"); // not in it
    QTest::addColumn<QByteArray>("danach");    // the user's list after the start; null: none

    const QByteArray mitgeliefert = liste({kBurundi3, kUkraine2, kDeutschland});
    const QList<QStringList> frueher{{kBurundi2, kUkraine1, kDeutschland},
                                     {kBurundi1, kUkraine1, kDeutschland}};
    const QByteArray alt = liste({kBurundi1, kUkraine1, kDeutschland});
    QTest::newRow("unchanged records are updated")
        << alt << mitgeliefert << frueher << true << QStringList{kFrage}
        << QStringList{"würden 2 Datensätze aktualisiert",
                       "Burundi: Hauptstadt „Gitega“ statt „Bujumbura“, dazu 1 weitere Angabe",
                       "Ukraine: Hauptstadt „Kyjiw“ statt „Kiew“",
                       "Neue Länder kämen nicht hinzu.",
                       "Angaben, die Sie selbst geändert haben, bleiben, wie sie sind",
                       "MyListe (vor Aktualisierung).llf"}
        << QStringList{"Ihre eigenen Angaben"} << liste({kBurundi3, kDeutschland, kUkraine2});
    QTest::newRow("edited field is kept and named")
        << liste({kBurundi1, kUkraineKiev, kDeutschland}) << mitgeliefert << frueher << true
        << QStringList{kFrage}
        << QStringList{"würde 1 Datensatz aktualisiert",
                       "\r\n\r\nIn 1 Datensatz bleiben Ihre eigenen Angaben, wo diese Version "
                       "andere mitbringt:\r\n  • Ukraine: Hauptstadt „Kiev“ (mitgeliefert "
                       "„Kyjiw“)\r\n\r\n"}
        << QStringList{} << liste({kBurundi3, kDeutschland, kUkraineKiev});
    QTest::newRow("deleted country stays deleted")
        << liste({kBurundi1, kDeutschland}) << mitgeliefert << frueher << true
        << QStringList{kFrage} << QStringList{"Neue Länder kämen nicht hinzu."} << QStringList{}
        << liste({kBurundi3, kDeutschland});
    QTest::newRow("new country is offered")
        << liste({kUkraine2, kDeutschland}) << liste({kUkraine2, kSuedsudan, kDeutschland})
        << QList<QStringList>{{kUkraine1, kDeutschland}} << true << QStringList{kFrage}
        << QStringList{"kennt Länder, die Ihre Liste", "Neu hinzu käme 1 Land: Südsudan."}
        << QStringList{} << liste({kSuedsudan, kDeutschland, kUkraine2});
    QTest::newRow("several new countries are named")
        << liste({kUkraine1}) << liste({kUkraine2, kSuedsudan, kKosovo, kDeutschland})
        << QList<QStringList>{{kUkraine1}} << true << QStringList{kFrage}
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
        << alt << mitgeliefert << QList<QStringList>{} << true << QStringList{} << QStringList{}
        << QStringList{} << alt;
    QTest::newRow("examples name the capitals first")
        << liste({kKapVerde1, kBotsuana1, kBurundi1, kUkraine1})
        << liste({kKapVerde2, kBotsuana2, kBurundi3, kUkraine2})
        << QList<QStringList>{{kKapVerde1, kBotsuana1, kBurundi1, kUkraine1}} << true
        << QStringList{kFrage}
        << QStringList{"würden 4 Datensätze aktualisiert",
                       "Burundi: Hauptstadt „Gitega“ statt „Bujumbura“, dazu 1 weitere Angabe\r\n"
                       "  • Ukraine: Hauptstadt „Kyjiw“ statt „Kiew“\r\n"
                       "  • Botsuana: Amtssprache „Englisch“ statt „Englisch, Tswana“\r\n"}
        << QStringList{"Kap Verde"} << liste({kBotsuana2, kBurundi3, kKapVerde2, kUkraine2});
    QTest::newRow("a field that was empty")
        << liste({kSuedsudan}) << liste({kSuedsudanMitBip}) << QList<QStringList>{{kSuedsudan}}
        << true << QStringList{kFrage}
        << QStringList{"Südsudan: BIP „7012000000“ (bisher ohne Angabe), dazu 1 weitere Angabe"}
        << QStringList{} << liste({kSuedsudanMitBip});
    QTest::newRow("a field that is emptied")
        << liste({kSuedsudanMitBip}) << liste({kSuedsudan})
        << QList<QStringList>{{kSuedsudanMitBip}} << true << QStringList{kFrage}
        << QStringList{"Südsudan: BIP ohne Angabe statt „7012000000“, dazu 1 weitere Angabe"}
        << QStringList{} << liste({kSuedsudan});
    QTest::newRow("a continent by its name")
        << liste({kUkraine1}) << liste({QStringLiteral("AS\tUkraine\tKiew\tUkrainisch")})
        << QList<QStringList>{{kUkraine1}} << true << QStringList{kFrage}
        << QStringList{"Ukraine: Kontinent „Asien“ statt „Europa“\r\n"} << QStringList{}
        << liste({QStringLiteral("AS\tUkraine\tKiew\tUkrainisch")});
}

void TstAktualisierung::angebotBeimStart() {
    QFETCH(QByteArray, eigene);
    QFETCH(QByteArray, mitgeliefert);
    QFETCH(QList<QStringList>, fruehere);
    QFETCH(bool, ja);
    QFETCH(QStringList, titel);
    QFETCH(QStringList, gesagt);
    QFETCH(QStringList, ungesagt);
    QFETCH(QByteArray, danach);
    Gestartet s(mitgeliefert, fruehere);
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
    Gestartet s(erste, {{kUkraine1, kDeutschland}});
    s.folders.writeUser(liste({kUkraine1, kDeutschland}));
    s.platform.setNextAnswer(ja ? MessageAnswer::Yes : MessageAnswer::No);
    s.start().progende_Click();
    QCOMPARE(s.titles(), QStringList{kFrage});
    const QByteArray nachErstem = s.userFile();
    QCOMPARE(nachErstem, liste({kDeutschland, ja ? kUkraine2 : kUkraine1}));

    if (neuereListe) {
        s.folders.writeShipped(zweite);
        verlaufSchreiben(s.folders.program(),
                         {{kUkraine2, kDeutschland}, {kUkraine1, kDeutschland}});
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
    Gestartet s(mitgeliefert, {{kUkraine1}});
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
                     QStringLiteral("'%1' im selben Ordner")
                         .arg(QFileInfo(s.kopie(nameBelegt ? 2 : 1)).fileName())),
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

void TstAktualisierung::grundlageGemerkt_data() {
    QTest::addColumn<bool>("eigeneListe"); // the user has a list of their own
    QTest::addColumn<QString>("vorher");   // the base remembered before: "", "geschrieben", "fremd"
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("nachher"); // "", "mitgeliefert", "frueher", "wie vorher"
    QTest::newRow("the first save from the shipped list records it")
        << false << "" << true << "mitgeliefert";
    QTest::newRow("Ja records the shipped list") << true << "" << true << "mitgeliefert";
    QTest::newRow("Ja replaces the base") << true << "geschrieben" << true << "mitgeliefert";
    QTest::newRow("Nein records nothing") << true << "" << false << "";
    QTest::newRow("Nein keeps the base, for the list as written")
        << true << "geschrieben" << false << "frueher";
    QTest::newRow("a list that Quarvel did not write keeps no base")
        << true << "fremd" << false << "wie vorher";
}

void TstAktualisierung::grundlageGemerkt() {
    QFETCH(bool, eigeneListe);
    QFETCH(QString, vorher);
    QFETCH(bool, ja);
    QFETCH(QString, nachher);
    const QStringList erste{kUkraine1, kDeutschland};
    const QByteArray mitgeliefert = liste({kUkraine2, kDeutschland});
    Gestartet s(mitgeliefert, {erste});
    // As another program wrote it: the records in another order.
    const QByteArray eigene = liste({kUkraine1, kDeutschland});
    if (eigeneListe)
        s.folders.writeUser(eigene);
    QString gemerkt;
    if (vorher == QStringLiteral("geschrieben"))
        gemerkt = kennung(liste(erste)) + u' ' + kennung(eigene);
    else if (vorher == QStringLiteral("fremd"))
        gemerkt = kennung(liste(erste)) + u' ' + kennung("another list");
    if (!gemerkt.isEmpty())
        s.platform.settings[kGrundlage] = gemerkt;
    s.platform.setNextAnswer(ja ? MessageAnswer::Yes : MessageAnswer::No);
    s.start().progende_Click();
    QCOMPARE(s.titles(), eigeneListe ? QStringList{kFrage} : QStringList{});
    const QString datei = kennung(s.userFile());
    QString erwartet;
    if (nachher == QStringLiteral("mitgeliefert"))
        erwartet = kennung(mitgeliefert) + u' ' + datei;
    else if (nachher == QStringLiteral("frueher"))
        erwartet = kennung(liste(erste)) + u' ' + datei;
    else if (nachher == QStringLiteral("wie vorher"))
        erwartet = gemerkt;
    QCOMPARE(s.platform.remembered(kGrundlage), erwartet);
}

void TstAktualisierung::grundlageEntscheidet_data() {
    QTest::addColumn<QString>("grundlage"); // the base remembered: "erste", "zweite", "unbekannt"
    QTest::addColumn<bool>("geschrieben");  // with the list as Quarvel wrote it
    QTest::addColumn<QByteArray>("danach");
    QTest::addColumn<QString>("gesagt");
    // The user went back to the first list's languages in a list that came from the second: by
    // the base remembered, the languages stay the user's; compared with every earlier list,
    // the record is the first list's and all of it is updated.
    const QString eigenesBleibt = QStringLiteral(
        "Malta: Staatsform „Parlamentarische Republik“ statt „Republik“, dazu 5 weitere Angaben");
    const QString allesNeu = QStringLiteral(
        "Malta: Amtssprache „Maltesisch, Englisch“ statt „Maltesisch“, dazu 6 weitere Angaben");
    QTest::newRow("base from the record")
        << "zweite" << true << liste({kDeutschland, kMalta3Zurueck}) << eigenesBleibt;
    QTest::newRow("the list Quarvel did not write: closest match")
        << "zweite" << false << liste({kDeutschland, kMalta3}) << allesNeu;
    QTest::newRow("a base that the history lacks: closest match")
        << "unbekannt" << true << liste({kDeutschland, kMalta3}) << allesNeu;
    QTest::newRow("the first list as base")
        << "erste" << true << liste({kDeutschland, kMalta3}) << allesNeu;
}

void TstAktualisierung::grundlageEntscheidet() {
    QFETCH(QString, grundlage);
    QFETCH(bool, geschrieben);
    QFETCH(QByteArray, danach);
    QFETCH(QString, gesagt);
    const QStringList erste{kMalta1, kDeutschland};
    const QStringList zweite{kMalta2, kDeutschland};
    Gestartet s(liste({kMalta3, kDeutschland}), {zweite, erste});
    const QByteArray eigene = liste({kDeutschland, kMalta2Zurueck});
    s.folders.writeUser(eigene);
    const QByteArray basis = grundlage == QStringLiteral("erste")    ? liste(erste)
                             : grundlage == QStringLiteral("zweite") ? liste(zweite)
                                                                     : QByteArray("unknown");
    s.platform.settings[kGrundlage] =
        kennung(basis) + u' ' + kennung(geschrieben ? eigene : QByteArray("another list"));
    s.platform.setNextAnswer(MessageAnswer::Yes);
    s.start();
    QCOMPARE(s.titles(), QStringList{kFrage});
    const QString& frage = s.platform.messages.back().text;
    QVERIFY2(frage.contains(gesagt), qPrintable(frage));
    QCOMPARE(s.userFile(), danach);
}

void TstAktualisierung::abgelehnteFassung() {
    // Three shipped lists, one after the other: the first becomes the user's list, the second
    // is declined, and the third still offers what the second added.
    const QStringList erste{kUkraine1, kDeutschland};
    const QStringList zweite{kUkraine2, kSuedsudan, kDeutschland};
    const QStringList dritte{kUkraine2, kSuedsudan, kKosovo, kDeutschland};
    Gestartet s(liste(erste), {});
    s.start().progende_Click();
    QCOMPARE(s.titles(), QStringList{});
    QCOMPARE(s.userFile(), liste({kDeutschland, kUkraine1}));

    s.folders.writeShipped(liste(zweite));
    verlaufSchreiben(s.folders.program(), {erste});
    s.platform.setNextAnswer(MessageAnswer::No);
    s.start().progende_Click();
    QCOMPARE(s.titles(), QStringList{kFrage});
    QVERIFY2(s.platform.messages.back().text.contains(QStringLiteral("Neu hinzu käme 1 Land")),
             qPrintable(s.platform.messages.back().text));
    QCOMPARE(s.userFile(), liste({kDeutschland, kUkraine1}));

    s.folders.writeShipped(liste(dritte));
    verlaufSchreiben(s.folders.program(), {zweite, erste});
    s.platform.messages.clear();
    s.platform.setNextAnswer(MessageAnswer::Yes);
    s.start().progende_Click();
    QCOMPARE(s.titles(), QStringList{kFrage});
    const QString& frage = s.platform.messages.back().text;
    QVERIFY2(frage.contains(QStringLiteral("Neu hinzu kämen 2 Länder: Südsudan und Kosovo.")),
             qPrintable(frage));
    QCOMPARE(s.userFile(), liste({kSuedsudan, kDeutschland, kKosovo, kUkraine2}));
    // A country deleted from the list that came from the third stays deleted.
    s.folders.writeUser(liste({kDeutschland, kKosovo, kUkraine2}));
    s.platform.settings[kGrundlage] =
        kennung(liste(dritte)) + u' ' + kennung(liste({kDeutschland, kKosovo, kUkraine2}));
    const QStringList vierte{kUkraine2, kSuedsudan, kKosovo, kDeutschland, kNeuland};
    s.folders.writeShipped(liste(vierte));
    verlaufSchreiben(s.folders.program(), {dritte, zweite, erste});
    s.platform.messages.clear();
    s.platform.setNextAnswer(MessageAnswer::Yes);
    s.start().progende_Click();
    QCOMPARE(s.titles(), QStringList{kFrage});
    QCOMPARE(s.userFile(), liste({kDeutschland, kKosovo, kNeuland, kUkraine2}));
}

QTEST_GUILESS_MAIN(TstAktualisierung)
#include "tst_aktualisierung.moc"
