#ifndef JORVINT_DIALOGTEXTWRAP_H
#define JORVINT_DIALOGTEXTWRAP_H

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace jorvint {

namespace DialogTextWrap {

/// Width in pixels of one grapheme cluster (what a reader sees as one
/// character: a letter with its accents, an emoji of two UTF-16 units) drawn alone.
using CharWidth = std::function<int(QStringView)>;

/// Breaks @p text into display lines no wider than @p availableWidth where a
/// space allows it. Paragraphs end at U+000A; inside one, a line breaks at its
/// last space (U+0020 standing alone, dropped) or, when it has none after its
/// start, after the character that overflowed. Lines break only between
/// grapheme clusters; widths are the sums of @p charWidth, each cluster
/// measured once as a whole; no line is empty. @p availableWidth may be zero
/// or negative: every character is then a line of its own.
QStringList wrap(const QString &text, int availableWidth, const CharWidth &charWidth);

} // namespace DialogTextWrap

} // namespace jorvint

#endif
