#include "menulayout.h"

#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"

#include <algorithm>
#include <cstdint>

namespace jorvint {

using Saturating::add;
using Saturating::bound;
using Saturating::clampToInt;
using Saturating::mul;
using Saturating::sub;

namespace MenuLayout {

int menuHeight(int itemHeight, int count, int maxHeight)
{
    const int height = mul(itemHeight, count);
    return height >= maxHeight ? maxHeight : height;
}

Box placement(int menuWidth, int menuHeight, int bottomOffset)
{
    return Box{0, sub(sub(ScreenHeight, menuHeight), bottomOffset), menuWidth, menuHeight};
}

Box onScreen(const Box &rule)
{
    Box box;
    box.width = bound(0, rule.width, ScreenWidth);
    box.height = bound(0, rule.height, ScreenHeight);
    // Beyond these a window shows nothing of itself; window systems take
    // only small coordinates.
    box.x = bound(-box.width, rule.x, ScreenWidth);
    box.y = bound(-box.height, rule.y, ScreenHeight);
    return box;
}

Rows rows(int menuHeight, int itemHeight, int count)
{
    Rows result;
    result.visibleRows = Saturating::div(menuHeight, itemHeight);
    if (count != 0)
        result.thumbLength = clampToInt(std::int64_t(menuHeight) * result.visibleRows / count);
    // A long list rounds the thumb down to nothing: keep one pixel of it
    // wherever a track with rows in view is drawn.
    if (result.thumbLength == 0 && count > 0 && menuHeight > 0 && result.visibleRows > 0)
        result.thumbLength = 1;
    return result;
}

FramePlan framePlan(int frames, int itemHeight, bool movingDown)
{
    FramePlan plan;
    if (frames != 0) {
        plan.direction = movingDown ? -1 : 1;
        plan.step = Saturating::div(itemHeight, add(frames, 1));
    }
    return plan;
}

int frameOffset(int index, int frames, int itemHeight)
{
    if (frames <= 0 || index >= frames)
        return 0;
    const int step = Saturating::div(itemHeight, add(frames, 1));
    return clampToInt(std::int64_t(itemHeight) - (std::int64_t(index) + 1) * step);
}

int nextFrame(int index, int frames, qint64 elapsedMs)
{
    const int next = add(index, 1);
    if (elapsedMs < MenuSettings::MaxMoveMs || next >= frames - 1)
        return next;
    return frames - 1;
}

int cursorTop(int current, int top, int itemHeight, int cursorShift, int direction)
{
    return add(mul(sub(current, top), itemHeight), mul(cursorShift, direction));
}

int firstRow(int top, bool movingDown)
{
    return movingDown && top > 0 ? top - 1 : top;
}

int rowTop(int index, int top, int itemHeight, int direction, int textShift)
{
    return sub(mul(sub(index, top), itemHeight), mul(direction, textShift));
}

int baseline(int rowTop, int fontSize, int itemHeight)
{
    return sub(add(add(rowTop, fontSize), Saturating::div(sub(itemHeight, fontSize), 2)), 2);
}

int thumbPosition(int menuHeight, int thumbLength, int drawnTop, int count, int visibleRows)
{
    const std::int64_t span = std::int64_t(menuHeight) - thumbLength - 2;
    const std::int64_t divisor = std::max<std::int64_t>(1, std::int64_t(count) - visibleRows);
    // The product can pass 32 bits for tall skins; the quotient is what counts.
    const std::int64_t product = span * drawnTop;
    return clampToInt(product / divisor);
}

Box scrollTrack(int menuWidth, int scrollWidth, int menuHeight)
{
    return Box{sub(sub(menuWidth, scrollWidth), 2), 0, add(scrollWidth, 2), menuHeight};
}

Box scrollThumb(int menuWidth, int scrollWidth, int thumbPosition, int thumbLength)
{
    return Box{sub(sub(menuWidth, scrollWidth), 1), add(thumbPosition, 1), scrollWidth,
               thumbLength};
}

BarRow barRow(int red, int green, int blue, int height, int row, bool threeD)
{
    BarRow result;
    if (!threeD)
        return result;
    const int half = height / 2;
    // The shaded half is drawn after the top line, so in a bar one row high
    // it wins.
    if (row >= half) {
        // Row half is 5 darker, each later row 5 more; 51 rows reach 0 from 255.
        const int darker = int(std::min<std::int64_t>(std::int64_t(row) - half + 1, 52) * 5);
        result.plain = false;
        result.red = std::max(red - darker, 0);
        result.green = std::max(green - darker, 0);
        result.blue = std::max(blue - darker, 0);
    } else if (row == 0) {
        result.plain = false;
        result.red = std::min(red + 40, 255);
        result.green = std::min(green + 40, 255);
        result.blue = std::min(blue + 40, 255);
    }
    return result;
}

std::vector<int> slideInPositions(int menuWidth, int pictureWidth)
{
    std::vector<int> positions;
    std::int64_t x = -std::int64_t(menuWidth);
    // A copy at x <= -pictureWidth lands wholly left of the widget and shows
    // nothing; skip such steps, keeping the 5-pixel grid.
    const std::int64_t firstUseful = -std::int64_t(pictureWidth) + 1;
    if (x + 5 < firstUseful)
        x += (firstUseful - (x + 5) + 4) / 5 * 5;
    while (x < 0) {
        x += 5;
        positions.push_back(int(x));
    }
    return positions;
}

} // namespace MenuLayout

} // namespace jorvint
