/*
 * Answers as a leaf of the accessibility tree: child lookups give null, the count is 0, an index
 * is -1, and setText() drops its text.
 */
#include "accessiblepart.h"

namespace jorvint {

QObject *AccessiblePart::object() const
{
    return nullptr;
}

QAccessibleInterface *AccessiblePart::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessiblePart::child(int) const
{
    return nullptr;
}

int AccessiblePart::childCount() const
{
    return 0;
}

int AccessiblePart::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

void AccessiblePart::setText(QAccessible::Text, const QString &) { }

} // namespace jorvint
