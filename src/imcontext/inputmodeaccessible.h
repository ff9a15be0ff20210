#ifndef JORVINT_INPUTMODEACCESSIBLE_H
#define JORVINT_INPUTMODEACCESSIBLE_H

#include "accessiblenotification.h"

namespace jorvint {

class KeypadEngine;

/// The keypad mode of whatever text item has the focus, as a notification
/// named by the mode ("Lower case"): a host's own fields do not describe it.
/// Owned by the accessibility cache; the input context creates and deletes it.
class InputModeAccessible : public AccessibleNotification
{
public:
    /// Says @p engine's mode; the engine outlives the part.
    explicit InputModeAccessible(const KeypadEngine *engine);

    QWindow *window() const override;
    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;

private:
    const KeypadEngine *const m_engine;
};

} // namespace jorvint

#endif
