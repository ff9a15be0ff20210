#ifndef JORVINT_ACCESSIBLEWIDGETPART_H
#define JORVINT_ACCESSIBLEWIDGETPART_H

#include "accessiblepart.h"

#include <QPointer>
#include <QWidget>

namespace jorvint {

/// An accessible part that stands for a part of a widget (a menu entry, a
/// soft key, a text area). It has a parent for as long as the widget lives.
/// Subclasses give what the part is: isValid(), text(), rect(), role(), state().
class AccessibleWidgetPart : public AccessiblePart
{
public:
    AccessibleWidgetPart(QWidget *widget, QAccessibleInterface *parent);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;

protected:
    /// The widget, or null once it has gone.
    QWidget *widget() const { return m_widget; }
    /// @p area in the widget's coordinates, as a place on the screen. The
    /// widget must be alive.
    QRect onScreen(const QRect &area) const;

private:
    QPointer<QWidget> m_widget;
    QAccessibleInterface *m_parent;
};

} // namespace jorvint

#endif
