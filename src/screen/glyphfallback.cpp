#include "glyphfallback.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>

#include <cmath>
#include <vector>

namespace jorvint {

namespace GlyphFallback {

namespace {

// The face a font resolves to and the regular face of its family.
struct Faces
{
    QFont font;
    QRawFont own;
    QRawFont regular;
    QFont regularFont;
    // A regular face of the same family that is not the font's own.
    bool usable = false;
};

// A few fonts are in use at a time (the entry fonts, the dialog's three):
// resolving a face costs a font lookup, so the last ones are kept. A copy is
// returned (the fonts are shared, so it is cheap): a later call may drop or
// move the kept one.
Faces facesOf(const QFont &font)
{
    static std::vector<Faces> kept;
    for (const Faces &faces : kept) {
        if (faces.font == font)
            return faces;
    }
    if (kept.size() >= 8)
        kept.erase(kept.begin());
    Faces faces;
    faces.font = font;
    faces.own = QRawFont::fromFont(font);
    faces.regularFont = regularOf(font);
    faces.regular = QRawFont::fromFont(faces.regularFont);
    faces.usable = faces.own.isValid() && faces.regular.isValid()
                   && faces.regular.familyName() == faces.own.familyName()
                   && faces.regular.styleName() != faces.own.styleName();
    kept.push_back(faces);
    return faces;
}

char32_t codeAt(const QString &text, int &i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(++i));
    return c.unicode();
}

// Whether the own face lacks a character of [from, to) that the regular face
// has, and the regular face has every character the own face lacks there.
bool fallsBack(const Faces &faces, const QString &text, int from, int to)
{
    bool lacks = false;
    for (int i = from; i < to; ++i) {
        const char32_t code = codeAt(text, i);
        if (faces.own.supportsCharacter(code))
            continue;
        if (!faces.regular.supportsCharacter(code))
            return false;
        lacks = true;
    }
    return lacks;
}

QString linesOf(QString text)
{
    // As drawText() does: a line feed ends a line.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

QFont regularOf(const QFont &font)
{
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    regular.setStyleName(QString());
    return regular;
}

QVector<QTextLayout::FormatRange> formats(const QString &text, const QFont &font)
{
    QVector<QTextLayout::FormatRange> ranges;
    if (text.isEmpty())
        return ranges;
    const Faces faces = facesOf(font);
    if (!faces.usable)
        return ranges;
    // Most texts are the face's own: one pass over them, then nothing more.
    int first = -1;
    for (int i = 0; i < text.size() && first < 0; ++i) {
        const int at = i;
        if (!faces.own.supportsCharacter(codeAt(text, i)))
            first = at;
    }
    if (first < 0)
        return ranges;

    QTextCharFormat format;
    format.setFont(faces.regularFont, QTextCharFormat::FontPropertiesAll);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    clusters.setPosition(first);
    if (!clusters.isAtBoundary())
        clusters.toPreviousBoundary();
    int from = int(clusters.position());
    while (from < text.size()) {
        const int to = int(clusters.toNextBoundary());
        if (to <= from)
            break;
        if (fallsBack(faces, text, from, to)) {
            if (!ranges.isEmpty() && ranges.last().start + ranges.last().length == from)
                ranges.last().length += to - from;
            else
                ranges.append(QTextLayout::FormatRange{from, to - from, format});
        }
        from = to;
    }
    return ranges;
}

int advance(const QString &text, const QFont &font)
{
    const QVector<QTextLayout::FormatRange> ranges = formats(text, font);
    if (ranges.isEmpty())
        return QFontMetrics(font).horizontalAdvance(text);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? int(std::lround(line.horizontalAdvance())) : 0;
}

void drawText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const QVector<QTextLayout::FormatRange> ranges = formats(text, painter.font());
    if (ranges.isEmpty()) {
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.setFormats(ranges);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    // drawText() goes on along one line where a layout would break it.
    if (layout.lineCount() != 1 || line.textLength() != text.size()) {
        painter.drawText(baseline, text);
        return;
    }
    layout.draw(&painter, QPointF(baseline.x(), baseline.y() - line.ascent()));
}

void drawText(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    const QString lines = linesOf(text);
    const QVector<QTextLayout::FormatRange> ranges = formats(lines, painter.font());
    if (ranges.isEmpty()) {
        painter.drawText(rect, flags, text);
        return;
    }
    QTextLayout layout(lines, painter.font());
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.setFormats(ranges);
    const qreal width = (flags & Qt::TextWordWrap) ? rect.width() : 1e9;
    // Lines stacked as drawText() stacks them: the font's leading between
    // them, each one's top on a whole pixel.
    const qreal leading = QFontMetricsF(painter.font()).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // As drawText() aligns a line: by its advance.
        const qreal used = line.horizontalAdvance();
        qreal left = 0;
        if (flags & Qt::AlignHCenter)
            left = (rect.width() - used) / 2;
        else if (flags & Qt::AlignRight)
            left = rect.width() - used;
        height = std::ceil(height + leading);
        line.setPosition(QPointF(left, height));
        height += line.ascent() + line.descent();
    }
    layout.endLayout();
    height = std::max<qreal>(height, 0);

    qreal top = rect.top();
    if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    layout.draw(&painter, QPointF(rect.left(), top));
}

} // namespace GlyphFallback

} // namespace jorvint
