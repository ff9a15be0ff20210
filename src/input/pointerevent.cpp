#include "pointerevent.h"

#include <QMouseEvent>

#include <cmath>

namespace jorvint {

namespace PointerEvent {

QPoint position(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPointF point = event->position();
#else
    const QPointF point = event->localPos();
#endif
    // Down to the pixel the point lies in: -0.5 is left of the widget, not in it.
    const auto bounded = [](qreal value) {
        return int(std::floor(qBound<qreal>(-1e6, value, 1e6)));
    };
    return QPoint(bounded(point.x()), bounded(point.y()));
}

std::int64_t time(const QInputEvent *event)
{
    return std::int64_t(quint64(event->timestamp()) & 0x3fffffffffffffffULL);
}

} // namespace PointerEvent

} // namespace jorvint
