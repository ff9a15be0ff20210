/*
 * Sends accessibility events and key taps synchronously, from event objects on the stack.
 */
#include "widgetaccessibility.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace jorvint {

void WidgetAccessibility::send(QObject *object, QAccessible::Event type)
{
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void WidgetAccessibility::send(QAccessibleInterface *iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

void WidgetAccessibility::tapKey(QWidget *widget, int key)
{
    // sendEvent() returns only after the press has been handled, so if a handler deleted the
    // widget, this pointer is already null when it is tested.
    QPointer<QWidget> alive(widget);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    if (!alive)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace jorvint
