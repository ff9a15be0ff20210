#ifndef JORVINT_FIELDMODEACCESSIBLE_H
#define JORVINT_FIELDMODEACCESSIBLE_H

#include "accessiblenotification.h"

#include <QPointer>

class ZLineEdit;

namespace jorvint {

/// The text field's keypad mode as a notification named by the mode ("Lower
/// case"), shown only for the moment a reader is told of a new mode. Owned by
/// the accessibility cache; the field's interface creates and deletes it.
class FieldModeAccessible : public AccessibleNotification
{
public:
    explicit FieldModeAccessible(ZLineEdit *field);

    QWindow *window() const override;
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;

private:
    QPointer<ZLineEdit> m_field;
};

} // namespace jorvint

#endif
