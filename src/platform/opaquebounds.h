#ifndef JORVINT_OPAQUEBOUNDS_H
#define JORVINT_OPAQUEBOUNDS_H

#include "jorvint_export.h"

#include <QRect>

class QImage;

/// The smallest rectangle holding every pixel of @p image that is not fully
/// transparent; empty when there is none. @p image is 32 bits a pixel with alpha.
JORVINT_EXPORT QRect opaqueBounds(const QImage &image);

#endif
