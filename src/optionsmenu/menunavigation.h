#ifndef JORVINT_MENUNAVIGATION_H
#define JORVINT_MENUNAVIGATION_H

namespace jorvint {

/// Moves of the current entry and of the marquee, on plain values.
namespace MenuNavigation {

/// What a key does in the menu. The menu takes the release of each key it
/// takes the press of, and leaves every other key to its parents.
enum class Key { None, Animation, Select, Close, Up, Down };
/// What the key of legacy code @p key does.
Key keyOf(int key);

/// The entry above @p current in a list of @p count, wrapping from the first to
/// the last; @p current when the list is empty.
int stepUp(int current, int count);
/// The entry below @p current, wrapping from the last to the first.
int stepDown(int current, int count);

/// Walks on from @p current while the entry there is passed over (state -1),
/// one step up when @p up, then one step down when @p down, per pass. Ends
/// after at most @p count passes; if it still stands on a passed-over entry
/// then, it takes the next entry downwards that is not passed over, where one
/// exists. @p isSkipped(index) tells whether the entry at index is passed over.
template<typename IsSkipped>
int walkPastSkipped(int current, int count, bool up, bool down, IsSkipped isSkipped)
{
    if (count <= 0)
        return current;
    for (int pass = 0; pass < count && isSkipped(current); ++pass) {
        if (up)
            current = stepUp(current, count);
        if (down)
            current = stepDown(current, count);
        if (current < 0)
            current = 0;
    }
    // Both keys held on a passed-over entry step up and back down to it for ever.
    for (int tries = 0; tries < count && isSkipped(current); ++tries)
        current = stepDown(current, count);
    return current;
}

/// The first visible entry that puts @p current on the window's bottom row once
/// it is at index @p visibleRows - 1 or beyond; 0 below that.
int windowTop(int current, int visibleRows);

/// Position of an over-long current caption: offset in pixels, next move (+1 or
/// -1), and ticks still to wait.
struct Marquee
{
    int offset = 0;
    int step = -1;
    int pause = 10;
};

/// The marquee as every move and every closing leaves it.
constexpr Marquee marqueeReset()
{
    return Marquee{};
}

/// One tick of the marquee for a caption @p textWidth pixels wide (0: it fits)
/// in a menu @p menuWidth pixels wide. Sets @p moved when the offset changed,
/// so the caller redraws.
Marquee marqueeTick(Marquee marquee, int textWidth, int menuWidth, bool *moved);

} // namespace MenuNavigation

} // namespace jorvint

#endif
