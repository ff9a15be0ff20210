#include "screensurface.h"

#include "devicepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace jorvint {

namespace {

// The part of the widget @p widget that a picture of @p size at @p offset
// covers; the arithmetic is wide, so offsets far off the widget clip to nothing.
QRect reached(const QRect &widget, const QPoint &offset, const QSize &size)
{
    const std::int64_t left = std::max<std::int64_t>(offset.x(), widget.left());
    const std::int64_t top = std::max<std::int64_t>(offset.y(), widget.top());
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(offset.x()) + size.width(),
                                                      std::int64_t(widget.left()) + widget.width());
    const std::int64_t bottom = std::min<std::int64_t>(
        std::int64_t(offset.y()) + size.height(), std::int64_t(widget.top()) + widget.height());
    if (left >= right || top >= bottom)
        return QRect();
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

} // namespace

ScreenSurface::ScreenSurface(QWidget *widget) : m_widget(widget) { }

void ScreenSurface::setGround(Ground ground, const QPixmap &backdrop)
{
    m_ground = ground;
    m_backdrop = ground == Ground::Backdrop ? backdrop : QPixmap();
}

void ScreenSurface::reset()
{
    m_copies.clear();
}

void ScreenSurface::copy(int x, int y, const QPixmap &source)
{
    copy(x, y, source, m_widget->rect());
}

void ScreenSurface::copy(int x, int y, const QPixmap &source, const QRect &area)
{
    copy(x, y, source, QRegion(area));
}

void ScreenSurface::copy(int x, int y, const QPixmap &source, const QRegion &area)
{
    // A copy onto a hidden widget is lost, as on the device.
    if (!m_widget->isVisible())
        return;
    const QPoint offset(x, y);
    const QRegion target =
        area & reached(m_widget->rect(), offset, DevicePixels::logicalSize(source));
    if (target.isEmpty())
        return;
    remember(offset, target, source);
    m_widget->QWidget::repaint(target);
}

QRegion ScreenSurface::showing(const QPixmap &source, const QPoint &offset) const
{
    QRegion shown;
    for (const Copy &copy : m_copies) {
        if (&pictureOf(copy) == &source && copy.offset == offset)
            shown += copy.shown;
    }
    return shown;
}

void ScreenSurface::remember(const QPoint &offset, const QRegion &area, const QPixmap &source)
{
    const QRect bounds = area.boundingRect();
    const bool plain = area.rectCount() == 1;
    // What the new copy covers no earlier one shows any more.
    for (Copy &earlier : m_copies) {
        if (plain && bounds.contains(earlier.area))
            earlier.shown = QRegion();
        else if (earlier.shown.intersects(area))
            earlier.shown -= area;
    }
    m_copies.erase(std::remove_if(m_copies.begin(), m_copies.end(),
                                  [](const Copy &earlier) { return earlier.shown.isEmpty(); }),
                   m_copies.end());
    // Copies of parts of a buffer in one place make one copy: a widget that
    // presents only what changed keeps one, whatever the parts.
    if (source.paintingActive()) {
        for (Copy &earlier : m_copies) {
            if (earlier.source == &source && earlier.offset == offset) {
                earlier.shown += area;
                earlier.area |= bounds;
                return;
            }
        }
    }
    // Only copies that overlap in no simple way pile up; past the bound the
    // oldest goes, and its part turns transparent at the next expose.
    if (int(m_copies.size()) >= MaxCopies)
        m_copies.erase(m_copies.begin());

    Copy copy;
    copy.offset = offset;
    copy.area = bounds;
    copy.shown = area;
    // Holding a buffer under a painter would copy it whole; its owner keeps it.
    if (source.paintingActive())
        copy.source = &source;
    else
        copy.kept = source;
    m_copies.push_back(std::move(copy));
}

void ScreenSurface::present(const QRect &area, QPaintDevice *target, const QPoint &targetOffset)
{
    if (m_ground == Ground::Transparent && targetOffset.isNull() && presentInto(target, area))
        return;
    QPainter painter(m_widget);
    QRegion unreached(area);
    for (const Copy &copy : m_copies)
        unreached -= copy.shown;
    paintGround(painter, QRegion(area), unreached);
    for (const Copy &copy : m_copies) {
        for (const QRect &part : copy.shown &area)
            draw(painter, copy, part);
    }
}

// Paints the ground of @p area, of which no copy reached @p unreached, and
// leaves @p painter in the mode the copies are drawn in.
void ScreenSurface::paintGround(QPainter &painter, const QRegion &area,
                                const QRegion &unreached) const
{
    switch (m_ground) {
    case Ground::Transparent:
        // A plain copy: blending an opaque picture would cost more and show nothing new.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &part : unreached)
            painter.fillRect(part, Qt::transparent);
        break;
    case Ground::Backdrop:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &part : area) {
            const qreal ratio = m_backdrop.devicePixelRatio();
            painter.drawPixmap(
                QRectF(part), m_backdrop,
                QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
        }
        // The copies' see-through pixels show the picture beneath, as a
        // compositing window system would blend them.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case Ground::Parent:
        // The parent has painted its pixels beneath already.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

// Copies the pictures' bytes into the device Qt paints the widget on, inside
// the region Qt repaints (its system clip), with no painter: one copy of the
// pixels and nothing else, which is what makes a present cost about a memcpy.
bool ScreenSurface::presentInto(QPaintDevice *target, const QRect &area) const
{
    QPaintEngine *engine = target ? target->paintEngine() : nullptr;
    if (!engine || engine->isActive())
        return false;
    QImage *screen = DevicePixels::writablePixels(target);
    const QRegion repainted = engine->systemClip();
    if (!screen || repainted.isEmpty())
        return false;
    const qreal ratio = target->devicePixelRatioF();
    QImage held[MaxCopies];
    const QImage *pixels[MaxCopies];
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        pixels[i] = DevicePixels::pixelsOf(pictureOf(m_copies[i]), held[i]);
        if (!pixels[i] || !DevicePixels::copiesAsBits(pixels[i]->format())
            || std::abs(pixels[i]->devicePixelRatio() - ratio) > 1e-9)
            return false;
    }
    const QRect device = DevicePixels::rect(area, ratio);
    const auto shiftOf = [ratio](const Copy &copy) {
        return QPoint(DevicePixels::edge(copy.offset.x(), ratio),
                      DevicePixels::edge(copy.offset.y(), ratio));
    };
    // The common present: one copy that covers what is repainted.
    if (m_copies.size() == 1 && repainted.rectCount() == 1
        && m_copies.front().shown.rectCount() == 1
        && m_copies.front().shown.boundingRect().contains(area)) {
        DevicePixels::copyRect(*screen, repainted.boundingRect() & device, *pixels[0],
                               shiftOf(m_copies.front()));
        return true;
    }
    const QRegion region = repainted & device;
    QRegion unreached = region;
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        const Copy &copy = m_copies[i];
        QRegion shown;
        for (const QRect &part : copy.shown)
            shown += DevicePixels::rect(part, ratio);
        DevicePixels::copyRegion(*screen, region & shown, *pixels[i], shiftOf(copy));
        unreached -= shown;
    }
    DevicePixels::clearRegion(*screen, unreached);
    return true;
}

const QPixmap &ScreenSurface::pictureOf(const Copy &copy) const
{
    return copy.source ? *copy.source : copy.kept;
}

void ScreenSurface::draw(QPainter &painter, const Copy &copy, const QRect &part) const
{
    const QPixmap &pixmap = pictureOf(copy);
    // Straight into the backing store where it can be done as rows of bytes.
    QImage held;
    const QImage *pixels =
        m_ground == Ground::Transparent ? DevicePixels::pixelsOf(pixmap, held) : nullptr;
    if (pixels && DevicePixels::copyRows(painter, part, *pixels, copy.offset))
        return;
    const qreal ratio = pixmap.devicePixelRatio();
    const QRectF from(QPointF(part.topLeft() - copy.offset) * ratio, QSizeF(part.size()) * ratio);
    painter.drawPixmap(QRectF(part), pixmap, from);
}

QImage ScreenSurface::image() const
{
    qreal ratio = m_widget->devicePixelRatioF();
    if (!m_copies.empty()) {
        const Copy &last = m_copies.back();
        ratio = pictureOf(last).devicePixelRatio();
    }
    QImage picture(DevicePixels::size(m_widget->size(), ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintGround(painter, QRegion(m_widget->rect()), QRegion());
    for (const Copy &copy : m_copies) {
        for (const QRect &part : copy.shown)
            draw(painter, copy, part);
    }
    return picture;
}

} // namespace jorvint
