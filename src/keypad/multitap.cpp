#include "multitap.h"

#include <QCoreApplication>

namespace jorvint {

namespace MultiTap {

QStringList latinLetters()
{
    return {QStringLiteral(" "),   QStringLiteral(".,?!'\"-()@/:_"),
            QStringLiteral("abc"), QStringLiteral("def"),
            QStringLiteral("ghi"), QStringLiteral("jkl"),
            QStringLiteral("mno"), QStringLiteral("pqrs"),
            QStringLiteral("tuv"), QStringLiteral("wxyz")};
}

QString starSymbols()
{
    return QStringLiteral("*+=<>%&$\u20ac\u00a3");
}

QStringList characters(const QString &letters)
{
    QStringList result;
    for (int i = 0; i < letters.size(); ++i) {
        // A character outside the BMP is a surrogate pair: one letter, two QChars.
        const bool pair = letters.at(i).isHighSurrogate() && i + 1 < letters.size()
                          && letters.at(i + 1).isLowSurrogate();
        result.append(letters.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return result;
}

QStringList digitCycle(const QString &letters, int digit)
{
    QStringList cycle = characters(letters);
    const QString digitText(QChar(u'0' + digit));
    if (!cycle.contains(digitText))
        cycle.append(digitText);
    return cycle;
}

QString pick(const QStringList &cycle, int presses)
{
    if (cycle.isEmpty() || presses <= 0)
        return QString();
    return cycle.at((presses - 1) % cycle.size());
}

Mode nextMode(Mode mode)
{
    switch (mode) {
    case Mode::Sentence:
        return Mode::Lower;
    case Mode::Lower:
        return Mode::Upper;
    case Mode::Upper:
        return Mode::Digits;
    case Mode::Digits:
        break;
    }
    return Mode::Sentence;
}

QString modeTag(Mode mode)
{
    switch (mode) {
    case Mode::Sentence:
        return QStringLiteral("Abc");
    case Mode::Lower:
        return QStringLiteral("abc");
    case Mode::Upper:
        return QStringLiteral("ABC");
    case Mode::Digits:
        break;
    }
    return QStringLiteral("123");
}

// In the text field's translation context, where the names were first said.
QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::Sentence:
        return QCoreApplication::translate("ZLineEdit", "Sentence case");
    case Mode::Lower:
        return QCoreApplication::translate("ZLineEdit", "Lower case");
    case Mode::Upper:
        return QCoreApplication::translate("ZLineEdit", "Upper case");
    case Mode::Digits:
        break;
    }
    return QCoreApplication::translate("ZLineEdit", "Digits");
}

bool startsSentence(const QString &before)
{
    int end = before.size();
    while (end > 0 && before.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return true;
    // "e.g" or "3.5" go on in lower case: the mark must be followed by a space.
    if (end == before.size())
        return false;
    const QChar mark = before.at(end - 1);
    return mark == u'.' || mark == u'!' || mark == u'?';
}

QString cased(const QString &character, Mode mode, const QString &before)
{
    const bool upper = mode == Mode::Upper || (mode == Mode::Sentence && startsSentence(before));
    if (!upper)
        return character;
    // One press types one character: "ß" stays itself rather than becoming "SS".
    const QString upperCase = character.toUpper();
    return upperCase.size() == character.size() ? upperCase : character;
}

} // namespace MultiTap

} // namespace jorvint
