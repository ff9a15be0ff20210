#ifndef JORVINT_SETTINGSVALUE_H
#define JORVINT_SETTINGSVALUE_H

#include "jorvint_export.h"

#include <QColor>
#include <QString>

#include <cstdint>

class ZConfig;

/// Conversions of settings texts shared by both widgets.
namespace Settings {

/// The leading decimal number of @p text (strtol on its Latin-1 form, base 10),
/// clamped to the 32-bit range; 0 when the text has no leading number.
JORVINT_EXPORT int toInt(const QString &text);
/// toInt(text) != 0.
JORVINT_EXPORT bool toFlag(const QString &text);
/// QColor(text), kept even when invalid.
JORVINT_EXPORT QColor toColor(const QString &text);

/// Reads @p key of @p group from @p config with the default text @p def, converted.
JORVINT_EXPORT int readInt(const ZConfig &config, const QString &group, const QString &key,
                           const QString &def);
JORVINT_EXPORT bool readFlag(const ZConfig &config, const QString &group, const QString &key,
                             const QString &def);
JORVINT_EXPORT QColor readColor(const ZConfig &config, const QString &group, const QString &key,
                                const QString &def);

/// Checked 32-bit arithmetic for values that come from skins: the exact result
/// clamped to the 32-bit range, so no skin value can overflow.
JORVINT_EXPORT int clampToInt(std::int64_t value);
inline int add(int a, int b)
{
    return clampToInt(std::int64_t(a) + b);
}
inline int sub(int a, int b)
{
    return clampToInt(std::int64_t(a) - b);
}
inline int mul(int a, int b)
{
    return clampToInt(std::int64_t(a) * b);
}
/// Truncating division; 0 for a zero divisor, and INT_MIN / -1 clamps.
JORVINT_EXPORT int div(int a, int b);
/// @p value limited to [@p low, @p high].
inline int bound(int low, int value, int high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace Settings

#endif
