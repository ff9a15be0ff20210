#ifndef JORVINT_DIALOGBOX_H
#define JORVINT_DIALOGBOX_H

#include <QtGlobal>

class QPainter;
class QRect;

namespace jorvint {

/// The boxes of the dialog's picture: its frame, the title bar, the soft keys.
namespace DialogBox {

/// Draws @p rect as @p painter's drawRect() does with its pen and brush, on a
/// picture at device pixel ratio @p ratio: a one-pixel opaque outline around
/// an opaque fill as plain fills, which are many times faster; any other box at
/// a ratio above 1 drawn at 1 and enlarged, so that it covers the logical
/// pixels it covers at 1.
void draw(QPainter &painter, const QRect &rect, qreal ratio);

} // namespace DialogBox

} // namespace jorvint

#endif
