/*
 * Works out, in logical pixels, which rectangles the parts of a menu frame cover. Each method
 * computes its result afresh from the frame's fields, so calls need no order, but a result goes
 * stale once those fields change. marksOf() records the bar's and scroll bar's rectangles as
 * reaches; pixels missing from them would not count as changed.
 */
#include "menuframe.h"

#include "devicepixels.h"
#include "menucaptioncache.h"
#include "menulayout.h"
#include "menupixels.h"
#include "saturating.h"
#include "screensize.h"

#include <algorithm>
#include <cstdint>

namespace jorvint {

using MenuLayout::Box;
using MenuPixels::clipped;

QRect MenuFrame::menuClip() const
{
    return clipped(Box{0, 0, skin.menuWidth, skin.menuHeight});
}

QRect MenuFrame::rowPictureArea() const
{
    // A row's picture holds its caption where a left-to-right frame has it.
    if (rightToLeft || !MenuCaptionCache::enabled() || !MenuPixels::opaque(skin.bgColor)
        || cursorPicture().isNull() || skin.itemHeight < 1 || skin.itemHeight > ScreenHeight
        || !DevicePixels::isWhole(ratio))
        return QRect();
    // Leaves a one-pixel edge on each side: a 200 by 100 menu gives 198 by 98 at (1, 1) before
    // clipping.
    return clipped(
        Box{1, 1, Saturating::sub(skin.menuWidth, 2), Saturating::sub(skin.menuHeight, 2)});
}

QRect MenuFrame::barArea(int barTop) const
{
    // Tested before the QRect is built, as a barTop near the int limits would overflow its bottom
    // edge.
    if (cursorPicture().isNull() || barTop < -ScreenHeight || barTop > ScreenHeight)
        return QRect();
    return QRect(QPoint(1, barTop), DevicePixels::logicalSize(cursorPicture()))
           & QRect(0, 0, ScreenWidth, ScreenHeight);
}

QRect MenuFrame::barReach(int barTop) const
{
    const QPixmap &bar = cursorPicture();
    const QSize kept = DevicePixels::logicalSize(bar);
    const int height = bar.isNull() ? skin.itemHeight : kept.height();
    // Without a picture, only a bar taller than the screen has a reach here.
    if (bar.isNull() && height <= ScreenHeight)
        return QRect();
    const int width =
        bar.isNull() ? Saturating::bound(0, skin.menuWidth, ScreenWidth) : kept.width();
    const std::int64_t top = std::max<std::int64_t>(barTop, 0);
    // Summed in 64 bits, since barTop plus a huge item height can exceed int. With barTop -5 and
    // height 20, rows 0 to 14 remain.
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(barTop) + height, ScreenHeight);
    if (top >= bottom || width < 1)
        return QRect();
    // Starting at x = 1, a bar of full screen width would end one pixel past the right edge
    // without this intersection.
    return QRect(1, int(top), width, int(bottom - top)) & QRect(0, 0, ScreenWidth, ScreenHeight);
}

QRect MenuFrame::scrollTrack() const
{
    return clipped(MenuLayout::scrollTrack(skin.menuWidth, skin.scrollWidth, skin.menuHeight));
}

QRect MenuFrame::scrollThumb() const
{
    const int position =
        MenuLayout::thumbPosition(skin.menuHeight, thumbLength, drawnTop, layoutCount, visibleRows);
    return clipped(
        MenuLayout::scrollThumb(skin.menuWidth, skin.scrollWidth, position, thumbLength));
}

} // namespace jorvint
