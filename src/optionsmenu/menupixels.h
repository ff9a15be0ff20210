#ifndef JORVINT_MENUPIXELS_H
#define JORVINT_MENUPIXELS_H

#include "devicepixels.h"
#include "menulayout.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace jorvint {

/// The menu's pixel-level drawing: fills and outlines on the logical pixels
/// they cover, straight into the picture where it can be.
namespace MenuPixels {

/// The part of @p box inside the 240 x 320 picture; boxes from any skin clip
/// instead of overflowing.
QRect clipped(const MenuLayout::Box &box);

/// The painter of a frame, its picture's pixels and the part of them drawn now.
struct Canvas
{
    QPainter &painter;
    const DevicePixels::Canvas &pixels;
    const QRect &area;
};

/// Blends @p colour over @p target, within the canvas's area.
void fill(const Canvas &canvas, const QRect &target, const QColor &colour);
/// Puts @p colour in place of what @p target held, a see-through one too.
void replace(const Canvas &canvas, const QRect &target, const QColor &colour);
/// fill() or replace() of @p box, clipped to the picture.
void fillBox(const Canvas &canvas, const MenuLayout::Box &box, const QColor &colour,
             bool replacing = false);
/// The outline of @p box on its own edge pixels.
void drawOutline(const Canvas &canvas, const MenuLayout::Box &box, const QColor &outline,
                 bool replacing = false);
/// @p box outlined on its own edge pixels and filled inside.
void drawOutlinedBox(const Canvas &canvas, const MenuLayout::Box &box, const QColor &outline,
                     const QColor &fill, bool replacing = false);
/// The colour of row @p row of a cursor bar @p height rows high.
QColor barRowColour(const QColor &base, int height, int row, bool threeD);
/// A valid colour with no see-through part.
bool opaque(const QColor &colour);
/// Whether @p point lies near enough the picture to be looked at closely.
bool nearPicture(const QPoint &point);

} // namespace MenuPixels

} // namespace jorvint

#endif
