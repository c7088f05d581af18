// The user's list as other programs and the user leave it: other line ends and encodings,
// more columns, files beside it, a second program, another session's lock, the file's mode
// and access lists, and the ways the program is asked to end.
#include "data/listendatei.h"
#include "startedprogram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTest>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using screen::MessageAnswer;

namespace {

const QByteArray kShipped =
    listFile({recordLine("EU", "\xD6sterreich", "Wien"), recordLine("AF", "\xC4gypten", "Kairo"),
              recordLine("EU", "Deutschland", "Berlin")});
// The same list as a save writes it: sorted, with the sort keys.
const QByteArray kSaved = listFile({
    "AF\t\xC4gypten\tKairo\t\t\t\t\t\t\t\t\t\t\tAgypten",
    "EU\tDeutschland\tBerlin\t\t\t\t\t\t\t\t\t\t\tDeutschland",
    "EU\t\xD6sterreich\tWien\t\t\t\t\t\t\t\t\t\t\tOsterreich",
});
const QString kText = QStringLiteral("EU\tÖsterreich\tWien\nAF\tÄgypten\tKairo\n"
                                     "EU\tDeutschland\tBerlin\n");

struct Started : StartedProgram {
    explicit Started(const QByteArray& shipped = kShipped) : StartedProgram(shipped) {}
    QString beside(const QString& name) const { return folders.documents() + u'/' + name; }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : platform.messages)
            texts << m.text;
        return texts;
    }
};

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool bom) {
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class TstListe : public QObject {
    Q_OBJECT
private slots:
    void listsOtherProgramsWrote_data();
    void listsOtherProgramsWrote();
    void lineFeedInAFieldStaysInIt_data();
    void lineFeedInAFieldStaysInIt();
    void whatASaveWouldDropIsKeptFirst_data();
    void whatASaveWouldDropIsKeptFirst();
    void failedSaveAtTheEnd_data();
    void failedSaveAtTheEnd();
    void anotherProgramsChangeIsKept_data();
    void anotherProgramsChangeIsKept();
    void listLock_data();
    void listLock();
    void lockNameTaken_data();
    void lockNameTaken();
    void saveKeepsModeAndAttributes_data();
    void saveKeepsModeAndAttributes();
    void endBySystem_data();
    void endBySystem();
    void unusableDocumentsFolderIsNamed();
    void hardLinkedListIsNamed();
};

void TstListe::listsOtherProgramsWrote_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("LF, as Linux editors write") << encoded(kText, QStringConverter::Latin1, false);
    QString mixed = kText;
    mixed.replace(mixed.indexOf(u'\n'), 1, QStringLiteral("\r\n"));
    mixed.replace(u'\n', u'\r');
    mixed.replace(QStringLiteral("\r\r"), QStringLiteral("\r\n"));
    QTest::newRow("CR LF and CR mixed") << encoded(mixed, QStringConverter::Latin1, false);
    QTest::newRow("ended by ^Z") << encoded(kText, QStringConverter::Latin1, false) + '\x1A';
    QTest::newRow("Notepad's Unicode (UTF-16 LE)")
        << encoded(kText, QStringConverter::Utf16LE, true);
    QTest::newRow("UTF-16 BE") << encoded(kText, QStringConverter::Utf16BE, true);
    QTest::newRow("UTF-8 with LF") << encoded(kText, QStringConverter::Utf8, false);
    // As some systems and tools store names: "O" followed by a combining diaeresis.
    QTest::newRow("UTF-8 with decomposed letters") << encoded(
        QString(kText).normalized(QString::NormalizationForm_D), QStringConverter::Utf8, true);
}

void TstListe::listsOtherProgramsWrote() {
    QFETCH(QByteArray, file);
    Started s;
    s.folders.writeUser(file);
    app::Main& m = s.start();
    QVERIFY2(s.platform.messages.empty(), qPrintable(s.messageTexts().join(u'\n')));
    QCOMPARE(m.HScroll1.max(), 2);
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Österreich"));
    QCOMPARE(m.Datensaetze(1, data::Hauptstadt), QStringLiteral("Kairo"));
    // Answered as the keyboard types it.
    m.Option2.userClick();
    s.ask(1);
    m.Eingabe.userType(QStringLiteral("Ägypten"));
    m.ok.userClick();
    QCOMPARE(m.Ergebnis.caption(), QStringLiteral("J"));
    m.progende_Click();
    QVERIFY2(s.platform.messages.empty(), qPrintable(s.messageTexts().join(u'\n')));
    QCOMPARE(s.userFile(), kSaved); // every record, written as Windows-1252 with CR
}

void TstListe::lineFeedInAFieldStaysInIt_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray records[] = {"EU\tKan\nada\tOttawa", "AF\t\xC4gypten\tKairo\nGizeh"};
    QTest::newRow("CR list") << records[0] + '\r' + records[1] + "\r\n";
    QTest::newRow("CR LF list") << records[0] + "\r\n" + records[1] + "\r\n";
    QTest::newRow("CR list without an end") << records[0] + '\r' + records[1];
}

void TstListe::lineFeedInAFieldStaysInIt() {
    QFETCH(QByteArray, file);
    Started s;
    s.folders.writeUser(file);
    app::Main& m = s.start();
    QCOMPARE(m.HScroll1.max(), 1);
    QCOMPARE(m.Datensaetze(0, data::Staat), QStringLiteral("Kan\nada"));
    m.progende_Click();
    // Written back as it was read: the LF inside its field, sorted, with the sort keys.
    QCOMPARE(s.userFile(), listFile({"AF\t\xC4gypten\tKairo\nGizeh\t\t\t\t\t\t\t\t\t\t\tAgypten",
                                     "EU\tKan\nada\tOttawa\t\t\t\t\t\t\t\t\t\t\tKan\nada"}));
}

void TstListe::whatASaveWouldDropIsKeptFirst_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("a 15th column with the user's notes")
        << listFile({recordLine("AF", "\xC4gypten", "Kairo") + "\tPyramiden besuchen",
                     recordLine("EU", "Deutschland", "Berlin")})
        << QStringLiteral("1 Datensatz der Liste '%1' hat mehr als 14 Felder")
        << listFile({"AF\t\xC4gypten\tKairo\t\t\t\t\t\t\t\t\t\t\tAgypten",
                     "EU\tDeutschland\tBerlin\t\t\t\t\t\t\t\t\t\t\tDeutschland"});
    QTest::newRow("empty extra columns lose nothing")
        << listFile({recordLine("AF", "\xC4gypten", "Kairo") + "\t\t",
                     recordLine("EU", "Deutschland", "Berlin")})
        << QString()
        << listFile({"AF\t\xC4gypten\tKairo\t\t\t\t\t\t\t\t\t\t\tAgypten",
                     "EU\tDeutschland\tBerlin\t\t\t\t\t\t\t\t\t\t\tDeutschland"});
    QTest::newRow("more fields and a last record without a continent")
        << listFile({recordLine("AF", "\xC4gypten", "Kairo") + "\tPyramiden besuchen",
                     recordLine("", "Atlantis", "Poseidonia")})
        << QStringLiteral("1 Datensatz am Ende der Liste '%1' hat keinen Kontinent")
        << listFile({"AF\t\xC4gypten\tKairo\t\t\t\t\t\t\t\t\t\t\tAgypten"});
    QTest::newRow("a last record without a continent")
        << listFile(
               {recordLine("AF", "\xC4gypten", "Kairo"), recordLine("", "Atlantis", "Poseidonia")})
        << QStringLiteral("1 Datensatz am Ende der Liste '%1' hat keinen Kontinent")
        << listFile({"AF\t\xC4gypten\tKairo\t\t\t\t\t\t\t\t\t\t\tAgypten"});
}

void TstListe::whatASaveWouldDropIsKeptFirst() {
    QFETCH(QByteArray, file);
    QFETCH(QString, told);
    QFETCH(QByteArray, saved);
    Started s;
    s.folders.writeUser(file);
    app::Main& m = s.start();
    const QString copy = s.beside(QStringLiteral("MyListe (vollständig).llf"));
    if (told.isEmpty()) {
        QVERIFY(s.platform.messages.empty());
        QVERIFY(!QFileInfo::exists(copy));
    } else {
        QCOMPARE(s.platform.messages.size(), size_t(1));
        const QString text = s.platform.messages[0].text;
        QVERIFY2(text.contains(told.arg(QDir::toNativeSeparators(s.folders.userList()))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("bleibt als")), qPrintable(text));
        // The folder is named once, however many sentences speak of the list and its copy.
        QCOMPARE(text.count(QDir::toNativeSeparators(s.folders.documents())), 1);
        QCOMPARE(TestFolders::read(copy), file); // the whole file, before any save
    }
    m.progende_Click();
    QCOMPARE(s.userFile(), saved);
    if (!told.isEmpty())
        QCOMPARE(TestFolders::read(copy), file);
}

void TstListe::failedSaveAtTheEnd_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("endAnyway");
    QTest::addColumn<QString>("said");
    QTest::newRow("changed, stay") << true << false << QStringLiteral("trotzdem beenden");
    QTest::newRow("changed, end anyway") << true << true << QStringLiteral("trotzdem beenden");
    QTest::newRow("nothing changed") << false << false << QStringLiteral("Es geht nichts verloren");
}

void TstListe::failedSaveAtTheEnd() {
    QFETCH(bool, changed);
    QFETCH(bool, endAnyway);
    QFETCH(QString, said);
    Started s;
    s.folders.writeUser(kSaved);
    app::Main& m = s.start();
    QVERIFY(QFile::setPermissions(s.folders.userList(), QFile::ReadOwner | QFile::ReadGroup));
    if (changed) {
        m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Kairo-Neu");
        // A save during the session fails and keeps the change in memory.
        m.speichern();
        QCOMPARE(s.platform.messages.size(), size_t(1));
        s.platform.messages.clear();
    }
    s.platform.setNextAnswer(endAnyway ? MessageAnswer::Yes : MessageAnswer::No);
    m.progende_Click();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    const screen::Message& box = s.platform.messages[0];
    QVERIFY2(box.text.contains(said), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("schreibgeschützt")), qPrintable(box.text));
    if (changed) {
        QCOMPARE(box.buttons, screen::MessageButtons::YesNo);
        QCOMPARE(box.defaultButton, MessageAnswer::No);
        QVERIFY(box.text.contains(QStringLiteral("gehen dann verloren")));
    }
    QCOMPARE(m.beendet(), !changed || endAnyway);
    QCOMPARE(s.userFile(), kSaved);
    if (changed && !endAnyway) {
        // The user makes the file writable again, and the next end saves the change.
        QCOMPARE(m.Datensaetze(0, data::Hauptstadt), QStringLiteral("Kairo-Neu"));
        QVERIFY(QFile::setPermissions(s.folders.userList(), QFile::ReadOwner | QFile::WriteOwner));
        m.progende_Click();
        QVERIFY(m.beendet());
        QVERIFY(s.userFile().contains("Kairo-Neu"));
    }
}

void TstListe::anotherProgramsChangeIsKept_data() {
    QTest::addColumn<QByteArray>("theirs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("another editor's record")
        << listFile({recordLine("EU", "Polen", "Warschau")}) << true;
    QTest::newRow("only touched") << kSaved << false;
}

void TstListe::anotherProgramsChangeIsKept() {
    QFETCH(QByteArray, theirs);
    QFETCH(bool, kept);
    Started s;
    s.folders.writeUser(kSaved);
    app::Main& m = s.start();
    // Another program writes the file (a new file in its place, as editors save).
    QVERIFY(QFile::remove(s.folders.userList()));
    s.folders.writeUser(theirs);
    m.progende_Click();
    const QString copy = s.beside(QStringLiteral("MyListe (von anderem Programm geändert).llf"));
    QCOMPARE(QFileInfo::exists(copy), kept);
    QCOMPARE(s.platform.messages.size(), size_t(kept ? 1 : 0));
    if (kept) {
        QCOMPARE(TestFolders::read(copy), theirs);
        QVERIFY(s.platform.messages[0].text.contains(QStringLiteral("anderen Programm")));
    }
    QCOMPARE(s.userFile(), kSaved); // the list the user saw in Quarvel
}

void TstListe::listLock_data() {
    QTest::addColumn<QByteArray>("lockFile"); // left beside the list before the start
    QTest::addColumn<bool>("secondWhileFirstRuns");
    QTest::newRow("no lock file") << QByteArray() << true;
    QTest::newRow("empty lock file") << QByteArray("") << true;
    QTest::newRow("damaged lock file") << QByteArray("\xFF\x00garbage", 9) << true;
    QTest::newRow("after the first ended") << QByteArray() << false;
}

void TstListe::listLock() {
    QFETCH(QByteArray, lockFile);
    QFETCH(bool, secondWhileFirstRuns);
    Started first;
    first.folders.writeUser(kSaved);
    const QString lock = first.beside(QStringLiteral(".MyListe.llf.quarvel-sperre"));
    if (!lockFile.isNull())
        TestFolders::write(lock, lockFile);
    // The same user in another session: another runtime folder, the same documents folder.
    first.start();
    QVERIFY2(!first.main->beendet(), "a lock file left behind kept the program out");
    QVERIFY(first.platform.messages.empty());
    StartedProgram second({});
    second.platform.program = first.folders.program();
    second.platform.documents = first.folders.documents();
    if (!secondWhileFirstRuns) {
        first.main->progende_Click();
        first.main.reset();
        // An orderly end takes its lock file away.
        QVERIFY(!QFileInfo::exists(lock));
    }
    app::Main& m = second.start();
    QCOMPARE(m.beendet(), secondWhileFirstRuns);
    if (secondWhileFirstRuns) {
        QCOMPARE(second.platform.messages.size(), size_t(1));
        const QString text = second.platform.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Quarvel läuft bereits.")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(lock)), qPrintable(text));
        QCOMPARE(m.Datensatzanzahl, 0); // nothing read, nothing written
    } else {
        QVERIFY(second.platform.messages.empty());
        QCOMPARE(m.Datensatzanzahl, 3);
    }
}

void TstListe::lockNameTaken_data() {
    QTest::addColumn<QString>("what"); // what stands at the lock's name
    QTest::addColumn<QString>("said");
    QTest::newRow("a folder") << "folder"
                              << "ein Ordner";
    QTest::newRow("a link to the list") << "link"
                                        << "eine Verknüpfung";
    QTest::newRow("a link that leads nowhere") << "dangling"
                                               << "eine Verknüpfung";
    QTest::newRow("a pipe") << "pipe"
                            << "eine Pipe";
}

void TstListe::lockNameTaken() {
    QFETCH(QString, what);
    QFETCH(QString, said);
    Started s;
    s.folders.writeUser(kSaved);
    const QString lock = s.beside(QStringLiteral(".MyListe.llf.quarvel-sperre"));
    const QByteArray name = QFile::encodeName(lock);
    if (what == u"folder")
        QVERIFY(QDir().mkpath(lock));
    else if (what == u"link")
        QCOMPARE(::symlink(QFile::encodeName(s.folders.userList()).constData(), name.constData()),
                 0);
    else if (what == u"dangling")
        QCOMPARE(::symlink("nirgendwo", name.constData()), 0);
    else
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    app::Main& m = s.start();
    // Said once at start; the program runs on with the list.
    QVERIFY(!m.beendet());
    QCOMPARE(s.platform.messages.size(), size_t(1));
    const QString text = s.platform.messages[0].text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(lock)) && text.contains(said),
             qPrintable(text));
    QCOMPARE(m.Datensatzanzahl, 3);
    m.progende_Click();
    QVERIFY(m.beendet());
    QCOMPARE(s.userFile(), kSaved);
    // What stood there is left as it was.
    struct stat st {};
    QCOMPARE(::lstat(name.constData(), &st), 0);
    const bool same = what == u"folder" ? S_ISDIR(st.st_mode)
                      : what == u"pipe" ? S_ISFIFO(st.st_mode)
                                        : S_ISLNK(st.st_mode);
    QVERIFY2(same, "what stood at the lock's name was changed");
}

void TstListe::saveKeepsModeAndAttributes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("attribute"); // an extended attribute the file carries
    QTest::addColumn<QStringList>("acl");      // setfacl's arguments for the file or folder
    QTest::newRow("owner only") << 0600 << QByteArray() << QStringList();
    QTest::newRow("group may read") << 0640 << QByteArray() << QStringList();
    QTest::newRow("everyone may read") << 0644 << QByteArray() << QStringList();
    QTest::newRow("with the user's attribute")
        << 0600 << QByteArray("user.quarvel.notiz") << QStringList();
    QTest::newRow("with an access list")
        << 0640 << QByteArray() << QStringList{"-m", "u:nobody:r", "FILE"};
    // What the folder hands down to new files is not the old file's: a list for its owner
    // alone stays so.
    QTest::newRow("in a folder that hands down an access list")
        << 0600 << QByteArray() << QStringList{"-d", "-m", "u:nobody:rw", "FOLDER"};
}

void TstListe::saveKeepsModeAndAttributes() {
    QFETCH(int, mode);
    QFETCH(QByteArray, attribute);
    QFETCH(QStringList, acl);
    Started s;
    s.folders.writeUser(kSaved);
    const QByteArray path = QFile::encodeName(s.folders.userList());
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    if (!attribute.isEmpty() &&
        ::setxattr(path.constData(), attribute.constData(), "Atlas", 5, 0) != 0)
        QSKIP("this file system keeps no extended attributes of users");
    // What the program prints, or nothing when it fails.
    auto facl = [](const QString& program,
                   const QStringList& arguments) -> std::optional<QByteArray> {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished() || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return p.readAllStandardOutput();
    };
    QByteArray aclBefore;
    if (!acl.isEmpty()) {
        acl.replaceInStrings(QStringLiteral("FILE"), s.folders.userList());
        acl.replaceInStrings(QStringLiteral("FOLDER"), s.folders.documents());
        if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty() ||
            !facl(QStringLiteral("setfacl"), acl))
            QSKIP("no access lists here (the acl package, or a file system with them)");
        aclBefore = facl(QStringLiteral("getfacl"), {QStringLiteral("-c"), s.folders.userList()})
                        .value_or("");
        QVERIFY(!aclBefore.isEmpty());
    }
    app::Main& m = s.start();
    m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Kairo-Neu");
    m.progende_Click();
    QVERIFY(s.userFile().contains("Kairo-Neu"));
    QCOMPARE(modeOf(s.folders.userList()), mode_t(mode));
    if (!acl.isEmpty())
        QCOMPARE(facl(QStringLiteral("getfacl"), {QStringLiteral("-c"), s.folders.userList()})
                     .value_or("(getfacl failed)"),
                 aclBefore);
    if (!attribute.isEmpty()) {
        char value[16] = {};
        QCOMPARE(::getxattr(path.constData(), attribute.constData(), value, sizeof value),
                 ssize_t(5));
        QCOMPARE(QByteArray(value), QByteArray("Atlas"));
    }
    QVERIFY2(s.platform.messages.empty(), qPrintable(s.messageTexts().join(u'\n')));
}

void TstListe::endBySystem_data() {
    QTest::addColumn<bool>("duringSplash");
    QTest::addColumn<bool>("saveFailed");     // a save in the session failed
    QTest::addColumn<bool>("writable");       // the file takes writes again at the end
    QTest::addColumn<bool>("questionOpen");   // the end comes while a question waits
    QTest::addColumn<bool>("sessionManager"); // the end comes as a close of the window
    QTest::addColumn<bool>("written");
    QTest::newRow("everything saved") << false << false << true << false << false << false;
    QTest::newRow("everything saved, by the session manager")
        << false << false << true << false << true << false;
    QTest::newRow("during the splash") << true << false << true << false << false << false;
    QTest::newRow("a save failed, the disk takes it now")
        << false << true << true << false << false << true;
    QTest::newRow("a save failed, by the session manager")
        << false << true << true << false << true << true;
    QTest::newRow("a save failed and fails again")
        << false << true << false << false << false << false;
    QTest::newRow("while the question to end all the same waits")
        << false << true << false << true << false << false;
}

void TstListe::endBySystem() {
    QFETCH(bool, duringSplash);
    QFETCH(bool, saveFailed);
    QFETCH(bool, writable);
    QFETCH(bool, questionOpen);
    QFETCH(bool, sessionManager);
    QFETCH(bool, written);
    Started s;
    // A list a Linux editor wrote: any save would write it anew, with CR.
    const QByteArray theirs = "EU\tPolen\tWarschau\n";
    s.folders.writeUser(theirs);
    const QString list = s.folders.userList();
    auto ende = [&s, sessionManager] {
        if (sessionManager)
            QVERIFY(s.main->userClose(screen::CloseReason::SessionEnd)); // never cancelled
        else
            s.main->systemEnde();
    };
    if (duringSplash)
        s.platform.duringWait = ende;
    app::Main& m = s.start();
    if (saveFailed) {
        QVERIFY(QFile::setPermissions(list, QFile::ReadOwner));
        m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Krakau");
        QVERIFY(!m.speichern());
        QCOMPARE(s.platform.messages.size(), size_t(1));
        s.platform.messages.clear();
        if (writable)
            QVERIFY(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner));
    }
    if (questionOpen) {
        s.platform.duringMessage = ende;
        m.progende_Click();
        QCOMPARE(s.platform.messages.size(), size_t(1)); // the question, and nothing after it
        s.platform.messages.clear();
    } else if (!duringSplash) {
        ende();
    }
    QVERIFY(m.beendet());
    QVERIFY2(s.platform.messages.empty(), qPrintable(s.messageTexts().join(u'\n')));
    QCOMPARE(s.platform.ended, 1);
    if (written)
        QCOMPARE(s.userFile(), listFile({"EU\tPolen\tKrakau\t\t\t\t\t\t\t\t\t\t\tPolen"}));
    else
        QCOMPARE(s.userFile(), theirs);
}

void TstListe::unusableDocumentsFolderIsNamed() {
    Started s;
    s.platform.documents.clear();
    s.platform.unusableDocuments = QStringLiteral("/home/lena/Dok\uFFFDmente");
    app::Main& m = s.start();
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY2(s.platform.messages[0].text.contains(s.platform.unusableDocuments),
             qPrintable(s.platform.messages[0].text));
    QCOMPARE(m.Datensatzanzahl, 3); // the shipped list
    m.progende_Click();             // nothing changed: nothing to ask, nothing written anywhere
    QVERIFY(m.beendet());
    QCOMPARE(s.platform.messages.size(), size_t(1));
}

void TstListe::hardLinkedListIsNamed() {
    Started s;
    s.folders.writeUser(kSaved);
    const QString second = s.beside(QStringLiteral("Liste vom Dienstag.llf"));
    QCOMPARE(::link(QFile::encodeName(s.folders.userList()).constData(),
                    QFile::encodeName(second).constData()),
             0);
    app::Main& m = s.start();
    m.Datensaetze(0, data::Hauptstadt) = QStringLiteral("Kairo-Neu");
    m.progende_Click();
    // The save stays atomic, so the other name keeps the old list; the user is told.
    QVERIFY(s.userFile().contains("Kairo-Neu"));
    QCOMPARE(TestFolders::read(second), kSaved);
    QCOMPARE(s.platform.messages.size(), size_t(1));
    QVERIFY2(s.platform.messages[0].text.contains(QStringLiteral("harte Verknüpfungen")),
             qPrintable(s.platform.messages[0].text));
}

QTEST_GUILESS_MAIN(TstListe)
#include "tst_liste.moc"
