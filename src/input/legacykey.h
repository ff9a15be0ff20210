#ifndef JORVINT_LEGACYKEY_H
#define JORVINT_LEGACYKEY_H

class QKeyEvent;

namespace jorvint {

/// Key codes of the phone's keypad as the widgets know them (the old Qt values).
namespace LegacyKey {
enum Code {
    NumberSign = 0x23,
    Asterisk = 42,
    Escape = 0x1000,
    Backspace = 0x1003,
    Return = 0x1004,
    Left = 0x1012,
    Up = 0x1013,
    Right = 0x1014,
    Down = 0x1015,
    Prior = 0x1016,
    Next = 0x1017,
    F1 = 0x1030,
    F2 = 0x1031,
    F3 = 0x1032,
    F9 = 0x1038,
    F11 = 0x103a,
};

/// The legacy code of @p qtKey: today's special keys (0x01000000 + n) become
/// 0x1000 + n, every other code is returned as it is.
int fromQt(int qtKey);
/// fromQt(event->key()).
int of(const QKeyEvent *event);
} // namespace LegacyKey

} // namespace jorvint

#endif
