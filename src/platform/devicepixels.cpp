/*
 * Converts between logical and device pixels and copies or clears picture areas directly in
 * memory. The geometry helpers share their rounding, so that a copied area lands on the same
 * device pixels as its neighbours expect. copyRows() ties the parts together: it finds the image
 * under a painter, checks that the painter only scales and shifts by whole pixels, turns target
 * and clips into device pixels and leaves the bytes to copyRegion(). The copying functions return
 * false when they cannot do the work, and have then changed no pixels.
 */
#include "devicepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DevicePixels {

namespace {

constexpr qreal SmallestRatio = 1;
// Beyond this a 240 x 320 picture would take many megabytes; Qt enlarges the rest.
constexpr qreal LargestRatio = 4;

bool isWholeNumber(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

// Halves round away from zero: logical 3 at ratio 1.5 is 4.5 and gives 5.
int edge(int logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

QRect rect(const QRect &logical, qreal ratio)
{
    if (logical.isEmpty())
        return QRect();
    // Edges are rounded, not the width, so adjoining rectangles neither overlap nor leave a gap.
    // At ratio 1.5, logical columns 0 and 1 become device columns 0 to 1 and column 2, meeting at
    // edge 2.
    const int left = edge(logical.left(), ratio);
    const int top = edge(logical.top(), ratio);
    const int right = edge(logical.left() + logical.width(), ratio);
    const int bottom = edge(logical.top() + logical.height(), ratio);
    return QRect(left, top, right - left, bottom - top);
}

// Rounds outwards, so the result covers every device pixel given. At ratio 1.5, device column 2
// spans 1.33 to 2 and gives logical column 1.
QRect logicalCover(const QRect &device, qreal ratio)
{
    if (ratio == 1 || device.isEmpty())
        return device;
    // A hair past a whole number is still that number.
    const int left = int(std::floor(device.left() / ratio + 1e-6));
    const int top = int(std::floor(device.top() / ratio + 1e-6));
    // QRect::right() is the last pixel inside, so 1 is added to get the edge behind it.
    const int right = int(std::ceil((device.right() + 1) / ratio - 1e-6));
    const int bottom = int(std::ceil((device.bottom() + 1) / ratio - 1e-6));
    return QRect(left, top, right - left, bottom - top);
}

QSize size(const QSize &logical, qreal ratio)
{
    // A hair below a whole number is that number, not one more.
    const auto device = [ratio](int length) {
        // Rounds up so that no part of the logical size is cut off: 10 at ratio 1.25 is 12.5 and
        // gives 13, which logicalSize() turns back into 10.
        return length <= 0 ? 0 : int(std::ceil(length * ratio - 1e-6));
    };
    return QSize(device(logical.width()), device(logical.height()));
}

QSize logicalSize(const QPixmap &pixmap)
{
    const qreal ratio = pixmap.devicePixelRatio();
    if (ratio == 1)
        return pixmap.size();
    // size() holds a picture whole, so a fraction of a logical pixel is not one.
    return QSize(int(std::floor(pixmap.width() / ratio + 1e-6)),
                 int(std::floor(pixmap.height() / ratio + 1e-6)));
}

// Between these formats a plain copy of the bits is what a painter's plain
// copy gives.
bool copiesAsBits(QImage::Format format)
{
    // Both formats take four bytes a pixel, which the address arithmetic in copyRegion() and
    // clearRegion() relies on.
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

bool isWhole(qreal ratio)
{
    return isWholeNumber(ratio);
}

qreal sane(qreal ratio)
{
    // NaN and infinity are caught here as well, before they can reach a size calculation. A ratio
    // of 0.5 becomes 1 and one of 6 becomes 4.
    if (!std::isfinite(ratio) || ratio < SmallestRatio)
        return SmallestRatio;
    return std::min(ratio, LargestRatio);
}

QPixmap transparentPixmap(const QSize &logical, qreal ratio)
{
    const QSize device = size(logical, ratio);
    // An empty size gives a null pixmap, so callers have to expect one.
    if (device.isEmpty())
        return QPixmap();
    QPixmap pixmap(device);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QImage pixelsOf(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return QImage();
    if (!pixmap.paintingActive())
        return pixmap.toImage(); // shares the raster pixmap's pixels
    // Under an active painter toImage() copies; the painter's own device is the
    // pixmap's image.
    const QPaintEngine *engine = pixmap.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    const auto *image = static_cast<const QImage *>(device);
    // This image wraps the painter's pixels without owning them. It may be used only while the
    // pixmap's own image keeps its buffer, and it shows what is painted later.
    QImage view(image->constBits(), image->width(), image->height(), image->bytesPerLine(),
                image->format());
    // A wrapping image starts with ratio 1, and copyRows() compares ratios.
    view.setDevicePixelRatio(image->devicePixelRatio());
    return view;
}

// The result still belongs to the device. Null tells the caller that its pixels cannot be written
// directly.
QImage *writablePixels(QPaintDevice *device)
{
    if (!device)
        return nullptr;
    QImage *image = nullptr;
    if (device->devType() == QInternal::Image) {
        image = static_cast<QImage *>(device);
    } else if (device->devType() == QInternal::Pixmap) {
        // A raster pixmap's engine paints on the image inside it.
        QPaintEngine *engine = device->paintEngine();
        QPaintDevice *inner = engine ? engine->paintDevice() : nullptr;
        if (inner && inner->devType() == QInternal::Image)
            image = static_cast<QImage *>(inner);
    }
    // Writing a shared image would detach it and change a copy.
    if (!image || !image->isDetached() || !copiesAsBits(image->format()))
        return nullptr;
    return image;
}

bool copyRegion(QImage &target, const QRegion &area, const QImage &source, const QPoint &shift)
{
    if (!copiesAsBits(target.format()) || !copiesAsBits(source.format()))
        return false;
    // Clipping to both pictures keeps the addresses below inside their buffers. With a shift of
    // (10, 20), target pixel (12, 25) comes from source pixel (2, 5).
    const QRegion part = area & target.rect() & source.rect().translated(shift);
    // Nothing to copy counts as success, so the caller need not draw instead.
    if (part.isEmpty())
        return true;
    uchar *bits = target.bits(); // detached: no copy
    const qsizetype targetLine = target.bytesPerLine();
    const qsizetype sourceLine = source.bytesPerLine();
    const uchar *from = source.constBits();
    for (const QRect &rows : part) {
        uchar *to = bits + rows.top() * targetLine + rows.left() * 4;
        const uchar *in =
            from + (rows.top() - shift.y()) * sourceLine + (rows.left() - shift.x()) * 4;
        const std::size_t bytes = std::size_t(rows.width()) * 4;
        // Whole rows of two images of one width are one run of bytes.
        if (targetLine == sourceLine && qsizetype(bytes) == targetLine) {
            std::memcpy(to, in, bytes * std::size_t(rows.height()));
            continue;
        }
        for (int y = 0; y < rows.height(); ++y, to += targetLine, in += sourceLine)
            std::memcpy(to, in, bytes);
    }
    return true;
}

bool clearRegion(QImage &target, const QRegion &area)
{
    if (!copiesAsBits(target.format()))
        return false;
    const QRegion part = area & target.rect();
    // bits() would detach a shared image, so it is not called when there is nothing to clear; the
    // loop then has no rectangles and the null pointer stays unused.
    uchar *bits = part.isEmpty() ? nullptr : target.bits();
    const qsizetype line = target.bytesPerLine();
    for (const QRect &rows : part) {
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            std::memset(bits + y * line + rows.left() * 4, 0, std::size_t(rows.width()) * 4);
    }
    return true;
}

// Replaces the pixels under the target without blending; a false result leaves the drawing to the
// caller.
bool copyRows(QPainter &painter, const QRect &target, const QImage &source, const QPoint &offset)
{
    QPaintEngine *engine = painter.paintEngine();
    QImage *screen = engine ? writablePixels(engine->paintDevice()) : nullptr;
    if (!screen || source.isNull() || !copiesAsBits(source.format()))
        return false;
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = transform.m11();
    // Rotation, shearing, unequal scales or a fractional shift would need resampling, and so would
    // a source made for another ratio. A byte copy can do none of that.
    if (transform.type() > QTransform::TxScale || transform.m22() != ratio
        || std::abs(ratio - source.devicePixelRatio()) > 1e-9 || !isWholeNumber(transform.dx())
        || !isWholeNumber(transform.dy()))
        return false;
    const QPoint origin(int(std::lround(transform.dx())), int(std::lround(transform.dy())));

    QRegion area(rect(target, ratio).translated(origin));
    const QRegion system = engine->systemClip();
    // An empty system clip means no restriction, not that nothing may be drawn.
    if (!system.isEmpty())
        area &= system;
    if (painter.hasClipping()) {
        QRegion clip;
        // The painter's clip is in logical units, so each part is rounded by the same rect() as
        // the target and their edges agree. An active but empty clip leaves no area, and nothing
        // is copied.
        for (const QRect &part : painter.clipRegion())
            clip += rect(part, ratio).translated(origin);
        area &= clip;
    }
    // Where the source's device pixel (0, 0) lands.
    const QPoint shift = origin + QPoint(edge(offset.x(), ratio), edge(offset.y(), ratio));
    return copyRegion(*screen, area, source, shift);
}

} // namespace DevicePixels
