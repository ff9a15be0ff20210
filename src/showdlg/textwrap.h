#ifndef JORVINT_TEXTWRAP_H
#define JORVINT_TEXTWRAP_H

#include <QString>
#include <QStringList>

#include <functional>

namespace TextWrap {

/// Width in pixels of one character drawn alone.
using CharWidth = std::function<int(QChar)>;

/// Breaks @p text into display lines no wider than @p availableWidth where a
/// space allows it. Paragraphs end at U+000A; inside one, a line breaks at its
/// last space (U+0020, dropped) or, when it has none after its start, after the
/// character that overflowed. Widths are the sums of @p charWidth, each
/// character measured once; no line is empty. @p availableWidth may be zero
/// or negative: every character is then a line of its own.
QStringList wrap(const QString &text, int availableWidth, const CharWidth &charWidth);

} // namespace TextWrap

#endif
