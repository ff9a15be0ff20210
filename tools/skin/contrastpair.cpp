/*
 * Measures one text and background pair of a skin and words the complaint about it. worst() takes
 * the lowest ratio over the colours in behind, and message() is then given that result. It names
 * the two keys with their own colours, and adds the colours of the worst case when these differ.
 */
#include "contrastpair.h"

#include <QStringList>

namespace {

QString hex(QRgb colour)
{
    // Alpha is written only when it matters: #rrggbb for an opaque colour, #aarrggbb for a
    // see-through one.
    return QColor::fromRgba(colour).name(qAlpha(colour) == 255 ? QColor::HexRgb : QColor::HexArgb);
}

} // namespace

QRgb ContrastPair::painted(const QColor &colour)
{
    return colour.isValid() ? colour.rgba() : qRgb(0, 0, 0);
}

Contrast::Worst ContrastPair::worst() const
{
    return Contrast::worst(painted(text), behind);
}

QString ContrastPair::message(const Contrast::Worst &worst) const
{
    QString message = QStringLiteral("contrast %1:1 of [%2] %3 %4 on [%5] %6 %7 is below %8:1")
                          .arg(Contrast::shown(worst.ratio), textGroup, textKey, hex(painted(text)),
                               backgroundGroup, backgroundKey, hex(painted(background)))
                          .arg(Contrast::TextMinimum);
    // Blending makes the worst text opaque, so a see-through text colour differs from it by its
    // alpha alone.
    if (worst.text != painted(text) || worst.background != painted(background)) {
        QStringList reasons;
        if (qAlpha(painted(text)) < 255)
            reasons << QStringLiteral("the see-through text");
        if (!because.isEmpty())
            reasons << because;
        message +=
            QStringLiteral(" (at worst %1 on %2").arg(hex(worst.text), hex(worst.background));
        if (!reasons.isEmpty())
            message += QStringLiteral(", with ") + reasons.join(QStringLiteral(" and "));
        message += QLatin1Char(')');
    }
    if (greyed)
        message += QStringLiteral("; greyed entries are exempt from the rule");
    return message;
}
