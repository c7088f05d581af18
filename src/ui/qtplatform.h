#pragma once

#include "screen/platform.h"

namespace ui {

class Binding;

// The platform services on Qt: the real clock, screen, folders and message boxes, and the
// binding that builds the windows.
class QtPlatform : public screen::Platform {
public:
    explicit QtPlatform(Binding& binding) : binding_(binding) {}

    double clock() override;
    void wait(int milliseconds) override;
    screen::MessageAnswer messageBox(const screen::Message& message) override;
    QSize screenSize() override;
    QString programFolder() override;
    QString documentsFolder() override;
    void windowCreated(screen::Window& window) override;
    void windowDestroyed(screen::Window& window) override;
    void endProgram() override;

private:
    Binding& binding_;
};

} // namespace ui
