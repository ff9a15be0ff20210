/*
 * Describes the mode notification to a reader from the live field, asking for the mode on each
 * query so that no copy can go stale.
 */
#include "fieldmodeaccessible.h"

#include "multitap.h"
#include "zlineedit.h"

namespace jorvint {

FieldModeAccessible::FieldModeAccessible(ZLineEdit *field) : m_field(field) { }

QWindow *FieldModeAccessible::window() const
{
    return m_field ? m_field->windowHandle() : nullptr;
}

bool FieldModeAccessible::isValid() const
{
    // The QPointer turns null when the field is destroyed, while the cache may still hold this
    // part.
    return m_field != nullptr;
}

QString FieldModeAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return MultiTap::modeName(MultiTap::Mode(m_field->keypadMode()));
}

// Where the mode tag is drawn: inside the field.
QRect FieldModeAccessible::rect() const
{
    if (!isValid())
        return QRect();
    return QRect(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
}

} // namespace jorvint
