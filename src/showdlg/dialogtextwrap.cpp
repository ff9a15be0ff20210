#include "dialogtextwrap.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdint>

namespace jorvint {

namespace DialogTextWrap {

namespace {

// Appends the wrapped lines of text[start, end), which holds no line feed;
// @p clusterEnd(i) is the end of the grapheme cluster that begins at i.
template<typename ClusterEnd>
void wrapParagraph(const QString &text, int start, int end, std::int64_t availableWidth,
                   const CharWidth &charWidth, ClusterEnd clusterEnd, QStringList &lines)
{
    int lineStart = start;
    int lastSpace = lineStart;
    // 64 bits: a long line of wide characters must not overflow the sum.
    std::int64_t widthAtLastSpace = 0;
    std::int64_t lineWidth = 0;

    for (int i = start; i < end;) {
        const int next = clusterEnd(i);
        const QStringView cluster(text.constData() + i, next - i);
        lineWidth += charWidth(cluster);
        if (next == i + 1 && cluster.front() == QLatin1Char(' ')) {
            lastSpace = i;
            widthAtLastSpace = lineWidth;
        }
        if (lineWidth > availableWidth) {
            if (lastSpace == lineStart) {
                // No space after the line start: the overflowing character stays on the line.
                lines.append(text.mid(lineStart, next - lineStart));
                lineStart = next;
                lineWidth = 0;
                widthAtLastSpace = 0;
            } else {
                lines.append(text.mid(lineStart, lastSpace - lineStart));
                lineStart = lastSpace + 1;
                lineWidth -= widthAtLastSpace;
            }
            lastSpace = lineStart;
        }
        i = next;
    }
    if (lineStart != end)
        lines.append(text.mid(lineStart, end - lineStart));
}

void wrapParagraph(const QString &text, int start, int end, std::int64_t availableWidth,
                   const CharWidth &charWidth, QStringList &lines)
{
    const QChar *begin = text.constData() + start;
    // Below the combining marks (U+0300) no character joins the next one, so
    // Latin text needs no boundary search, which costs more than the wrap.
    if (std::all_of(begin, text.constData() + end, [](QChar c) { return c.unicode() < 0x0300; })) {
        wrapParagraph(
            text, start, end, availableWidth, charWidth, [](int i) { return i + 1; }, lines);
        return;
    }
    // Over the paragraph alone: a carriage return before the line feed is a
    // character of its own, not half of one cluster with it.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, begin, end - start);
    wrapParagraph(
        text, start, end, availableWidth, charWidth,
        [&](int) {
            const auto found = clusters.toNextBoundary();
            return found < 0 ? end : start + int(found);
        },
        lines);
}

} // namespace

QStringList wrap(const QString &text, int availableWidth, const CharWidth &charWidth)
{
    QStringList lines;
    const int length = text.length();
    int paragraphStart = 0;
    while (paragraphStart < length) {
        int paragraphEnd = text.indexOf(QLatin1Char('\n'), paragraphStart);
        if (paragraphEnd < 0)
            paragraphEnd = length;
        wrapParagraph(text, paragraphStart, paragraphEnd, availableWidth, charWidth, lines);
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

} // namespace DialogTextWrap

} // namespace jorvint
