#ifndef JORVINT_DEVICEPIXELS_H
#define JORVINT_DEVICEPIXELS_H

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPaintDevice;
class QPainter;
class QPixmap;

namespace jorvint {

/// Pictures at a device pixel ratio: the widgets' rules stay in logical pixels,
/// and these map them onto device pixels the way Qt's raster engine maps a
/// filled rectangle, so that areas that meet in logical pixels meet in device
/// pixels too, without a gap or an overlap, at every ratio.
namespace DevicePixels {

/// The device pixel edge of the logical edge @p logical: rounded to the nearest.
int edge(int logical, qreal ratio);
/// The device pixels of the logical rectangle @p logical.
QRect rect(const QRect &logical, qreal ratio);
/// The logical pixels that hold any of the device pixels @p device.
QRect logicalCover(const QRect &device, qreal ratio);
/// Device pixels of a picture of @p logical size: enough to hold it whole.
QSize size(const QSize &logical, qreal ratio);
/// The logical size of @p pixmap's picture: whole logical pixels, as size() made it.
QSize logicalSize(const QPixmap &pixmap);
/// Whether @p ratio is a whole number, so a logical pixel is N x N device pixels.
bool isWhole(qreal ratio);
/// The ratio a widget draws at, made usable: a positive, finite, bounded number.
qreal sane(qreal ratio);

/// A transparent picture of @p logical size at @p ratio.
QPixmap transparentPixmap(const QSize &logical, qreal ratio);
/// Replaces @p pixmap, which @p painter paints on, by a transparent picture of
/// @p logical size at @p ratio; the painter goes on on the new one with the
/// font, pen, brush, background and layout direction it had.
void replacePaintedPixmap(QPainter &painter, QPixmap &pixmap, const QSize &logical, qreal ratio);

/// The pixels of @p pixmap as an image, without copying them (also while a
/// painter is active on it, when the image is the pixmap's own; else it is
/// put in @p holder); null when they cannot be reached so.
const QImage *pixelsOf(const QPixmap &pixmap, QImage &holder);

/// Whether pictures of @p format copy as plain bits: 32 bits a pixel,
/// premultiplied or without alpha.
bool copiesAsBits(QImage::Format format);

/// The image that painting on @p device changes, when it is one that can be
/// written as rows of bytes without a copy; null otherwise.
QImage *writablePixels(QPaintDevice *device);

/// Copies the device pixels @p area of @p target from @p source, whose device
/// pixel (0, 0) lies at @p shift in @p target; parts outside either image are
/// left out. False, and nothing copied, when the formats do not copy as bits.
bool copyRegion(QImage &target, const QRegion &area, const QImage &source, const QPoint &shift);
/// copyRegion() of one rectangle, with no region to build.
bool copyRect(QImage &target, const QRect &area, const QImage &source, const QPoint &shift);
/// Makes the device pixels @p area of @p target transparent (black where it
/// has no alpha), as a plain copy of transparent pixels leaves them.
bool clearRegion(QImage &target, const QRegion &area);

/// Where a painter draws, for writing its device pixels directly: its image,
/// the ratio and the device point of its logical (0, 0). No image where its
/// device or transform are of another kind.
struct Canvas
{
    QImage *image = nullptr;
    qreal ratio = 1;
    QPoint origin;
    /// The painter clips (a clip of its own or a paint event's region).
    bool clipped = false;
};
/// The canvas @p painter draws on now.
Canvas canvasOf(QPainter &painter);
/// Fills the logical rectangle @p target of an unclipped @p canvas with the
/// opaque @p colour, as QPainter::fillRect() does; false, and nothing drawn,
/// for a clipped canvas, one without an image or a colour that is not opaque.
bool fill(const Canvas &canvas, const QRect &target, const QColor &colour);
/// Copies the logical rectangle @p target of @p canvas from @p source, as
/// copyRows() does, leaving the canvas's clip to the caller: @p target lies
/// inside it. False, and nothing copied, where that cannot be done so.
bool copyInside(const Canvas &canvas, const QRect &target, const QImage &source,
                const QPoint &offset);

/// Fills the logical rectangle @p target of what @p painter draws on with the
/// opaque @p colour, as QPainter::fillRect() does, writing the device pixels
/// directly (the painter's clip kept). False, and nothing drawn, where that
/// cannot be done so: a colour that is not opaque, a device, transform or
/// composition mode of another kind.
bool fillRect(QPainter &painter, const QRect &target, const QColor &colour);

/// Copies the logical rectangle @p target of what @p painter shows from
/// @p source, whose logical point (0, 0) lies at @p offset, as a plain copy of
/// device pixels (the painter's clip and system clip kept). True when it was
/// done so; false when the painter's device, its transform or the formats do
/// not allow a plain copy, and nothing was drawn.
bool copyRows(QPainter &painter, const QRect &target, const QImage &source, const QPoint &offset);

} // namespace DevicePixels

} // namespace jorvint

#endif
