/*
 * Exercises ZConfig, a store of grouped key = value entries, through files in a scratch folder
 * that a SkinDir sets up for each test. Many tests follow one path: put bytes in the folder, open
 * a store, write entries, flush or close it, then compare the raw bytes and the folder's names
 * with what is expected. Work that needs a second process, lower rights or a resource limit runs
 * in a child, whose exit code tells the parent which step went wrong. A message handler installed
 * before the first test counts everything logged through Qt, and the cleanup after each test
 * demands that the count is zero.
 */
#include "childprocess.h"
#include "fileops.h"
#include "folderwatch.h"
#include "skindir.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <functional>

#include <cerrno>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_ZConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // Qt Test calls a slot whose name ends in _data first and then runs the slot of the same name
    // once for each row it added, so the two names must stay in step.
    void readEntry_data();
    void readEntry();
    void unreadableFileReadsEmpty_data();
    void unreadableFileReadsEmpty();
    void writeIsSeenAtOnceAndFlushedOnClose();
    void refusedWriteKeepsOldValue_data();
    void refusedWriteKeepsOldValue();
    void writeKeepsEveryOtherByte();
    void readerNeverTouchesTheFile();
    void readerCloseDoesNotUndoOtherStore();
    void writersInTwoProcessesKeepBoth();
    void rewriteAfterFlushGoesOnTopOfOtherStore();
    void concurrentWritersLoseNothing();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void pendingChangesSurviveFailedFlush();
    void writePastReadLimitIsRefused();
    void heldLockFailsFlushWithoutWriting();
    void lockOfDeadWriterIsBroken();
    void symlinkIsWrittenThrough_data();
    void symlinkIsWrittenThrough();
    void permissionsAreKept();
    void nameResolvesUnderRoot_data();
    void nameResolvesUnderRoot();
    void nameThatLeavesRootNamesNoFile_data();
    void nameThatLeavesRootNamesNoFile();
    void rootPathIsProcessWide();
};

namespace {

// Store names begin with a slash but are resolved under the root path, not the file system's root;
// nameResolvesUnderRoot pins this down.
const QString Options = QStringLiteral("/Options.ini");
const QString Control = QStringLiteral("/Control.ini");
// Exactly 20 bytes ending in a line break. The tests near the size limit depend on the value
// "stored" having six letters, so a change here shifts their arithmetic.
const QByteArray Stored("[Menu]\nKey = stored\n");

// Counts messages since the last cleanup(), which reads it and sets it back to zero.
int loggedMessages = 0;
QtMessageHandler previousHandler = nullptr;

// Passes each message on to the handler that was installed before, so counting does not hide the
// text from the test output.
void countMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    ++loggedMessages;
    previousHandler(type, context, text);
}

// @p head followed by a comment line that brings the file to exactly @p size bytes.
QByteArray padded(const QByteArray &head, qsizetype size)
{
    // The 3 bytes are the "; " before the filler and the line break after it. With a head of 20
    // bytes and a size of 100 the filler is 77 bytes: 20 + 2 + 77 + 1 = 100. The head must end in
    // a line break, or the filler would join its last line, and the size must be at least the
    // head's plus 3.
    return head + "; " + QByteArray(int(size - head.size() - 3), 'x') + '\n';
}

// Every name in @p path, hidden ones too: shows stray lock and temporary files.
QStringList entriesOf(const QString &path)
{
    // The System flag brings in what is neither a plain file nor a folder, such as a FIFO or a
    // broken link, and sorting by name lets callers compare with a fixed list.
    return QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives 0 when the file cannot be examined. A file replaced by renaming a new one over it gets
// another inode even if its bytes are equal, so comparing inodes reveals a rewrite that comparing
// contents would miss.
ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Opens a new store on each call, so the answer comes from the file and not from the view of a
// store that a test still holds. The result "default" means that no value was found.
QString readEntryOf(const QString &name, const QString &group, const QString &key)
{
    const ZConfig config(name, true);
    return config.readEntry(group, key, QStringLiteral("default"));
}

} // namespace

// Runs once before all tests. The handler that was in place is kept because countMessage()
// forwards to it.
void tst_ZConfig::initTestCase()
{
    previousHandler = qInstallMessageHandler(countMessage);
}

void tst_ZConfig::cleanup()
{
    // The store reports nothing: any message came from it or from Qt under it.
    const int logged = loggedMessages;
    // Reset before the comparison, because a failing QCOMPARE returns at once; the old count would
    // otherwise fail the next test as well.
    loggedMessages = 0;
    QCOMPARE(logged, 0);
}

void tst_ZConfig::readEntry_data()
{
    // Null and empty differ here: QByteArray() leaves the file out, while QByteArray("") makes a
    // file of zero bytes. The last two rows cover both.
    QTest::addColumn<QByteArray>("contents"); // null: no file
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    // A null QString stands for "no value found". The row empty-value-is-not-the-default expects
    // "" instead, which is a value that was found and has no characters.
    QTest::addColumn<QString>("expected"); // null: the default

    const QString menu = QStringLiteral("Menu");
    const QString key = QStringLiteral("Key");
    QTest::newRow("plain") << QByteArray("[Menu]\nKey = 5\n") << menu << key << "5";
    QTest::newRow("semicolon-comment")
        << QByteArray("[Menu]\n; Key = 1\n") << menu << key << QString();
    QTest::newRow("hash-comment") << QByteArray("[Menu]\n#Key = 1\n") << menu << key << QString();
    QTest::newRow("indented-comment")
        << QByteArray("[Menu]\n \t; Key = 1\nKey = 2\n") << menu << key << "2";
    // A comment sign counts at the start of a line, blanks aside, and not inside a value; colours
    // such as #333333 depend on this.
    QTest::newRow("hash-value") << QByteArray("[Menu]\nKey = #333333\n") << menu << key
                                << "#333333";
    QTest::newRow("semicolon-in-value")
        << QByteArray("[Menu]\nKey = a ; b\n") << menu << key << "a ; b";
    QTest::newRow("comma-in-value") << QByteArray("[Menu]\nKey = a, b\n") << menu << key << "a, b";
    QTest::newRow("quotes-kept") << QByteArray("[Menu]\nKey = \"a\"\n") << menu << key << "\"a\"";
    QTest::newRow("spaces-around-equals")
        << QByteArray("[Menu]\n  Key \t=   some value \t\n") << menu << key << "some value";
    QTest::newRow("no-spaces") << QByteArray("[Menu]\nKey=5\n") << menu << key << "5";
    QTest::newRow("equals-in-value")
        << QByteArray("[Menu]\nKey = a = b\n") << menu << key << "a = b";
    QTest::newRow("crlf") << QByteArray("[Menu]\r\nKey = 5\r\nNext = 6\r\n") << menu << key << "5";
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF[Menu]\nKey = 5\n") << menu << key << "5";
    // Without a group line the key belongs to the group with the empty name. The byte order mark
    // must be dropped first, or it would become part of the key's name and the lookup would fail.
    QTest::newRow("bom-before-first-key")
        << QByteArray("\xEF\xBB\xBFKey = 5\n") << QString() << key << "5";
    // The mark is dropped at the start of the file only; in the middle of a value it is an
    // ordinary character and has to come back.
    QTest::newRow("bom-inside-value-kept") << QByteArray("[Menu]\nKey = \xEF\xBB\xBFx\n") << menu
                                           << key << (QChar(0xFEFF) + QLatin1String("x"));
    QTest::newRow("no-final-newline") << QByteArray("[Menu]\nKey = 5") << menu << key << "5";
    QTest::newRow("crlf-no-final-newline") << QByteArray("[Menu]\r\nKey = 5") << menu << key << "5";
    // The first of several equal keys wins, also across repeated groups. A write has to change
    // that same line, or a later read would still give the old value; writeKeepsEveryOtherByte
    // checks this.
    QTest::newRow("duplicate-key-first-counts")
        << QByteArray("[Menu]\nKey = 1\nKey = 2\n") << menu << key << "1";
    QTest::newRow("repeated-group-merges")
        << QByteArray("[Menu]\nA = 1\n[Other]\nB = 2\n[Menu]\nKey = 3\n") << menu << key << "3";
    QTest::newRow("repeated-group-first-counts")
        << QByteArray("[Menu]\nKey = 1\n[Menu]\nKey = 2\n") << menu << key << "1";
    QTest::newRow("line-without-equals")
        << QByteArray("[Menu]\nKey 5\n") << menu << key << QString();
    QTest::newRow("after-line-without-equals")
        << QByteArray("[Menu]\ngarbage\nKey = 6\n") << menu << key << "6";
    // Looking up the empty key must find nothing although a line with an empty key exists.
    QTest::newRow("empty-key-ignored")
        << QByteArray("[Menu]\n= 5\n") << menu << QString() << QString();
    QTest::newRow("missing-group")
        << QByteArray("[Menu]\nKey = 5\n") << "Dialog" << key << QString();
    QTest::newRow("missing-key") << QByteArray("[Menu]\nOther = 5\n") << menu << key << QString();
    QTest::newRow("key-of-other-group")
        << QByteArray("[Dialog]\nKey = 5\n[Menu]\n") << menu << key << QString();
    QTest::newRow("key-case-sensitive")
        << QByteArray("[Menu]\nkey = 5\n") << menu << key << QString();
    QTest::newRow("group-case-sensitive")
        << QByteArray("[menu]\nKey = 5\n") << menu << key << QString();
    QTest::newRow("empty-value-is-not-the-default")
        << QByteArray("[Menu]\nKey =\n") << menu << key << "";
    QTest::newRow("before-any-group") << QByteArray("Key = 5\n[Menu]\n") << QString() << key << "5";
    // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
    // and the letter e is one. The b in the next row is split off for the same reason.
    QTest::newRow("utf8") << QByteArray("[Menu]\nKey = Gr\xC3\xB6\xC3\x9F"
                                        "e\n")
                          << menu << key << QString::fromUtf8("Größe");
    // A byte that is not valid UTF-8 reads as the replacement character U+FFFD, whose UTF-8 form
    // is EF BF BD; the rest of the value is kept.
    QTest::newRow("invalid-utf8") << QByteArray("[Menu]\nKey = a\xFF"
                                                "b\n")
                                  << menu << key
                                  << QString::fromUtf8("a\xEF\xBF\xBD"
                                                       "b");
    // The length is given because the constructor would otherwise stop at the NUL. It is 7 bytes
    // for the group line, 7 for "Key = a", then the NUL, the b and the line break: 17.
    QTest::newRow("nul-in-value") << QByteArray("[Menu]\nKey = a\0b\n", 17) << menu << key
                                  << (QLatin1String("a") + QChar(0) + QLatin1String("b"));
    QTest::newRow("empty-file") << QByteArray("") << menu << key << QString();
    QTest::newRow("missing-file") << QByteArray() << menu << key << QString();
}

void tst_ZConfig::readEntry()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    SkinDir skins;
    if (!contents.isNull())
        skins.write(Options, contents);
    const ZConfig config(Options, true);
    // Read with a null default first, so that a missing entry can be told from an empty one; the
    // second read checks that a given default is used just when the entry is missing.
    const QString value = config.readEntry(group, key, QString());
    QCOMPARE(value, expected);
    // Needed beside the comparison above, since a null and an empty QString compare equal.
    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(config.readEntry(group, key, QStringLiteral("default")),
             expected.isNull() ? QStringLiteral("default") : expected);
}

void tst_ZConfig::unreadableFileReadsEmpty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("folder") << "folder"
                            << "default";
    QTest::newRow("two-mib") << "two-mib"
                             << "default";
    // This row and at-limit pin the boundary: a file of MaxFileSize bytes is read, one byte more
    // makes the whole file read as empty rather than cut short.
    QTest::newRow("one-byte-over-limit") << "over-limit"
                                         << "default";
    QTest::newRow("at-limit") << "at-limit"
                              << "stored";
    QTest::newRow("unreadable") << "unreadable"
                                << "default";
    // Opening a FIFO for reading in the usual way waits until someone writes to it, so a store
    // that did so would hang here instead of giving the default.
    QTest::newRow("fifo") << "fifo"
                          << "default";
    // /dev/zero never reaches an end of file and its size says nothing about that, so a check of
    // the size alone would not stop a read from it.
    QTest::newRow("link-to-endless-device") << "device"
                                            << "default";
    QTest::newRow("symlink-loop") << "loop"
                                  << "default";
    QTest::newRow("symlink-to-file") << "link"
                                     << "stored";
}

void tst_ZConfig::unreadableFileReadsEmpty()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    SkinDir skins;
    const QString path = skins.filePath(Options);
    skins.write(Control, Stored);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("two-mib")) {
        skins.write(Options, padded(Stored, 2 * 1024 * 1024));
    } else if (kind == QLatin1String("over-limit")) {
        skins.write(Options, padded(Stored, ZConfig::MaxFileSize + 1));
    } else if (kind == QLatin1String("at-limit")) {
        skins.write(Options, padded(Stored, ZConfig::MaxFileSize));
    } else if (kind == QLatin1String("unreadable")) {
        skins.write(Options, Stored);
        // Mode 0 does not keep root out, so this row has a meaning only in a child that runs
        // without root's rights.
        QVERIFY(FileOps::setMode(path, 0));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    } else if (kind == QLatin1String("device")) {
        QVERIFY(FileOps::makeLink(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(FileOps::makeLink(QStringLiteral("Loop.ini"), path));
        QVERIFY(FileOps::makeLink(QStringLiteral("Options.ini"),
                                  skins.filePath(QStringLiteral("/Loop.ini"))));
    } else if (kind == QLatin1String("link")) {
        skins.write(QStringLiteral("/Real.ini"), Stored);
        QVERIFY(FileOps::makeLink(QStringLiteral("Real.ini"), path));
    }
    // Others may enter and list the folder, so a child under another user still reaches the files;
    // what stops it is then the kind of file and not the folder.
    QVERIFY(FileOps::setMode(skins.path(), 0755));

    // The child's exit code is 0 when the value is as expected, 1 when it is not and 2 when even
    // the control file could not be read. Without the control, a child shut out of the folder
    // would pass each row that expects the default.
    const int status = ChildProcess::run(
        [&] {
            // The control file proves the child can reach the folder at all.
            if (readEntryOf(Control, QStringLiteral("Menu"), QStringLiteral("Key")) != "stored")
                return 2;
            return readEntryOf(Options, QStringLiteral("Menu"), QStringLiteral("Key")) == expected
                       ? 0
                       : 1;
        },
        true);
    QVERIFY(FileOps::setMode(skins.path(), 0700));
    QCOMPARE(status, 0);
}

// Pins down when a write becomes visible: at once in the store's own view, in the file only when
// the store is flushed or closed. Blanks around a value are dropped, so " new " reads back as
// "new" before it was ever in a file.
void tst_ZConfig::writeIsSeenAtOnceAndFlushedOnClose()
{
    SkinDir skins;
    {
        ZConfig config(Options, true);
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral(" new "));
        QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")),
                 QStringLiteral("new"));
        // A key that cannot be a line of its own is ignored, in the view and the file.
        config.writeEntry(QStringLiteral("Menu"), QString(), QStringLiteral("x"));
        // Written as it stands, this value would end its line early and add "B = 2" as an entry of
        // its own.
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("A"), QStringLiteral("1\nB = 2"));
        QVERIFY(config.readEntry(QStringLiteral("Menu"), QStringLiteral("A")).isNull());
        // The file does not exist yet; it appears when the store is closed at the end of this
        // block, with no call to flush().
        QVERIFY(skins.read(Options).isNull());
    }
    QCOMPARE(skins.read(Options), QByteArray("[Menu]\nKey = new\n"));
}

void tst_ZConfig::refusedWriteKeepsOldValue_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QString menu = QStringLiteral("Menu");
    const QString key = QStringLiteral("Key");
    // U+D800 is the first half of a surrogate pair and U+DC00 the second. Either one alone has no
    // valid UTF-8 form, so it could not be read back from the file as it was written.
    const QString loneHigh = QLatin1String("new") + QChar(0xD800);
    const QString loneLow = QChar(0xDC00) + QLatin1String("new");
    QTest::newRow("lone-high-surrogate-in-value") << menu << key << loneHigh;
    QTest::newRow("lone-low-surrogate-in-value") << menu << key << loneLow;
    QTest::newRow("line-break-in-value") << menu << key << "new\nKey = x";
    QTest::newRow("lone-surrogate-in-key") << menu << loneHigh << "new";
    QTest::newRow("lone-surrogate-in-group") << loneLow << key << "new";
}

void tst_ZConfig::refusedWriteKeepsOldValue()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);

    SkinDir skins;
    skins.write(Options, Stored);
    {
        ZConfig config(Options, true);
        // In the rows with a bad value this is "stored"; in those with a bad key or group no such
        // entry exists and it is null. Both must be the same after the refused write.
        const QString before = config.readEntry(group, key);
        config.writeEntry(group, key, value);
        QCOMPARE(config.readEntry(group, key), before);
        QCOMPARE(config.readEntry(group, key).isNull(), before.isNull());
        QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")),
                 QStringLiteral("stored"));
        // A refused write leaves nothing pending, so the flush reports success and the file stays
        // as it is.
        QVERIFY(config.flush());
    }
    QCOMPARE(skins.read(Options), Stored);
    QCOMPARE(entriesOf(skins.path()), QStringList{QStringLiteral("Options.ini")});
}

// Edits a file full of oddities and compares every byte: a byte order mark, CRLF line ends, uneven
// blanks, a duplicate key, a line without an equals sign and no line break at the end.
void tst_ZConfig::writeKeepsEveryOtherByte()
{
    SkinDir skins;
    skins.write(Options, "\xEF\xBB\xBF; Options skin, hand-written\r\n"
                         "[Menu]\r\n"
                         "  AnimationEnable\t=  1   \r\n"
                         "# colours\r\n"
                         "Background=#333333\r\n"
                         "Unknown Key = keep ; me\r\n"
                         "AnimationEnable = 7\r\n"
                         "garbage line\r\n"
                         "\r\n"
                         "[Other]\r\n"
                         "x = y");
    {
        ZConfig config(Options, true);
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("AnimationEnable"),
                          QStringLiteral("0"));
        // A new key goes below the last key line of its group, here between the second
        // AnimationEnable and the garbage line, and takes over the file's CRLF line ends.
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("NewKey"), QStringLiteral("5"));
        // The group does not exist, so it is added at the end. The last line "x = y" has no line
        // break and must be given one first, or the group's header would run into it.
        config.writeEntry(QStringLiteral("Extra"), QStringLiteral("Key"), QStringLiteral("v"));
        QVERIFY(config.flush());
    }
    // Of the first AnimationEnable line just the value changes, with its indent, tab and trailing
    // blanks kept. The duplicate stays at 7, since the first one is what a read returns.
    QCOMPARE(skins.read(Options), QByteArray("\xEF\xBB\xBF; Options skin, hand-written\r\n"
                                             "[Menu]\r\n"
                                             "  AnimationEnable\t=  0   \r\n"
                                             "# colours\r\n"
                                             "Background=#333333\r\n"
                                             "Unknown Key = keep ; me\r\n"
                                             "AnimationEnable = 7\r\n"
                                             "NewKey = 5\r\n"
                                             "garbage line\r\n"
                                             "\r\n"
                                             "[Other]\r\n"
                                             "x = y\r\n"
                                             "[Extra]\r\n"
                                             "Key = v\r\n"));
    QCOMPARE(readEntryOf(Options, QStringLiteral("Menu"), QStringLiteral("AnimationEnable")),
             QStringLiteral("0"));
    QCOMPARE(entriesOf(skins.path()), QStringList{QStringLiteral("Options.ini")});
}

void tst_ZConfig::readerNeverTouchesTheFile()
{
    SkinDir skins;
    skins.write(Options, Stored);
    // Taken before any store opens, to catch a rewrite that puts the same bytes back.
    const ino_t inode = inodeOf(skins.filePath(Options));
    // Starts after the file has been written, so that the setup does not count as a change.
    FolderWatch watch(skins.path());
    QVERIFY(watch.isValid());
    {
        ZConfig config(Options, true);
        QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")),
                 QStringLiteral("stored"));
        config.writeEntry(QStringLiteral("Menu"), QString(), QStringLiteral("ignored"));
        // The value already there, as a reader writes back what it read.
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"),
                          QStringLiteral(" stored "));
        QVERIFY(config.flush());
    }
    {
        // Neither the file nor its folder exists. Reading and flushing must not create the folder;
        // the list of names below would show it.
        ZConfig missing(QStringLiteral("/sub/Missing.ini"), true);
        QVERIFY(missing.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")).isNull());
        QVERIFY(missing.flush());
    }
    QCOMPARE(inodeOf(skins.filePath(Options)), inode);
    QCOMPARE(skins.read(Options), Stored);
    QCOMPARE(entriesOf(skins.path()), QStringList{QStringLiteral("Options.ini")});
    // Not even a lock file came and went.
    const QStringList changes = watch.changes();
    QVERIFY2(changes.isEmpty(), qPrintable(changes.join(QStringLiteral(", "))));
}

void tst_ZConfig::readerCloseDoesNotUndoOtherStore()
{
    // The options menu's order: the reading pass keeps its store open while the
    // writing pass opens, writes, flushes and closes a second one.
    SkinDir skins;
    skins.write(Options, "[Menu]\nAnimationEnable = 1\n");
    const QString menu = QStringLiteral("Menu");
    const QString key = QStringLiteral("AnimationEnable");
    ino_t written = 0;
    {
        ZConfig reader(Options, true);
        QCOMPARE(reader.readEntry(menu, key, QStringLiteral("1")), QStringLiteral("1"));
        QVERIFY(reader.flush());
        {
            ZConfig writer(Options, true);
            writer.writeEntry(menu, key, QStringLiteral("0"));
            QVERIFY(writer.flush());
        }
        // Marks the file the writer left behind. From here on the reader, whose view still holds
        // "1", must not replace it.
        written = inodeOf(skins.filePath(Options));
        // The reader has written nothing, so this flush and the one on closing have nothing to do.
        // If a flush put the whole view back, the switch would return to 1.
        QVERIFY(reader.flush());
    }
    QCOMPARE(inodeOf(skins.filePath(Options)), written);
    QCOMPARE(skins.read(Options), QByteArray("[Menu]\nAnimationEnable = 0\n"));
    QCOMPARE(readEntryOf(Options, menu, key), QStringLiteral("0"));
}

void tst_ZConfig::writersInTwoProcessesKeepBoth()
{
    SkinDir skins;
    skins.write(Options, "[Menu]\nA = 1\nB = 1\n");
    // Opened before the child runs, so its view holds B = 1. A flush has to apply its pending
    // change to the file as it is by then; writing out the view would undo the child's B = 3.
    ZConfig parent(Options, true);
    parent.writeEntry(QStringLiteral("Menu"), QStringLiteral("A"), QStringLiteral("2"));
    const int status = ChildProcess::run([] {
        ZConfig child(Options, true);
        child.writeEntry(QStringLiteral("Menu"), QStringLiteral("B"), QStringLiteral("3"));
        return child.flush() ? 0 : 1;
    });
    QCOMPARE(status, 0);
    QVERIFY(parent.flush());
    QCOMPARE(skins.read(Options), QByteArray("[Menu]\nA = 2\nB = 3\n"));
}

void tst_ZConfig::rewriteAfterFlushGoesOnTopOfOtherStore()
{
    SkinDir skins;
    skins.write(Options, "[Menu]\nA = 1\nB = 1\n");
    ZConfig config(Options, true);
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("A"), QStringLiteral("2"));
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("New"), QStringLiteral("1"));
    // Both keys are in the file now. The other store then changes B behind this one's back, and
    // the next flush has to start from that newer file.
    QVERIFY(config.flush());
    {
        ZConfig other(Options, true);
        other.writeEntry(QStringLiteral("Menu"), QStringLiteral("B"), QStringLiteral("3"));
        QVERIFY(other.flush());
    }
    // Only the key written since the last flush is pending, at its last value.
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("New"), QStringLiteral("2"));
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("New"), QStringLiteral("3"));
    QVERIFY(config.flush());
    QCOMPARE(skins.read(Options), QByteArray("[Menu]\nA = 2\nB = 3\nNew = 3\n"));
    // The flush also brings the store's own view up to date: B was 1 when it was opened and was
    // changed by the other store.
    QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("B")), QStringLiteral("3"));
}

void tst_ZConfig::concurrentWritersLoseNothing()
{
    SkinDir skins;
    const int rounds = 40;
    // Each round opens a store of its own and adds one key to the caller's group, so the two
    // processes read and replace the same file about 40 times each. An update based on a file that
    // the other has replaced meanwhile would drop an entry.
    const auto writeRounds = [rounds](const QString &group) {
        for (int i = 0; i < rounds; ++i) {
            ZConfig config(Options, true);
            config.writeEntry(group, QString::number(i), QString::number(i));
            if (!config.flush())
                return 1;
        }
        return 0;
    };
    const pid_t child = ChildProcess::start([&] { return writeRounds(QStringLiteral("Child")); });
    QVERIFY(child > 0);
    // Checked only after the child has been waited for, since a failing check returns and would
    // leave the child behind.
    const int parentStatus = writeRounds(QStringLiteral("Parent"));
    QCOMPARE(ChildProcess::wait(child), 0);
    QCOMPARE(parentStatus, 0);

    const ZConfig config(Options, true);
    for (int i = 0; i < rounds; ++i) {
        QCOMPARE(config.readEntry(QStringLiteral("Child"), QString::number(i)), QString::number(i));
        QCOMPARE(config.readEntry(QStringLiteral("Parent"), QString::number(i)),
                 QString::number(i));
    }
    QCOMPARE(entriesOf(skins.path()), QStringList{QStringLiteral("Options.ini")});
}

void tst_ZConfig::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("read-only-folder") << "read-only-folder";
    QTest::newRow("file-size-limit") << "file-size-limit";
    // The old contents cannot be read, so they could not be carried over; a new file would hold
    // the written key and lose the rest. The oversized file is refused for the same reason.
    QTest::newRow("unreadable-file-is-not-replaced") << "unreadable-file";
    QTest::newRow("oversized-file-is-not-replaced") << "oversized-file";
}

void tst_ZConfig::failedWriteKeepsOldFile()
{
    QFETCH(QString, kind);

    SkinDir skins;
    const QString path = skins.filePath(Options);
    const QByteArray original = kind == QLatin1String("oversized-file")
                                    ? padded("; hand-written\n[Menu]\nKey = old\n", 2 * 1024 * 1024)
                                    : QByteArray("; hand-written\n[Menu]\nKey = old\n");
    skins.write(Options, original);
    skins.write(Control, Stored);
    // These two faults are made with permission bits, which do not bind root, so the child has to
    // give up root's rights for them.
    const bool unprivileged =
        kind == QLatin1String("read-only-folder") || kind == QLatin1String("unreadable-file");
    // Outside the read-only row the folder is open to all users, so a flush that fails there does
    // so because of the file or the size limit and not the folder.
    QVERIFY(
        FileOps::setMode(skins.path(), kind == QLatin1String("read-only-folder") ? 0555 : 0777));
    // Mode 0222 allows writing and forbids reading.
    if (kind == QLatin1String("unreadable-file"))
        QVERIFY(FileOps::setMode(path, 0222));

    // Exit codes name the step: 1 the flush succeeded, 2 the control file was out of reach, 3 the
    // limit could not be set, 4 the second flush claimed success, 5 the view lost the pending
    // value.
    const int status = ChildProcess::run(
        [&] {
            if (readEntryOf(Control, QStringLiteral("Menu"), QStringLiteral("Key")) != "stored")
                return 2;
            QString value = QStringLiteral("new");
            if (kind == QLatin1String("file-size-limit")) {
                // The value of 8192 bytes is twice the limit, so the write has to break off
                // partway. The limit is set in the child and ends with it.
                const rlimit limit{4096, 4096};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return 3;
                // By default this signal ends a process that writes past the limit. Ignored, the
                // write fails with an error instead, which is the case to test.
                std::signal(SIGXFSZ, SIG_IGN);
                value = QString(8192, QLatin1Char('v'));
            }
            ZConfig config(Options, true);
            config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), value);
            if (config.flush())
                return 1;
            // Still pending: a store with nothing to write would report success.
            if (config.flush())
                return 4;
            // A failed flush does not take the change back: the store goes on showing the new
            // value while the file has the old one.
            return config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")) == value ? 0 : 5;
        },
        unprivileged);
    // Comes before the checks, which return on failure: in a folder still at 0555 its owner could
    // not delete anything.
    QVERIFY(FileOps::setMode(skins.path(), 0700));
    QCOMPARE(status, 0);
    QCOMPARE(skins.read(Options), original);
    QCOMPARE(entriesOf(skins.path()),
             (QStringList{QStringLiteral("Control.ini"), QStringLiteral("Options.ini")}));
}

void tst_ZConfig::pendingChangesSurviveFailedFlush()
{
    SkinDir skins;
    const QByteArray oversized = padded(Stored, 2 * 1024 * 1024);
    skins.write(Options, oversized);
    ZConfig config(Options, true);
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("New"), QStringLiteral("1"));
    // The file is over the size limit, so the flush refuses to touch it and the change stays
    // pending.
    QVERIFY(!config.flush());
    QCOMPARE(skins.read(Options), oversized);

    skins.write(Options, "; trimmed by hand\n[Menu]\nKey = stored\n");
    // The same store tries again and works from the file as it is now. The comment and Key come
    // from the new contents, which it had not seen when it was opened.
    QVERIFY(config.flush());
    QCOMPARE(skins.read(Options), QByteArray("; trimmed by hand\n[Menu]\nKey = stored\nNew = 1\n"));
}

// A store must not write a file that it would later refuse to read. The limit is checked twice:
// when an entry is written, against the store's view, and at the flush, against the file as it is
// then.
void tst_ZConfig::writePastReadLimitIsRefused()
{
    SkinDir skins;
    const QByteArray full = padded(Stored, ZConfig::MaxFileSize);
    skins.write(Options, full);
    {
        ZConfig config(Options, true);
        // "longest" has one letter more than "stored" and the file is exactly at the limit, so the
        // result would be one byte over. The write is refused and the view keeps the old value.
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("longest"));
        QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")),
                 QStringLiteral("stored"));
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("short"));
        QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")),
                 QStringLiteral("short"));
        QVERIFY(config.flush());
    }
    QCOMPARE(skins.read(Options).size(), full.size() - 1);

    // The file grew near the limit after the store opened: its flush is refused.
    ZConfig config(Options, true);
    // The file is one byte under the limit after "short", and "longer" has one letter more, so
    // this lands exactly on the limit and is accepted.
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("longer"));
    QCOMPARE(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")),
             QStringLiteral("longer"));
    // Two bytes under the limit with a value of one letter. Putting "longer" in its place adds
    // five bytes, which makes the result three bytes too large.
    const QByteArray grown = padded("[Menu]\nKey = x\n", ZConfig::MaxFileSize - 2);
    skins.write(Options, grown);
    QVERIFY(!config.flush());
    QCOMPARE(skins.read(Options), grown);
}

void tst_ZConfig::heldLockFailsFlushWithoutWriting()
{
    SkinDir skins;
    skins.write(Options, Stored);
    // The name must match the lock file the store uses, the file's path with ".lock" added;
    // otherwise the flush would not notice that it is held.
    QLockFile held(skins.filePath(Options) + QLatin1String(".lock"));
    QVERIFY(held.lock());
    ZConfig config(Options, true);
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("new"));
    // The flush has to give up after a while and report failure, not wait for ever: the holder is
    // this same thread, which releases the lock further down.
    QVERIFY(!config.flush());
    QCOMPARE(skins.read(Options), Stored);

    held.unlock();
    // The change was kept through the failed flush and goes out once the lock is free.
    QVERIFY(config.flush());
    QCOMPARE(skins.read(Options), QByteArray("[Menu]\nKey = new\n"));
}

void tst_ZConfig::lockOfDeadWriterIsBroken()
{
    SkinDir skins;
    const QString lockPath = skins.filePath(Options) + QLatin1String(".lock");
    const int status = ChildProcess::run([&] {
        QLockFile lock(lockPath);
        if (!lock.lock())
            return 1;
        _exit(0); // dies holding the lock, as a crashed writer would
    });
    QCOMPARE(status, 0);
    // Makes sure the setup worked: _exit() runs no destructors, so the QLockFile did not remove
    // its file. Without a leftover lock the flush below would prove nothing.
    QVERIFY(QFileInfo::exists(lockPath));

    ZConfig config(Options, true);
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("new"));
    // QLockFile stores the process id of the holder in the file and treats the lock as stale once
    // that process is gone, so the flush can take it over.
    QVERIFY(config.flush());
    QCOMPARE(skins.read(Options), QByteArray("[Menu]\nKey = new\n"));
    QVERIFY(!QFileInfo::exists(lockPath));
}

void tst_ZConfig::symlinkIsWrittenThrough_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("relative-link") << "relative";
    QTest::newRow("absolute-link") << "absolute";
    QTest::newRow("chain-of-links") << "chain";
    // The link points to a file that does not exist in a folder that does; the write has to create
    // the file there and leave the link in place.
    QTest::newRow("dangling-link-creates-target") << "dangling";
}

void tst_ZConfig::symlinkIsWrittenThrough()
{
    QFETCH(QString, kind);

    SkinDir skins;
    const QString target = QStringLiteral("/real/Skin.ini");
    if (kind != QLatin1String("dangling"))
        skins.write(target, Stored);
    else
        QVERIFY(QDir().mkpath(skins.filePath(QStringLiteral("/real"))));
    QString linkText = QStringLiteral("real/Skin.ini");
    if (kind == QLatin1String("absolute"))
        linkText = skins.filePath(target);
    if (kind == QLatin1String("chain")) {
        // Gives the chain Options.ini, real/Middle.ini, real/Skin.ini. The text of a relative link
        // counts from the folder the link lies in, so this one is just "Skin.ini".
        QVERIFY(FileOps::makeLink(QStringLiteral("Skin.ini"),
                                  skins.filePath(QStringLiteral("/real/Middle.ini"))));
        linkText = QStringLiteral("real/Middle.ini");
    }
    const QString link = skins.filePath(Options);
    QVERIFY(FileOps::makeLink(linkText, link));

    ZConfig config(Options, true);
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("New"), QStringLiteral("1"));
    QVERIFY(config.flush());

    // Renaming a new file over the link's own path would leave a plain file here and the target
    // unchanged, while reading through Options.ini would still look right.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(FileOps::linkText(link), linkText);
    QCOMPARE(skins.read(target), kind == QLatin1String("dangling")
                                     ? QByteArray("[Menu]\nNew = 1\n")
                                     : QByteArray("[Menu]\nKey = stored\nNew = 1\n"));
    QCOMPARE(readEntryOf(Options, QStringLiteral("Menu"), QStringLiteral("New")),
             QStringLiteral("1"));
}

void tst_ZConfig::permissionsAreKept()
{
    SkinDir skins;
    skins.write(Options, Stored);
    // If a write replaces the file, the new one starts with permissions of its own, so the old
    // file's have to be carried over.
    QVERIFY(FileOps::setMode(skins.filePath(Options), 0640));
    ZConfig config(Options, true);
    config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("new"));
    QVERIFY(config.flush());
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(skins.filePath(Options)).constData(), &info), 0);
    // The mask drops the bits that tell the type of file and keeps the permissions with the set-id
    // and sticky bits.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void tst_ZConfig::nameResolvesUnderRoot_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("leading-slash") << "/Options.ini"
                                   << "Options.ini";
    QTest::newRow("relative") << "Options.ini"
                              << "Options.ini";
    // Neither folder exists beforehand; they are created along with the file.
    QTest::newRow("nested-folders-created") << "/skins/dark/Options.ini"
                                            << "skins/dark/Options.ini";
    QTest::newRow("doubled-slashes") << "//skins//Options.ini"
                                     << "skins/Options.ini";
    QTest::newRow("dot-components") << "/./skins/./Options.ini"
                                    << "skins/Options.ini";
}

void tst_ZConfig::nameResolvesUnderRoot()
{
    QFETCH(QString, name);
    QFETCH(QString, relativePath);

    SkinDir skins;
    const QString path = skins.path() + QLatin1Char('/') + relativePath;
    {
        ZConfig config(name, true);
        QCOMPARE(config.filePath(), path);
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("new"));
        QVERIFY(config.flush());
    }
    // Opened by the expected path and not by the store's name for it, so a mistake in resolving
    // names cannot hide itself.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Menu]\nKey = new\n"));
    QCOMPARE(readEntryOf(name, QStringLiteral("Menu"), QStringLiteral("Key")),
             QStringLiteral("new"));
}

void tst_ZConfig::nameThatLeavesRootNamesNoFile_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("parent") << "/../Outside.ini";
    QTest::newRow("relative-parent") << "../Outside.ini";
    QTest::newRow("down-and-out") << "/sub/../../Outside.ini";
    QTest::newRow("dot-then-parent") << "/./../Outside.ini";
    // This path would end up inside the root again, but a name with a parent step is refused
    // wherever it leads.
    QTest::newRow("down-and-back") << "/sub/../Inside.ini";
    QTest::newRow("parent-folder") << "/..";
    QTest::newRow("empty") << "";
    QTest::newRow("root-itself") << "/";
    QTest::newRow("root-dot") << "/.";
    QTest::newRow("folder-name") << "/sub/";
}

void tst_ZConfig::nameThatLeavesRootNamesNoFile()
{
    QFETCH(QString, name);

    SkinDir skins;
    // The root is moved one level down, so that "/../Outside.ini" would reach a real file in the
    // scratch folder if the name were followed.
    const QString root = skins.filePath(QStringLiteral("/root"));
    QVERIFY(QDir().mkpath(root));
    skins.write(QStringLiteral("/Outside.ini"), Stored);
    ZConfig::setRootPath(root);
    {
        ZConfig config(name, true);
        // A refused name gives an empty path. Such a store can still be used: reads find nothing,
        // and a flush with a change to write reports failure.
        QVERIFY(config.filePath().isEmpty());
        QVERIFY(config.readEntry(QStringLiteral("Menu"), QStringLiteral("Key")).isNull());
        config.writeEntry(QStringLiteral("Menu"), QStringLiteral("Key"), QStringLiteral("new"));
        QVERIFY(!config.flush());
    }
    QCOMPARE(skins.read(QStringLiteral("/Outside.ini")), Stored);
    // Nothing may appear in the root either, not even the folder "sub" that some of the names pass
    // through.
    QCOMPARE(entriesOf(root), QStringList());
    QCOMPARE(entriesOf(skins.path()),
             (QStringList{QStringLiteral("Outside.ini"), QStringLiteral("root")}));
}

void tst_ZConfig::rootPathIsProcessWide()
{
    SkinDir skins;
    // Slashes at the end of the root are dropped, so the path below has a single slash between the
    // root and the name.
    ZConfig::setRootPath(skins.path() + QLatin1String("//"));
    QCOMPARE(ZConfig(Options, true).filePath(), skins.path() + Options);

    // An empty root brings back the default, the folder Qt gives for the application's settings.
    ZConfig::setRootPath(QString());
    QCOMPARE(ZConfig::rootPath(),
             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QVERIFY(!ZConfig::rootPath().isEmpty());
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(tst_ZConfig)
#include "tst_zconfig.moc"
