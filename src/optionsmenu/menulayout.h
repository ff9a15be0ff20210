#ifndef JORVINT_MENULAYOUT_H
#define JORVINT_MENULAYOUT_H

#include "screensize.h"

#include <QtGlobal>

#include <vector>

namespace jorvint {

/// Geometry of the options menu on plain values: placement, rows, scroll bar,
/// cursor-bar shading, animation frames and the slide-in.
namespace MenuLayout {

/// A rectangle in pixels; empty when its width or height is below 1.
struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Height of a menu of @p count rows of @p itemHeight pixels, cut to @p maxHeight.
int menuHeight(int itemHeight, int count, int maxHeight);
/// Where the menu goes: on the left screen edge, its bottom @p bottomOffset
/// pixels above the screen's bottom edge.
Box placement(int menuWidth, int menuHeight, int bottomOffset);
/// @p rule with the parts that can never show on the screen cut off: no wider
/// or taller than the screen, and no further off it than its own size.
Box onScreen(const Box &rule);

/// What one layout step derives: the rows that fit and the scroll thumb's
/// length, (menu height × visible rows) / count, but at least 1 when the menu
/// has a height, entries and rows in view.
struct Rows
{
    int visibleRows = 0;
    int thumbLength = 0;
};
Rows rows(int menuHeight, int itemHeight, int count);

/// The first frame of an animated move starts a whole row minus one step
/// away; each further frame closes the gap by one step.
struct FramePlan
{
    int direction = 1;
    int step = 0;
};
FramePlan framePlan(int frames, int itemHeight, bool movingDown);
/// Offset of frame @p index (0 to @p frames) of a move drawn in @p frames + 1
/// frames; the last frame is at rest (0).
int frameOffset(int index, int frames, int itemHeight);

/// The frame drawn after frame @p index of a move of @p frames + 1 frames that
/// has run @p elapsedMs so far: the next one, or once the move has run past
/// MenuSettings::MaxMoveMs the frame before the last, so that the move ends
/// at rest soon whatever the skin and the drawing cost.
int nextFrame(int index, int frames, qint64 elapsedMs);

/// Top of the cursor bar in the picture.
int cursorTop(int current, int top, int itemHeight, int cursorShift, int direction);
/// The first entry drawn: while moving down the row above the view is drawn
/// too, so it slides out at the top.
int firstRow(int top, bool movingDown);
/// Top of the row of entry @p index.
int rowTop(int index, int top, int itemHeight, int direction, int textShift);
/// Baseline of the text in a row whose top is @p rowTop.
int baseline(int rowTop, int fontSize, int itemHeight);

/// Top of the scroll thumb, less the track's outline.
int thumbPosition(int menuHeight, int thumbLength, int drawnTop, int count, int visibleRows);
Box scrollTrack(int menuWidth, int scrollWidth, int menuHeight);
Box scrollThumb(int menuWidth, int scrollWidth, int thumbPosition, int thumbLength);

/// Colour of one row of the cursor bar: the skin colour itself (plain) or a
/// shade of it.
struct BarRow
{
    bool plain = true;
    int red = 0;
    int green = 0;
    int blue = 0;
};
/// Row @p row of a bar @p height rows high in the colour @p red, @p green,
/// @p blue: with the 3-D look row 0 is 40 lighter, and each row of the lower
/// half 5 darker than the one above it, within 0 to 255.
BarRow barRow(int red, int green, int blue, int height, int row, bool threeD);

/// The x positions of the slide-in's copies, in order: from -@p menuWidth in
/// steps of 5 up to the first at 0 or past it. Copies that cannot reach a
/// picture @p pictureWidth pixels wide are left out.
std::vector<int> slideInPositions(int menuWidth, int pictureWidth = ScreenWidth);

} // namespace MenuLayout

} // namespace jorvint

#endif
