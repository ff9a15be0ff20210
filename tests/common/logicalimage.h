#ifndef JORVINT_TESTS_LOGICALIMAGE_H
#define JORVINT_TESTS_LOGICALIMAGE_H

#include <QImage>
#include <QSizeF>

/// @p image with one pixel per logical pixel, so that a test reads the same
/// coordinates at every device pixel ratio: each logical pixel is the device
/// pixel at its top left.
inline QImage logicalImage(const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    if (ratio == 1)
        return image;
    const QSize size = (QSizeF(image.size()) / ratio).toSize();
    QImage logical(size, image.format());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            logical.setPixel(x, y, image.pixel(int(x * ratio), int(y * ratio)));
    }
    return logical;
}

#endif
