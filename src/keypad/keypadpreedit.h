#ifndef JORVINT_KEYPADPREEDIT_H
#define JORVINT_KEYPADPREEDIT_H

#include <QInputMethodEvent>
#include <QList>
#include <QString>

namespace jorvint {

/// How the letter being chosen reaches a text item: as pre-edit text,
/// underlined, with the cursor after it. The keypad's own field and the
/// input-method plugin show it the same way.
namespace KeypadPreedit {

/// The attributes of an input method event that shows @p preedit (none
/// for an empty one).
QList<QInputMethodEvent::Attribute> attributes(const QString &preedit);

} // namespace KeypadPreedit

} // namespace jorvint

#endif
