#include "data/listendatei.h"
#include "startedprogram.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <string_view>
#include <sys/stat.h>

using screen::MessageAnswer;
using screen::MessageIcon;

namespace {

const QByteArray kShipped = listFile({
    recordLine("EU", "\xD6sterreich", "Wien"),
    recordLine("AF", "\xC4gypten", "Kairo"),
    recordLine("EU", "Deutschland", "Berlin"),
});
// The same list as a save writes it: sorted, with the sort keys.
const QByteArray kShippedSaved = listFile({
    "AF\t\xC4gypten\tKairo\t\t\t\t\t\t\t\t\t\t\tAgypten",
    "EU\tDeutschland\tBerlin\t\t\t\t\t\t\t\t\t\t\tDeutschland",
    "EU\t\xD6sterreich\tWien\t\t\t\t\t\t\t\t\t\t\tOsterreich",
});

struct Started : StartedProgram {
    explicit Started(const QByteArray& shipped = kShipped) : StartedProgram(shipped) {}
};

} // namespace

class TstApp : public QObject {
    Q_OBJECT
private slots:
    void startShowsSplashThenBaseLayout();
    void startIsCentred();
    void clicksDuringSplash();
    void centreLeavesRoomForDetails();
    void baseLayoutAfterQuestions();
    void cutOffButtonDoesNothing();

    void prefersUserList();
    void startWithoutAnyList();
    void maxFollowsLastRecord();
    void longListStaysInTable();
    void emptyListKeepsMax();

    void closeSavesSorted_data();
    void closeSavesSorted();
    void sessionEndSavesNothing();
    void closeClosesOtherWindows();
    void saveHidesHints();
    void savingTwiceWritesSameFile();
    void saveReadsBackWhatTheFileHolds();

    void failedSaveKeepsData();
    void failedSaveAtShutdownStillEnds();
    void unreadableUserListIsNeverOverwritten();
    void noDocumentsFolder_data();
    void noDocumentsFolder();
    void missingDocumentsFolderIsCreated();

    void secondStartEndsAtOnce();
    void userListThatIsNoList_data();
    void userListThatIsNoList();
    void listLongerThanTheTable_data();
    void listLongerThanTheTable();
    void utf8List_data();
    void utf8List();
    void leftoversOfInterruptedSavesGoAtStart();
    void endingWithARecordThatCannotBeSaved_data();
    void endingWithARecordThatCannotBeSaved();
};

void TstApp::startShowsSplashThenBaseLayout() {
    Started s;
    app::Main& m = s.start();
    QCOMPARE(s.platform.created, QStringList{"Version"});
    QCOMPARE(s.platform.destroyed, QStringList{"Version"});
    QCOMPARE(s.platform.waits, std::vector<int>{2000});
    QVERIFY(!m.version().isOpen());
    QCOMPARE(m.width(), 6800);
    QStringList base{"Frame1",   "AFR",        "ASI",     "OZE",
                     "EUR",      "NAM",        "SAM",     "alle",
                     "Frame2",   "Option1",    "Option2", "Label1",
                     "Neu",      "Bearbeiten", "clear",   "zeige_Ergebnis",
                     "Beginnen", "progende",   "Lernen",  "Lernstand"};
    base.sort();
    QCOMPARE(visibleControls(m), base);
    for (auto* box : {&m.AFR, &m.ASI, &m.OZE, &m.EUR, &m.NAM, &m.SAM})
        QCOMPARE(box->value(), 1);
    QCOMPARE(m.Option1.value(), 1);
    QCOMPARE(m.Option2.value(), 0);
    QVERIFY(m.focus());
    QCOMPARE(m.focus()->name(), QStringLiteral("Beginnen"));
    QCOMPARE(m.Fragen_Zaehler + m.Richtig_Zaehler + m.Falsch_Zaehler, 0);
    QVERIFY(!m.Kartejanein);
    QVERIFY(!m.Infosanzeigen);
    QCOMPARE(m.Zufallsdatensatz, 0);
    QCOMPARE(m.pfad, s.folders.program());
    QCOMPARE(m.Datensatzanzahl, 3);
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Österreich"));
    QVERIFY(s.platform.messages.empty());
    QVERIFY(!QFile::exists(s.folders.userList())); // nothing written before the end
}

void TstApp::startIsCentred() {
    Started s;
    s.platform.screen = QSize(1280 * 15, 1024 * 15);
    app::Main& m = s.start();
    QCOMPARE(m.left(), (1280 * 15 - 6800) / 2);
    QCOMPARE(m.top(), (1024 * 15 - m.height()) / 2);
}

void TstApp::clicksDuringSplash() {
    Started s;
    bool versionOpenAtWait = false;
    QStringList onScreenAtWait;
    s.platform.duringWait = [&] {
        versionOpenAtWait = s.main->version().isOpen();
        onScreenAtWait = s.platform.waitedOnScreen;
        s.main->version()->Label2.userClick();
    };
    app::Main& m = s.start();
    QVERIFY(versionOpenAtWait);
    // The two seconds began once the splash was on the screen.
    QCOMPARE(onScreenAtWait, QStringList{"Version"});
    QVERIFY(!m.version().isOpen());
    // The wait still ran its full two seconds.
    QCOMPARE(s.platform.waits, std::vector<int>{2000});
    QVERIFY(m.visible());
}

void TstApp::centreLeavesRoomForDetails() {
    Started s;
    app::Main& m = s.start();
    m.CenterFrm(0);
    const int left = m.left();
    const int top = m.top();
    m.CenterFrm(2000);
    QCOMPARE(m.left(), left);
    QCOMPARE(m.top(), top - 1000);
    QCOMPARE(m.width(), 6800);
}

void TstApp::baseLayoutAfterQuestions() {
    Started s;
    app::Main& m = s.start();
    m.Beginnen.setTabIndex(14);
    m.ok.setTabIndex(1);
    m.Option2.setValue(1);
    m.Eingabe.show();
    m.forminitialisieren();
    QCOMPARE(m.Beginnen.tabIndex(), 1);
    QCOMPARE(m.firstInTabOrder(), &m.Beginnen);
    QCOMPARE(m.Option1.value(), 1);
    QVERIFY(!m.Eingabe.visible());
}

void TstApp::cutOffButtonDoesNothing() {
    Started s;
    app::Main& m = s.start();
    const QStringList before = visibleControls(m);
    m.alle.userClick();
    QCOMPARE(visibleControls(m), before);
    QCOMPARE(m.AFR.value(), 1);
}

void TstApp::prefersUserList() {
    Started s;
    s.folders.writeUser(listFile({recordLine("SA", "Peru", "Lima")}));
    app::Main& m = s.start();
    QCOMPARE(m.Datensatzanzahl, 1);
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Peru"));
    QCOMPARE(m.CommonDialog1, s.folders.userList());
}

void TstApp::startWithoutAnyList() {
    Started s(QByteArray{});
    app::Main& m = s.start();
    QVERIFY(m.beendet());
    QCOMPARE(s.platform.ended, 1);
    QCOMPARE(s.platform.messages.size(), size_t(1));
    const screen::Message& msg = s.platform.messages.front();
    QCOMPARE(msg.title, QStringLiteral("Fehler"));
    QCOMPARE(msg.text, QStringLiteral("Die Datei 'Liste.llf' wurde nicht gefunden.\r\n\r\n"
                                      "Programm bitte neu installieren!"));
    QCOMPARE(msg.icon, MessageIcon::Information);
    QCOMPARE(msg.buttons, screen::MessageButtons::Ok);
    QVERIFY(!m.visible());
    QVERIFY(m.version().isOpen()); // the message stood over the splash
    QVERIFY(QDir(s.folders.documents()).isEmpty());
}

void TstApp::maxFollowsLastRecord() {
    Started s(listFile({recordLine("EU", "A", "a"), "", recordLine("EU", "B", "b"), "", ""}));
    app::Main& m = s.main ? *s.main : *(s.main = std::make_unique<app::Main>(s.platform));
    std::vector<int> changes;
    m.HScroll1.onChange = [&] { changes.push_back(m.HScroll1.value()); };
    m.HScroll1.setMax(100);
    m.HScroll1.setValue(50);
    changes.clear();
    m.forminitialisieren();
    m.laden();
    QCOMPARE(m.Datensatzanzahl, 5);
    QCOMPARE(m.HScroll1.max(), 2);
    // The first setting pulled the position down to the first record, once.
    QCOMPARE(changes, std::vector<int>{0});
    QCOMPARE(m.HScroll1.value(), 0);
}

void TstApp::longListStaysInTable() {
    QList<QByteArray> lines;
    for (int i = 0; i < 400; ++i)
        lines << recordLine("EU", QByteArray("Land ").append(QByteArray::number(1000 + i)), "x");
    Started s(listFile(lines));
    app::Main& m = s.start();
    QCOMPARE(m.Datensatzanzahl, 400);
    QCOMPARE(m.HScroll1.max(), 250);
    m.progende_Click();
    const QByteArray written = s.userFile();
    QCOMPARE(written.count('\r'), 251);
    QVERIFY(written.endsWith("Land 1250\r\n"));
}

void TstApp::emptyListKeepsMax() {
    Started s(QByteArray(""));
    app::Main& m = s.start();
    QCOMPARE(m.Datensatzanzahl, 0);
    QCOMPARE(m.HScroll1.max(), 0);
    m.progende_Click();
    // The one row up to the maximum: a line of 13 TABs.
    QCOMPARE(s.userFile(), QByteArray(13, '\t') + "\r\n");
}

void TstApp::closeSavesSorted_data() {
    QTest::addColumn<bool>("viaButton");
    QTest::newRow("close button") << false;
    QTest::newRow("Beenden") << true;
}

void TstApp::closeSavesSorted() {
    QFETCH(bool, viaButton);
    Started s;
    app::Main& m = s.start();
    if (viaButton) {
        m.progende.userClick();
        QCOMPARE(s.platform.ended, 1);
    } else {
        QVERIFY(m.userClose(screen::CloseReason::User));
    }
    QCOMPARE(s.userFile(), kShippedSaved);
    QVERIFY(m.beendet());
    QVERIFY(s.platform.messages.empty());
}

void TstApp::sessionEndSavesNothing() {
    Started s;
    app::Main& m = s.start();
    QVERIFY(m.userClose(screen::CloseReason::SessionEnd)); // never cancelled
    QVERIFY(!QFile::exists(s.folders.userList()));
}

void TstApp::closeClosesOtherWindows() {
    Started s;
    app::Main& m = s.start();
    m.version().show();
    m.userClose(screen::CloseReason::User);
    QVERIFY(!m.version().isOpen());
    QCOMPARE(s.platform.destroyed.size(), 2);
}

void TstApp::saveHidesHints() {
    Started s;
    app::Main& m = s.start();
    for (auto* hint : {&m.Fehler_Konti, &m.Fehler_Staat, &m.Fehler_City})
        hint->show();
    m.speichern();
    for (auto* hint : {&m.Fehler_Konti, &m.Fehler_Staat, &m.Fehler_City})
        QVERIFY(!hint->visible());
}

void TstApp::savingTwiceWritesSameFile() {
    Started s;
    app::Main& m = s.start();
    m.Datensaetze(1, data::Sortierschluessel) = QStringLiteral("a stale key");
    m.speichern();
    const QByteArray first = s.userFile();
    QCOMPARE(first, kShippedSaved);
    m.speichern();
    QCOMPARE(s.userFile(), first);
}

void TstApp::saveReadsBackWhatTheFileHolds() {
    Started s;
    app::Main& m = s.start();
    // Row 1 after the sort is Deutschland; a TAB and a CR in its fields split it on reading.
    m.Datensaetze(2, data::Amtssprache) = QStringLiteral("Deutsch\tDänisch");
    m.Datensaetze(2, data::Waehrung) = QStringLiteral("Euro\rMark");
    m.speichern();
    QCOMPARE(m.Datensatzanzahl, 4);
    QCOMPARE(m.Datensaetze(1, data::Amtssprache), QStringLiteral("Deutsch"));
    QCOMPARE(m.Datensaetze(1, data::Staatsform), QStringLiteral("Dänisch"));
    QCOMPARE(m.Datensaetze(1, data::Waehrung), QString());
    QCOMPARE(m.Datensaetze(1, data::ZeitVon), QStringLiteral("Euro"));
    QCOMPARE(m.Datensaetze(2, data::Kontinent), QStringLiteral("Mark"));
    QCOMPARE(m.Datensaetze(2, data::Amtssprache), QStringLiteral("Deutschland")); // the old key
    QCOMPARE(m.Datensaetze(3, data::Staat), QStringLiteral("Österreich"));
    QCOMPARE(m.HScroll1.max(), 3);
    // The table is what a fresh start reads from the file.
    Started again;
    TestFolders::write(again.folders.userList(), s.userFile());
    app::Main& fresh = again.start();
    QCOMPARE(fresh.Datensatzanzahl, m.Datensatzanzahl);
    for (int z = 0; z < 4; ++z)
        for (int f = 0; f < data::Datensaetze::Felder; ++f)
            QCOMPARE(fresh.Datensaetze(z, f), m.Datensaetze(z, f));
}

void TstApp::failedSaveKeepsData() {
    Started s;
    app::Main& m = s.start();
    // A change that the code page cannot hold makes the write fail before it begins.
    m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Вена"); // Österreich
    m.HScroll1.setValue(2);
    m.speichern();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QCOMPARE(s.platform.messages[0].title, QStringLiteral("Fehler"));
    QVERIFY2(s.platform.messages[0].text.contains(QDir::toNativeSeparators(s.folders.userList())),
             qPrintable(s.platform.messages[0].text));
    QVERIFY(!QFile::exists(s.folders.userList()));
    // The table stands as after a successful save: sorted, counted, with its range.
    QCOMPARE(m.Datensatzanzahl, 3);
    QCOMPARE(m.HScroll1.max(), 2);
    QCOMPARE(m.HScroll1.value(), 0);
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Ägypten"));
    QCOMPARE(m.Datensaetze(2, data::Hauptstadt), QStringLiteral("Вена"));
    QCOMPARE(m.Datensaetze(2, data::Sortierschluessel), QStringLiteral("Osterreich"));
    // Reading the list again does not bring back the old file.
    m.laden();
    QCOMPARE(m.Datensaetze(2, data::Hauptstadt), QStringLiteral("Вена"));
    // The next save tries again and, once the text fits, succeeds.
    m.Datensaetze(2, data::Hauptstadt) = QStringLiteral("Wien");
    m.speichern();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QCOMPARE(s.userFile(), kShippedSaved);
}

void TstApp::failedSaveAtShutdownStillEnds() {
    Started s;
    app::Main& m = s.start();
    TestFolders::write(s.folders.path("home/blocker"), "x");
    m.Ordner_EigeneDateien = s.folders.path("home/blocker/Dokumente");
    QVERIFY(m.userClose(screen::CloseReason::User));
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY(s.platform.messages[0].text.contains(QStringLiteral("verloren")));
    QVERIFY(m.beendet());
}

void TstApp::unreadableUserListIsNeverOverwritten() {
    Started s;
    QDir().mkpath(s.folders.userList()); // exists, but cannot be read as a file
    app::Main& m = s.start();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QCOMPARE(s.platform.messages[0].title, QStringLiteral("Fehler"));
    QCOMPARE(m.Datensatzanzahl, 3); // the shipped list
    m.speichern();
    QCOMPARE(s.platform.messages.size(), size_t(2)); // the save says it did not write
    // With nothing changed, nothing is lost at the end, and nobody is asked.
    m.progende_Click();
    QCOMPARE(s.platform.messages.size(), size_t(2));
    QVERIFY(m.beendet());
    QVERIFY(QFileInfo(s.folders.userList()).isDir());
}

void TstApp::noDocumentsFolder_data() {
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("planted"); // a list where a relative folder would lead
    QTest::newRow("none") << QString() << QStringLiteral("MyListe.llf");
    // Relative folders would lead to a list of its own for every folder started from.
    QTest::newRow("relative") << QStringLiteral("Dokumente")
                              << QStringLiteral("Dokumente/MyListe.llf");
}

void TstApp::noDocumentsFolder() {
    QFETCH(QString, documents);
    QFETCH(QString, planted);
    Started s;
    s.platform.documents = documents;
    const QString startedIn = QDir::currentPath();
    QDir::setCurrent(s.folders.program());
    TestFolders::write(s.folders.program() + u'/' + planted,
                       listFile({recordLine("SA", "X", "y")}));
    app::Main& m = s.start();
    QCOMPARE(m.Ordner_EigeneDateien, QStringLiteral("nicht definiert"));
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Österreich")); // the shipped list
    m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Wien (geändert)");
    s.platform.setNextAnswer(screen::MessageAnswer::Yes);
    m.progende_Click();
    QDir::setCurrent(startedIn);
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY(s.platform.messages[0].text.contains(QStringLiteral("kein Ordner")));
    QVERIFY(s.platform.messages[0].text.contains(QStringLiteral("trotzdem beenden")));
    QVERIFY(m.beendet());
    QCOMPARE(TestFolders::read(s.folders.program() + u'/' + planted),
             listFile({recordLine("SA", "X", "y")}));
}

void TstApp::missingDocumentsFolderIsCreated() {
    Started s;
    s.platform.documents = s.folders.path("home/Neu/Dokumente");
    app::Main& m = s.start();
    m.progende_Click();
    QCOMPARE(TestFolders::read(s.platform.documents + "/MyListe.llf"), kShippedSaved);
}

void TstApp::secondStartEndsAtOnce() {
    Started s;
    s.platform.otherInstance = true;
    app::Main& m = s.start();
    QVERIFY(m.beendet());
    QCOMPARE(s.platform.ended, 1);
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY2(s.platform.messages[0].text.startsWith(QStringLiteral("Quarvel läuft bereits.")),
             qPrintable(s.platform.messages[0].text));
    // Nothing else came up, nothing was read or written.
    QVERIFY(s.platform.created.isEmpty());
    QVERIFY(s.platform.waits.empty());
    QCOMPARE(m.Datensatzanzahl, 0);
    QVERIFY(QDir(s.folders.documents()).isEmpty());
}

namespace {
// The kind of thing at a path, links not followed.
QString kindAt(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (info.isFile())
        return QStringLiteral("file of %1 bytes").arg(info.size());
    return info.exists() ? QStringLiteral("special") : QStringLiteral("nothing");
}
} // namespace

void TstApp::userListThatIsNoList_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "pipe" << QStringLiteral("An ihrer Stelle steht eine Pipe.");
    QTest::newRow("link to an endless device") << "zero" << QStringLiteral("ein Gerät");
    QTest::newRow("link that leads nowhere") << "dangling" << QStringLiteral("das es nicht gibt");
    QTest::newRow("larger than any list") << "large" << QStringLiteral("zu groß für eine Liste");
}

void TstApp::userListThatIsNoList() {
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    Started s;
    const QString path = s.folders.userList();
    const QByteArray name = QFile::encodeName(path);
    if (setup == "pipe") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (setup == "zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (setup == "dangling") {
        QVERIFY(QFile::link(s.folders.path("usb/MyListe.llf"), path));
        reason = QStringLiteral("Sie verweist auf '%1', das es nicht gibt.")
                     .arg(s.folders.path("usb/MyListe.llf"));
    } else {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(data::ListenDatei::Hoechstgroesse + 1)); // sparse: takes no room
    }
    const QString before = kindAt(path);
    app::Main& m = s.start();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY2(s.platform.messages[0].text.contains(reason), qPrintable(s.platform.messages[0].text));
    QCOMPARE(m.Datensatzanzahl, 3); // the shipped list
    m.progende_Click();
    // Nothing changed, so the end has nothing to ask or to say.
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY(m.beendet());
    QCOMPARE(kindAt(path), before);
    QVERIFY(!QFileInfo::exists(s.folders.path("usb")));
}

void TstApp::listLongerThanTheTable_data() {
    QTest::addColumn<bool>("own"); // the user's list, else the shipped one
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("emptyBeyond"); // empty lines after the records
    QTest::addColumn<bool>("copyTaken");  // a copy of that name exists already
    QTest::addColumn<QString>("told");    // in the message; none when empty
    QTest::addColumn<QString>("copy");    // the copy of the whole list; none when empty
    QTest::newRow("own list of 300")
        << true << 300 << 0 << false << QStringLiteral("49 Datensätze nach der 251. Zeile werden")
        << QStringLiteral("MyListe (vollständig).llf");
    QTest::newRow("one record beyond")
        << true << 252 << 0 << false << QStringLiteral("1 Datensatz nach der 251. Zeile wird")
        << QStringLiteral("MyListe (vollständig).llf");
    QTest::newRow("copy of that name exists")
        << true << 300 << 0 << true << QStringLiteral("49 Datensätze")
        << QStringLiteral("MyListe (vollständig 2).llf");
    QTest::newRow("shipped list of 300")
        << false << 300 << 0 << false
        << QStringLiteral("Die mitgelieferte Liste selbst bleibt unverändert.") << QString();
    QTest::newRow("only empty lines beyond")
        << true << 251 << 5000 << false << QString() << QString();
}

void TstApp::listLongerThanTheTable() {
    QFETCH(bool, own);
    QFETCH(int, records);
    QFETCH(int, emptyBeyond);
    QFETCH(bool, copyTaken);
    QFETCH(QString, told);
    QFETCH(QString, copy);
    QList<QByteArray> lines;
    for (int i = 0; i < records; ++i)
        lines << recordLine("EU", QByteArray("Land ").append(QByteArray::number(1000 + i)), "x");
    for (int i = 0; i < emptyBeyond; ++i)
        lines << QByteArray();
    const QByteArray whole = listFile(lines);
    Started s(own ? kShipped : whole);
    if (own)
        s.folders.writeUser(whole);
    const QString taken = s.folders.documents() + QStringLiteral("/MyListe (vollständig).llf");
    if (copyTaken)
        TestFolders::write(taken, "an older copy");
    app::Main& m = s.start();
    QCOMPARE(m.Datensatzanzahl, records + emptyBeyond);
    if (told.isEmpty()) {
        QCOMPARE(s.platform.messages.size(), size_t(0));
    } else {
        QCOMPARE(s.platform.messages.size(), size_t(1));
        const QString text = s.platform.messages[0].text;
        QVERIFY2(text.contains(told), qPrintable(text));
        if (!copy.isEmpty())
            QVERIFY2(text.contains(QStringLiteral("'%1' im selben Ordner").arg(copy)),
                     qPrintable(text));
    }
    if (!copy.isEmpty())
        QCOMPARE(TestFolders::read(s.folders.documents() + u'/' + copy), whole);
    if (copyTaken)
        QCOMPARE(TestFolders::read(taken), QByteArray("an older copy"));
    // Saves cut the list to the table and say nothing more of it.
    m.speichern();
    m.laden();
    m.progende_Click();
    QCOMPARE(s.platform.messages.size(), size_t(told.isEmpty() ? 0 : 1));
    QCOMPARE(s.userFile().count('\r'), 251);
    QCOMPARE(TestFolders::read(own ? s.folders.documents() + u'/' + copy : s.folders.shippedList()),
             copy.isEmpty() && own ? QByteArray() : whole);
}

void TstApp::utf8List_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("with byte-order mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("without byte-order mark") << QByteArray();
}

void TstApp::utf8List() {
    QFETCH(QByteArray, start);
    Started s;
    s.folders.writeUser(start + QStringLiteral("AF\tÄgypten\tKairo\rEU\tÖsterreich\tWien\r"
                                               "EU\tDeutschland\tBerlin\r\n")
                                    .toUtf8());
    app::Main& m = s.start();
    QCOMPARE(m.Datensaetze(0, data::Kontinent), QStringLiteral("AF"));
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Ägypten"));
    QCOMPARE(m.Datensaetze(1, data::Staat), QStringLiteral("Österreich"));
    m.progende_Click();
    QVERIFY(s.platform.messages.empty());
    QCOMPARE(s.userFile(), kShippedSaved); // written as Windows-1252, sorted
}

void TstApp::leftoversOfInterruptedSavesGoAtStart() {
    Started s;
    const QString docs = s.folders.documents();
    // Left by an earlier run, but for the one that a save going on now is writing; the files
    // the user keeps beside the list stay, whatever their names.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
    const QStringList kept = {".MyListe.llf.quarvel-speichern-Now123",
                              "Liste.llf.a1B2c3",
                              "MyListe.llf.201024",
                              "MyListe.llf.Kopie1",
                              "MyListe.llf.a1B2c3",
                              "MyListe.llf.backup",
                              "MyListe.llf.bak"};
    for (const QString& name : kept + QStringList{".MyListe.llf.quarvel-speichern-a1B2c3",
                                                  ".MyListe.llf.quarvel-speichern-ZZ99zz"}) {
        const QString path = docs + u'/' + name;
        TestFolders::write(path, "EU\tX\r\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(name.endsWith(u"Now123") ? QDateTime::currentDateTime().addSecs(60)
                                                          : earlier,
                                 QFileDevice::FileModificationTime));
    }
    s.start();
    QStringList left = QDir(docs).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral(".MyListe.llf.quarvel-sperre"));
    left.sort();
    QCOMPARE(left, kept);
}

void TstApp::endingWithARecordThatCannotBeSaved_data() {
    QTest::addColumn<bool>("viaButton");
    QTest::addColumn<bool>("endAnyway");
    QTest::newRow("close button, stay") << false << false;
    QTest::newRow("close button, end anyway") << false << true;
    QTest::newRow("Beenden, stay") << true << false;
    QTest::newRow("Beenden, end anyway") << true << true;
}

void TstApp::endingWithARecordThatCannotBeSaved() {
    QFETCH(bool, viaButton);
    QFETCH(bool, endAnyway);
    Started s;
    app::Main& m = s.start();
    m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Вена"); // Österreich
    s.platform.setNextAnswer(endAnyway ? MessageAnswer::Yes : MessageAnswer::No);
    if (viaButton)
        m.progende.userClick();
    else
        QCOMPARE(m.userClose(screen::CloseReason::User), endAnyway);
    QCOMPARE(s.platform.messages.size(), size_t(1));
    const screen::Message& question = s.platform.messages[0];
    QVERIFY2(question.text.contains(QStringLiteral("Der Datensatz 'Österreich' (Europa) enthält "
                                                   "im Feld 'Hauptstadt' das Zeichen 'В'")),
             qPrintable(question.text));
    QCOMPARE(question.buttons, screen::MessageButtons::YesNo);
    QCOMPARE(question.defaultButton, MessageAnswer::No);
    QVERIFY(!QFile::exists(s.folders.userList()));
    QCOMPARE(m.beendet(), endAnyway);
    QCOMPARE(s.platform.ended, viaButton && endAnyway ? 1 : 0);
    if (endAnyway)
        return;
    // Corrected, the end saves everything.
    m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Wien");
    m.progende.userClick();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QCOMPARE(s.userFile(), kShippedSaved);
}

QTEST_GUILESS_MAIN(TstApp)
#include "tst_app.moc"
