#include "menunavigation.h"

#include "saturating.h"

#include <cstdint>

namespace jorvint {

namespace MenuNavigation {

int stepUp(int current, int count)
{
    if (count <= 0)
        return current;
    return int((std::int64_t(current) + count - 1) % count);
}

int stepDown(int current, int count)
{
    if (count <= 0)
        return current;
    return int((std::int64_t(current) + 1) % count);
}

int windowTop(int current, int visibleRows)
{
    const int top = Saturating::add(Saturating::sub(current, visibleRows), 1);
    return top < 0 ? 0 : top;
}

Marquee marqueeTick(Marquee marquee, int textWidth, int menuWidth, bool *moved)
{
    *moved = false;
    if (textWidth == 0)
        return marquee;
    if (marquee.pause > 0) {
        --marquee.pause;
        return marquee;
    }
    marquee.offset = Saturating::add(marquee.offset, marquee.step);
    const std::int64_t rightEdge = std::int64_t(textWidth) + marquee.offset;
    if (rightEdge <= std::int64_t(menuWidth) - 12 || marquee.offset > 1)
        marquee.step = -marquee.step;
    *moved = true;
    return marquee;
}

} // namespace MenuNavigation

} // namespace jorvint
