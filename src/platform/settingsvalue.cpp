/*
 * Turns settings texts into numbers, flags and colours; the read functions send whatever
 * readEntry() returns, the default text included, through the same converters.
 */
#include "settingsvalue.h"

#include "zconfig.h"

#include <climits>
#include <cstdlib>

namespace Settings {

int clampToInt(std::int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

int div(int a, int b)
{
    if (b == 0)
        return 0;
    // Divides in 64 bits because INT_MIN / -1 is 2147483648, which overflows int; clamping makes
    // it 2147483647.
    return clampToInt(std::int64_t(a) / b);
}

int toInt(const QString &text)
{
    const QByteArray latin1 = text.toLatin1();
    // strtol saturates at LONG_MIN/LONG_MAX on overflow; clamp that to 32 bits too.
    const long value = std::strtol(latin1.constData(), nullptr, 10);
    return clampToInt(value);
}

bool toFlag(const QString &text)
{
    // Text without a leading number, such as "true", counts as 0 and gives false; "-1" gives true.
    return toInt(text) != 0;
}

QColor toColor(const QString &text)
{
    return QColor(text);
}

int readInt(const ZConfig &config, const QString &group, const QString &key, const QString &def)
{
    return toInt(config.readEntry(group, key, def));
}

bool readFlag(const ZConfig &config, const QString &group, const QString &key, const QString &def)
{
    return toFlag(config.readEntry(group, key, def));
}

QColor readColor(const ZConfig &config, const QString &group, const QString &key,
                 const QString &def)
{
    return toColor(config.readEntry(group, key, def));
}

} // namespace Settings
