#include "fieldmodeaccessible.h"

#include "fieldaccessible.h"
#include "widgetaccessibility.h"
#include "zlineedit.h"

#include <QCoreApplication>

namespace jorvint {

FieldModeAccessible::FieldModeAccessible(ZLineEdit *field)
    : AccessibleWidgetPart(field, nullptr) { }

// A child of the application, as a desktop's notifications are: a reader
// then speaks it on its own, not with the dialog and the field around it.
QAccessibleInterface *FieldModeAccessible::parent() const
{
    return isValid() ? QAccessible::queryAccessibleInterface(qApp) : nullptr;
}

void FieldModeAccessible::announce()
{
    if (!isValid())
        return;
    // The name is the mode, so it has changed too: a reader that keeps the
    // names it read learns the new one before the show.
    WidgetAccessibility::send(this, QAccessible::NameChanged);
    m_showing = true;
    WidgetAccessibility::send(this, QAccessible::ObjectShow);
    m_showing = false;
    WidgetAccessibility::send(this, QAccessible::ObjectHide);
}

bool FieldModeAccessible::isValid() const
{
    return widget() != nullptr;
}

QString FieldModeAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return FieldAccessible::modeName(field()->keypadMode());
}

// Where the mode tag is drawn: inside the field.
QRect FieldModeAccessible::rect() const
{
    if (!isValid())
        return QRect();
    return onScreen(field()->rect());
}

QAccessible::Role FieldModeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State FieldModeAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !m_showing;
    return state;
}

ZLineEdit *FieldModeAccessible::field() const
{
    return static_cast<ZLineEdit *>(widget());
}

} // namespace jorvint
