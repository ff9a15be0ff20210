#ifndef JORVINT_SETTINGS_H
#define JORVINT_SETTINGS_H

#include <QColor>
#include <QString>

namespace jorvint {

/// Conversions of settings texts shared by both widgets.
namespace Settings {

/// The leading decimal number of @p text (strtol on its Latin-1 form, base 10),
/// clamped to the 32-bit range; 0 when the text has no leading number.
int toInt(const QString &text);
/// toInt(text) != 0.
bool toFlag(const QString &text);
/// QColor(text), kept even when invalid.
QColor toColor(const QString &text);

} // namespace Settings

} // namespace jorvint

#endif
