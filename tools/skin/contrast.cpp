/*
 * Works out how well a text colour can be read, from 8-bit colours up to the worst case over many
 * backgrounds. Each channel is turned into linear light and weighted into a luminance, and two
 * luminances give a ratio. worst() first flattens see-through text with over(), so the ratio is
 * that of the colours as shown.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

// An 8-bit sRGB channel in linear light, with the WCAG 2 threshold.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Adding 127 rounds to the nearest level instead of down: 3 over 0 at alpha 128 gives (384 + 127)
// / 255 = 2, where plain division gives 1.
int blend(int top, int beneath, int alpha)
{
    return (top * alpha + beneath * (255 - alpha) + 127) / 255;
}

} // namespace

double luminance(QRgb colour)
{
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
           + 0.0722 * linear(qBlue(colour));
}

double ratio(QRgb first, QRgb second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString shown(double ratio)
{
    double rounded = std::round(ratio * 100.0) / 100.0;
    // A pair that falls short must not read as if it reached the minimum.
    if (ratio < TextMinimum && rounded >= TextMinimum)
        rounded = TextMinimum - 0.01;
    return QString::number(rounded, 'f', 2);
}

QRgb over(QRgb top, QRgb beneath)
{
    const int alpha = qAlpha(top);
    if (alpha == 255)
        return top;
    return qRgb(blend(qRed(top), qRed(beneath), alpha), blend(qGreen(top), qGreen(beneath), alpha),
                blend(qBlue(top), qBlue(beneath), alpha));
}

QVector<QRgb> over(QRgb top, const QVector<QRgb> &beneath)
{
    // An opaque top hides whatever is beneath, so it is the one result even when the list is
    // empty.
    if (qAlpha(top) == 255)
        return {top};
    QVector<QRgb> colours;
    for (const QRgb colour : beneath) {
        const QRgb blended = over(top, colour);
        if (!colours.contains(blended))
            colours.append(blended);
    }
    return colours;
}

QVector<QRgb> anyScreen()
{
    QVector<QRgb> greys;
    greys.reserve(256);
    for (int level = 0; level < 256; ++level)
        greys.append(qRgb(level, level, level));
    return greys;
}

Worst worst(QRgb text, const QVector<QRgb> &backgrounds)
{
    Worst result;
    // The ratio starts at 21, so without this flag black on white, at 21 itself, would never be
    // stored.
    bool first = true;
    for (const QRgb background : backgrounds) {
        const QRgb shownText = over(text, background);
        const double value = ratio(shownText, background);
        if (first || value < result.ratio) {
            first = false;
            result.ratio = value;
            result.text = shownText;
            result.background = background;
        }
    }
    return result;
}

} // namespace Contrast
