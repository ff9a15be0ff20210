#ifndef JORVINT_PLATFORM_DEVICEPIXELS_H
#define JORVINT_PLATFORM_DEVICEPIXELS_H

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPaintDevice;
class QPainter;
class QPixmap;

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

/// The pixels of @p pixmap as an image, without copying them (also while a
/// painter is active on it); null when they cannot be reached so.
QImage pixelsOf(const QPixmap &pixmap);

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
/// Makes the device pixels @p area of @p target transparent (black where it
/// has no alpha), as a plain copy of transparent pixels leaves them.
bool clearRegion(QImage &target, const QRegion &area);

/// Copies the logical rectangle @p target of what @p painter shows from
/// @p source, whose logical point (0, 0) lies at @p offset, as a plain copy of
/// device pixels (the painter's clip and system clip kept). True when it was
/// done so; false when the painter's device, its transform or the formats do
/// not allow a plain copy, and nothing was drawn.
bool copyRows(QPainter &painter, const QRect &target, const QImage &source, const QPoint &offset);

} // namespace DevicePixels

#endif
