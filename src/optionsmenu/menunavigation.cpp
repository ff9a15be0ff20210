/*
 * Maps key codes to menu actions and computes entry, window and marquee moves from arguments
 * alone; no state is kept, so the marquee advances only if each returned value is passed back in.
 */
#include "menunavigation.h"

#include "legacykey.h"
#include "saturating.h"

#include <cstdint>

namespace jorvint {

namespace MenuNavigation {

Key keyOf(int key)
{
    using namespace LegacyKey;
    if (key == Asterisk)
        return Key::Animation;
    if (key == Return || key == Right)
        return Key::Select;
    if (key == Left || key == F2 || key == F3 || key == F11)
        return Key::Close;
    if (key == Up || key == Prior)
        return Key::Up;
    if (key == Down || key == Next)
        return Key::Down;
    return Key::None;
}

int stepUp(int current, int count)
{
    if (count <= 0)
        return current;
    // Adding count - 1 keeps the remainder from going negative at the first entry: 0 of 5 gives 4.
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
    // Entry 7 with 5 visible rows gives top 3.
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
    // Turns at both ends: text 200 wide in a menu of 176 runs left to offset -36, then right to 2.
    if (rightEdge <= std::int64_t(menuWidth) - 12 || marquee.offset > 1)
        marquee.step = -marquee.step;
    *moved = true;
    return marquee;
}

} // namespace MenuNavigation

} // namespace jorvint
