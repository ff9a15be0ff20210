#ifndef JORVINT_ACCESSIBLENOTIFICATION_H
#define JORVINT_ACCESSIBLENOTIFICATION_H

#include "accessiblepart.h"

namespace jorvint {

/// A notification readers are told of for a moment, as a desktop's are: a
/// part of role Notification that shows and hides again on announce().
/// Readers speak a notification that shows from its own name,
/// where a changed description they would take from the event. Its parent is
/// the application, whose children it is not among: no walk of the tree meets
/// it, and a reader speaks it alone, not with the window around it. Qt Gui
/// alone, so a program without Qt Widgets can have one. Subclasses give what
/// it says (text()), where (rect(), window()) and whether it still stands for
/// something (isValid()).
class AccessibleNotification : public AccessiblePart
{
public:
    /// Tells the readers of the notification as it is now: the name has
    /// changed, and the part shows and hides again.
    void announce();

    QAccessibleInterface *parent() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    void send(QAccessible::Event type);

    bool m_showing = false;
};

} // namespace jorvint

#endif
