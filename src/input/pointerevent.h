#ifndef JORVINT_POINTEREVENT_H
#define JORVINT_POINTEREVENT_H

#include <QPoint>

#include <cstdint>

class QInputEvent;
class QMouseEvent;

namespace jorvint {

/// What the widgets read of a mouse event, whether a mouse, a stylus or a
/// finger on a touch screen sent it.
namespace PointerEvent {

/// The position in the receiving widget, in whole pixels. Far outside is
/// outside: it is kept within a million pixels, whatever the event carries.
QPoint position(const QMouseEvent *event);

/// The event's time in milliseconds, kept positive whatever clock sent it.
std::int64_t time(const QInputEvent *event);

} // namespace PointerEvent

} // namespace jorvint

#endif
