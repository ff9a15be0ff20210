#ifndef JORVINT_OPAQUEBOUNDS_H
#define JORVINT_OPAQUEBOUNDS_H

#include <QRect>

class QImage;

namespace jorvint {

/// The smallest rectangle holding every pixel of @p image that is not fully
/// transparent; empty when there is none. @p image is 32 bits a pixel with alpha.
QRect opaqueBounds(const QImage &image);

} // namespace jorvint

#endif
