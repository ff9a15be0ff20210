#ifndef JORVINT_MENUFRAME_H
#define JORVINT_MENUFRAME_H

#include "menustate.h"

#include <QPixmap>
#include <QRect>

class QFont;

namespace jorvint {

/// One frame of the menu: the menu as it stands, how far the move being
/// drawn has come, and where the frame's parts lie in the picture.
struct MenuFrame : MenuState
{
    /// How far the bar and the rows are from their places, and the move's direction.
    int cursorShift = 0, textShift = 0, direction = 1;
    bool movingDown = false;
    /// The device pixel ratio of the picture drawn on.
    qreal ratio = 1;
    /// The menu is laid out right to left: the frame is the mirror image of
    /// the left-to-right one, its captions aligned at the right.
    bool rightToLeft = false;

    const QPixmap &cursorPicture() const { return *cursorPixmap; }
    /// The caption cache's font slot of @p font: 1 for the pressed font, else 0.
    int fontSlot(const QFont *font) const { return font == pressedFont ? 1 : 0; }
    /// The menu's own pixels, which its rows are drawn clipped to.
    QRect menuClip() const;
    /// Where the background is a plain opaque fill that row pictures may
    /// stand in for; empty when rows are to be drawn directly.
    QRect rowPictureArea() const;
    /// The pixels the cursor bar at @p barTop covers in the picture.
    QRect barArea(int barTop) const;
    /// The pixels the cursor bar at @p barTop covers, also one drawn row by row.
    QRect barReach(int barTop) const;
    /// The scroll bar's track and thumb, as far as they lie in the picture.
    QRect scrollTrack() const;
    QRect scrollThumb() const;
};

} // namespace jorvint

#endif
