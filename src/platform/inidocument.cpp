/*
 * Splits the bytes of a settings file into lines with byte offsets and edits those bytes in place.
 * parse() rebuilds the line list, the index and the line ending from m_bytes, so a change to
 * m_bytes makes the stored offsets stale until it has run again. setValue() splices in the new
 * text, parses the result and reads the entry back. If the entry does not read back the same, the
 * former bytes return and are parsed once more.
 */
#include "inidocument.h"

#include <cstring>

namespace {

const char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomLength = 3;

bool isBlank(char c)
{
    // '\n' is not a blank: parse() splits lines on it, and setValue() must still see it in a value
    // such as "5\n", which then fails the read-back and is refused.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Narrows [*begin, *end) of @p data to its non-blank part.
void trim(const char *data, qsizetype *begin, qsizetype *end)
{
    while (*begin < *end && isBlank(data[*begin]))
        ++*begin;
    // A range of blanks only ends up empty, with both ends at the old *end, so callers test begin
    // == end.
    while (*end > *begin && isBlank(data[*end - 1]))
        --*end;
}

// A present text is never null, even when empty: callers tell "absent" by null.
// Qt's decoder drops a leading U+FEFF as a byte order mark; inside a file it
// is part of the text, so it is kept.
QString decode(const char *data, qsizetype length)
{
    // The recursion keeps several marks in a row: two at the start decode to two U+FEFF.
    if (length >= BomLength && std::memcmp(data, Bom, BomLength) == 0)
        return QChar(0xFEFF) + decode(data + BomLength, length - BomLength);
    QString text = QString::fromUtf8(data, int(length));
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QByteArray trimmedUtf8(const QString &text)
{
    // Trims the bytes with the same trim() that parse() uses, so both agree on what is blank. A
    // no-break space, for example, stays part of the value.
    const QByteArray bytes = text.toUtf8();
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    trim(bytes.constData(), &begin, &end);
    return bytes.mid(int(begin), int(end - begin));
}

} // namespace

IniDocument::IniDocument(const QByteArray &bytes) : m_bytes(bytes)
{
    parse();
}

void IniDocument::parse()
{
    m_lines.clear();
    m_index.clear();
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    m_hasBom = size >= BomLength && std::memcmp(data, Bom, BomLength) == 0;

    const void *firstNewline = std::memchr(data, '\n', size_t(size));
    // A newline at the very start has no byte before it to look at. With mixed endings the first
    // one decides: "a=1\r\nb=2\n" gives CRLF.
    const bool crlf =
        firstNewline && firstNewline != data && static_cast<const char *>(firstNewline)[-1] == '\r';
    m_lineEnding = crlf ? QByteArray("\r\n") : QByteArray("\n");

    QString group = QLatin1String("");
    int number = 0;
    for (qsizetype pos = m_hasBom ? BomLength : 0; pos < size;) {
        const void *newline = std::memchr(data + pos, '\n', size_t(size - pos));
        const qsizetype lineEnd = newline ? static_cast<const char *>(newline) - data : size;
        qsizetype textEnd = lineEnd;
        // '\r' counts as part of the ending only before '\n': "a=1\r\n" has length 3 and
        // endingLength 2. In a last line "a=1\r" it stays in the text, with length 4, and is
        // trimmed as a blank.
        if (newline && textEnd > pos && data[textEnd - 1] == '\r')
            --textEnd;

        Line line;
        line.number = ++number;
        line.offset = pos;
        line.length = textEnd - pos;
        line.endingLength = (newline ? lineEnd + 1 : lineEnd) - textEnd;

        qsizetype begin = pos;
        qsizetype end = textEnd;
        trim(data, &begin, &end);
        if (begin == end) {
            line.kind = LineKind::Blank;
        } else if (data[begin] == ';' || data[begin] == '#') {
            line.kind = LineKind::Comment;
        } else if (data[begin] == '[' && data[end - 1] == ']' && end - begin >= 2) {
            qsizetype nameBegin = begin + 1;
            qsizetype nameEnd = end - 1;
            trim(data, &nameBegin, &nameEnd);
            line.kind = LineKind::Group;
            group = decode(data + nameBegin, nameEnd - nameBegin);
        } else {
            const void *equals = std::memchr(data + begin, '=', size_t(end - begin));
            const qsizetype equalsAt = equals ? static_cast<const char *>(equals) - data : begin;
            qsizetype keyBegin = begin;
            qsizetype keyEnd = equalsAt;
            trim(data, &keyBegin, &keyEnd);
            if (!equals || keyBegin == keyEnd) {
                line.kind = LineKind::Invalid;
            } else {
                // An empty value still marks where a new one goes: after the
                // blanks that follow '='.
                qsizetype valueBegin = equalsAt + 1;
                qsizetype valueEnd = end;
                trim(data, &valueBegin, &valueEnd);
                if (valueBegin == valueEnd) {
                    // Runs to textEnd because end was already trimmed back to just after '='. "key
                    // = " gives a value offset 6 bytes into the line and length 0, so an edit
                    // makes it "key = v".
                    while (valueBegin < textEnd && isBlank(data[valueBegin]))
                        ++valueBegin;
                    valueEnd = valueBegin;
                }
                line.kind = LineKind::Entry;
                line.key = decode(data + keyBegin, keyEnd - keyBegin);
                line.value = decode(data + valueBegin, valueEnd - valueBegin);
                line.valueOffset = valueBegin;
                line.valueLength = valueEnd - valueBegin;
            }
        }
        // Comes after the header branch has changed group, so a header line carries its own name.
        // insertionFor() finds a group's header by this.
        line.group = group;
        if (line.kind == LineKind::Entry) {
            const QPair<QString, QString> name(group, line.key);
            // QHash::insert() replaces an existing value, so without this check the last duplicate
            // would count instead of the first.
            if (!m_index.contains(name))
                m_index.insert(name, int(m_lines.size()));
        }
        m_lines.append(line);
        pos = newline ? lineEnd + 1 : size;
    }
}

int IniDocument::find(const QString &group, const QString &key) const
{
    return m_index.value(qMakePair(group, key), -1);
}

QString IniDocument::value(const QString &group, const QString &key, const QString &def) const
{
    const int index = find(group, key);
    return index < 0 ? def : m_lines.at(index).value;
}

// Returns the bytes to insert and sets *position to where they go; m_bytes itself is left for
// setValue() to change.
QByteArray IniDocument::insertionFor(const QString &group, const QByteArray &entryLine,
                                     qsizetype *position) const
{
    // Scans to the end because a group may continue under a later header: the last entry of any of
    // its parts wins, while header keeps the first header.
    int lastEntry = -1;
    int header = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.group != group)
            continue;
        if (line.kind == LineKind::Entry)
            lastEntry = i;
        else if (line.kind == LineKind::Group && header < 0)
            header = i;
    }
    const int after = lastEntry >= 0 ? lastEntry : header;
    if (after >= 0) {
        const Line &line = m_lines.at(after);
        *position = line.offset + line.length + line.endingLength;
        // A last line without an ending needs one before the new entry: "a = 1" becomes "a = 1\nb
        // = 2", and the file still ends without a newline.
        if (line.endingLength == 0)
            return m_lineEnding + entryLine;
        return entryLine + m_lineEnding;
    }
    // The entry must come before the first header, or it would belong to that header's group; a
    // BOM has to stay in front of it.
    if (group.isEmpty()) {
        *position = m_hasBom ? BomLength : 0;
        return entryLine + m_lineEnding;
    }
    *position = m_bytes.size();
    QByteArray text;
    // A file that is empty or holds just a BOM needs no separator. After "x = 1" without a
    // newline, the appended text is "\n[G]\nb = 2\n".
    if (*position > (m_hasBom ? BomLength : 0) && !m_bytes.endsWith('\n'))
        text += m_lineEnding;
    text += '[' + group.toUtf8() + ']' + m_lineEnding + entryLine + m_lineEnding;
    return text;
}

bool IniDocument::setValue(const QString &group, const QString &key, const QString &value)
{
    const QByteArray newValue = trimmedUtf8(value);
    // Keeps the old bytes for the rollback below; QByteArray shares its data, so they are copied
    // only once m_bytes is modified.
    const QByteArray before = m_bytes;
    const int index = find(group, key);
    if (index >= 0) {
        const Line &line = m_lines.at(index);
        QByteArray replacement = newValue;
        // "key =" has no blank after '='; keep the usual "key = value" look.
        if (line.valueLength == 0 && !newValue.isEmpty()
            && m_bytes.at(int(line.valueOffset - 1)) == '=')
            replacement.prepend(' ');
        m_bytes.replace(int(line.valueOffset), int(line.valueLength), replacement);
    } else {
        qsizetype position = 0;
        const QByteArray text = insertionFor(group, key.toUtf8() + " = " + newValue, &position);
        m_bytes.insert(int(position), text);
    }
    parse();

    // Names or values that do not survive the line syntax (line breaks, '=' in a
    // key, a key that reads as a comment or header) would corrupt the file.
    const int written = find(group, key);
    // Compares with the trimmed value, since " 5 " is stored as "5". A key "a=b" is written as
    // "a=b = 1" and reads back as key "a", so find() returns -1 and the edit is undone.
    if (written < 0 || m_lines.at(written).value != decode(newValue.constData(), newValue.size())
        || (index >= 0 && written != index)) {
        m_bytes = before;
        parse();
        return false;
    }
    return true;
}
