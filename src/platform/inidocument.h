#ifndef JORVINT_INIDOCUMENT_H
#define JORVINT_INIDOCUMENT_H

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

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
    const QVector<Line> &lines() const { return m_lines; }
    /// The index in lines() of the entry that counts for @p key in @p group, or -1.
    int find(const QString &group, const QString &key) const;
    /// The value of @p key in @p group, or @p def when absent. A present empty
    /// value is an empty, non-null string.
    QString value(const QString &group, const QString &key, const QString &def = QString()) const;

    /// Stores @p value (white space around it trimmed) for @p key in @p group.
    /// Rewrites only the value bytes of the entry that counts; a new key goes
    /// after the last entry of its group (after its header when it has none, at
    /// the top for the group ""), a new group goes at the end of the file. New
    /// lines use the file's line ending. Returns false, changing nothing, when the
    /// group, key or value cannot be stored as one line that reads back the same
    /// (an empty key, line breaks, a key with '=' or surrounding white space...).
    bool setValue(const QString &group, const QString &key, const QString &value);

    /// The file's bytes, with the edits made so far.
    const QByteArray &toBytes() const { return m_bytes; }
    /// True when the file starts with a UTF-8 BOM.
    bool hasBom() const { return m_hasBom; }
    /// The line ending new lines get: the file's first one, LF when it has none.
    QByteArray lineEnding() const { return m_lineEnding; }

private:
    void parse();
    QByteArray insertionFor(const QString &group, const QByteArray &entryLine,
                            qsizetype *position) const;

    QByteArray m_bytes;
    QVector<Line> m_lines;
    QHash<QPair<QString, QString>, int> m_index;
    QByteArray m_lineEnding = QByteArray("\n");
    bool m_hasBom = false;
};

#endif
