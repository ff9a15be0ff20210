#ifndef JORVINT_FIELDMODEACCESSIBLE_H
#define JORVINT_FIELDMODEACCESSIBLE_H

#include "accessiblewidgetpart.h"

class ZLineEdit;

namespace jorvint {

/// The text field's keypad mode as a notification named by the mode ("Lower
/// case"), shown only for the moment a reader is told of a new mode: readers
/// speak a notification that shows from its own name, where a changed
/// description they would take from the event. Its parent is the application,
/// whose children it is not among: no walk of the tree meets it. Owned by the
/// accessibility cache; the field's interface creates and deletes it.
class FieldModeAccessible : public AccessibleWidgetPart
{
public:
    explicit FieldModeAccessible(ZLineEdit *field);

    /// Tells the readers of the field's mode as it is now: the part shows and
    /// hides again.
    void announce();

    QAccessibleInterface *parent() const override;
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    ZLineEdit *field() const;

    bool m_showing = false;
};

} // namespace jorvint

#endif
