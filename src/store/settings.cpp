#include "settings.h"

#include "saturating.h"

#include <cstdlib>

namespace jorvint {

namespace Settings {

int toInt(const QString &text)
{
    const QByteArray latin1 = text.toLatin1();
    // strtol saturates at LONG_MIN/LONG_MAX on overflow; clamp that to 32 bits too.
    const long value = std::strtol(latin1.constData(), nullptr, 10);
    return Saturating::clampToInt(value);
}

bool toFlag(const QString &text)
{
    return toInt(text) != 0;
}

QColor toColor(const QString &text)
{
    return QColor(text);
}

} // namespace Settings

} // namespace jorvint
