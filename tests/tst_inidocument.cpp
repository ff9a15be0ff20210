/*
 * Checks IniDocument as a parser and byte-exact editor of INI text. Literal byte strings go in,
 * and the line table, the byte spans and the bytes from toBytes() are compared with worked-out
 * results. The edit tests rest on one rule: after a write, stored or refused, the document must
 * describe itself exactly as a new IniDocument built from its bytes would. describe() and layout()
 * turn the line table into text for these comparisons, so a mismatch shows up as a readable
 * string. The last test adds a byte limit to the writes.
 */
#include "inidocument.h"

#include <QTest>

using namespace jorvint;

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each row
// added there. Renaming one of a pair without the other leaves the test without its rows.
class tst_IniDocument : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void spans_data();
    void spans();
    void setValue_data();
    void setValue();
    void editsReadAsAFreshParse_data();
    void editsReadAsAFreshParse();
    void sizeLimit_data();
    void sizeLimit();
};

namespace {

// One line as "number:kind:group" plus ":key=value" for entries.
QString describe(const IniDocument::Line &line)
{
    // Indexed by the integer value of LineKind, so the letters must stand in the order of the
    // enumerators: blank, comment, group, entry, invalid. A new or moved enumerator needs the same
    // change here.
    static const char kinds[] = "BCGEI";
    // The group is printed for all kinds of line, so a blank, comment or invalid line is also
    // checked for the section it falls in.
    QString text = QString::number(line.number) + QLatin1Char(':')
                   + QLatin1Char(kinds[int(line.kind)]) + QLatin1Char(':') + line.group;
    // Key and value are compared for entries alone; the other kinds make no promise about these
    // fields here.
    if (line.kind == IniDocument::LineKind::Entry)
        text += QLatin1Char(':') + line.key + QLatin1Char('=') + line.value;
    return text;
}

// Every line of @p document with its spans: what a fresh parse must match.
QString layout(const IniDocument &document)
{
    // For the single line "k = 1\n" the result is "1:E::k=1@0+5+1/4+1": offset 0, 5 bytes of text,
    // 1 byte of line ending, then the value at byte 4, 1 byte long.
    QStringList described;
    for (const IniDocument::Line &line : document.lines()) {
        // The arg() calls bind to the literal and run before the text of describe() is joined on,
        // so a "%1" inside a key or value is not taken for a placeholder.
        described << describe(line)
                         + QStringLiteral("@%1+%2+%3")
                               .arg(line.offset)
                               .arg(line.length)
                               .arg(line.endingLength);
        if (line.kind == IniDocument::LineKind::Entry)
            described.last() +=
                QStringLiteral("/%1+%2").arg(line.valueOffset).arg(line.valueLength);
    }
    return described.join(QLatin1Char('|'));
}

} // namespace

// A described line is never empty text, so an expected "" means that the document has no lines at
// all.
void tst_IniDocument::lines_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("bom-only") << QByteArray("\xEF\xBB\xBF") << "";
    // A newline ends its line and does not open another: one "\n" is one blank line, not two.
    QTest::newRow("one-newline") << QByteArray("\n") << "1:B:";
    QTest::newRow("every-kind") << QByteArray("top = 1\n"
                                              "\n"
                                              "; semi\n"
                                              "  # hash\n"
                                              "[Menu]\n"
                                              "Key = v\n"
                                              "no equals here\n"
                                              " = no key\n"
                                              "\t \n")
                                << "1:E::top=1|2:B:|3:C:|4:C:|5:G:Menu|6:E:Menu:Key=v|7:I:Menu"
                                   "|8:I:Menu|9:B:Menu";
    // The CR before LF belongs to the line ending, so the value is "v" and not "v\r". The
    // unfinished last line still counts as a header.
    QTest::newRow("crlf-bom-no-final-newline")
        << QByteArray("\xEF\xBB\xBF[A]\r\nk = v\r\n\r\n[B]") << "1:G:A|2:E:A:k=v|3:B:A|4:G:B";
    QTest::newRow("header-trimmed")
        << QByteArray(" [ Menu Bar ] \nk=v") << "1:G:Menu Bar|2:E:Menu Bar:k=v";
    // "[]" is a valid header with an empty name, which puts k back in the same group as keys above
    // the first header.
    QTest::newRow("empty-header") << QByteArray("[A]\n[]\nk = v\n") << "1:G:A|2:G:|3:E::k=v";
    // Without its closing bracket the line is invalid and opens no group, so k stays in the empty
    // one.
    QTest::newRow("unclosed-header") << QByteArray("[A\nk = v\n") << "1:I:|2:E::k=v";
    QTest::newRow("header-like-value") << QByteArray("k = [A]\n") << "1:E::k=[A]";
    // CR counts as part of a line ending only right before LF; elsewhere it is ordinary content
    // and must not split the line.
    QTest::newRow("lone-cr-kept-inside") << QByteArray("k = a\rb\n") << "1:E::k=a\rb";
}

void tst_IniDocument::lines()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);

    const IniDocument document(contents);
    QStringList described;
    for (const IniDocument::Line &line : document.lines())
        described << describe(line);
    QCOMPARE(described.join(QLatin1Char('|')), expected);
    // The untouched document has to give back its input byte for byte, BOM, CRs and invalid lines
    // included.
    QCOMPARE(document.toBytes(), contents);
}

// Offsets count bytes from the start of the contents, with the BOM included, and length leaves out
// the line ending.
void tst_IniDocument::spans_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("lineIndex");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("endingLength");
    QTest::addColumn<QByteArray>("valueBytes");
    QTest::addColumn<int>("valueOffset");

    // The BOM takes bytes 0 to 2, so the line starts at 3. "k = v " is 6 bytes with its trailing
    // blank, CRLF is 2, and the value sits at 3 + 4 = 7.
    QTest::newRow("bom-crlf") << QByteArray("\xEF\xBB\xBFk = v \r\nx") << 0 << 3 << 6 << 2
                              << QByteArray("v") << 7;
    // "[A]\n" takes 4 bytes. Two blanks, "key", a tab, "=" and a tab take 8 more, which puts the
    // value at 12; its two trailing blanks count in the line length of 20 but not in the value.
    QTest::newRow("second-line-lf") << QByteArray("[A]\n  key\t=\tsome value  \n") << 1 << 4 << 20
                                    << 1 << QByteArray("some value") << 12;
    QTest::newRow("last-line-without-newline")
        << QByteArray("a\nk=1") << 1 << 2 << 3 << 0 << QByteArray("1") << 4;
    // An empty value still has a position: behind the blanks, at the end of the line. Text
    // inserted at byte 5 therefore keeps the blanks after "=".
    QTest::newRow("empty-value-after-blanks")
        << QByteArray("k =  \n") << 0 << 0 << 5 << 1 << QByteArray() << 5;
}

void tst_IniDocument::spans()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, lineIndex);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(int, endingLength);
    QFETCH(QByteArray, valueBytes);
    QFETCH(int, valueOffset);

    const IniDocument document(contents);
    // Leaves the test before at() is called with an index past the end.
    QVERIFY(lineIndex < document.lines().size());
    const IniDocument::Line &line = document.lines().at(lineIndex);
    QCOMPARE(line.kind, IniDocument::LineKind::Entry);
    QCOMPARE(int(line.offset), offset);
    QCOMPARE(int(line.length), length);
    QCOMPARE(int(line.endingLength), endingLength);
    QCOMPARE(int(line.valueOffset), valueOffset);
    // Cuts the value out of the original input rather than asking the document for it, so offset
    // and length are proved against the real bytes.
    QCOMPARE(contents.mid(valueOffset, int(line.valueLength)), valueBytes);
}

// The rows cover replacing a value, adding a key, adding a group and refusing a write. Expected
// bytes are given in full, so a change outside the edited place fails as well.
void tst_IniDocument::setValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after"); // null: refused, bytes unchanged

    // A ";" behind a value starts no comment: "old ; note" is replaced as a whole. The indent, the
    // tab before "=" and the trailing blanks remain.
    QTest::newRow("replace-in-place-semicolon-is-value")
        << QByteArray("[A]\n  k\t=  old ; note  \nz = 1\n") << "A"
        << "k"
        << "new" << QByteArray("[A]\n  k\t=  new  \nz = 1\n");
    // With nothing after "=", a blank is written before the value, giving "k = 1". The next row
    // already has that blank, and it must not be doubled.
    QTest::newRow("replace-empty-value") << QByteArray("[A]\nk =\nj = \n") << "A"
                                         << "k"
                                         << "1" << QByteArray("[A]\nk = 1\nj = \n");
    QTest::newRow("replace-empty-value-after-blank") << QByteArray("[A]\nj = \n") << "A"
                                                     << "j"
                                                     << "2" << QByteArray("[A]\nj = 2\n");
    QTest::newRow("replace-with-empty") << QByteArray("[A]\nk = old\n") << "A"
                                        << "k"
                                        << "" << QByteArray("[A]\nk = \n");
    QTest::newRow("value-trimmed") << QByteArray("[A]\nk = old\n") << "A"
                                   << "k"
                                   << "  new \t" << QByteArray("[A]\nk = new\n");
    // The first entry of the key is rewritten and later duplicates stay, even in a repeated
    // section. Reading must pick the first one too, or value() would not return what was just
    // written.
    QTest::newRow("duplicate-rewrites-first")
        << QByteArray("[A]\nk = 1\nk = 2\n[A]\nk = 3\n") << "A"
        << "k"
        << "9" << QByteArray("[A]\nk = 9\nk = 2\n[A]\nk = 3\n");
    // The new line follows the last entry of the group, not the end of the section, so the tail
    // comment and the blank line keep their place before [B].
    QTest::newRow("add-after-last-entry-of-group")
        << QByteArray("[A]\na = 1\n; tail comment\n\n[B]\nb = 2\n") << "A"
        << "n"
        << "x" << QByteArray("[A]\na = 1\nn = x\n; tail comment\n\n[B]\nb = 2\n");
    QTest::newRow("add-to-repeated-group-after-its-last-entry")
        << QByteArray("[A]\na = 1\n[B]\n[A]\nc = 3\n[C]\n") << "A"
        << "n"
        << "x" << QByteArray("[A]\na = 1\n[B]\n[A]\nc = 3\nn = x\n[C]\n");
    // With no entry to follow, the new line goes straight after the header, ahead of the comment.
    QTest::newRow("add-to-group-without-entries")
        << QByteArray("[A]\n; none yet\n[B]\n") << "A"
        << "n"
        << "x" << QByteArray("[A]\nn = x\n; none yet\n[B]\n");
    // The old last line gains the newline it lacked and the new last line goes without one, so the
    // file still ends as it did. A new group differs: its entry is closed with a newline even
    // here.
    QTest::newRow("add-after-last-line-without-newline") << QByteArray("[A]\na = 1") << "A"
                                                         << "n"
                                                         << "x" << QByteArray("[A]\na = 1\nn = x");
    QTest::newRow("add-group-at-end") << QByteArray("[A]\na = 1\n") << "B"
                                      << "n"
                                      << "x" << QByteArray("[A]\na = 1\n[B]\nn = x\n");
    QTest::newRow("add-group-no-final-newline") << QByteArray("[A]\na = 1") << "B"
                                                << "n"
                                                << "x" << QByteArray("[A]\na = 1\n[B]\nn = x\n");
    QTest::newRow("add-group-to-empty-file") << QByteArray() << "B"
                                             << "n"
                                             << "x" << QByteArray("[B]\nn = x\n");
    QTest::newRow("add-group-after-bom-only") << QByteArray("\xEF\xBB\xBF") << "B"
                                              << "n"
                                              << "x" << QByteArray("\xEF\xBB\xBF[B]\nn = x\n");
    QTest::newRow("crlf-file-gets-crlf") << QByteArray("[A]\r\na = 1\r\n") << "A"
                                         << "n"
                                         << "x" << QByteArray("[A]\r\na = 1\r\nn = x\r\n");
    // Three line endings are written here, and all follow the CRLF of the first line: the missing
    // one after "a = 1", the header's and the new entry's.
    QTest::newRow("crlf-file-new-group-no-final-newline")
        << QByteArray("[A]\r\na = 1") << "B"
        << "n"
        << "x" << QByteArray("[A]\r\na = 1\r\n[B]\r\nn = x\r\n");
    QTest::newRow("crlf-replace-keeps-cr") << QByteArray("[A]\r\na = 1\r\n") << "A"
                                           << "a"
                                           << "22" << QByteArray("[A]\r\na = 22\r\n");
    // The literal is split because "a" is a hex digit: written in one piece, the escape \xBF would
    // swallow it.
    QTest::newRow("bom-kept-on-replace") << QByteArray("\xEF\xBB\xBF"
                                                       "a = 1\n")
                                         << ""
                                         << "a"
                                         << "2"
                                         << QByteArray("\xEF\xBB\xBF"
                                                       "a = 2\n");
    // A key without a group must come before the first header. As there is no such entry to
    // follow, it goes to the very top, behind the BOM but before the comment.
    QTest::newRow("no-group-key-goes-on-top")
        << QByteArray("\xEF\xBB\xBF; c\n[A]\na = 1\n") << ""
        << "n"
        << "x" << QByteArray("\xEF\xBB\xBFn = x\n; c\n[A]\na = 1\n");
    QTest::newRow("utf8-value") << QByteArray("[A]\n") << "A"
                                << "t" << QString::fromUtf8("Größe")
                                << QByteArray("[A]\nt = Gr\xC3\xB6\xC3\x9F"
                                              "e\n");

    const QByteArray file("[A]\na = 1\n");
    // The refused rows name writes that would not read back as the same group, key and value. A
    // null QByteArray as the last column marks them.
    QTest::newRow("refuse-empty-key") << file << "A"
                                      << ""
                                      << "x" << QByteArray();
    QTest::newRow("refuse-equals-in-key") << file << "A"
                                          << "k=j"
                                          << "x" << QByteArray();
    // Written as it is, this value would add a [B] header and a second entry to the file. The next
    // row tries the same on the path that inserts a new line.
    QTest::newRow("refuse-newline-in-value") << file << "A"
                                             << "a"
                                             << "x\n[B]\nb = 2" << QByteArray();
    QTest::newRow("refuse-newline-in-new-value") << file << "A"
                                                 << "n"
                                                 << "x\ny = 2" << QByteArray();
    QTest::newRow("refuse-newline-in-key") << file << "A"
                                           << "n\nb"
                                           << "x" << QByteArray();
    QTest::newRow("refuse-newline-in-group") << file << "B\n[A"
                                             << "n"
                                             << "x" << QByteArray();
    QTest::newRow("refuse-comment-key") << file << "A"
                                        << "; n"
                                        << "x" << QByteArray();
    // Padding would be trimmed on reading, so " a" could not be found again under that name.
    // Values are trimmed on writing instead, but keys and groups are refused.
    QTest::newRow("refuse-padded-key") << file << "A"
                                       << " a"
                                       << "x" << QByteArray();
    QTest::newRow("refuse-padded-group") << file << " A "
                                         << "n"
                                         << "x" << QByteArray();
    // Neither part is bad alone, but the joined line "[n = x]" starts and ends with brackets and
    // would read as a header. The check has to look at the whole line.
    QTest::newRow("refuse-line-that-reads-as-header") << file << "A"
                                                      << "[n"
                                                      << "x]" << QByteArray();
    // UTF-8 has no form for half a surrogate pair: it would be stored as '?'.
    const QString loneHigh = QLatin1String("a") + QChar(0xD800) + QLatin1String("b");
    // Covers the other half: a low surrogate with no high one before it, where loneHigh has a high
    // one followed by a letter.
    const QString loneLow = QChar(0xDC00) + QLatin1String("b");
    QTest::newRow("refuse-lone-surrogate-in-value") << file << "A"
                                                    << "a" << loneHigh << QByteArray();
    QTest::newRow("refuse-lone-low-surrogate-in-new-value") << file << "A"
                                                            << "n" << loneLow << QByteArray();
    QTest::newRow("refuse-lone-surrogate-in-key") << file << "A" << loneHigh << "x" << QByteArray();
    QTest::newRow("refuse-lone-surrogate-in-group") << file << loneLow << "n"
                                                    << "x" << QByteArray();
    // A complete pair is two QChars but one character, and is stored as its four UTF-8 bytes.
    QTest::newRow("surrogate-pair-value") << file << "A"
                                          << "a" << QString::fromUtf8("\xF0\x9F\x98\x80")
                                          << QByteArray("[A]\na = \xF0\x9F\x98\x80\n");
}

void tst_IniDocument::setValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    IniDocument document(before);
    const bool stored = document.setValue(group, key, value);
    QCOMPARE(stored, !after.isNull());
    // A refused write must leave the bytes alone, so the comparison falls back to the input.
    QCOMPARE(document.toBytes(), stored ? after : before);
    if (stored)
        QCOMPARE(document.value(group, key), value.trimmed());
    // What was edited parses the same as a fresh read of the bytes.
    const IniDocument reread(document.toBytes());
    QCOMPARE(reread.lines().size(), document.lines().size());
    QCOMPARE(reread.value(group, key), document.value(group, key));
    // Compares the spans kept up through the edit with freshly parsed ones. A stale offset would
    // not show in toBytes() now, but the next edit could cut at the wrong place.
    QCOMPARE(layout(document), layout(reread));
    QCOMPARE(document.find(group, key), reread.find(group, key));
    QCOMPARE(document.contains(group, key), document.find(group, key) >= 0);
    QCOMPARE(document.size(), document.toBytes().size());
}

void tst_IniDocument::editsReadAsAFreshParse_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("writes"); // group, key, value, group, key, value...
    QTest::addColumn<QByteArray>("after");

    // The second key must see the first as the last entry of the group; otherwise the two would
    // end up in reverse order.
    QTest::newRow("new-keys-keep-their-order")
        << QByteArray("[A]\na = 1\n[B]\n") << QStringList{"A", "n", "1", "A", "m", "2"}
        << QByteArray("[A]\na = 1\nn = 1\nm = 2\n[B]\n");
    // Adding b to B moves the whole of [C] down, so the positions of the later lines have to move
    // with it.
    QTest::newRow("key-of-new-group-goes-before-a-later-one")
        << QByteArray() << QStringList{"B", "a", "1", "C", "c", "3", "B", "b", "2"}
        << QByteArray("[B]\na = 1\nb = 2\n[C]\nc = 3\n");
    // The added line shrinks from "long value" to "v" before j is placed behind it, so its stored
    // length must follow the rewrite.
    QTest::newRow("added-line-rewritten")
        << QByteArray("[A]\n") << QStringList{"A", "k", "long value", "A", "k", "v", "A", "j", "w"}
        << QByteArray("[A]\nk = v\nj = w\n");
    QTest::newRow("read-line-rewritten-twice")
        << QByteArray("[A]\nk = 1 ; x\nz = 0\n") << QStringList{"A", "k", "22", "A", "k", "3"}
        << QByteArray("[A]\nk = 3\nz = 0\n");
    QTest::newRow("after-last-line-without-newline-twice")
        << QByteArray("[A]\na = 1") << QStringList{"A", "n", "x", "A", "m", "y"}
        << QByteArray("[A]\na = 1\nn = x\nm = y");
    // The CR is at first plain content at the end of an unclosed line. Closing that line with LF
    // turns the two into the file's first CRLF, and from then on new lines must use CRLF.
    QTest::newRow("closed-last-line-ending-in-cr-makes-the-file-crlf")
        << QByteArray("a = 1\r") << QStringList{"", "n", "x", "B", "k", "v"}
        << QByteArray("a = 1\r\nn = x\r\n[B]\r\nk = v\r\n");
    // The file's first line break decides the ending of new lines.
    QTest::newRow("emptied-value-makes-the-file-crlf")
        << QByteArray("k =\rv\n") << QStringList{"", "k", "", "B", "n", "x"}
        << QByteArray("k =\r\n[B]\r\nn = x\r\n");
    // The first write finds no entry outside a group and goes on top; the second finds x there and
    // goes after it, so the order is x, y.
    QTest::newRow("on-top-twice") << QByteArray("\xEF\xBB\xBF[A]\na = 1\n")
                                  << QStringList{"", "x", "1", "", "y", "2"}
                                  << QByteArray("\xEF\xBB\xBFx = 1\ny = 2\n[A]\na = 1\n");
    QTest::newRow("crlf-groups-interleaved")
        << QByteArray("[A]\r\na = 1") << QStringList{"B", "x", "1", "A", "b", "2", "B", "y", "3"}
        << QByteArray("[A]\r\na = 1\r\nb = 2\r\n[B]\r\nx = 1\r\ny = 3\r\n");
    QTest::newRow("refused-write-between")
        << QByteArray("[A]\na = 1\n") << QStringList{"A", "a", "x\ny", "A", "n", "1", "A", "a", "2"}
        << QByteArray("[A]\na = 2\nn = 1\n");
}

void tst_IniDocument::editsReadAsAFreshParse()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, writes);
    QFETCH(QByteArray, after);

    IniDocument document(before);
    // Takes the list in threes; leftover strings at the end that do not make a full group, key and
    // value are passed over.
    for (int i = 0; i + 2 < writes.size(); i += 3) {
        const QString &group = writes.at(i);
        const QString &key = writes.at(i + 1);
        const QString &value = writes.at(i + 2);
        const QString old = document.value(group, key);
        const bool stored = document.setValue(group, key, value);
        // The value is compared untrimmed, so rows here must use values without blanks at the
        // ends.
        QCOMPARE(document.value(group, key), stored ? value : old);
        // Asked for between edits too, so that each edit finds them built.
        const IniDocument reread(document.toBytes());
        QCOMPARE(layout(document), layout(reread));
        QCOMPARE(document.find(group, key), reread.find(group, key));
        QCOMPARE(reread.contains(group, key), reread.find(group, key) >= 0);
        QCOMPARE(document.size(), document.toBytes().size());
        // The ending for new lines can change through an edit, as in the two rows that turn a file
        // into CRLF, so it is compared after each write.
        QCOMPARE(document.lineEnding(), reread.lineEnding());
    }
    QCOMPARE(document.toBytes(), after);
}

void tst_IniDocument::sizeLimit_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("stored");

    const QByteArray file("[A]\nk = 1\n"); // 10 bytes
    // The limit applies to the size after the write: 10 bytes, less the old 1, plus the new 3, is
    // 12. Reaching the limit is allowed; the next row needs 13.
    QTest::newRow("replace-up-to-the-limit") << file << "A"
                                             << "k"
                                             << "123" << 12 << true;
    QTest::newRow("replace-one-past") << file << "A"
                                      << "k"
                                      << "1234" << 12 << false;
    // The document starts with 13 bytes, already over its limit of 10. The write is accepted
    // because the result is exactly 10.
    QTest::newRow("shrink-over-the-limit") << QByteArray("[A]\nk = 1234\n") << "A"
                                           << "k"
                                           << "1" << 10 << true;
    // "n = 2\n" adds 6 bytes to 10, hence 16.
    QTest::newRow("new-key-up-to-the-limit") << file << "A"
                                             << "n"
                                             << "2" << 16 << true;
    QTest::newRow("new-key-one-past") << file << "A"
                                      << "n"
                                      << "2" << 15 << false;
    // "[B]\n" and "n = 2\n" add 4 + 6 bytes, so the result would be 20.
    QTest::newRow("new-group-one-past") << file << "B"
                                        << "n"
                                        << "2" << 19 << false;
    QTest::newRow("new-group-up-to-the-limit") << file << "B"
                                               << "n"
                                               << "2" << 20 << true;
    // The last line gets the line ending it lacked.
    QTest::newRow("after-last-line-without-newline-one-past") << QByteArray("[A]\nk = 1") << "A"
                                                              << "n"
                                                              << "2" << 14 << false;
    // 9 bytes, plus 1 for the missing newline, plus 10 for the header and the closed entry line,
    // make exactly 20.
    QTest::newRow("new-group-after-last-line-without-newline") << QByteArray("[A]\nk = 1") << "B"
                                                               << "n"
                                                               << "2" << 20 << true;
}

void tst_IniDocument::sizeLimit()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, limit);
    QFETCH(bool, stored);

    IniDocument document(before);
    QCOMPARE(document.setValue(group, key, value, limit), stored);
    QCOMPARE(document.size(), document.toBytes().size());
    if (stored) {
        QVERIFY(document.size() <= limit);
        QCOMPARE(document.value(group, key), value);
    } else {
        // A write over the limit has to be turned down before anything changes, not undone in
        // part.
        QCOMPARE(document.toBytes(), before);
        // Without the limit the same write is stored: the size alone refused it.
        QVERIFY(document.setValue(group, key, value));
        QVERIFY(document.size() > limit);
    }
}

// Needs no window system: this main creates a QCoreApplication only.
QTEST_GUILESS_MAIN(tst_IniDocument)
#include "tst_inidocument.moc"
