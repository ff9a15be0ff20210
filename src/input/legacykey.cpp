#include "legacykey.h"

#include <QKeyEvent>

namespace jorvint {

namespace LegacyKey {

int fromQt(int qtKey)
{
    constexpr int modernBase = 0x01000000;
    constexpr int legacyBase = 0x1000;
    // Today's special keys use 0x01000000 + n where the old API used 0x1000 + n;
    // n stays below 0x1000 for every key the old API named.
    if (qtKey >= modernBase && qtKey < modernBase + 0x1000)
        return legacyBase + (qtKey - modernBase);
    return qtKey;
}

int of(const QKeyEvent *event)
{
    return fromQt(event->key());
}

} // namespace LegacyKey

} // namespace jorvint
