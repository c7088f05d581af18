#include "data/datensaetze.h"
#include "data/listendatei.h"
#include "data/windows1252.h"
#include "testfolders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using data::Datensaetze;

class TstData : public QObject {
    Q_OBJECT
private slots:
    void everyByteReadsAndWritesBack();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();

    void readsLines_data();
    void readsLines();
    void keepsOnlyWhatFitsTheTable();

    void writesListText();
    void sortKey_data();
    void sortKey();
    void sorts_data();
    void sorts();
    void equalRecordsEndAsTheExchangePassesLeaveThem();

    void fileRoundTripIsByteExact();
    void readingReportsMissingAndUnreadable();
    void writeCreatesMissingFolder();
    void writeFailuresLeaveOldFile_data();
    void writeFailuresLeaveOldFile();
};

void TstData::everyByteReadsAndWritesBack() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = data::windows1252::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text[0xC4], QChar(u'Ä'));
    QCOMPARE(text[0x80], QChar(u'€'));
    for (int unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text[unassigned].unicode(), char16_t(unassigned));
    qsizetype bad = 0;
    QCOMPARE(data::windows1252::encode(text, &bad), all);
    QCOMPARE(bad, qsizetype(-1));
}

void TstData::charactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("cyrillic") << QStringLiteral("Moskau Москва") << 7;
    QTest::newRow("emoji") << QStringLiteral("ab😀") << 2;
    QTest::newRow("polish l") << QStringLiteral("Łódź") << 0;
}

void TstData::charactersOutsideTheCodePage() {
    QFETCH(QString, text);
    QFETCH(int, position);
    qsizetype bad = -1;
    QVERIFY(data::windows1252::encode(text, &bad).isEmpty());
    QCOMPARE(bad, qsizetype(position));
}

void TstData::readsLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("row0");
    QTest::addColumn<QStringList>("row1");
    const QStringList none(14);
    auto row = [](std::initializer_list<const char*> fields) {
        QStringList r(14);
        int i = 0;
        for (const char* f : fields)
            r[i++] = QString::fromUtf8(f);
        return r;
    };
    QTest::newRow("empty file") << QByteArray() << 0 << none << none;
    QTest::newRow("CR between, CR LF at end")
        << QByteArray("EU\tFrankreich\r"
                      "AF\tKenia\r\n")
        << 2 << row({"EU", "Frankreich"}) << row({"AF", "Kenia"});
    QTest::newRow("last line without end")
        << QByteArray("EU\tA\rAS\tB") << 2 << row({"EU", "A"}) << row({"AS", "B"});
    QTest::newRow("CR LF between")
        << QByteArray("EU\tA\r\nAS\tB\r\n") << 2 << row({"EU", "A"}) << row({"AS", "B"});
    QTest::newRow("LF only is one line")
        << QByteArray("EU\tA\nAS\tB\n") << 1 << row({"EU", "A\nAS", "B\n"}) << none;
    QTest::newRow("empty line between")
        << QByteArray("\rEU\tA\r\n") << 2 << none << row({"EU", "A"});
    QTest::newRow("empty lines at the end")
        << QByteArray("EU\tA\r\r\r\n") << 3 << row({"EU", "A"}) << none;
    QTest::newRow("more than 13 TABs")
        << QByteArray("0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\tx\ty\r\n") << 1
        << row({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}) << none;
    QTest::newRow("umlauts as single bytes")
        << QByteArray("EU\t\xD6sterreich\tWien\t\xC4\xF6\xDF\r\n") << 1
        << row({"EU", "Österreich", "Wien", "Äöß"}) << none;
}

void TstData::readsLines() {
    QFETCH(QByteArray, file);
    QFETCH(int, lines);
    QFETCH(QStringList, row0);
    QFETCH(QStringList, row1);
    Datensaetze t;
    t(0, data::Staat) = QStringLiteral("old content");
    t.leeren();
    QCOMPARE(t.einlesen(data::windows1252::decode(file)), lines);
    for (int f = 0; f < Datensaetze::Felder; ++f) {
        QCOMPARE(t(0, f), row0[f]);
        QCOMPARE(t(1, f), row1[f]);
    }
}

void TstData::keepsOnlyWhatFitsTheTable() {
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("EU\tLand %1\r").arg(i);
    Datensaetze t;
    QCOMPARE(t.einlesen(text), 300);
    QCOMPARE(t(250, data::Staat), QStringLiteral("Land 250"));
    // Reading again starts from empty cells, not from the previous content.
    t.leeren();
    QCOMPARE(t.einlesen(QStringLiteral("AS\tX")), 1);
    QCOMPARE(t(0, data::Staat), QStringLiteral("X"));
    QCOMPARE(t(1, data::Staat), QString());
}

void TstData::writesListText() {
    Datensaetze t;
    t.einlesen(QStringLiteral("AF\tA\rAS\tB\rEU\tC"));
    const QString text = t.listenText(2);
    QCOMPARE(text.count(u'\r'), 2);
    QCOMPARE(text.count(u'\t'), 39);
    QCOMPARE(text.left(19), QStringLiteral("AF\tA\t\t\t\t\t\t\t\t\t\t\t\t\rAS"));
    QCOMPARE(t.listenText(999), t.listenText(250)); // never beyond the table
    QCOMPARE(t.listenText(-3), t.listenText(0));
}

void TstData::sortKey_data() {
    QTest::addColumn<QString>("staat");
    QTest::addColumn<QString>("key");
    QTest::newRow("umlauts") << QStringLiteral("ÄäÖöÜü") << QStringLiteral("AaOoUu");
    QTest::newRow("sharp s is one s")
        << QStringLiteral("Weißrussland") << QStringLiteral("Weisrussland");
    QTest::newRow("other accents stay")
        << QStringLiteral("Élysée Ça") << QStringLiteral("Élysée Ça");
    QTest::newRow("case stays") << QStringLiteral("tschad") << QStringLiteral("tschad");
    QTest::newRow("empty") << QString() << QString();
}

void TstData::sortKey() {
    QFETCH(QString, staat);
    QFETCH(QString, key);
    QCOMPARE(Datensaetze::sortierschluessel(staat), key);
}

void TstData::sorts_data() {
    QTest::addColumn<QStringList>("records"); // "continent:country"
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("continents in code order")
        << QStringList{"SA:Peru", "OZ:Fidschi", "NA:Kuba", "EU:Polen", "AS:Laos", "AF:Mali"}
        << QStringList{"AF:Mali", "AS:Laos", "EU:Polen", "NA:Kuba", "OZ:Fidschi", "SA:Peru"};
    QTest::newRow("umlaut among its base letter")
        << QStringList{"EU:Portugal", "EU:Österreich", "EU:Norwegen", "EU:Oslo-Land"}
        << QStringList{"EU:Norwegen", "EU:Oslo-Land", "EU:Österreich", "EU:Portugal"};
    QTest::newRow("small letters after capitals, accents after both")
        << QStringList{"AF:Élfenbein", "AF:tschad", "AF:Zimbabwe", "AF:Algerien"}
        << QStringList{"AF:Algerien", "AF:Zimbabwe", "AF:tschad", "AF:Élfenbein"};
    QTest::newRow("empty and small continent codes")
        << QStringList{"EU:B", "af:C", ":leer", "SA:D"}
        << QStringList{":leer", "EU:B", "SA:D", "af:C"};
    QTest::newRow("prefix first") << QStringList{"AS:Korea-Nord", "AS:Korea"}
                                  << QStringList{"AS:Korea", "AS:Korea-Nord"};
    QTest::newRow("one record") << QStringList{"EU:X"} << QStringList{"EU:X"};
}

void TstData::sorts() {
    QFETCH(QStringList, records);
    QFETCH(QStringList, sorted);
    Datensaetze t;
    for (int i = 0; i < records.size(); ++i) {
        const QStringList parts = records[i].split(u':');
        t(i, data::Kontinent) = parts[0];
        t(i, data::Staat) = parts[1];
        t(i, data::Sortierschluessel) = QStringLiteral("stale");
    }
    const int last = int(records.size()) - 1;
    t.setzeSortierschluessel(last);
    t.sortiere(last);
    QStringList result;
    for (int i = 0; i <= last; ++i)
        result << t(i, data::Kontinent) + u':' + t(i, data::Staat);
    QCOMPARE(result, sorted);
    QCOMPARE(t(0, data::Sortierschluessel), Datensaetze::sortierschluessel(t(0, data::Staat)));
}

void TstData::equalRecordsEndAsTheExchangePassesLeaveThem() {
    // Records that share continent and key end in the order the two exchange passes give,
    // written out here as they run, over many small tables full of such records.
    QRandomGenerator random(7);
    const QStringList continents{"AF", "EU", "", "af"};
    const QStringList names{"A", "Ä", "B", "a"};
    for (int round = 0; round < 300; ++round) {
        const int last = int(random.bounded(0, 12));
        Datensaetze t;
        std::vector<std::array<QString, 3>> rows; // continent, key, tag
        for (int z = 0; z <= last; ++z) {
            const QString k = continents[int(random.bounded(4))];
            const QString n = names[int(random.bounded(4))];
            const QString tag = QString::number(z);
            t(z, data::Kontinent) = k;
            t(z, data::Staat) = n;
            t(z, data::Hauptstadt) = tag;
            rows.push_back({k, Datensaetze::sortierschluessel(n), tag});
        }
        for (int a = 0; a < last; ++a)
            for (int b = a + 1; b <= last; ++b)
                if (Datensaetze::vergleiche(rows[a][0], rows[b][0]) > 0)
                    std::swap(rows[a], rows[b]);
        for (int a = 0; a < last; ++a)
            for (int b = a + 1; b <= last; ++b)
                if (rows[a][0] == rows[b][0] && Datensaetze::vergleiche(rows[a][1], rows[b][1]) > 0)
                    std::swap(rows[a], rows[b]);
        t.setzeSortierschluessel(last);
        t.sortiere(last);
        for (int z = 0; z <= last; ++z)
            QCOMPARE(t(z, data::Hauptstadt), rows[size_t(z)][2]);
    }
}

void TstData::fileRoundTripIsByteExact() {
    TestFolders folders;
    const QByteArray bytes = listFile({recordLine("EU", "\xD6sterreich", "Wien"),
                                       recordLine("EU", "Wei\xDFrussland", "Minsk"),
                                       recordLine("AF", "\xC4gypten", "Kairo")});
    TestFolders::write(folders.userList(), bytes);
    data::ListenDatei file(folders.userList());
    QString text;
    QCOMPARE(file.lesen(text), data::ListenDatei::Lesen::Gelesen);
    Datensaetze t;
    QCOMPARE(t.einlesen(text), 3);
    QCOMPARE(t(0, data::Staat), QStringLiteral("Österreich"));
    QVERIFY2(file.schreiben(t.listenText(2) + QStringLiteral("\r\n")), qPrintable(file.fehler()));
    QCOMPARE(TestFolders::read(folders.userList()), bytes);
}

void TstData::readingReportsMissingAndUnreadable() {
    TestFolders folders;
    QString text;
    data::ListenDatei missing(folders.path("nothing/MyListe.llf"));
    QCOMPARE(missing.lesen(text), data::ListenDatei::Lesen::Fehlt);
    QDir().mkpath(folders.userList()); // a folder where the list should be
    data::ListenDatei folder(folders.userList());
    QCOMPARE(folder.lesen(text), data::ListenDatei::Lesen::Unlesbar);
    QVERIFY(!folder.fehler().isEmpty());
}

void TstData::writeCreatesMissingFolder() {
    TestFolders folders;
    const QString path = folders.path("new/deeper/MyListe.llf");
    data::ListenDatei file(path);
    QVERIFY2(file.schreiben(QStringLiteral("EU\tÄ\r\n")), qPrintable(file.fehler()));
    QCOMPARE(TestFolders::read(path), QByteArray("EU\t\xC4\r\n"));
}

void TstData::writeFailuresLeaveOldFile_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("character outside the code page")
        << "" << QStringLiteral("EU\tМосква\r\n") << QStringLiteral("U+041C");
    QTest::newRow("read-only file")
        << "readonly" << QStringLiteral("EU\tX\r\n") << QStringLiteral("schreibgeschützt");
    QTest::newRow("folder is a file") << "folderIsFile" << QStringLiteral("EU\tX\r\n")
                                      << QStringLiteral("ließ sich nicht anlegen");
    QTest::newRow("list is a folder")
        << "listIsFolder" << QStringLiteral("EU\tX\r\n") << QStringLiteral("Ordner");
}

void TstData::writeFailuresLeaveOldFile() {
    QFETCH(QString, setup);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    TestFolders folders;
    QString path = folders.userList();
    const QByteArray old("EU\told\r\n");
    if (setup == "folderIsFile") {
        TestFolders::write(folders.path("blocker"), old);
        path = folders.path("blocker/sub/MyListe.llf");
    } else if (setup == "listIsFolder") {
        QDir().mkpath(path);
    } else {
        TestFolders::write(path, old);
        if (setup == "readonly")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    }
    data::ListenDatei file(path);
    QVERIFY(!file.schreiben(text));
    QVERIFY2(file.fehler().contains(reason), qPrintable(file.fehler()));
    if (setup.isEmpty() || setup == "readonly")
        QCOMPARE(TestFolders::read(path), old);
    // Nothing half-written is left beside the list.
    const QStringList rest = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    QVERIFY2(rest.size() <= 1, qPrintable(rest.join(u' ')));
}

QTEST_GUILESS_MAIN(TstData)
#include "tst_data.moc"
