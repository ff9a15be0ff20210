/*
 * Ties a part to its widget through a QPointer, which turns null when the widget is destroyed, so
 * window() and parent() then give null.
 */
#include "accessiblewidgetpart.h"

namespace jorvint {

AccessibleWidgetPart::AccessibleWidgetPart(QWidget *widget, QAccessibleInterface *parent)
    : m_widget(widget), m_parent(parent)
{ }

QWindow *AccessibleWidgetPart::window() const
{
    // Also null for a child widget without a native window.
    return m_widget ? m_widget->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleWidgetPart::parent() const
{
    return m_widget ? m_parent : nullptr;
}

QRect AccessibleWidgetPart::onScreen(const QRect &area) const
{
    return QRect(m_widget->mapToGlobal(area.topLeft()), area.size());
}

} // namespace jorvint
