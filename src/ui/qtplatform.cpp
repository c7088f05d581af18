#include "ui/qtplatform.h"

#include "ui/binding.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

namespace ui {

double QtPlatform::clock() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtPlatform::wait(int milliseconds) {
    // A nested event loop: the windows paint and take clicks, and the processor stays idle.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

screen::MessageAnswer QtPlatform::messageBox(const screen::Message& m) {
    QMessageBox box(binding_.activeWindowWidget());
    box.setWindowTitle(m.title);
    QString text = m.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    switch (m.icon) {
    case screen::MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case screen::MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case screen::MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case screen::MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case screen::MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (m.buttons == screen::MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(m.defaultButton == screen::MessageAnswer::No ? QMessageBox::No
                                                                          : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    if (m.buttons == screen::MessageButtons::Ok)
        return screen::MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? screen::MessageAnswer::Yes : screen::MessageAnswer::No;
}

QSize QtPlatform::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    return {Binding::twips(size.width()), Binding::twips(size.height())};
}

QString QtPlatform::programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString QtPlatform::documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void QtPlatform::windowCreated(screen::Window& window) {
    binding_.attach(window);
}

void QtPlatform::windowDestroyed(screen::Window& window) {
    binding_.detach(window);
}

void QtPlatform::endProgram() {
    binding_.stop();
    QCoreApplication::exit(0);
}

} // namespace ui
