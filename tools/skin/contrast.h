#ifndef JORVINT_SKIN_CONTRAST_H
#define JORVINT_SKIN_CONTRAST_H

#include <QRgb>
#include <QString>
#include <QVector>

/// The WCAG 2 contrast of text against what lies behind it, on plain colour
/// values. Colours are #aarrggbb; luminance and ratios read only their
/// red, green and blue.
namespace Contrast {

/// The least ratio text needs against its background.
constexpr double TextMinimum = 4.5;

/// Relative luminance of @p colour, 0 (black) to 1 (white).
double luminance(QRgb colour);
/// Contrast ratio of two colours, 1 (the same luminance) to 21 (black and white),
/// whichever is lighter.
double ratio(QRgb first, QRgb second);
/// The ratio as the checker shows it, to two decimals: "3.24". A ratio below
/// TextMinimum never shows as reaching it ("4.49", not "4.50").
QString shown(double ratio);

/// @p top painted over the opaque @p beneath, as a painter blends it: opaque.
QRgb over(QRgb top, QRgb beneath);
/// @p top painted over each of @p beneath, without repeats: one colour when
/// @p top is opaque.
QVector<QRgb> over(QRgb top, const QVector<QRgb> &beneath);
/// What an unknown screen beneath a widget may show, as far as contrast goes:
/// every grey from black to white. Over these a see-through colour gives every
/// luminance it can give over any colour.
QVector<QRgb> anyScreen();

/// The pair of opaque colours that gives the lowest ratio.
struct Worst
{
    double ratio = 21.0;
    QRgb text = 0; ///< the text's colour as shown: blended when see-through
    QRgb background = 0;
};
/// The lowest ratio of @p text painted over each of @p backgrounds (opaque);
/// a ratio of 21 with no colours when @p backgrounds is empty.
Worst worst(QRgb text, const QVector<QRgb> &backgrounds);

} // namespace Contrast

#endif
