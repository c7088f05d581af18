#include "screenreader.h"

#include "ui/announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

Told::Told(QWidget* window) {
    auto* announcer = window->findChild<ui::Announcer*>();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(a && a->role() == QAccessible::Notification);
    QObject::connect(announcer, &ui::Announcer::announced, [this, a](const QString& said) {
        QCOMPARE(a->text(QAccessible::Name), said);
        append(said);
    });
}

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name) : QStringLiteral("(no focus)");
}
