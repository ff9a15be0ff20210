#include "textwrap.h"

#include <cstdint>

namespace TextWrap {

namespace {

// Appends the wrapped lines of text[start, end), which holds no line feed.
void wrapParagraph(const QString &text, int start, int end, std::int64_t availableWidth,
                   const CharWidth &charWidth, QStringList &lines)
{
    int lineStart = start;
    int lastSpace = lineStart;
    // 64 bits: a long line of wide characters must not overflow the sum.
    std::int64_t widthAtLastSpace = 0;
    std::int64_t lineWidth = 0;

    for (int i = start; i < end; ++i) {
        const QChar c = text.at(i);
        lineWidth += charWidth(c);
        if (c == QLatin1Char(' ')) {
            lastSpace = i;
            widthAtLastSpace = lineWidth;
        }
        if (lineWidth <= availableWidth)
            continue;
        if (lastSpace == lineStart) {
            // No space after the line start: the overflowing character stays on the line.
            lines.append(text.mid(lineStart, i - lineStart + 1));
            lineStart = i + 1;
            lineWidth = 0;
            widthAtLastSpace = 0;
        } else {
            lines.append(text.mid(lineStart, lastSpace - lineStart));
            lineStart = lastSpace + 1;
            lineWidth -= widthAtLastSpace;
        }
        lastSpace = lineStart;
    }
    if (lineStart != end)
        lines.append(text.mid(lineStart, end - lineStart));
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

} // namespace TextWrap
