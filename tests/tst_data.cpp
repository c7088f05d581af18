#include "data/datensaetze.h"
#include "data/listendatei.h"
#include "data/windows1252.h"
#include "testfolders.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

    void readsTextInItsEncoding_data();
    void readsTextInItsEncoding();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void writeKeepsOwnerAndMode_data();
    void writeKeepsOwnerAndMode();
    void writeFollowsLinkToRegularFile();
    void fullDiskIsNamed();
    void leftovers_data();
    void leftovers();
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
    QTest::newRow("LF only, as Linux editors write")
        << QByteArray("EU\tA\nAS\tB\n") << 2 << row({"EU", "A"}) << row({"AS", "B"});
    QTest::newRow("CR and CR LF mixed")
        << QByteArray("EU\tA\rAS\tB\r\n") << 2 << row({"EU", "A"}) << row({"AS", "B"});
    // Where the list ends its lines with CR, an LF is a character of its field.
    QTest::newRow("LF inside a field of a CR list") << QByteArray("EU\tKan\nada\rAS\tB\r\n") << 2
                                                    << row({"EU", "Kan\nada"}) << row({"AS", "B"});
    QTest::newRow("LF inside a field of a CR LF list")
        << QByteArray("EU\tKan\nada\r\nAS\tB\r\n") << 2 << row({"EU", "Kan\nada"})
        << row({"AS", "B"});
    QTest::newRow("LF inside a field of a mixed list")
        << QByteArray("EU\tA\n\rAS\tB\nC\r\n") << 2 << row({"EU", "A\n"}) << row({"AS", "B\nC"});
    QTest::newRow("LF lines in a list that also has CR")
        << QByteArray("EU\tA\nAS\tB\r\n") << 1 << row({"EU", "A\nAS", "B"}) << none;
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
    // Reading takes the place of whatever the table held before.
    Datensaetze t;
    for (int z = 0; z < 3; ++z)
        for (int f = 0; f < Datensaetze::Felder; ++f)
            t(z, f) = QStringLiteral("old content");
    QCOMPARE(t.einlesen(data::windows1252::decode(file)), lines);
    for (int f = 0; f < Datensaetze::Felder; ++f) {
        QCOMPARE(t(0, f), row0[f]);
        QCOMPARE(t(1, f), row1[f]);
        QCOMPARE(t(2, f), QString());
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
        << "" << QStringLiteral("EU\tМосква\r\n") << QStringLiteral("Das Zeichen 'М' lässt");
    QTest::newRow("read-only file")
        << "readonly" << QStringLiteral("EU\tX\r\n") << QStringLiteral("schreibgeschützt");
    QTest::newRow("folder is a file") << "folderIsFile" << QStringLiteral("EU\tX\r\n")
                                      << QStringLiteral("ließ sich nicht anlegen");
    QTest::newRow("list is a folder")
        << "listIsFolder" << QStringLiteral("EU\tX\r\n") << QStringLiteral("Ordner");
    QTest::newRow("file-size limit")
        << "sizeLimit" << QStringLiteral("EU\tX\t") + QString(4000, u'x') + QStringLiteral("\r\n")
        << QStringLiteral("größer, als das System");
    QTest::newRow("list is a pipe") << "pipe" << QStringLiteral("EU\tX\r\n")
                                    << QStringLiteral("An ihrer Stelle steht eine Pipe.");
    QTest::newRow("link to a pipe") << "linkToPipe" << QStringLiteral("EU\tX\r\n")
                                    << QStringLiteral("und dort steht eine Pipe");
    QTest::newRow("link that leads nowhere")
        << "dangling" << QStringLiteral("EU\tX\r\n") << QStringLiteral("das es nicht gibt");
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
    } else if (setup == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup == "linkToPipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(folders.path("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(folders.path("pipe"), path));
    } else if (setup == "dangling") {
        QVERIFY(QFile::link(folders.path("gone/MyListe.llf"), path));
    } else {
        TestFolders::write(path, old);
        if (setup == "readonly")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    }
    const QFileInfo before(path);
    data::ListenDatei file(path);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    if (setup == "sizeLimit") {
        // Beyond the limit the system sends SIGXFSZ, which would end this test program.
        struct rlimit small = limit;
        small.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    const bool written = file.schreiben(text);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    QVERIFY(!written);
    QVERIFY2(file.fehler().contains(reason), qPrintable(file.fehler()));
    if (setup.isEmpty() || setup == "readonly" || setup == "sizeLimit")
        QCOMPARE(TestFolders::read(path), old);
    // Nothing but a regular file is ever replaced.
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QVERIFY(!QFileInfo::exists(folders.path("gone")));
    // Nothing half-written is left beside the list.
    const QStringList rest = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    QVERIFY2(rest.size() <= 1, qPrintable(rest.join(u' ')));
}

void TstData::readsTextInItsEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("Windows-1252 umlauts")
        << QByteArray("AF\t\xC4gypten\t\xB5") << QStringLiteral("AF\tÄgypten\tµ");
    QTest::newRow("ASCII only") << QByteArray("EU\tPeru") << QStringLiteral("EU\tPeru");
    QTest::newRow("UTF-8 without byte-order mark")
        << QByteArray("AF\t\xC3\x84gypten") << QStringLiteral("AF\tÄgypten");
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                              "AF\t\xC3\x84gypten")
                                                << QStringLiteral("AF\tÄgypten");
    QTest::newRow("byte-order mark before ASCII") << QByteArray("\xEF\xBB\xBF"
                                                                "AF\tMali")
                                                  << QStringLiteral("AF\tMali");
    QTest::newRow("UTF-8 beyond the code page") << QByteArray("EU\t\xC5\x81\xC3\xB3"
                                                              "d\xC5\xBA \xF0\x9F\x98\x80")
                                                << QStringLiteral("EU\tŁódź 😀");
    // Not UTF-8: the bytes are Windows-1252 characters that merely look like it in part.
    QTest::newRow("lead byte without its follower")
        << QByteArray("\xC3\x84\xC3") << QStringLiteral("Ã\u201EÃ");
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("À¯");
    QTest::newRow("surrogate in UTF-8")
        << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0\u20AC");
    // After the byte-order mark, a byte that begins no sequence reads as Windows-1252.
    QTest::newRow("byte-order mark, then a stray byte")
        << QByteArray("\xEF\xBB\xBF\xC3\xA4\xE4") << QStringLiteral("ää");
}

void TstData::readsTextInItsEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    TestFolders folders;
    TestFolders::write(folders.userList(), bytes);
    data::ListenDatei file(folders.userList());
    QString read;
    QCOMPARE(file.lesen(read), data::ListenDatei::Lesen::Gelesen);
    QCOMPARE(read, text);
    QCOMPARE(file.gelesen(), bytes);
}

void TstData::readsOnlyRegularFiles_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");
    const int unreadable = int(data::ListenDatei::Lesen::Unlesbar);
    QTest::newRow("pipe") << "pipe" << unreadable << "An ihrer Stelle steht eine Pipe.";
    QTest::newRow("link to an endless device")
        << "/dev/zero" << unreadable << "Sie verweist auf '/dev/zero', und dort steht ein Gerät.";
    QTest::newRow("link to an empty device")
        << "/dev/null" << unreadable << "Sie verweist auf '/dev/null', und dort steht ein Gerät.";
    QTest::newRow("link to a folder") << "linkToFolder" << unreadable << "dort steht ein Ordner";
    QTest::newRow("link that leads nowhere") << "dangling" << unreadable << "das es nicht gibt.";
    QTest::newRow("larger than any list") << "large" << unreadable << "mit 65 MB zu groß";
    QTest::newRow("as large as a list may be")
        << "largest" << int(data::ListenDatei::Lesen::Gelesen) << "";
    QTest::newRow("link to a list") << "linkToList" << int(data::ListenDatei::Lesen::Gelesen) << "";
}

void TstData::readsOnlyRegularFiles() {
    QFETCH(QString, setup);
    QFETCH(int, result);
    QFETCH(QString, reason);
    TestFolders folders;
    const QString path = folders.userList();
    if (setup == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (setup.startsWith(u'/')) {
        QVERIFY(QFile::link(setup, path));
    } else if (setup == "linkToFolder") {
        QVERIFY(QFile::link(folders.documents(), path));
    } else if (setup == "dangling") {
        QVERIFY(QFile::link(folders.path("gone"), path));
    } else if (setup == "large" || setup == "largest") {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(data::ListenDatei::Hoechstgroesse + (setup == "large" ? 1 : 0)));
    } else {
        TestFolders::write(folders.path("list"), "EU\tX\r\n");
        QVERIFY(QFile::link(folders.path("list"), path));
    }
    data::ListenDatei file(path);
    QString text;
    QCOMPARE(int(file.lesen(text)), result);
    QVERIFY2(file.fehler().contains(reason), qPrintable(file.fehler()));
}

void TstData::writeKeepsOwnerAndMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::newRow("readable by the group only") << 0640 << false;
    QTest::newRow("readable by all but the group") << 0604 << false;
    QTest::newRow("another user's file, saved by root") << 0644 << true;
}

void TstData::writeKeepsOwnerAndMode() {
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only root may save another user's file");
    TestFolders folders;
    const QByteArray path = QFile::encodeName(folders.userList());
    TestFolders::write(folders.userList(), "EU\told\r\n");
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    if (otherOwner)
        QCOMPARE(::chown(path.constData(), 4321, 4322), 0);
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);
    data::ListenDatei file(folders.userList());
    QVERIFY2(file.schreiben(QStringLiteral("EU\tnew\r\n")), qPrintable(file.fehler()));
    struct stat after {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(TestFolders::read(folders.userList()), QByteArray("EU\tnew\r\n"));
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written over
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
}

void TstData::writeFollowsLinkToRegularFile() {
    // A list kept elsewhere, linked into the documents folder: the link stays.
    TestFolders folders;
    TestFolders::write(folders.path("elsewhere/list.llf"), "EU\told\r\n");
    QVERIFY(QFile::link(folders.path("elsewhere/list.llf"), folders.userList()));
    data::ListenDatei file(folders.userList());
    QVERIFY2(file.schreiben(QStringLiteral("EU\tnew\r\n")), qPrintable(file.fehler()));
    QVERIFY(QFileInfo(folders.userList()).isSymLink());
    QCOMPARE(TestFolders::read(folders.path("elsewhere/list.llf")), QByteArray("EU\tnew\r\n"));
}

void TstData::fullDiskIsNamed() {
    // The device that is always full answers every write as a full disk does.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        QSKIP("no /dev/full here");
    QString reason;
    const bool written = data::ListenDatei::schreibeAlles(fd, QByteArray(100, 'x'), reason);
    ::close(fd);
    QVERIFY(!written);
    QCOMPARE(reason, QStringLiteral("Auf dem Datenträger ist nicht genug Platz."));
}

void TstData::leftovers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("age"); // seconds before the cut-off
    QTest::addColumn<bool>("removed");
    // A save's new version has a hidden name with the program's marker until it takes the
    // list's place; every other name is the user's, however much it looks like a copy.
    const QString ours = QStringLiteral(".MyListe.llf.quarvel-speichern-");
    QTest::newRow("ours") << ours + "a1B2c3"
                          << "file" << 60 << true;
    QTest::newRow("ours, a second before the cut-off") << ours + "ZZZZZZ"
                                                       << "file" << 1 << true;
    QTest::newRow("ours, changed after the cut-off") << ours + "a1B2c3"
                                                     << "file" << -5 << false;
    QTest::newRow("ours, with a second name") << ours + "a1B2c3"
                                              << "hardlink" << 60 << false;
    QTest::newRow("five characters") << ours + "a1B2c"
                                     << "file" << 60 << false;
    QTest::newRow("seven characters") << ours + "a1B2c3d"
                                      << "file" << 60 << false;
    QTest::newRow("other character") << ours + "a1B-c3"
                                     << "file" << 60 << false;
    QTest::newRow("other list's name") << ".Liste.llf.quarvel-speichern-a1B2c3"
                                       << "file" << 60 << false;
    QTest::newRow("folder") << ours + "a1B2c3"
                            << "folder" << 60 << false;
    QTest::newRow("link") << ours + "a1B2c3"
                          << "link" << 60 << false;
    for (const char* user : {"MyListe.llf.backup", "MyListe.llf.sicher", "MyListe.llf.Kopie1",
                             "MyListe.llf.201024", "MyListe.llf.a1B2c3"})
        QTest::newRow(user) << QString::fromLatin1(user) << "file" << 60 << false;
}

void TstData::leftovers() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, age);
    QFETCH(bool, removed);
    TestFolders folders;
    TestFolders::write(folders.userList(), "EU\tX\r\n");
    TestFolders::write(folders.path("target"), "EU\tX\r\n");
    const QString path = folders.documents() + u'/' + name;
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "link")
        QVERIFY(QFile::link(folders.path("target"), path));
    else
        TestFolders::write(path, "EU\tX\r\n");
    if (kind == "hardlink")
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(folders.path("second name")).constData()),
                 0);
    const QDateTime cutOff = QDateTime::currentDateTime();
    const QByteArray native = QFile::encodeName(path);
    const struct timespec times[2] = {{cutOff.toSecsSinceEpoch() - age, 0},
                                      {cutOff.toSecsSinceEpoch() - age, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    data::ListenDatei file(folders.userList());
    QCOMPARE(file.reste(cutOff), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(folders.userList()));
    QVERIFY(QFileInfo::exists(folders.path("target")));
}

QTEST_GUILESS_MAIN(TstData)
#include "tst_data.moc"
