#ifndef JORVINT_ACCESSIBLEWIDGETPART_H
#define JORVINT_ACCESSIBLEWIDGETPART_H

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace jorvint {

/// A childless accessible interface that stands for a part of a widget (a menu
/// entry, a soft key, a text area) rather than an object of its own: events
/// about it go by its id. It has a parent for as long as the widget lives.
/// Subclasses give what the part is: isValid(), text(), rect(), role(), state().
class AccessibleWidgetPart : public QAccessibleInterface
{
public:
    AccessibleWidgetPart(QWidget *widget, QAccessibleInterface *parent);

    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    void setText(QAccessible::Text t, const QString &text) override;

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
