/*
 * Maps a field's input method hints to what the keypad types there and to its starting mode; in
 * both functions the first matching test wins, so their order settles combined hints.
 */
#include "keypadhints.h"

namespace jorvint {

namespace KeypadHints {

KeypadEngine::Purpose purpose(Qt::InputMethodHints hints)
{
    // The narrowest first: a field that takes digits only cannot take a '+'.
    if (hints & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly))
        return KeypadEngine::Purpose::Number;
    if (hints & Qt::ImhDialableCharactersOnly)
        return KeypadEngine::Purpose::Phone;
    if (hints & (Qt::ImhEmailCharactersOnly | Qt::ImhUrlCharactersOnly))
        return KeypadEngine::Purpose::Address;
    return KeypadEngine::Purpose::Text;
}

MultiTap::Mode startMode(Qt::InputMethodHints hints)
{
    if (hints & (Qt::ImhPreferUppercase | Qt::ImhUppercaseOnly))
        return MultiTap::Mode::Upper;
    if (hints & (Qt::ImhPreferLowercase | Qt::ImhLowercaseOnly | Qt::ImhNoAutoUppercase))
        return MultiTap::Mode::Lower;
    // Reached only without a case hint: ImhPreferNumbers together with ImhNoAutoUppercase starts
    // in Lower, not Digits.
    if (hints & Qt::ImhPreferNumbers)
        return MultiTap::Mode::Digits;
    return MultiTap::Mode::Sentence;
}

} // namespace KeypadHints

} // namespace jorvint
