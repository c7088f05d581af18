#include "boundprogram.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextDocument>

BoundProgram::BoundProgram(const QByteArray& shipped) : StartedProgram(shipped) {
    platform.onCreated = [this](screen::Window& w) { binding.attach(w); };
    platform.onDestroyed = [this](screen::Window& w) { binding.detach(w); };
}

void BoundProgram::created(app::Main& main) {
    binding.setMainWindow(main);
    platform.windowCreated(main);
}

app::Main& BoundProgram::start() {
    app::Main& m = StartedProgram::start();
    QCoreApplication::processEvents();
    return m;
}

bool BoundProgram::activate() {
    QWidget* top = binding.widget(*main);
    top->activateWindow();
    return QTest::qWaitForWindowActive(top);
}

ShownProgram::ShownProgram(const QList<QByteArray>& records) : BoundProgram(listFile(records)) {
    start();
    main->show();
}

QString shownToolTip(const QWidget* widget) {
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
