#include "showdlgaccessible.h"

#include "dialogtextaccessible.h"
#include "jshowdlg.h"
#include "softkeyaccessible.h"

namespace jorvint {

// The ids are declared after the pointers in the class, so each part exists by the time it is
// registered.
ShowDlgAccessible::ShowDlgAccessible(jShowDlg *dialog)
    : QAccessibleWidget(dialog, QAccessible::Dialog)
    , m_body(new DialogTextAccessible(dialog, this))
    , m_left(new SoftKeyAccessible(dialog, this, DialogAccessibility::SoftKey::Left))
    , m_right(new SoftKeyAccessible(dialog, this, DialogAccessibility::SoftKey::Right))
    , m_bodyId(QAccessible::registerAccessibleInterface(m_body))
    , m_leftId(QAccessible::registerAccessibleInterface(m_left))
    , m_rightId(QAccessible::registerAccessibleInterface(m_right))
{ }

ShowDlgAccessible::~ShowDlgAccessible()
{
    // The cache owns the parts; by id, since at exit it may have deleted them first.
    QAccessible::deleteAccessibleInterface(m_bodyId);
    QAccessible::deleteAccessibleInterface(m_leftId);
    QAccessible::deleteAccessibleInterface(m_rightId);
}

jShowDlg *ShowDlgAccessible::dialog() const
{
    return static_cast<jShowDlg *>(widget());
}

QVector<QAccessibleInterface *> ShowDlgAccessible::parts() const
{
    QVector<QAccessibleInterface *> list;
    if (!isValid())
        return list;
    list.append(m_body);
    if (QWidget *field = DialogAccessibility::field(dialog())) {
        if (QAccessibleInterface *fieldInterface = QAccessible::queryAccessibleInterface(field))
            list.append(fieldInterface);
    }
    // An unlabelled key leaves no gap: without a field or a left label, the right key is child 1.
    if (m_left->isValid())
        list.append(m_left);
    if (m_right->isValid())
        list.append(m_right);
    return list;
}

QAccessible::Role ShowDlgAccessible::role() const
{
    return isValid() && DialogAccessibility::isAlert(dialog()) ? QAccessible::AlertMessage
                                                               : QAccessible::Dialog;
}

QString ShowDlgAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    if (t == QAccessible::Name) {
        // An untitled dialog falls back to the name Qt derives for the widget.
        const QString title = DialogAccessibility::title(dialog());
        return title.isEmpty() ? QAccessibleWidget::text(t) : title;
    }
    if (t == QAccessible::Description)
        return DialogAccessibility::body(dialog());
    return QAccessibleWidget::text(t);
}

int ShowDlgAccessible::childCount() const
{
    return int(parts().size());
}

QAccessibleInterface *ShowDlgAccessible::child(int index) const
{
    const QVector<QAccessibleInterface *> list = parts();
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

// Gives -1 for a part that is not listed now; the cast only serves the pointer comparison.
int ShowDlgAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return int(parts().indexOf(const_cast<QAccessibleInterface *>(child)));
}

QAccessibleInterface *ShowDlgAccessible::childAt(int x, int y) const
{
    const QVector<QAccessibleInterface *> list = parts();
    for (QAccessibleInterface *part : list) {
        if (!part->state().invisible && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

} // namespace jorvint
