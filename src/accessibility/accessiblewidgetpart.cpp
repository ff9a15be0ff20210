#include "accessiblewidgetpart.h"

namespace jorvint {

AccessibleWidgetPart::AccessibleWidgetPart(QWidget *widget, QAccessibleInterface *parent)
    : m_widget(widget), m_parent(parent)
{ }

// Not an object of its own: events about it go by its id.
QObject *AccessibleWidgetPart::object() const
{
    return nullptr;
}

QWindow *AccessibleWidgetPart::window() const
{
    return m_widget ? m_widget->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleWidgetPart::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessibleWidgetPart::parent() const
{
    return m_widget ? m_parent : nullptr;
}

QAccessibleInterface *AccessibleWidgetPart::child(int) const
{
    return nullptr;
}

int AccessibleWidgetPart::childCount() const
{
    return 0;
}

int AccessibleWidgetPart::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

void AccessibleWidgetPart::setText(QAccessible::Text, const QString &) { }

QRect AccessibleWidgetPart::onScreen(const QRect &area) const
{
    return QRect(m_widget->mapToGlobal(area.topLeft()), area.size());
}

} // namespace jorvint
