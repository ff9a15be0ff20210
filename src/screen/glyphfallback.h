#ifndef JORVINT_GLYPHFALLBACK_H
#define JORVINT_GLYPHFALLBACK_H

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QVector>

class QPainter;
class QPointF;
class QRect;

namespace jorvint {

/// Characters that a face lacks, drawn from the regular face of its family.
/// The widgets' fonts are a family's light or black face, as their design
/// asks, and such a face often covers fewer scripts than the regular one
/// (DejaVu Sans ExtraLight has no Hebrew, and Qt draws its Arabic from
/// another family). Where the regular face has the character, it is drawn
/// from that face instead of as a missing-glyph box or in a stranger's face;
/// text the chosen face covers is drawn exactly as QPainter::drawText() draws it.
namespace GlyphFallback {

/// The regular face of @p font's family: the same font at normal weight.
QFont regularOf(const QFont &font);

/// The parts of @p text, in whole grapheme clusters, that the face @p font
/// resolves to has no glyph for and the regular face of its family has, each
/// formatted in that face; empty when there is none.
QVector<QTextLayout::FormatRange> formats(const QString &text, const QFont &font);

/// The width of @p text in @p font as drawText() below draws it: what
/// QFontMetrics::horizontalAdvance() gives when no character falls back.
int advance(const QString &text, const QFont &font);

/// QPainter::drawText(@p baseline, @p text) in the painter's font, the
/// characters of formats() drawn from the regular face.
void drawText(QPainter &painter, const QPointF &baseline, const QString &text);
/// QPainter::drawText(@p rect, @p flags, @p text) in the painter's font (its
/// alignment flags, line breaks and word wrap), the characters of formats()
/// drawn from the regular face.
void drawText(QPainter &painter, const QRect &rect, int flags, const QString &text);

} // namespace GlyphFallback

} // namespace jorvint

#endif
