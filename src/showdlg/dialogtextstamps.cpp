#include "dialogtextstamps.h"

#include "devicepixels.h"
#include "glyphfallback.h"
#include "opaquebounds.h"
#include "screensize.h"

#include <QFontMetrics>
#include <QPainter>

namespace jorvint {

void DialogTextStamps::draw(QPainter &painter, int item, const QRect &rect, int flags,
                            const QString &text, qreal ratio)
{
    if (m_stamps.size() <= size_t(item))
        m_stamps.resize(item + 1);
    Stamp &kept = m_stamps[item];
    const QFont &font = painter.font();
    const QColor colour = painter.pen().color();
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (!kept.holds(rect, flags, text, font, colour, direction))
        kept = stamp(rect, flags, text, font, colour, direction, ratio);
    if (!kept.image.isNull())
        painter.drawImage(kept.origin, kept.image);
}

// Renders @p text as QPainter::drawText(rect, flags, text) would draw it at
// device pixel ratio @p ratio, keeping only what falls on the screen.
DialogTextStamps::Stamp DialogTextStamps::stamp(const QRect &rect, int flags, const QString &text,
                                                const QFont &font, const QColor &colour,
                                                Qt::LayoutDirection direction, qreal ratio)
{
    Stamp stamp{text, font, colour, direction, rect, flags, true, QImage(), QPointF()};
    if (text.isEmpty())
        return stamp;
    const QFontMetrics metrics(font);
    // Glyphs may reach past the text's logical box.
    const int margin = metrics.height();
    const QRect bounds =
        metrics.boundingRect(rect, flags, text).adjusted(-margin, -margin, margin, margin)
        & QRect(0, 0, ScreenWidth, ScreenHeight);
    if (bounds.isEmpty())
        return stamp;
    QImage image(DevicePixels::size(bounds.size(), ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter stampPainter(&image);
        stampPainter.setFont(font);
        stampPainter.setPen(colour);
        // A painter of its own starts in the application's direction.
        stampPainter.setLayoutDirection(direction);
        stampPainter.translate(-bounds.topLeft());
        GlyphFallback::drawText(stampPainter, rect, flags, text);
    }
    const QRect ink = opaqueBounds(image);
    if (ink.isEmpty())
        return stamp;
    // Cut at whole logical pixels, so that the stamp lands on device pixels.
    const QRect kept =
        DevicePixels::rect(DevicePixels::logicalCover(ink, ratio), ratio) & image.rect();
    stamp.image = image.copy(kept);
    stamp.origin = QPointF(bounds.topLeft()) + QPointF(kept.topLeft()) / ratio;
    return stamp;
}

} // namespace jorvint
