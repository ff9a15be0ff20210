#ifndef JORVINT_KEYPADHINTS_H
#define JORVINT_KEYPADHINTS_H

#include "keypadengine.h"

#include <Qt>

namespace jorvint {

/// What a field's input-method hints ask of the keypad.
namespace KeypadHints {

/// Digits only or formatted numbers: Number; dialable characters: Phone; an
/// e-mail or web address: Address; anything else: Text.
KeypadEngine::Purpose purpose(Qt::InputMethodHints hints);
/// The mode a field starts in: Upper where upper case is preferred or the only
/// case, Lower where lower case is, or where the field asks for no automatic
/// upper case, Digits where numbers are preferred; Sentence otherwise.
MultiTap::Mode startMode(Qt::InputMethodHints hints);

} // namespace KeypadHints

} // namespace jorvint

#endif
