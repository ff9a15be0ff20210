#ifndef JORVINT_ACCESSIBLEPART_H
#define JORVINT_ACCESSIBLEPART_H

#include <QAccessibleInterface>

namespace jorvint {

/// A childless accessible interface that is no object of its own (a menu
/// entry, a soft key, a notification): events about it go by its id, and its
/// texts are read only. Subclasses give the rest: parent(), window(),
/// isValid(), text(), rect(), role(), state().
class AccessiblePart : public QAccessibleInterface
{
public:
    QObject *object() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    void setText(QAccessible::Text t, const QString &text) override;
};

} // namespace jorvint

#endif
