/*
 * Collects the findings of one skin file. The constructor parses the bytes and keeps them, because
 * the encoding check reads the raw bytes at the offsets of the parsed lines while the name check
 * works on the parsed lines themselves. The number, colour and rule checks take a line number in
 * which 0 means that the file does not set the key, and then report nothing. Every finding goes
 * through add() in the order of the calls, and findings() hands out a copy sorted by line. The
 * helpers at the top judge the text and word the hints.
 */
#include "skinfilecheck.h"

#include "settings.h"

#include <QColor>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

using namespace jorvint;

namespace {

// Index of the first byte of @p data that does not belong to a well-formed
// UTF-8 sequence (no overlong forms, surrogates or code points past U+10FFFF),
// or -1.
qsizetype firstInvalidUtf8(const unsigned char *data, qsizetype length)
{
    qsizetype i = 0;
    while (i < length) {
        const unsigned char c = data[i];
        int trailing = 0;
        // These bounds apply to the second byte alone; later bytes always range from 0x80 to 0xBF.
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            trailing = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            trailing = 2;
            // E0 followed by less than A0 would be an overlong form, and ED followed by more than
            // 9F would encode a surrogate.
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            trailing = 3;
            // F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would
            // pass U+10FFFF.
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // Reached by a continuation byte without a lead, by C0 and C1, which could only start
            // overlong forms, and by F5 and above.
            return i;
        }
        for (int k = 1; k <= trailing; ++k) {
            // A sequence cut off by the end of the data is reported at its lead byte: for a final
            // E2 82 the result is the index of E2. A wrong byte inside a sequence is reported the
            // same way.
            if (i + k >= length)
                return i;
            const unsigned char next = data[i + k];
            const unsigned int min = k == 1 ? low : 0x80;
            const unsigned int max = k == 1 ? high : 0xBF;
            if (next < min || next > max)
                return i;
        }
        i += trailing + 1;
    }
    return -1;
}

// Edit distance with adjacent transpositions, ignoring case.
int distance(const QString &a, const QString &b)
{
    const QString x = a.toLower();
    const QString y = b.toLower();
    const int n = int(x.size());
    const int m = int(y.size());
    // d[i][j] is the distance between the first i characters of x and the first j of y, hence the
    // extra row and column for the empty prefix.
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    // Against an empty prefix the only way is to delete or insert every character, so the borders
    // count up.
    for (int i = 0; i <= n; ++i)
        d[i][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][j] = j;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const int cost = x.at(i - 1) == y.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap costs 1 on top of the prefixes before both characters, so "gruop" is 1 away
            // from "group" instead of 2. The test on i and j keeps the indexes i - 2 and j - 2 in
            // range.
            if (i > 1 && j > 1 && x.at(i - 1) == y.at(j - 2) && x.at(i - 2) == y.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

// The candidate closest to @p name, when it is close enough to be a slip.
QString nearest(const QString &name, const QStringList &candidates)
{
    QString best;
    int bestDistance = INT_MAX;
    for (const QString &candidate : candidates) {
        // The tolerance grows with the known name: 1 edit up to 6 characters, 2 from 7 to 10, and
        // 3 from 11 on. For 7 characters, (7 + 1) / 4 gives 2.
        const int limit = std::max(1, std::min(3, int(candidate.size() + 1) / 4));
        // Names that differ this much in length cannot be near; a huge name
        // from a hostile file is not measured at all.
        if (std::abs(name.size() - candidate.size()) > limit)
            continue;
        const int d = distance(name, candidate);
        // The strict comparison lets the earlier candidate win a tie, so the order of the list
        // matters. With no candidate within its limit the result stays empty, which callers test
        // for.
        if (d <= limit && d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

/// How the text of an integer key reads.
struct NumberText
{
    bool hasDigits = false;
    bool overflow = false;
    QString rest; ///< what follows the number
};

// Describes the text only; the number itself comes from Settings::toInt in checkNumber. strtol
// skips leading white space and accepts a sign, so neither counts as text after the number.
NumberText inspectNumber(const QString &text)
{
    NumberText result;
    // What strtol consumes is white space, a sign and digits, one byte each, so the byte offset of
    // the end also serves as an index into the text.
    const QByteArray latin1 = text.toLatin1();
    const char *begin = latin1.constData();
    char *end = nullptr;
    // strtol does not clear errno on success, so an old ERANGE would pass for an overflow here.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    result.hasDigits = end != begin;
    // Both tests are needed because the width of long varies: 3000000000 fits a 64-bit long and is
    // caught by the comparison, while a 32-bit long sets ERANGE.
    result.overflow = errno == ERANGE || value > INT_MAX || value < INT_MIN;
    if (result.hasDigits)
        result.rest = text.mid(int(end - begin));
    return result;
}

// A name or value from the file as a message shows it: cut when long, so that
// one line of a hostile file cannot make a message of a megabyte.
QString shown(const QString &text)
{
    // Longer text keeps its first 61 characters, so that with the three dots it is 64 long.
    constexpr int Longest = 64;
    return text.size() <= Longest ? text : text.left(Longest - 3) + QLatin1String("...");
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + shown(text) + QLatin1Char('\'');
}

// Hints for values that were meant to end before a comment or inside quotes.
QString valueHint(const QString &text)
{
    // The blank before the mark is required, so a colour such as #102030 gives no hint while
    // "#102030 ; dark" does.
    if (text.contains(QLatin1String(" ;")) || text.contains(QLatin1String(" #"))
        || text.contains(QLatin1String("\t;")) || text.contains(QLatin1String("\t#")))
        return QStringLiteral(" (a value runs to the end of its line: put comments on lines of "
                              "their own)");
    if (text.startsWith(QLatin1Char('"')) || text.startsWith(QLatin1Char('\'')))
        return QStringLiteral(" (quotes are part of the value: leave them out)");
    // Empty when there is nothing to suggest, so callers can append the result unconditionally.
    return QString();
}

} // namespace

SkinFileCheck::SkinFileCheck(const QString &file, const QByteArray &bytes, const Names &names)
    : m_file(file), m_bytes(bytes), m_document(bytes), m_names(names)
{ }

QString SkinFileCheck::baseName(const char *fileName)
{
    return QString::fromLatin1(fileName).section(QLatin1Char('/'), -1);
}

// A table has one row per key, so a group comes up repeatedly; it is kept once, in the order of
// first appearance.
void SkinFileCheck::addGroup(QStringList &groups, const char *group)
{
    const QString name = QLatin1String(group);
    if (!groups.contains(name))
        groups.append(name);
}

void SkinFileCheck::add(int line, Finding::Severity severity, const QString &message)
{
    m_findings.append(Finding{m_file, line, severity, message});
}

int SkinFileCheck::lineOf(const QString &group, const QString &key) const
{
    const int index = m_document.find(group, key);
    return index < 0 ? 0 : m_document.lines().at(index).number;
}

int SkinFileCheck::firstLine(std::initializer_list<int> lines)
{
    for (const int line : lines) {
        if (line)
            return line;
    }
    return 0;
}

QList<Finding> SkinFileCheck::findings() const
{
    QList<Finding> sorted = m_findings;
    // The sort is stable so that findings on the same line keep the order in which the checks ran.
    // Findings without a line have number 0 and come first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Finding &a, const Finding &b) { return a.line < b.line; });
    return sorted;
}

QString SkinFileCheck::keyAndValue(const QString &key, const QString &text)
{
    return text.isEmpty() ? key : key + QStringLiteral(" = ") + shown(text);
}

void SkinFileCheck::checkEncoding()
{
    for (const IniDocument::Line &line : m_document.lines()) {
        const auto *data = reinterpret_cast<const unsigned char *>(m_bytes.constData());
        // Only the first bad byte of a line is reported, so each line yields at most one finding
        // here.
        const qsizetype bad = firstInvalidUtf8(data + line.offset, line.length);
        if (bad < 0)
            continue;
        // The column counts bytes from 1, not characters: a two-byte letter earlier in the line
        // moves it by two.
        const QString where = QStringLiteral("byte 0x%1 at column %2")
                                  .arg(uint(data[line.offset + bad]), 2, 16, QLatin1Char('0'))
                                  .arg(bad + 1);
        if (line.kind == IniDocument::LineKind::Comment) {
            warn(line.number, QStringLiteral("text is not UTF-8 (%1); harmless in a comment, but "
                                             "save the file as UTF-8")
                                  .arg(where));
        } else {
            error(line.number, QStringLiteral("text is not UTF-8 (%1); the widgets read such "
                                              "bytes as U+FFFD, so this line does not say what "
                                              "it shows")
                                   .arg(where));
        }
    }
}

QString SkinFileCheck::groupAdvice(const QString &group) const
{
    // The advice goes from the surest guess to the vaguest: wrong case, a group of the other file,
    // a similar spelling, and finally the full list.
    for (const QString &known : m_names.groups) {
        if (known.compare(group, Qt::CaseInsensitive) == 0)
            return QStringLiteral("; names are case-sensitive: did you mean [%1]?").arg(known);
    }
    if (m_names.otherGroups.contains(group) && !m_names.groups.contains(group))
        return QStringLiteral("; [%1] is a group of %2").arg(group, m_names.otherFile);
    const QString near = nearest(group, m_names.groups);
    if (!near.isEmpty())
        return QStringLiteral("; did you mean [%1]?").arg(near);
    return QStringLiteral("; the groups of %1 are [%2]")
        .arg(m_names.file, m_names.groups.join(QStringLiteral("], [")));
}

// Expects a known group, which checkNames ensures by skipping the entries of unknown ones. A
// similar key in the same group is preferred even to an exact match in another group.
QString SkinFileCheck::keyAdvice(const QString &group, const QString &key) const
{
    QStringList sameGroup;
    for (const auto &known : m_names.keys) {
        if (known.first == group)
            sameGroup.append(known.second);
    }
    for (const QString &known : sameGroup) {
        if (known.compare(key, Qt::CaseInsensitive) == 0)
            return QStringLiteral("; names are case-sensitive: did you mean '%1'?").arg(known);
    }
    const QString near = nearest(key, sameGroup);
    if (!near.isEmpty())
        return QStringLiteral("; did you mean '%1'?").arg(near);
    for (const auto &known : m_names.keys) {
        if (known.second == key)
            return QStringLiteral("; '%1' is a key of [%2]").arg(key, known.first);
    }
    QStringList others;
    for (const auto &known : m_names.keys) {
        if (known.first != group)
            others.append(known.second);
    }
    const QString elsewhere = nearest(key, others);
    if (!elsewhere.isEmpty()) {
        // nearest() returns just the key's name, so the rows are searched again for its group; if
        // several groups have the key, the first in reading order is named.
        for (const auto &known : m_names.keys) {
            if (known.second == elsewhere && known.first != group)
                return QStringLiteral("; did you mean '%1' of [%2]?").arg(elsewhere, known.first);
        }
    }
    return QStringLiteral("; the keys of [%1] are %2")
        .arg(group, sameGroup.join(QStringLiteral(", ")));
}

void SkinFileCheck::checkNames()
{
    // A group may have several headers in the file; an unknown one is reported at its first header
    // only.
    QSet<QString> reportedGroups;
    const QVector<IniDocument::Line> &lines = m_document.lines();
    for (int index = 0; index < lines.size(); ++index) {
        const IniDocument::Line &line = lines.at(index);
        switch (line.kind) {
        case IniDocument::LineKind::Blank:
        case IniDocument::LineKind::Comment:
            break;
        case IniDocument::LineKind::Invalid: {
            const QString text = QString::fromUtf8(
                m_document.toBytes().mid(int(line.offset), int(line.length)).trimmed());
            // The first character after trimming picks the reason: "[Menu" lacks its bracket, "=
            // 5" lacks its key, and "Width 5" lacks the equals sign.
            QString why;
            if (text.startsWith(QLatin1Char('[')))
                why = QStringLiteral(": a group header needs a closing ']'");
            else if (text.startsWith(QLatin1Char('=')))
                why = QStringLiteral(": an entry needs a key before '='");
            else
                why = QStringLiteral(": an entry needs '=' between key and value");
            warn(line.number,
                 QStringLiteral("line is not a [group], a key = value entry or a comment, "
                                "and is ignored")
                     + why);
            break;
        }
        case IniDocument::LineKind::Group:
            if (!m_names.groups.contains(line.group) && !reportedGroups.contains(line.group)) {
                reportedGroups.insert(line.group);
                warn(line.number, QStringLiteral("unknown group [%1]: its keys are ignored")
                                          .arg(shown(line.group))
                                      + groupAdvice(line.group));
            }
            break;
        case IniDocument::LineKind::Entry:
            if (line.group.isEmpty()) {
                warn(line.number, QStringLiteral("key '%1' before the first [group] is ignored")
                                      .arg(shown(line.key)));
                break;
            }
            // The header has already been reported, so its keys add no findings of their own.
            if (!m_names.groups.contains(line.group))
                break;
            // Group and key are matched as a pair, because a key that is valid in one group is
            // unknown in another.
            const bool known = m_names.keys.contains(qMakePair(line.group, line.key));
            if (!known) {
                warn(line.number, QStringLiteral("unknown key '%1' in [%2] is ignored")
                                          .arg(shown(line.key), line.group)
                                      + keyAdvice(line.group, line.key));
            } else if (m_document.find(line.group, line.key) != index) {
                warn(line.number, QStringLiteral("'%1' appears again in [%2] and is ignored; the "
                                                 "one on line %3 counts")
                                      .arg(line.key, line.group)
                                      .arg(lineOf(line.group, line.key)));
            }
            break;
        }
    }
}

int SkinFileCheck::checkNumber(int line, const QString &key, const QString &text, bool flag,
                               const QString &suffix)
{
    const int number = Settings::toInt(text);
    // The value is still returned for an absent key, whose text is then the row's default, so
    // callers can go on calculating with it.
    if (line == 0)
        return number;
    const NumberText shape = inspectNumber(text);
    const QString off = flag ? QStringLiteral(" (off)") : QString();
    // At most one message is given, and the order matters: empty text also has no digits, and an
    // overflowing number followed by text is reported as overflowing only.
    if (text.isEmpty()) {
        warn(line, QStringLiteral("%1 is empty: it reads as 0%2").arg(key, off) + suffix);
    } else if (!shape.hasDigits) {
        warn(line,
             QStringLiteral("%1 is not a number: it reads as 0%2").arg(keyAndValue(key, text), off)
                 + suffix + valueHint(text));
    } else if (shape.overflow) {
        warn(line, QStringLiteral("%1 is beyond the 32-bit range: it reads as %2")
                           .arg(keyAndValue(key, text))
                           .arg(number)
                       + suffix);
    } else if (!shape.rest.isEmpty()) {
        warn(line, QStringLiteral("%1 reads as %2: the text after the number (%3) is ignored")
                           .arg(keyAndValue(key, text))
                           .arg(number)
                           .arg(quoted(shape.rest))
                       + suffix + valueHint(text));
    }
    return number;
}

void SkinFileCheck::checkColour(int line, const QString &key, const QString &text)
{
    if (line == 0 || Settings::toColor(text).isValid())
        return;
    warn(line, QStringLiteral("%1 is not a colour: %2 draws black in its place; write it as "
                              "#rrggbb")
                       .arg(keyAndValue(key, text), m_names.widget)
                   + valueHint(text));
}

void SkinFileCheck::reportRule(int line, const QString &key, int number, int value,
                               const QString &reason)
{
    // Equal numbers mean that the rule left the value alone. Otherwise a reading of 300 limited to
    // 240 gives "key = 300 becomes 240" and the reason.
    if (line == 0 || number == value)
        return;
    warn(line,
         QStringLiteral("%1 = %2 becomes %3: %4").arg(key).arg(number).arg(value).arg(reason));
}

void SkinFileCheck::checkContrast(const ContrastPair &pair)
{
    const Contrast::Worst worst = pair.worst();
    // A ratio exactly at the minimum passes.
    if (worst.ratio >= Contrast::TextMinimum)
        return;
    // When the file sets neither key the line is 0 and the finding is still added, because two
    // defaults, too, can lack contrast.
    const int line = firstLine(
        {lineOf(pair.textGroup, pair.textKey), lineOf(pair.backgroundGroup, pair.backgroundKey)});
    add(line, pair.greyed ? Finding::Note : Finding::Warning, pair.message(worst));
}
