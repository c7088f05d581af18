#include "app/main.h"

#include "quarvel_version.h"
#include "ui/binding.h"
#include "ui/endsignale.h"
#include "ui/germantexts.h"
#include "ui/qtplatform.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    ui::QtPlatform::chooseWindowSystem();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUARVEL_APP_ID));
    QApplication::setWindowIcon(
        QIcon(ui::QtPlatform::shippedFolder(QCoreApplication::applicationDirPath()) +
              QStringLiteral("/quarvel.png")));

    ui::installGermanQtTexts();

    ui::Binding binding;
    ui::QtPlatform platform(binding);
    app::Main main(platform);
    binding.setMainWindow(main);
    platform.windowCreated(main);
    // Logout, shutdown or a closed terminal end the program as its close button does.
    ui::Endsignale signale([&main] { main.systemEnde(); });

    main.load();
    if (main.beendet())
        return 1;
    main.show();
    main.activate();
    return QApplication::exec();
}
