#include "inidocument.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace jorvint {

namespace {

const char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomLength = 3;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Narrows [*begin, *end) of @p data to its non-blank part.
void trim(const char *data, qsizetype *begin, qsizetype *end)
{
    while (*begin < *end && isBlank(data[*begin]))
        ++*begin;
    while (*end > *begin && isBlank(data[*end - 1]))
        --*end;
}

// A present text is never null, even when empty: callers tell "absent" by null.
// Qt's decoder drops a leading U+FEFF as a byte order mark; inside a file it
// is part of the text, so it is kept.
QString decode(const char *data, qsizetype length)
{
    if (length >= BomLength && std::memcmp(data, Bom, BomLength) == 0)
        return QChar(0xFEFF) + decode(data + BomLength, length - BomLength);
    QString text = QString::fromUtf8(data, int(length));
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

QByteArray trimmedUtf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    trim(bytes.constData(), &begin, &end);
    return bytes.mid(int(begin), int(end - begin));
}

// What a stored value reads back as: @p text without the blanks that
// trimmedUtf8() drops.
QString trimmedText(const QString &text)
{
    const auto blank = [](QChar c) { return c.unicode() < 0x80 && isBlank(char(c.unicode())); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(int(begin), int(end - begin));
}

// Reads the one line in @p data, its '\n' last when it has one. Offsets are
// relative to @p data; a header's name goes into the line's group.
IniDocument::Line scanLine(const char *data, qsizetype size)
{
    using LineKind = IniDocument::LineKind;
    IniDocument::Line line;
    const bool newline = size > 0 && data[size - 1] == '\n';
    qsizetype textEnd = newline ? size - 1 : size;
    if (newline && textEnd > 0 && data[textEnd - 1] == '\r')
        --textEnd;
    line.length = textEnd;
    line.endingLength = size - textEnd;

    qsizetype begin = 0;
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
        line.group = decode(data + nameBegin, nameEnd - nameBegin);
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
    return line;
}

IniDocument::Line scanLine(const QByteArray &bytes)
{
    return scanLine(bytes.constData(), bytes.size());
}

} // namespace

IniDocument::IniDocument(const QByteArray &bytes)
    : m_source(bytes), m_size(bytes.size()), m_bytes(bytes), m_linesCurrent(false)
{
    const char *data = m_source.constData();
    const qsizetype size = m_source.size();
    m_hasBom = size >= BomLength && std::memcmp(data, Bom, BomLength) == 0;

    m_nodes.reserve(size_t(std::count(data, data + size, '\n')) + 1);
    QString group = QLatin1String("");
    // Only a header adds to m_groups, and it fetches the span again.
    GroupSpan *span = &m_groups[group];
    for (qsizetype pos = m_hasBom ? BomLength : 0; pos < size;) {
        const void *newline = std::memchr(data + pos, '\n', size_t(size - pos));
        const qsizetype next = newline ? static_cast<const char *>(newline) - data + 1 : size;
        Line line = scanLine(data + pos, next - pos);
        const LineKind kind = line.kind;
        if (kind == LineKind::Group)
            group = line.group;
        else
            line.group = group;
        const int node = newNode(std::move(line), pos, QByteArray());
        insertAfter(m_tail, node);
        if (kind == LineKind::Group) {
            span = &m_groups[group];
            if (span->header < 0)
                span->header = node;
        } else if (kind == LineKind::Entry) {
            span->lastEntry = node;
        }
        pos = next;
    }
    // Backwards, so that of a key written twice the first one is left in the index.
    m_entries.reserve(int(m_nodes.size()));
    for (int index = int(m_nodes.size()) - 1; index >= 0; --index) {
        const Line &line = m_nodes[size_t(index)].line;
        if (line.kind == LineKind::Entry)
            m_entries.insert(qMakePair(line.group, line.key), index);
    }
    updateLineEnding();
}

const QVector<IniDocument::Line> &IniDocument::lines() const
{
    if (!m_linesCurrent) {
        m_lines.clear();
        m_lines.reserve(int(m_nodes.size()));
        m_lineOfNode.assign(m_nodes.size(), -1);
        qsizetype offset = m_hasBom ? BomLength : 0;
        for (int index = m_head; index >= 0; index = m_nodes[index].next) {
            Line line = m_nodes[index].line;
            line.number = int(m_lines.size()) + 1;
            line.offset = offset;
            if (line.kind == LineKind::Entry)
                line.valueOffset += offset;
            offset += line.length + line.endingLength;
            m_lineOfNode[index] = int(m_lines.size());
            m_lines.append(line);
        }
        m_linesCurrent = true;
    }
    return m_lines;
}

int IniDocument::find(const QString &group, const QString &key) const
{
    const int node = m_entries.value(qMakePair(group, key), -1);
    if (node < 0)
        return -1;
    lines();
    return m_lineOfNode[node];
}

bool IniDocument::contains(const QString &group, const QString &key) const
{
    return m_entries.contains(qMakePair(group, key));
}

QString IniDocument::value(const QString &group, const QString &key, const QString &def) const
{
    const int node = m_entries.value(qMakePair(group, key), -1);
    return node < 0 ? def : m_nodes[node].line.value;
}

const QByteArray &IniDocument::toBytes() const
{
    if (!m_bytesCurrent) {
        m_bytes.clear();
        m_bytes.reserve(int(m_size));
        if (m_hasBom)
            m_bytes.append(Bom, int(BomLength));
        for (int index = m_head; index >= 0; index = m_nodes[index].next) {
            const Node &node = m_nodes[index];
            if (node.text.isNull())
                m_bytes.append(m_source.constData() + node.sourceOffset,
                               int(node.line.length + node.line.endingLength));
            else
                m_bytes.append(node.text);
        }
        m_bytesCurrent = true;
    }
    return m_bytes;
}

bool IniDocument::setValue(const QString &group, const QString &key, const QString &value,
                           qsizetype sizeLimit)
{
    // A line break would split the line, and a name that was read never holds one.
    if (group.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\n'))
        || value.contains(QLatin1Char('\n')))
        return false;
    // Checked against the text given rather than its bytes: a lone surrogate
    // is written as '?' and would read back as another value.
    const QByteArray newValue = trimmedUtf8(value);
    const QString expected = trimmedText(value);
    const auto fits = [&](qsizetype growth) {
        return sizeLimit < 0 || m_size + growth <= sizeLimit;
    };

    const int existing = m_entries.value(qMakePair(group, key), -1);
    if (existing >= 0) {
        Node &node = m_nodes[size_t(existing)];
        const QByteArray before = bytesOf(node);
        QByteArray replacement = newValue;
        // "key =" has no blank after '='; keep the usual "key = value" look.
        if (node.line.valueLength == 0 && !newValue.isEmpty()
            && before.at(int(node.line.valueOffset - 1)) == '=')
            replacement.prepend(' ');
        QByteArray after = before;
        after.replace(int(node.line.valueOffset), int(node.line.valueLength), replacement);
        Line line = scanLine(after);
        if (line.kind != LineKind::Entry || line.key != key || line.value != expected
            || !fits(after.size() - before.size()))
            return false;
        line.group = node.line.group;
        node.line = line;
        node.text = after;
        edited(after.size() - before.size());
        updateLineEnding();
        return true;
    }

    // A new group goes at the end, a new key of the group "" without lines on top.
    const GroupSpan span = m_groups.value(group);
    int anchor = span.lastEntry >= 0 ? span.lastEntry : span.header;
    const bool newGroup = anchor < 0 && !group.isEmpty();
    if (newGroup)
        anchor = m_tail;
    // A line after the last one, which has no line ending, gives it one and goes without.
    const bool closesLastLine =
        anchor >= 0 && anchor == m_tail && m_nodes[anchor].line.endingLength == 0;

    QByteArray header;
    if (newGroup) {
        header = '[' + group.toUtf8() + ']' + m_lineEnding;
        const Line line = scanLine(header);
        if (line.kind != LineKind::Group || line.group != group)
            return false;
    }
    QByteArray entry = key.toUtf8() + " = " + newValue;
    if (!closesLastLine || newGroup)
        entry += m_lineEnding;
    Line entryLine = scanLine(entry);
    if (entryLine.kind != LineKind::Entry || entryLine.key != key || entryLine.value != expected)
        return false;
    // On top of a file without a BOM, those bytes would be read as one.
    if (anchor < 0 && !newGroup && !m_hasBom && entry.startsWith(Bom))
        return false;
    if (!fits(header.size() + entry.size() + (closesLastLine ? m_lineEnding.size() : 0)))
        return false;

    if (closesLastLine) {
        Node &last = m_nodes[size_t(anchor)];
        const QByteArray closed = bytesOf(last) + m_lineEnding;
        const QString lastGroup = last.line.group;
        last.line = scanLine(closed);
        last.line.group = lastGroup;
        last.text = closed;
        edited(m_lineEnding.size());
    }
    if (newGroup) {
        const int node = newNode(scanLine(header), 0, header);
        insertAfter(anchor, node);
        anchor = node;
        m_groups[group].header = node;
        edited(header.size());
    }
    entryLine.group = group;
    const int node = newNode(std::move(entryLine), 0, entry);
    insertAfter(anchor, node);
    m_groups[group].lastEntry = node;
    m_entries.insert(qMakePair(group, key), node);
    edited(entry.size());
    updateLineEnding();
    return true;
}

QByteArray IniDocument::bytesOf(const Node &node) const
{
    if (!node.text.isNull())
        return node.text;
    return m_source.mid(int(node.sourceOffset), int(node.line.length + node.line.endingLength));
}

int IniDocument::newNode(Line line, qsizetype sourceOffset, const QByteArray &text)
{
    Node node;
    node.line = std::move(line);
    node.sourceOffset = sourceOffset;
    node.text = text;
    m_nodes.push_back(std::move(node));
    return int(m_nodes.size()) - 1;
}

void IniDocument::insertAfter(int anchor, int node)
{
    Node &inserted = m_nodes[size_t(node)];
    if (anchor < 0) {
        inserted.next = m_head;
        m_head = node;
    } else {
        inserted.next = m_nodes[size_t(anchor)].next;
        m_nodes[size_t(anchor)].next = node;
    }
    if (anchor == m_tail)
        m_tail = node;
}

void IniDocument::edited(qsizetype growth)
{
    m_size += growth;
    m_bytesCurrent = false;
    m_bytes.clear();
    m_linesCurrent = false;
}

void IniDocument::updateLineEnding()
{
    // The file's first line break decides. Every line but the last has one, so
    // it is the first line's, and an edit of that line may turn it to CRLF or back.
    const bool crlf = m_head >= 0 && m_nodes[size_t(m_head)].line.endingLength == 2;
    m_lineEnding = crlf ? QByteArray("\r\n") : QByteArray("\n");
}

} // namespace jorvint
