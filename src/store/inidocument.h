#ifndef JORVINT_INIDOCUMENT_H
#define JORVINT_INIDOCUMENT_H

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <vector>

namespace jorvint {

/// The raw bytes of one settings file, split into lines, with lookups and
/// in-place value edits that keep every other byte as it was.
///
/// "[Group]" lines open a group; lines before the first one belong to the
/// group "". "key = value" lines hold entries: the key runs to the first '=',
/// the value to the end of the line, both with white space trimmed. Lines whose
/// first non-blank character is ';' or '#' are comments. Any other line is
/// invalid and ignored, as is an entry with an empty key. UTF-8 with or without
/// BOM, LF or CRLF, and a last line without newline are all read; invalid UTF-8
/// decodes to U+FFFD. Names are case-sensitive. When a key appears twice in a
/// group (a group header may appear more than once; its entries merge), the
/// first one counts and is the one setValue() rewrites.
///
/// The file is parsed once. An edit touches only the line it changes or adds,
/// so it costs about that line's length; lines() and toBytes() are put
/// together again on the first call after edits.
class IniDocument
{
public:
    enum class LineKind { Blank, Comment, Group, Entry, Invalid };

    /// One line of the file. Offsets are byte offsets into toBytes().
    struct Line
    {
        LineKind kind = LineKind::Blank;
        int number = 0; ///< 1-based
        QString group; ///< the group the line belongs to; a header's own name
        QString key; ///< entries only
        QString value; ///< entries only
        qsizetype offset = 0; ///< start of the line's text (after a BOM on line 1)
        qsizetype length = 0; ///< the text without its line ending
        qsizetype endingLength = 0; ///< 2 for CRLF, 1 for LF, 0 for a last line without one
        qsizetype valueOffset = 0; ///< entries only: the trimmed value's bytes
        qsizetype valueLength = 0;
    };

    IniDocument() = default;
    /// Parses @p bytes; any bytes are accepted.
    explicit IniDocument(const QByteArray &bytes);

    /// The lines in file order.
    const QVector<Line> &lines() const;
    /// The index in lines() of the entry that counts for @p key in @p group, or -1.
    int find(const QString &group, const QString &key) const;
    /// Whether @p group holds @p key; unlike find(), it puts no lines together.
    bool contains(const QString &group, const QString &key) const;
    /// The value of @p key in @p group, or @p def when absent. A present empty
    /// value is an empty, non-null string.
    QString value(const QString &group, const QString &key, const QString &def = QString()) const;

    /// Stores @p value (white space around it trimmed) for @p key in @p group.
    /// Rewrites only the value bytes of the entry that counts; a new key goes
    /// after the last entry of its group (after its header when it has none, at
    /// the top for the group ""), a new group goes at the end of the file. New
    /// lines use the file's line ending. Returns false, changing nothing, when the
    /// group, key or value cannot be stored as one line that reads back the same
    /// (an empty key, line breaks, a key with '=' or surrounding white space, a
    /// lone surrogate...), or when the file would grow past @p sizeLimit bytes
    /// (negative: no limit).
    bool setValue(const QString &group, const QString &key, const QString &value,
                  qsizetype sizeLimit = -1);

    /// The file's bytes, with the edits made so far.
    const QByteArray &toBytes() const;
    /// The length of toBytes(), kept up to date by every edit.
    qsizetype size() const { return m_size; }
    /// True when the file starts with a UTF-8 BOM.
    bool hasBom() const { return m_hasBom; }
    /// The line ending new lines get: the file's first one, LF when it has none.
    QByteArray lineEnding() const { return m_lineEnding; }

private:
    // One line; the nodes are linked in file order from m_head, so that a line
    // goes in without moving the others. Its Line has offsets relative to the
    // line's own first byte and no number; lines() fills both in.
    struct Node
    {
        Line line;
        qsizetype sourceOffset = 0; ///< where the line starts in m_source
        QByteArray text; ///< the line's bytes once edited or added; null: still in m_source
        int next = -1;
    };
    // Where new keys of a group go.
    struct GroupSpan
    {
        int header = -1; ///< the node of its first header
        int lastEntry = -1; ///< the node of its last entry
    };

    QByteArray bytesOf(const Node &node) const;
    int newNode(Line line, qsizetype sourceOffset, const QByteArray &text);
    /// Links @p node in after @p anchor, or first when @p anchor is -1.
    void insertAfter(int anchor, int node);
    /// Notes an edit that made the file @p growth bytes longer.
    void edited(qsizetype growth);
    void updateLineEnding();

    QByteArray m_source; // the bytes as parsed
    std::vector<Node> m_nodes; // in the order they were made
    int m_head = -1;
    int m_tail = -1;
    QHash<QPair<QString, QString>, int> m_entries; // the node of the entry that counts
    QHash<QString, GroupSpan> m_groups;
    qsizetype m_size = 0;
    QByteArray m_lineEnding = QByteArray("\n");
    bool m_hasBom = false;

    // Put together on demand from the nodes; m_lineOfNode maps a node to its index in m_lines.
    mutable QByteArray m_bytes;
    mutable bool m_bytesCurrent = true;
    mutable QVector<Line> m_lines;
    mutable std::vector<int> m_lineOfNode;
    mutable bool m_linesCurrent = true;
};

} // namespace jorvint

#endif
