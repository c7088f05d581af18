#pragma once

#include "data/sperre.h"
#include "quiz/zufall.h"
#include "screen/platform.h"

#include <QRandomGenerator>
#include <memory>

namespace ui {

class Binding;

// The platform services on Qt: the real clock, screen, folders and message boxes, and the
// binding that builds the windows.
class QtPlatform : public screen::Platform {
public:
    explicit QtPlatform(Binding& binding) : binding_(binding) {}

    double clock() override;
    static double now();
    void randomize(double seed) override;
    double rnd() override;
    void wait(int milliseconds) override;
    void waitUntilOnScreen(screen::Window& window, int milliseconds) override;
    std::unique_ptr<screen::Alarm> alarm(int milliseconds, std::function<void()> action) override;
    screen::MessageAnswer messageBox(const screen::Message& message) override;
    QSize screenSize() override;
    double devicePixelRatio(const screen::Window& window) override;
    // The folder with the list and pictures shipped with the program.
    QString programFolder() override;
    static QString shippedFolder(const QString& programDir);
    // Where an installation puts them, relative to the program's folder.
    static constexpr const char* kInstalledShippedFolder = QUARVEL_INSTALLED_SHIPPED_FOLDER;
    QString documentsFolder() override;
    QString unusableDocumentsFolder() const override { return unusableDocuments_; }
    void windowCreated(screen::Window& window) override;
    void windowDestroyed(screen::Window& window) override;
    // In $XDG_CONFIG_HOME/quarvel/quarvel.conf (~/.config without it).
    QString remembered(const QString& key) override;
    bool remember(const QString& key, const QString& value) override;
    bool claimSingleInstance() override;
    QString singleInstanceLock() const override { return instanceLockPath_; }
    void endProgram() override;

private:
    Binding& binding_;
    quiz::Zufall random_{QRandomGenerator::system()->generate64()};
    data::Sperre instanceLock_;
    QString instanceLockPath_;
    QString unusableDocuments_;
};

} // namespace ui
