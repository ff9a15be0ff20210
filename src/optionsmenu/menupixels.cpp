#include "menupixels.h"

#include "saturating.h"
#include "screensize.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace jorvint::MenuPixels {

using MenuLayout::Box;

// The part of @p box inside the picture; the arithmetic is wide so that
// boxes from any skin clip instead of overflowing.
QRect clipped(const Box &box)
{
    if (box.width < 1 || box.height < 1)
        return QRect();
    const std::int64_t left = std::max<std::int64_t>(box.x, 0);
    const std::int64_t top = std::max<std::int64_t>(box.y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(box.x) + box.width, ScreenWidth);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(box.y) + box.height, ScreenHeight);
    if (left >= right || top >= bottom)
        return QRect();
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void fill(const Canvas &canvas, const QRect &target, const QColor &colour)
{
    const QRect part = target & canvas.area;
    if (part.isEmpty())
        return;
    // Straight into the picture's pixels where it can be: a painter's fill of
    // a column one pixel wide costs a call for every row.
    if (!DevicePixels::fill(canvas.pixels, part, colour))
        canvas.painter.fillRect(part, colour);
}

// A fill that replaces what the picture held there: a see-through colour
// is not blended over the last frame, so every frame of the same menu is
// the same picture whatever came before it.
void replace(const Canvas &canvas, const QRect &target, const QColor &colour)
{
    const QRect part = target & canvas.area;
    if (part.isEmpty() || DevicePixels::fill(canvas.pixels, part, colour))
        return;
    const QPainter::CompositionMode mode = canvas.painter.compositionMode();
    canvas.painter.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.painter.fillRect(part, colour);
    canvas.painter.setCompositionMode(mode);
}

void fillBox(const Canvas &canvas, const Box &box, const QColor &colour, bool replacing)
{
    const QRect area = clipped(box);
    if (area.isEmpty())
        return;
    if (replacing)
        replace(canvas, area, colour);
    else
        fill(canvas, area, colour);
}

// The outline of a rectangle on its own edge pixels: it does not grow the
// rectangle by a pixel to the right and below.
void drawOutline(const Canvas &canvas, const Box &box, const QColor &outline, bool replacing)
{
    if (box.width < 1 || box.height < 1)
        return;
    const int right = Saturating::sub(Saturating::add(box.x, box.width), 1);
    const int bottom = Saturating::sub(Saturating::add(box.y, box.height), 1);
    fillBox(canvas, Box{box.x, box.y, box.width, 1}, outline, replacing);
    fillBox(canvas, Box{box.x, bottom, box.width, 1}, outline, replacing);
    fillBox(canvas, Box{box.x, box.y, 1, box.height}, outline, replacing);
    fillBox(canvas, Box{right, box.y, 1, box.height}, outline, replacing);
}

// A rectangle whose outline lies on its own edge pixels, filled inside.
void drawOutlinedBox(const Canvas &canvas, const Box &box, const QColor &outline,
                     const QColor &fill, bool replacing)
{
    if (box.width < 1 || box.height < 1)
        return;
    fillBox(
        canvas,
        Box{Saturating::add(box.x, 1), Saturating::add(box.y, 1), box.width - 2, box.height - 2},
        fill, replacing);
    drawOutline(canvas, box, outline, replacing);
}

QColor barRowColour(const QColor &base, int height, int row, bool threeD)
{
    const MenuLayout::BarRow shade =
        MenuLayout::barRow(base.red(), base.green(), base.blue(), height, row, threeD);
    return shade.plain ? base : QColor(shade.red, shade.green, shade.blue);
}

bool opaque(const QColor &colour)
{
    return colour.isValid() && colour.alpha() == 255;
}

// Farther than this from the picture nothing is looked at closely.
bool nearPicture(const QPoint &point)
{
    return point.x() >= -ScreenWidth && point.x() <= 2 * ScreenWidth && point.y() >= -ScreenHeight
           && point.y() <= 2 * ScreenHeight;
}

} // namespace jorvint::MenuPixels
