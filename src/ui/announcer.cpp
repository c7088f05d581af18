#include "ui/announcer.h"

#include <QAccessibleWidget>

namespace ui {

namespace {
QAccessibleInterface* notificationFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ui::Announcer"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("ui::AnnouncerBar"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    return nullptr;
}
} // namespace

AnnouncerBar::AnnouncerBar(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("AnnouncerBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A pixel in the corner, drawn by nobody; shown, so that what it holds can appear.
    setGeometry(0, 0, 1, 1);
}

Announcer::Announcer(QWidget* window) : QWidget(new AnnouncerBar(window)) {
    static const bool installed = [] {
        QAccessible::installFactory(notificationFor);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A pixel in the corner, drawn by nobody: a screen reader skips what does not show.
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& message) {
    hide();
    setAccessibleName(message);
    show();
    emit announced(message);
}

} // namespace ui
