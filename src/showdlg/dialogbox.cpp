#include "dialogbox.h"

#include "screensize.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace jorvint {

namespace DialogBox {

namespace {

bool opaqueSolid(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().isValid()
           && brush.color().alpha() == 255;
}

void drawEnlarged(QPainter &painter, const QRect &rect)
{
    const QPen pen = painter.pen();
    // Room for the outline on every side, cut to the picture.
    const int reach = int(std::ceil(pen.widthF() / 2)) + 2;
    const QRect area = rect.normalized().adjusted(-reach, -reach, reach + 1, reach + 1)
                       & QRect(0, 0, ScreenWidth, ScreenHeight);
    if (area.isEmpty())
        return;
    QImage box(area.size(), QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    {
        QPainter boxPainter(&box);
        boxPainter.translate(-area.topLeft());
        boxPainter.setPen(pen);
        boxPainter.setBrush(painter.brush());
        boxPainter.drawRect(rect);
    }
    // Blending the finished box gives what blending its fill and then its
    // outline gives; each logical pixel becomes ratio x ratio device pixels.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(area), box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace

void draw(QPainter &painter, const QRect &rect, qreal ratio)
{
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    // The painter's outline of a rectangle is slow; a one-pixel opaque outline
    // around an opaque fill is the same five plain fills.
    const bool plain = pen.style() == Qt::SolidLine && pen.widthF() <= 1.0
                       && opaqueSolid(pen.brush()) && opaqueSolid(brush)
                       && !painter.testRenderHint(QPainter::Antialiasing) && rect.width() > 0
                       && rect.height() > 0;
    if (!plain) {
        if (ratio == 1)
            painter.drawRect(rect);
        else
            drawEnlarged(painter, rect);
        return;
    }
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    painter.fillRect(rect, brush);
    painter.fillRect(QRect(rect.x(), rect.y(), rect.width() + 1, 1), pen.brush());
    painter.fillRect(QRect(rect.x(), bottom, rect.width() + 1, 1), pen.brush());
    painter.fillRect(QRect(rect.x(), rect.y() + 1, 1, rect.height() - 1), pen.brush());
    painter.fillRect(QRect(right, rect.y() + 1, 1, rect.height() - 1), pen.brush());
}

} // namespace DialogBox

} // namespace jorvint
