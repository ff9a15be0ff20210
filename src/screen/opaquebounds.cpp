#include "opaquebounds.h"

#include <QImage>

namespace jorvint {

namespace {

bool inked(QRgb pixel)
{
    return qAlpha(pixel) != 0;
}

const QRgb *lineOf(const QImage &image, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y));
}

// Whether line @p y of @p image holds any ink. Most lines scanned hold none,
// so the whole line is read without a branch a pixel: the alpha of the
// pixels' bitwise or is non-zero exactly when one of their alphas is.
bool lineInked(const QImage &image, int y, int width)
{
    const QRgb *line = lineOf(image, y);
    QRgb any = 0;
    for (int x = 0; x < width; ++x)
        any |= line[x];
    return inked(any);
}

} // namespace

// Called for every caption a menu measures, so it scans as little as it can:
// the first and last inked lines from either end, then on each line between
// only the columns outside the bounds found so far.
QRect opaqueBounds(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    int top = 0;
    while (top < height && !lineInked(image, top, width))
        ++top;
    if (top == height)
        return QRect();
    int bottom = height - 1;
    while (!lineInked(image, bottom, width))
        --bottom;

    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb *line = lineOf(image, y);
        for (int x = 0; x < left; ++x) {
            if (inked(line[x])) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (inked(line[x])) {
                right = x;
                break;
            }
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace jorvint
