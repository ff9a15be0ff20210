#include "devicepixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace jorvint {

namespace DevicePixels {

namespace {

constexpr qreal SmallestRatio = 1;
// Larger copies make glibc's memcpy switch to "rep movsb", which is no faster here.
constexpr std::size_t RunBytes = 4000;
// Beyond this a 240 x 320 picture would take many megabytes; Qt enlarges the rest.
constexpr qreal LargestRatio = 4;

bool isWholeNumber(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

int edge(int logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

QRect rect(const QRect &logical, qreal ratio)
{
    if (ratio == 1 || logical.isEmpty())
        return logical.isEmpty() ? QRect() : logical;
    const int left = edge(logical.left(), ratio);
    const int top = edge(logical.top(), ratio);
    const int right = edge(logical.left() + logical.width(), ratio);
    const int bottom = edge(logical.top() + logical.height(), ratio);
    return QRect(left, top, right - left, bottom - top);
}

QRect logicalCover(const QRect &device, qreal ratio)
{
    if (ratio == 1 || device.isEmpty())
        return device;
    // A hair past a whole number is still that number.
    const int left = int(std::floor(device.left() / ratio + 1e-6));
    const int top = int(std::floor(device.top() / ratio + 1e-6));
    const int right = int(std::ceil((device.right() + 1) / ratio - 1e-6));
    const int bottom = int(std::ceil((device.bottom() + 1) / ratio - 1e-6));
    return QRect(left, top, right - left, bottom - top);
}

QSize size(const QSize &logical, qreal ratio)
{
    // A hair below a whole number is that number, not one more.
    const auto device = [ratio](int length) {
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
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

bool isWhole(qreal ratio)
{
    return isWholeNumber(ratio);
}

qreal sane(qreal ratio)
{
    if (!std::isfinite(ratio) || ratio < SmallestRatio)
        return SmallestRatio;
    return std::min(ratio, LargestRatio);
}

QPixmap transparentPixmap(const QSize &logical, qreal ratio)
{
    const QSize device = size(logical, ratio);
    if (device.isEmpty())
        return QPixmap();
    QPixmap pixmap(device);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void replacePaintedPixmap(QPainter &painter, QPixmap &pixmap, const QSize &logical, qreal ratio)
{
    // The painter ends only to move to the new picture.
    const QFont font = painter.font();
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QBrush background = painter.background();
    const Qt::LayoutDirection direction = painter.layoutDirection();
    painter.end();
    pixmap = transparentPixmap(logical, ratio);
    painter.begin(&pixmap);
    painter.setFont(font);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setBackground(background);
    painter.setLayoutDirection(direction);
}

const QImage *pixelsOf(const QPixmap &pixmap, QImage &holder)
{
    if (pixmap.isNull())
        return nullptr;
    if (!pixmap.paintingActive()) {
        holder = pixmap.toImage(); // shares the raster pixmap's pixels
        return &holder;
    }
    // Under an active painter toImage() and copying an image copy the pixels;
    // the painter's own device is the pixmap's image.
    const QPaintEngine *engine = pixmap.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage *>(device);
}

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

namespace {

// Copies the device pixels @p rows, inside both images, as rows of bytes.
void copyRows(QImage &target, const QRect &rows, const QImage &source, const QPoint &shift)
{
    const qsizetype targetLine = target.bytesPerLine();
    const qsizetype sourceLine = source.bytesPerLine();
    // bits() of a detached image does not copy it.
    uchar *to = target.bits() + rows.top() * targetLine + rows.left() * 4;
    const uchar *in =
        source.constBits() + (rows.top() - shift.y()) * sourceLine + (rows.left() - shift.x()) * 4;
    const std::size_t bytes = std::size_t(rows.width()) * 4;
    // Whole rows of two images of one width lie end to end: they go in runs
    // of a few kilobytes, fewer calls, yet short enough for memcpy's vector loop.
    if (targetLine == sourceLine && qsizetype(bytes) == targetLine) {
        const int run = std::max(1, int(RunBytes / bytes));
        for (int y = 0; y < rows.height(); y += run) {
            const int count = std::min(run, rows.height() - y);
            std::memcpy(to + y * targetLine, in + y * sourceLine, bytes * std::size_t(count));
        }
        return;
    }
    for (int y = 0; y < rows.height(); ++y, to += targetLine, in += sourceLine)
        std::memcpy(to, in, bytes);
}

} // namespace

bool copyRect(QImage &target, const QRect &area, const QImage &source, const QPoint &shift)
{
    if (!copiesAsBits(target.format()) || !copiesAsBits(source.format()))
        return false;
    const QRect part = area & target.rect() & source.rect().translated(shift);
    if (!part.isEmpty())
        copyRows(target, part, source, shift);
    return true;
}

bool copyRegion(QImage &target, const QRegion &area, const QImage &source, const QPoint &shift)
{
    if (!copiesAsBits(target.format()) || !copiesAsBits(source.format()))
        return false;
    const QRegion part = area & target.rect() & source.rect().translated(shift);
    for (const QRect &rows : part)
        copyRows(target, rows, source, shift);
    return true;
}

bool clearRegion(QImage &target, const QRegion &area)
{
    if (!copiesAsBits(target.format()))
        return false;
    const QRegion part = area & target.rect();
    uchar *bits = part.isEmpty() ? nullptr : target.bits();
    const qsizetype line = target.bytesPerLine();
    for (const QRect &rows : part) {
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            std::memset(bits + y * line + rows.left() * 4, 0, std::size_t(rows.width()) * 4);
    }
    return true;
}

Canvas canvasOf(QPainter &painter)
{
    Canvas canvas;
    QPaintEngine *engine = painter.paintEngine();
    QImage *image = engine ? writablePixels(engine->paintDevice()) : nullptr;
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = transform.m11();
    if (!image || transform.type() > QTransform::TxScale || transform.m22() != ratio
        || !isWholeNumber(transform.dx()) || !isWholeNumber(transform.dy()))
        return canvas;
    canvas.image = image;
    canvas.ratio = ratio;
    canvas.origin = QPoint(int(std::lround(transform.dx())), int(std::lround(transform.dy())));
    canvas.clipped = painter.hasClipping() || !engine->systemClip().isEmpty();
    return canvas;
}

namespace {

// The device pixels of @p target on @p canvas that @p painter may change:
// inside its clip and the paint event's region.
QRegion clippedArea(QPainter &painter, const Canvas &canvas, const QRect &target)
{
    QRegion area(rect(target, canvas.ratio).translated(canvas.origin) & canvas.image->rect());
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty())
        area &= system;
    if (painter.hasClipping()) {
        QRegion clip;
        for (const QRect &part : painter.clipRegion())
            clip += rect(part, canvas.ratio).translated(canvas.origin);
        area &= clip;
    }
    return area;
}

bool fillable(const QColor &colour)
{
    return colour.isValid() && colour.alpha() == 255;
}

void fillPart(QImage &image, const QRect &part, quint32 pixel)
{
    // In locals: the pixel stores could alias the rectangle's fields otherwise.
    const int width = part.width();
    const qsizetype line = image.bytesPerLine();
    uchar *first = image.bits() + part.top() * line + part.left() * 4;
    const uchar *end = first + part.height() * line;
    if (width < 16) {
        // A column: a few stores a row.
        for (uchar *row = first; row != end; row += line) {
            auto *pixels = reinterpret_cast<quint32 *>(row);
            for (int x = 0; x < width; ++x)
                pixels[x] = pixel;
        }
        return;
    }
    // Rows below the first are copies of it, which memcpy makes fast.
    auto *pixels = reinterpret_cast<quint32 *>(first);
    std::fill(pixels, pixels + width, pixel);
    const std::size_t bytes = std::size_t(width) * 4;
    for (uchar *row = first + line; row != end; row += line)
        std::memcpy(row, first, bytes);
}

QPoint shiftOf(const Canvas &canvas, const QPoint &offset)
{
    // Where the source's device pixel (0, 0) lands.
    return canvas.origin + QPoint(edge(offset.x(), canvas.ratio), edge(offset.y(), canvas.ratio));
}

} // namespace

bool fill(const Canvas &canvas, const QRect &target, const QColor &colour)
{
    if (!canvas.image || canvas.clipped || !fillable(colour))
        return false;
    const QRect part = rect(target, canvas.ratio).translated(canvas.origin) & canvas.image->rect();
    if (!part.isEmpty())
        fillPart(*canvas.image, part, colour.rgba());
    return true;
}

bool copyInside(const Canvas &canvas, const QRect &target, const QImage &source,
                const QPoint &offset)
{
    if (!canvas.image || source.isNull()
        || std::abs(canvas.ratio - source.devicePixelRatio()) > 1e-9)
        return false;
    return copyRect(*canvas.image, rect(target, canvas.ratio).translated(canvas.origin), source,
                    shiftOf(canvas, offset));
}

bool fillRect(QPainter &painter, const QRect &target, const QColor &colour)
{
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (!fillable(colour)
        || (mode != QPainter::CompositionMode_SourceOver
            && mode != QPainter::CompositionMode_Source))
        return false;
    const Canvas canvas = canvasOf(painter);
    if (!canvas.image)
        return false;
    if (!canvas.clipped)
        return fill(canvas, target, colour);
    for (const QRect &part : clippedArea(painter, canvas, target))
        fillPart(*canvas.image, part, colour.rgba());
    return true;
}

bool copyRows(QPainter &painter, const QRect &target, const QImage &source, const QPoint &offset)
{
    const Canvas canvas = canvasOf(painter);
    if (!canvas.image || source.isNull() || !copiesAsBits(source.format())
        || std::abs(canvas.ratio - source.devicePixelRatio()) > 1e-9)
        return false;
    if (!canvas.clipped)
        return copyInside(canvas, target, source, offset);
    return copyRegion(*canvas.image, clippedArea(painter, canvas, target), source,
                      shiftOf(canvas, offset));
}

} // namespace DevicePixels

} // namespace jorvint
