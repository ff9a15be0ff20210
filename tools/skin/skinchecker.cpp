#include "skinchecker.h"

#include "dialogforms.h"
#include "dialogsettings.h"
#include "inidocument.h"
#include "menulayout.h"
#include "optionssettings.h"
#include "saturating.h"
#include "screensize.h"
#include "settingsvalue.h"
#include "zconfig.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

enum class Kind { Integer, Flag, Colour };

struct KeyInfo
{
    QString group;
    QString key;
    QString defaultText;
    Kind kind;
};

/// What one file is allowed to hold.
struct Schema
{
    QString name; ///< "Options.ini"
    QString otherName; ///< the other skin file, for misplaced groups
    QString widget; ///< "the menu", "the dialog"
    QList<KeyInfo> keys;
    QStringList groups;
    QStringList otherGroups;
};

const KeyInfo &keyNamed(const Schema &schema, const char *group, const char *key)
{
    for (const KeyInfo &info : schema.keys) {
        if (info.group == QLatin1String(group) && info.key == QLatin1String(key))
            return info;
    }
    Q_UNREACHABLE();
    return schema.keys.first();
}

QStringList groupsOf(const QList<KeyInfo> &keys)
{
    QStringList groups;
    for (const KeyInfo &key : keys) {
        if (!groups.contains(key.group))
            groups.append(key.group);
    }
    return groups;
}

QList<KeyInfo> menuKeys()
{
    QList<KeyInfo> keys;
    const OptionsSettings::Key *table = OptionsSettings::keys();
    for (int i = 0; i < OptionsSettings::KeyCount; ++i) {
        const Kind kind = table[i].type == OptionsSettings::Type::Integer ? Kind::Integer
                          : table[i].type == OptionsSettings::Type::Flag  ? Kind::Flag
                                                                          : Kind::Colour;
        keys.append({QLatin1String(table[i].group), QLatin1String(table[i].key),
                     QLatin1String(table[i].defaultText), kind});
    }
    return keys;
}

QList<KeyInfo> dialogKeys()
{
    QList<KeyInfo> keys;
    for (int i = 0; i < DialogSettings::KeyCount; ++i) {
        const DialogSettings::Entry &row = DialogSettings::entry(DialogSettings::Key(i));
        keys.append({QLatin1String(row.group), QLatin1String(row.key),
                     QLatin1String(row.defaultText),
                     row.kind == DialogSettings::Kind::Integer ? Kind::Integer : Kind::Colour});
    }
    return keys;
}

Schema schemaOf(const char *name, const char *otherName, const char *widget,
                const QList<KeyInfo> &keys, const QList<KeyInfo> &otherKeys)
{
    Schema schema;
    schema.name = QLatin1String(name);
    schema.otherName = QLatin1String(otherName);
    schema.widget = QLatin1String(widget);
    schema.keys = keys;
    schema.groups = groupsOf(keys);
    schema.otherGroups = groupsOf(otherKeys);
    return schema;
}

Schema menuSchema()
{
    return schemaOf("Options.ini", "ShowDlg.ini", "the menu", menuKeys(), dialogKeys());
}

Schema dialogSchema()
{
    return schemaOf("ShowDlg.ini", "Options.ini", "the dialog", dialogKeys(), menuKeys());
}

// Index of the first byte of @p data that does not belong to a well-formed
// UTF-8 sequence (no overlong forms, surrogates or code points past U+10FFFF),
// or -1.
qsizetype firstInvalidUtf8(const unsigned char *data, qsizetype length)
{
    qsizetype i = 0;
    while (i < length) {
        const unsigned char c = data[i];
        int trailing = 0;
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            trailing = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            trailing = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            trailing = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        for (int k = 1; k <= trailing; ++k) {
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
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (int i = 0; i <= n; ++i)
        d[i][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][j] = j;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const int cost = x.at(i - 1) == y.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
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
        const int limit = std::max(1, std::min(3, int(candidate.size() + 1) / 4));
        // Names that differ this much in length cannot be near; a huge name
        // from a hostile file is not measured at all.
        if (std::abs(name.size() - candidate.size()) > limit)
            continue;
        const int d = distance(name, candidate);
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

NumberText inspectNumber(const QString &text)
{
    NumberText result;
    const QByteArray latin1 = text.toLatin1();
    const char *begin = latin1.constData();
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    result.hasDigits = end != begin;
    result.overflow = errno == ERANGE || value > INT_MAX || value < INT_MIN;
    if (result.hasDigits)
        result.rest = text.mid(int(end - begin));
    return result;
}

// A name or value from the file as a message shows it: cut when long, so that
// one line of a hostile file cannot make a message of a megabyte.
QString shown(const QString &text)
{
    constexpr int Longest = 64;
    return text.size() <= Longest ? text : text.left(Longest - 3) + QLatin1String("...");
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + shown(text) + QLatin1Char('\'');
}

QString keyAndValue(const QString &key, const QString &text)
{
    return text.isEmpty() ? key : key + QStringLiteral(" = ") + shown(text);
}

// Hints for values that were meant to end before a comment or inside quotes.
QString valueHint(const QString &text)
{
    if (text.contains(QLatin1String(" ;")) || text.contains(QLatin1String(" #"))
        || text.contains(QLatin1String("\t;")) || text.contains(QLatin1String("\t#")))
        return QStringLiteral(" (a value runs to the end of its line: put comments on lines of "
                              "their own)");
    if (text.startsWith(QLatin1Char('"')) || text.startsWith(QLatin1Char('\'')))
        return QStringLiteral(" (quotes are part of the value: leave them out)");
    return QString();
}

/// Collects the findings of one file.
class FileReport
{
public:
    FileReport(const QString &file, const Schema &schema, const IniDocument &document)
        : m_file(file), m_schema(schema), m_document(document)
    { }

    void add(int line, Finding::Severity severity, const QString &message)
    {
        m_findings.append(Finding{m_file, line, severity, message});
    }
    void warn(int line, const QString &message) { add(line, Finding::Warning, message); }
    void error(int line, const QString &message) { add(line, Finding::Error, message); }

    /// The line of the entry that counts for @p group / @p key, 0 when absent.
    int lineOf(const QString &group, const QString &key) const
    {
        const int index = m_document.find(group, key);
        return index < 0 ? 0 : m_document.lines().at(index).number;
    }
    int lineOf(const KeyInfo &key) const { return lineOf(key.group, key.key); }

    /// The first line among @p keys that the file holds; 0 when it holds none.
    int firstLineOf(std::initializer_list<const KeyInfo *> keys) const
    {
        for (const KeyInfo *key : keys) {
            if (const int line = lineOf(*key))
                return line;
        }
        return 0;
    }

    QString textOf(const KeyInfo &key) const
    {
        return m_document.value(key.group, key.key, key.defaultText);
    }

    const Schema &schema() const { return m_schema; }
    const IniDocument &document() const { return m_document; }

    qsizetype count() const { return m_findings.size(); }

    QList<Finding> findings() const
    {
        QList<Finding> sorted = m_findings;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Finding &a, const Finding &b) { return a.line < b.line; });
        return sorted;
    }

private:
    QString m_file;
    const Schema &m_schema;
    const IniDocument &m_document;
    QList<Finding> m_findings;
};

void checkEncoding(FileReport &report, const QByteArray &bytes)
{
    for (const IniDocument::Line &line : report.document().lines()) {
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        const qsizetype bad = firstInvalidUtf8(data + line.offset, line.length);
        if (bad < 0)
            continue;
        const QString where = QStringLiteral("byte 0x%1 at column %2")
                                  .arg(uint(data[line.offset + bad]), 2, 16, QLatin1Char('0'))
                                  .arg(bad + 1);
        if (line.kind == IniDocument::LineKind::Comment) {
            report.warn(line.number,
                        QStringLiteral("text is not UTF-8 (%1); harmless in a comment, but save "
                                       "the file as UTF-8")
                            .arg(where));
        } else {
            report.error(line.number,
                         QStringLiteral("text is not UTF-8 (%1); the widgets read such bytes as "
                                        "U+FFFD, so this line does not say what it shows")
                             .arg(where));
        }
    }
}

QString groupAdvice(const Schema &schema, const QString &group)
{
    for (const QString &known : schema.groups) {
        if (known.compare(group, Qt::CaseInsensitive) == 0)
            return QStringLiteral("; names are case-sensitive: did you mean [%1]?").arg(known);
    }
    if (schema.otherGroups.contains(group) && !schema.groups.contains(group))
        return QStringLiteral("; [%1] is a group of %2").arg(group, schema.otherName);
    const QString near = nearest(group, schema.groups);
    if (!near.isEmpty())
        return QStringLiteral("; did you mean [%1]?").arg(near);
    return QStringLiteral("; the groups of %1 are [%2]")
        .arg(schema.name, schema.groups.join(QStringLiteral("], [")));
}

QString keyAdvice(const Schema &schema, const QString &group, const QString &key)
{
    QStringList sameGroup;
    for (const KeyInfo &known : schema.keys) {
        if (known.group == group)
            sameGroup.append(known.key);
    }
    for (const QString &known : sameGroup) {
        if (known.compare(key, Qt::CaseInsensitive) == 0)
            return QStringLiteral("; names are case-sensitive: did you mean '%1'?").arg(known);
    }
    const QString near = nearest(key, sameGroup);
    if (!near.isEmpty())
        return QStringLiteral("; did you mean '%1'?").arg(near);
    for (const KeyInfo &known : schema.keys) {
        if (known.key == key)
            return QStringLiteral("; '%1' is a key of [%2]").arg(key, known.group);
    }
    QStringList others;
    for (const KeyInfo &known : schema.keys) {
        if (known.group != group)
            others.append(known.key);
    }
    const QString elsewhere = nearest(key, others);
    if (!elsewhere.isEmpty()) {
        for (const KeyInfo &known : schema.keys) {
            if (known.key == elsewhere && known.group != group)
                return QStringLiteral("; did you mean '%1' of [%2]?").arg(elsewhere, known.group);
        }
    }
    return QStringLiteral("; the keys of [%1] are %2")
        .arg(group, sameGroup.join(QStringLiteral(", ")));
}

// Groups, keys and lines the widgets never read.
void checkNames(FileReport &report)
{
    const Schema &schema = report.schema();
    const IniDocument &document = report.document();
    QSet<QString> reportedGroups;
    const QVector<IniDocument::Line> &lines = document.lines();
    for (int index = 0; index < lines.size(); ++index) {
        const IniDocument::Line &line = lines.at(index);
        switch (line.kind) {
        case IniDocument::LineKind::Blank:
        case IniDocument::LineKind::Comment:
            break;
        case IniDocument::LineKind::Invalid: {
            const QString text = QString::fromUtf8(
                document.toBytes().mid(int(line.offset), int(line.length)).trimmed());
            QString why;
            if (text.startsWith(QLatin1Char('[')))
                why = QStringLiteral(": a group header needs a closing ']'");
            else if (text.startsWith(QLatin1Char('=')))
                why = QStringLiteral(": an entry needs a key before '='");
            else
                why = QStringLiteral(": an entry needs '=' between key and value");
            report.warn(line.number,
                        QStringLiteral("line is not a [group], a key = value entry or a comment, "
                                       "and is ignored")
                            + why);
            break;
        }
        case IniDocument::LineKind::Group:
            if (!schema.groups.contains(line.group) && !reportedGroups.contains(line.group)) {
                reportedGroups.insert(line.group);
                report.warn(line.number, QStringLiteral("unknown group [%1]: its keys are ignored")
                                                 .arg(shown(line.group))
                                             + groupAdvice(schema, line.group));
            }
            break;
        case IniDocument::LineKind::Entry:
            if (line.group.isEmpty()) {
                report.warn(line.number,
                            QStringLiteral("key '%1' before the first [group] is ignored")
                                .arg(shown(line.key)));
                break;
            }
            if (!schema.groups.contains(line.group))
                break;
            bool known = false;
            for (const KeyInfo &key : schema.keys)
                known = known || (key.group == line.group && key.key == line.key);
            if (!known) {
                report.warn(line.number, QStringLiteral("unknown key '%1' in [%2] is ignored")
                                                 .arg(shown(line.key), line.group)
                                             + keyAdvice(schema, line.group, line.key));
            } else if (document.find(line.group, line.key) != index) {
                report.warn(line.number,
                            QStringLiteral("'%1' appears again in [%2] and is ignored; the one on "
                                           "line %3 counts")
                                .arg(line.key, line.group)
                                .arg(report.lineOf(line.group, line.key)));
            }
            break;
        }
    }
}

/// Reports how an integer text reads: not a number, trailing text, beyond 32 bits.
/// Returns what the text converts to.
int checkNumber(FileReport &report, const KeyInfo &key, const QString &text, bool flag,
                const QString &suffix = QString())
{
    const int line = report.lineOf(key);
    const int number = Settings::toInt(text);
    if (line == 0)
        return number;
    const NumberText shape = inspectNumber(text);
    const QString off = flag ? QStringLiteral(" (off)") : QString();
    if (text.isEmpty()) {
        report.warn(line,
                    QStringLiteral("%1 is empty: it reads as 0%2").arg(key.key, off) + suffix);
    } else if (!shape.hasDigits) {
        report.warn(line, QStringLiteral("%1 is not a number: it reads as 0%2")
                                  .arg(keyAndValue(key.key, text), off)
                              + suffix + valueHint(text));
    } else if (shape.overflow) {
        report.warn(line, QStringLiteral("%1 is beyond the 32-bit range: it reads as %2")
                                  .arg(keyAndValue(key.key, text))
                                  .arg(number)
                              + suffix);
    } else if (!shape.rest.isEmpty()) {
        report.warn(line, QStringLiteral("%1 reads as %2: the text after the number (%3) is "
                                         "ignored")
                                  .arg(keyAndValue(key.key, text))
                                  .arg(number)
                                  .arg(quoted(shape.rest))
                              + suffix + valueHint(text));
    }
    return number;
}

void checkColour(FileReport &report, const KeyInfo &key, const QString &text)
{
    const int line = report.lineOf(key);
    if (line == 0 || Settings::toColor(text).isValid())
        return;
    report.warn(line, QStringLiteral("%1 is not a colour: %2 draws black in its place; write it "
                                     "as #rrggbb")
                              .arg(keyAndValue(key.key, text), report.schema().widget)
                          + valueHint(text));
}

void reportRule(FileReport &report, const KeyInfo &key, int number, int value,
                const QString &reason)
{
    const int line = report.lineOf(key);
    if (line == 0 || number == value)
        return;
    report.warn(
        line,
        QStringLiteral("%1 = %2 becomes %3: %4").arg(key.key).arg(number).arg(value).arg(reason));
}

QString menuRuleReason(OptionsSettings::Rule rule, int number, int value, int steps)
{
    using OptionsSettings::Rule;
    switch (rule) {
    case Rule::MoveFrames:
        return number < value ? QStringLiteral("a move has at least 1 frame")
                              : QStringLiteral("one move may take at most %1 ms")
                                    .arg(OptionsSettings::MaxMoveMs);
    case Rule::MoveDelay:
        return number < value ? QStringLiteral("each frame pauses at least 1 ms")
                              : QStringLiteral("one move of %1 frames may take at most %2 ms")
                                    .arg(steps + 1)
                                    .arg(OptionsSettings::MaxMoveMs);
    case Rule::KeyDelay:
        return QStringLiteral("a key delay below 1 ms is replaced by %1 ms").arg(value);
    case Rule::NotNegative:
        return QStringLiteral("it may not be negative");
    case Rule::Level:
        return QStringLiteral("levels run from 0 to 3");
    case Rule::None:
        break;
    }
    return QString();
}

QString dialogRuleReason(DialogSettings::Rule rule, int number, int value)
{
    using DialogSettings::Rule;
    switch (rule) {
    case Rule::NotNegative:
        return QStringLiteral("it may not be negative");
    case Rule::VibrateLevel:
        return QStringLiteral("levels run from 0 to 3");
    case Rule::Size:
        return number < value ? QStringLiteral("a size may not be negative")
                              : QStringLiteral("sizes end at %1").arg(value);
    case Rule::Coordinate:
        return QStringLiteral("positions and sizes run from %1 to %2")
            .arg(-DialogSettings::MaxCoordinate)
            .arg(DialogSettings::MaxCoordinate);
    case Rule::FontPixelSize:
        return QStringLiteral("font sizes run from 1 to %1 pixels")
            .arg(DialogSettings::MaxFontPixelSize);
    case Rule::None:
        break;
    }
    return QString();
}

void checkMenuValues(FileReport &report)
{
    const Schema &schema = report.schema();
    const OptionsSettings::Key *table = OptionsSettings::keys();
    OptionsSettings::Values values;
    for (int index = 0; index < OptionsSettings::KeyCount; ++index) {
        const KeyInfo &key = schema.keys.at(index);
        const QString text = report.textOf(key);
        switch (key.kind) {
        case Kind::Integer: {
            const int number = checkNumber(report, key, text, false);
            const int value = OptionsSettings::applyRule(table[index].rule, number, values);
            reportRule(report, key, number, value,
                       menuRuleReason(table[index].rule, number, value, values.animationSteps));
            break;
        }
        case Kind::Flag: {
            // The menu writes the animation switch back in its normal form.
            const bool writtenBack = key.key == QLatin1String("AnimationEnable");
            const QString written = OptionsSettings::flagText(Settings::toFlag(text));
            const QString rewrite =
                writtenBack && text != written
                    ? QStringLiteral("; the menu writes it back as %1").arg(written)
                    : QString();
            const int before = int(report.count());
            const int number = checkNumber(report, key, text, true, rewrite);
            const int line = report.lineOf(key);
            if (line != 0 && !rewrite.isEmpty() && report.count() == before)
                report.warn(line,
                            QStringLiteral("%1 turns animation %2")
                                    .arg(keyAndValue(key.key, text),
                                         number != 0 ? QStringLiteral("on") : QStringLiteral("off"))
                                + rewrite);
            break;
        }
        case Kind::Colour:
            checkColour(report, key, text);
            break;
        }
        OptionsSettings::store(values, index, text);
    }

    const KeyInfo &width = keyNamed(schema, "BgSetting", "Width");
    const KeyInfo &height = keyNamed(schema, "BgSetting", "Height");
    const KeyInfo &scrollWidth = keyNamed(schema, "ScrollBar", "ScrollWidth");
    const KeyInfo &itemHeight = keyNamed(schema, "Cursor", "Height");
    const KeyInfo &fontSize = keyNamed(schema, "FontIconName", "Size");

    if (values.menuWidth < 1) {
        report.error(report.lineOf(width),
                     QStringLiteral("Width = %1 is below 1: the menu has no width and shows "
                                    "nothing")
                         .arg(values.menuWidth));
    } else if (values.menuWidth > ScreenWidth) {
        const bool barOff =
            Saturating::sub(Saturating::sub(values.menuWidth, values.scrollWidth), 2)
            >= ScreenWidth;
        report.error(
            report.lineOf(width),
            QStringLiteral("Width = %1 is wider than the %2-pixel screen: the menu is "
                           "cut at %2%3")
                .arg(values.menuWidth)
                .arg(ScreenWidth)
                .arg(barOff ? QStringLiteral(" and its scroll bar is off the screen") : QString()));
    }

    if (values.itemHeight < 1) {
        report.error(report.firstLineOf({&itemHeight}),
                     QStringLiteral("Height = %1 is below 1: the menu's rows have no height and "
                                    "it shows no entries")
                         .arg(values.itemHeight));
    } else if (values.maxHeight < 1) {
        report.error(report.lineOf(height),
                     QStringLiteral("Height = %1 is below 1: the menu has no height and shows "
                                    "nothing")
                         .arg(values.maxHeight));
    } else if (values.maxHeight < values.itemHeight) {
        report.error(report.firstLineOf({&height, &itemHeight}),
                     QStringLiteral("the menu's height %1 ([BgSetting] Height) is less than one "
                                    "row of %2 ([Cursor] Height): it shows no entries")
                         .arg(values.maxHeight)
                         .arg(values.itemHeight));
    }
    if (values.maxHeight > ScreenHeight) {
        report.error(report.firstLineOf({&height, &itemHeight}),
                     QStringLiteral("Height = %1 is taller than the %2-pixel screen: the top of a "
                                    "long menu leaves the screen")
                         .arg(values.maxHeight)
                         .arg(ScreenHeight));
    }

    if (values.scrollWidth < 0) {
        report.warn(report.lineOf(scrollWidth),
                    QStringLiteral("ScrollWidth = %1 is negative: no scroll thumb is drawn")
                        .arg(values.scrollWidth));
    } else if (values.menuWidth >= 1
               && Saturating::add(values.scrollWidth, 2) >= values.menuWidth) {
        report.warn(report.firstLineOf({&scrollWidth, &width}),
                    QStringLiteral("the scroll bar (ScrollWidth %1 and its 2-pixel track) is as "
                                   "wide as the menu (%2) and covers the entries")
                        .arg(values.scrollWidth)
                        .arg(values.menuWidth));
    }

    const int pixelSize = OptionsSettings::fontPixelSize(values.fontSize);
    if (pixelSize != values.fontSize) {
        report.warn(report.lineOf(fontSize),
                    QStringLiteral("Size = %1: the entries' font is drawn %2 pixel%3 high")
                        .arg(values.fontSize)
                        .arg(pixelSize)
                        .arg(pixelSize == 1 ? QString() : QStringLiteral("s")));
    } else if (values.itemHeight >= 1 && values.fontSize > values.itemHeight) {
        report.warn(report.firstLineOf({&fontSize, &itemHeight}),
                    QStringLiteral("font size %1 ([FontIconName] Size) is taller than a row of %2 "
                                   "([Cursor] Height): the text spills into the rows next to it")
                        .arg(values.fontSize)
                        .arg(values.itemHeight));
    }
}

// The dialog's body font at @p pixelSize, built as the dialog builds it.
QFont dialogTextFont(int pixelSize)
{
    QFont font(QApplication::font().family(), 15, QFont::Light, false);
    font.setPixelSize(pixelSize);
    return font;
}

void checkDialogValues(FileReport &report)
{
    using namespace DialogSettings;
    const Schema &schema = report.schema();
    int value[KeyCount];
    for (int index = 0; index < KeyCount; ++index) {
        const KeyInfo &key = schema.keys.at(index);
        const QString text = report.textOf(key);
        value[index] = 0;
        if (key.kind == Kind::Colour) {
            checkColour(report, key, text);
            continue;
        }
        const Rule rule = entry(Key(index)).rule;
        const int number = checkNumber(report, key, text, false);
        value[index] = applyRule(rule, number);
        reportRule(report, key, number, value[index], dialogRuleReason(rule, number, value[index]));
    }

    const auto key = [&](Key k) -> const KeyInfo & { return schema.keys.at(k); };
    const auto line = [&](Key k) { return report.lineOf(key(k)); };
    const int width = value[Width];
    const int windowWidth = DialogForms::windowWidth(width);

    if (width < 1) {
        report.error(line(Width), QStringLiteral("Width = %1 is below 1: the dialog has no width "
                                                 "and shows nothing")
                                      .arg(width));
    } else if (width > ScreenWidth) {
        report.error(line(Width),
                     QStringLiteral("Width = %1 is wider than the %2-pixel screen: the dialog is "
                                    "cut at %2 and its text is centred off the screen")
                         .arg(width)
                         .arg(ScreenWidth));
    } else if (width < 10) {
        report.error(line(Width), QStringLiteral("Width = %1 is below 10: the input form's text "
                                                 "field (10 pixels narrower) gets no width")
                                      .arg(width));
    }

    const int posX = value[PosX];
    if (windowWidth >= 1 && (posX < 0 || Saturating::add(posX, windowWidth) > ScreenWidth)) {
        const int off =
            posX < 0 ? std::min(windowWidth, Saturating::sub(0, posX))
                     : std::min(windowWidth,
                                Saturating::sub(Saturating::add(posX, windowWidth), ScreenWidth));
        report.error(report.firstLineOf({&key(PosX), &key(Width)}),
                     QStringLiteral("PosX = %1 with a width of %2 puts %3 pixel%4 of the dialog "
                                    "off the %5 side of the screen")
                         .arg(posX)
                         .arg(windowWidth)
                         .arg(off)
                         .arg(off == 1 ? QString() : QStringLiteral("s"))
                         .arg(posX < 0 ? QStringLiteral("left") : QStringLiteral("right")));
    }

    const QFontMetrics metrics(dialogTextFont(value[FontSize]));
    const int lineHeight = metrics.height();
    if (width >= 10) {
        const int available = Saturating::sub(Saturating::sub(width, metrics.maxWidth()), 10);
        if (available < 1)
            report.error(report.firstLineOf({&key(Width), &key(FontSize)}),
                         QStringLiteral("the body text has no room: Width %1 less the font's "
                                        "widest glyph (%2 pixels at FontSize %3) and 10 pixels "
                                        "leaves %4")
                             .arg(width)
                             .arg(metrics.maxWidth())
                             .arg(value[FontSize])
                             .arg(available));
    }

    struct Negative
    {
        Key key;
        const char *what;
    };
    const Negative negatives[] = {
        {TitleHeight, "the title bar and the body overlap"},
        {VerticalPadding, "the body overlaps the title bar and the soft keys"},
        {SoftKeyHeight, "the soft keys are drawn below the dialog's bottom edge"},
    };
    for (const Negative &negative : negatives) {
        if (value[negative.key] < 0) {
            report.error(line(negative.key), QStringLiteral("%1 = %2 is negative: %3")
                                                 .arg(key(negative.key).key)
                                                 .arg(value[negative.key])
                                                 .arg(QLatin1String(negative.what)));
        }
    }
    if (value[EditHeight] < 1) {
        report.error(line(EditHeight), QStringLiteral("Height = %1: the input form's text field "
                                                      "has no height")
                                           .arg(value[EditHeight]));
    }

    const int message = DialogForms::messageHeight(value[TitleHeight], 1, lineHeight,
                                                   value[VerticalPadding], value[SoftKeyHeight]);
    const int input =
        DialogForms::inputHeight(value[TitleHeight], 1, lineHeight, value[VerticalPadding],
                                 value[SoftKeyHeight], value[EditHeight]);
    const int heightLine =
        report.firstLineOf({&key(TitleHeight), &key(VerticalPadding), &key(SoftKeyHeight),
                            &key(FontSize), &key(EditHeight)});
    if (message > ScreenHeight) {
        report.error(heightLine, QStringLiteral("a message of one line is %1 pixels tall: its top "
                                                "leaves the %2-pixel screen")
                                     .arg(message)
                                     .arg(ScreenHeight));
    } else if (input > ScreenHeight) {
        report.error(report.firstLineOf({&key(EditHeight), &key(TitleHeight), &key(VerticalPadding),
                                         &key(SoftKeyHeight), &key(FontSize)}),
                     QStringLiteral("the input form with one line of text is %1 pixels tall: its "
                                    "top leaves the %2-pixel screen")
                         .arg(input)
                         .arg(ScreenHeight));
    }

    if (value[TitleHeight] >= 0 && value[TitleFontSize] > value[TitleHeight]) {
        report.warn(report.firstLineOf({&key(TitleFontSize), &key(TitleHeight)}),
                    QStringLiteral("the title's font size %1 is taller than the title bar (%2): "
                                   "the title spills out of it")
                        .arg(value[TitleFontSize])
                        .arg(value[TitleHeight]));
    }
    if (value[SoftKeyHeight] >= 0 && value[SoftKeyFontSize] > value[SoftKeyHeight]) {
        report.warn(report.firstLineOf({&key(SoftKeyFontSize), &key(SoftKeyHeight)}),
                    QStringLiteral("the soft keys' font size %1 is taller than their bar (%2): "
                                   "the labels spill out of it")
                        .arg(value[SoftKeyFontSize])
                        .arg(value[SoftKeyHeight]));
    }
    if (windowWidth >= 1 && value[BorderSize] > windowWidth / 2) {
        report.warn(line(BorderSize), QStringLiteral("BorderSize = %1 is more than half the "
                                                     "dialog's width: the border covers it")
                                          .arg(value[BorderSize]));
    }
    if (fontScaleOf(value[EditFontSize]) <= 0.0f) {
        report.warn(line(EditFontSize),
                    QStringLiteral("FontSize = %1 gives the text field a font scale of %2 "
                                   "(FontSize / 10 in whole numbers), which the field takes as "
                                   "1: use 10 or more")
                        .arg(value[EditFontSize])
                        .arg(double(fontScaleOf(value[EditFontSize]))));
    }
}

QList<Finding> checkFile(const QString &file, const QByteArray &bytes, const Schema &schema,
                         void (*checkValues)(FileReport &))
{
    if (bytes.size() > ZConfig::MaxFileSize) {
        return {Finding{file, 0, Finding::Error,
                        QStringLiteral("larger than %1 bytes: the widgets read it as empty, so "
                                       "every key takes its default")
                            .arg(ZConfig::MaxFileSize)}};
    }
    const IniDocument document(bytes);
    FileReport report(file, schema, document);
    checkEncoding(report, bytes);
    checkNames(report);
    checkValues(report);
    return report.findings();
}

QList<Finding> checkPath(const QString &path, const Schema &schema,
                         QList<Finding> (*check)(const QString &, const QByteArray &))
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {Finding{
            path, 0, Finding::Warning,
            QStringLiteral("no such file: %1 runs on its built-in defaults").arg(schema.widget)}};
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        return {Finding{
            path, 0, Finding::Error,
            QStringLiteral("cannot be read: %1 runs on its built-in defaults").arg(schema.widget)}};
    }
    // One byte past the limit is enough to tell that the widgets skip it.
    const QByteArray bytes = file.read(ZConfig::MaxFileSize + 1);
    return check(path, bytes);
}

} // namespace

QString Finding::toString() const
{
    const QString kind = severity == Error ? QStringLiteral("error") : QStringLiteral("warning");
    if (line > 0)
        return QStringLiteral("%1:%2: %3: %4").arg(file).arg(line).arg(kind, message);
    return QStringLiteral("%1: %2: %3").arg(file, kind, message);
}

bool Finding::operator==(const Finding &other) const
{
    return file == other.file && line == other.line && severity == other.severity
           && message == other.message;
}

QList<Finding> SkinChecker::checkMenuFile(const QString &file, const QByteArray &bytes)
{
    return checkFile(file, bytes, menuSchema(), checkMenuValues);
}

QList<Finding> SkinChecker::checkDialogFile(const QString &file, const QByteArray &bytes)
{
    return checkFile(file, bytes, dialogSchema(), checkDialogValues);
}

QList<Finding> SkinChecker::checkFolder(const QString &dir)
{
    const QFileInfo info(dir);
    if (!info.isDir())
        return {Finding{dir, 0, Finding::Error, QStringLiteral("not a folder")}};
    const QString base = QDir::cleanPath(dir);
    QList<Finding> findings =
        checkPath(base + QLatin1String(OptionsSettings::FileName), menuSchema(), checkMenuFile);
    findings += checkPath(base + DialogSettings::fileName(), dialogSchema(), checkDialogFile);
    return findings;
}

bool SkinChecker::hasError(const QList<Finding> &findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding &finding) { return finding.severity == Finding::Error; });
}
