#ifndef JORVINT_MULTITAP_H
#define JORVINT_MULTITAP_H

#include <QString>
#include <QStringList>

namespace jorvint {

/// Multi-tap text entry on a phone keypad, as plain values: which characters a
/// key steps through, and in which case a letter is typed.
namespace MultiTap {

/// The modes '#' cycles through, in that order (the field's KeypadMode mirrors them).
enum class Mode { Sentence, Lower, Upper, Digits };

/// Number of keys a letter table describes: 0 ... 9.
constexpr int KeyCount = 10;

/// The Latin table: for keys 0 ... 9 a space, punctuation, then "abc" ... "wxyz".
QStringList latinLetters();
/// The symbols the '*' key steps through outside the digit mode, '*' first.
QString starSymbols();

/// The characters @p letters holds, one entry per code point.
QStringList characters(const QString &letters);
/// What key @p digit (0 ... 9) steps through with @p letters as its table entry:
/// each of its characters, then the digit itself unless the entry holds it already.
QStringList digitCycle(const QString &letters, int digit);
/// The character that @p presses presses of a key with @p cycle show: the first
/// press the first entry, and round again after the last. Empty for no presses.
QString pick(const QStringList &cycle, int presses);

/// The mode after @p mode: Sentence, Lower, Upper, Digits, then Sentence again.
Mode nextMode(Mode mode);
/// The tag the field shows for @p mode: "Abc", "abc", "ABC" or "123".
QString modeTag(Mode mode);
/// What a screen reader says of @p mode: "Sentence case", "Lower case", "Upper
/// case" or "Digits".
QString modeName(Mode mode);
/// Whether a letter typed after @p before begins a sentence: @p before is blank,
/// or ends in '.', '!' or '?' followed by white space.
bool startsSentence(const QString &before);
/// @p character as @p mode types it after the text @p before: upper case in
/// Upper, and in Sentence where a sentence begins; as it is otherwise.
QString cased(const QString &character, Mode mode, const QString &before);

} // namespace MultiTap

} // namespace jorvint

#endif
