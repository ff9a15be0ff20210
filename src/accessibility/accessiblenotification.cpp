#include "accessiblenotification.h"

#include <QCoreApplication>

namespace jorvint {

void AccessibleNotification::announce()
{
    if (!isValid())
        return;
    // A reader that keeps the names it read learns the new one before the show.
    send(QAccessible::NameChanged);
    m_showing = true;
    send(QAccessible::ObjectShow);
    m_showing = false;
    send(QAccessible::ObjectHide);
}

// Asked for each time: the application's interface may be made anew.
QAccessibleInterface *AccessibleNotification::parent() const
{
    return isValid() ? QAccessible::queryAccessibleInterface(qApp) : nullptr;
}

QAccessible::Role AccessibleNotification::role() const
{
    return QAccessible::Notification;
}

QAccessible::State AccessibleNotification::state() const
{
    QAccessible::State state;
    state.invisible = !m_showing;
    return state;
}

void AccessibleNotification::send(QAccessible::Event type)
{
    QAccessibleEvent event(this, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace jorvint
