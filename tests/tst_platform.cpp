#include "testfolders.h"
#include "ui/binding.h"
#include "ui/qtplatform.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <optional>

// The platform of the real program: its random numbers and clock, the window system it takes,
// where it finds its files and the documents folder, its lock and what it remembers.
class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    void reseedingWithinOneTickGivesFreshValues();
    void clockReadsTheTimeOfDay();
    void windowSystemChosen_data();
    void windowSystemChosen();
    void shippedFilesFoundBesideOrInstalled_data();
    void shippedFilesFoundBesideOrInstalled();
    void oneProgramPerUser();
    void rememberedInTheConfigFolder();
    void documentsFolderNeedsAHome_data();
    void documentsFolderNeedsAHome();
};

void TstPlatform::reseedingWithinOneTickGivesFreshValues() {
    ui::Binding binding;
    ui::QtPlatform platform(binding);
    QSet<double> seen;
    for (int i = 0; i < 1000; ++i) {
        platform.randomize(36000.25); // the same clock reading every time
        const double r = platform.rnd();
        QVERIFY(r >= 0 && r < 1);
        seen.insert(r);
    }
    QCOMPARE(seen.size(), 1000);
}

void TstPlatform::clockReadsTheTimeOfDay() {
    const double before = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double now = ui::QtPlatform::now();
    const double after = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    QVERIFY(now >= 0 && now < 24 * 3600);
    if (after >= before) // not across midnight
        QVERIFY2(
            now >= before - 0.002 && now <= after + 0.002,
            qPrintable(QStringLiteral("%1 not within %2..%3").arg(now).arg(before).arg(after)));
}

void TstPlatform::windowSystemChosen_data() {
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray("x11")
                                 << QByteArray(":0") << QByteArray();
    QTest::newRow("Wayland session with XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
        << QByteArray("xcb;wayland");
    QTest::newRow("Wayland display named only")
        << QByteArray() << QByteArray("wayland-1") << QByteArray() << QByteArray(":1")
        << QByteArray("xcb;wayland");
    QTest::newRow("Wayland session without XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray()
        << QByteArray();
    QTest::newRow("the user's own choice")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray(":0") << QByteArray();
    QTest::newRow("no window system named")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void TstPlatform::windowSystemChosen() {
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, expected);
    QCOMPARE(ui::QtPlatform::windowSystem(chosen, waylandDisplay, sessionType, display), expected);
}

void TstPlatform::shippedFilesFoundBesideOrInstalled_data() {
    QTest::addColumn<bool>("listBeside");
    QTest::addColumn<bool>("listInstalled");
    QTest::addColumn<bool>("expectInstalled");
    QTest::newRow("build folder: the list beside the program") << true << false << false;
    QTest::newRow("installed: the list under share") << false << true << true;
    QTest::newRow("both: the copy beside the program wins") << true << true << false;
    QTest::newRow("neither: the program's folder, for the error") << false << false << false;
}

void TstPlatform::shippedFilesFoundBesideOrInstalled() {
    QFETCH(bool, listBeside);
    QFETCH(bool, listInstalled);
    QFETCH(bool, expectInstalled);
    QTemporaryDir root;
    QVERIFY2(root.isValid(), qPrintable(root.errorString()));
    const QString program = root.path() + QStringLiteral("/usr/bin");
    const QString installed = root.path() + QStringLiteral("/usr/share/quarvel");
    const QByteArray list = listFile({recordLine("EU", "Polen", "Warschau")});
    if (listBeside)
        TestFolders::write(program + QStringLiteral("/Liste.llf"), list);
    if (listInstalled)
        TestFolders::write(installed + QStringLiteral("/Liste.llf"), list);
    QCOMPARE(ui::QtPlatform::shippedFolder(program), expectInstalled ? installed : program);
}

namespace {
// Sets an environment variable for the lifetime of the object.
struct Environment {
    QByteArray name;
    std::optional<QByteArray> old;
    Environment(const char* n, std::optional<QByteArray> value) : name(n) {
        if (qEnvironmentVariableIsSet(n))
            old = qgetenv(n);
        value ? qputenv(n, *value) : qunsetenv(n);
    }
    ~Environment() { old ? qputenv(name.constData(), *old) : qunsetenv(name.constData()); }
};
} // namespace

void TstPlatform::oneProgramPerUser() {
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Environment env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ui::Binding binding;
    {
        ui::QtPlatform first(binding);
        QVERIFY(first.claimSingleInstance());
        ui::QtPlatform second(binding);
        QVERIFY2(!second.claimSingleInstance(), "a second program ran beside the first");
    }
    // A program that crashed left its lock, naming a process that is gone.
    TestFolders::write(runtime.path() + QStringLiteral("/quarvel.lock"),
                       "999999999\nquarvel\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    {
        ui::QtPlatform after(binding);
        QVERIFY2(after.claimSingleInstance(),
                 "the lock of a crashed program kept the next one out");
    }
    // Nor does an empty or damaged lock file; a program that finds the lock taken can say where
    // it is.
    const QString lock = runtime.path() + QStringLiteral("/quarvel.lock");
    for (const QByteArray& content : {QByteArray(""), QByteArray("\xFF\xFE\x00 damaged", 11)}) {
        TestFolders::write(lock, content);
        ui::QtPlatform next(binding);
        QVERIFY2(next.claimSingleInstance(), content.isEmpty() ? "empty lock file" : "damaged");
        QCOMPARE(next.singleInstanceLock(), lock);
    }
}

void TstPlatform::rememberedInTheConfigFolder() {
    // The test's environment names a configuration folder of the build's own.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY2(QDir::isAbsolutePath(config), "XDG_CONFIG_HOME is not set to a folder of the test's");
    const QString file = config + QStringLiteral("/quarvel/quarvel.conf");
    QFile::remove(file);
    ui::Binding binding;
    {
        ui::QtPlatform platform(binding);
        QCOMPARE(platform.remembered(QStringLiteral("Test/Wert")), QString());
        QVERIFY(platform.remember(QStringLiteral("Test/Wert"), QStringLiteral("abc123")));
    }
    QVERIFY2(TestFolders::read(file).contains("abc123"), qPrintable(file));
    ui::QtPlatform next(binding);
    QCOMPARE(next.remembered(QStringLiteral("Test/Wert")), QStringLiteral("abc123"));
    QVERIFY(QFile::remove(file));
}

void TstPlatform::documentsFolderNeedsAHome_data() {
    QTest::addColumn<bool>("withHome");
    QTest::addColumn<QString>("home");       // relative to the test's folder; "/" alone for none
    QTest::addColumn<QByteArray>("setting"); // XDG_DOCUMENTS_DIR in user-dirs.dirs, as bytes
    QTest::addColumn<QString>("folder");     // relative to the test's folder; empty for none
    QTest::addColumn<bool>("unusable");      // a folder is set whose name the program cannot use
    QTest::newRow("home and its documents")
        << true << "home" << QByteArray("$HOME/Dokumente") << "home/Dokumente" << false;
    QTest::newRow("no home") << false << "" << QByteArray("$HOME/Dokumente") << "" << false;
    QTest::newRow("empty home") << true << "" << QByteArray("$HOME/Dokumente") << "" << false;
    QTest::newRow("relative home") << true << "rel" << QByteArray("$HOME/Dokumente") << "" << false;
    QTest::newRow("documents named in UTF-8")
        << true << "home" << QByteArray("$HOME/Dok\xC3\xA4mente") << "home/Dokämente" << false;
    // A name in another encoding than the system's cannot be written back the same: the
    // program must neither miss the folder silently nor make another one beside it.
    QTest::newRow("documents named in Latin-1")
        << true << "home" << QByteArray("$HOME/Dok\xE4mente") << "" << true;
}

void TstPlatform::documentsFolderNeedsAHome() {
    QFETCH(bool, withHome);
    QFETCH(QString, home);
    QFETCH(QByteArray, setting);
    QFETCH(QString, folder);
    QFETCH(bool, unusable);
    QTemporaryDir root;
    const QString homePath = home.isEmpty() || home == "rel" ? home : root.path() + u'/' + home;
    TestFolders::write(root.path() + QStringLiteral("/config/user-dirs.dirs"),
                       "XDG_DOCUMENTS_DIR=\"" + setting + "\"\n");
    Environment config("XDG_CONFIG_HOME",
                       QFile::encodeName(root.path() + QStringLiteral("/config")));
    Environment homeEnv("HOME",
                        withHome ? std::optional(QFile::encodeName(homePath)) : std::nullopt);
    ui::Binding binding;
    ui::QtPlatform platform(binding);
    QCOMPARE(platform.documentsFolder(),
             folder.isEmpty() ? QString() : root.path() + u'/' + folder);
    QCOMPARE(!platform.unusableDocumentsFolder().isEmpty(), unusable);
}

QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
