#ifndef JORVINT_PHONE_PHONEKEYS_H
#define JORVINT_PHONE_PHONEKEYS_H

#include <QString>

/// The phone's keys as a desktop keyboard and a key script name them.
namespace PhoneKeys {

/// The Qt key that a script names ("F1", "Down", "RightSoft", "[", "*"), or 0
/// for a name that is not known. Names are case-insensitive.
int fromName(const QString &name);

/// The phone key that the desktop key @p qtKey stands for, or 0 when it stands
/// for itself. Backspace stands for F2 only outside a text field, where it
/// deletes instead.
int aliasFor(int qtKey, bool inTextField);

/// Whether the menu repeats @p qtKey while it is held (the up, down and page keys).
bool isHeldMove(int qtKey);

/// The key list that --help prints.
QString helpText();

} // namespace PhoneKeys

#endif
