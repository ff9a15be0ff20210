/*
 * Checks SkinFiles against real entries on disk: the two fixed file names, how a path is read into
 * a state plus bytes, and how a write replaces a file or reports failure. The read cases are table
 * driven. read_data() names the kind of entry to create with the outcome it must give, and read()
 * builds that entry before making the one call it checks.
 */
#include "fileops.h"
#include "skindir.h"
#include "skinfiles.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QTest>

class tst_SkinFiles : public QObject
{
    Q_OBJECT
private slots:
    void namesOfBothWidgets();
    void read_data();
    void read();
    void writeReplacesWhole();
    void writeFailureIsReported();
};

void tst_SkinFiles::namesOfBothWidgets()
{
    QCOMPARE(SkinFiles::names(), QStringList({"/Options.ini", "/ShowDlg.ini"}));
    QCOMPARE(SkinFiles::menuFile(), QStringLiteral("/Options.ini"));
    QCOMPARE(SkinFiles::dialogFile(), QStringLiteral("/ShowDlg.ini"));
}

void tst_SkinFiles::read_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray skin("[Cursor]\nHeight = 30\n");
    QTest::newRow("missing") << "missing" << int(SkinFiles::Contents::Missing) << QByteArray();
    QTest::newRow("plain-file") << "file" << int(SkinFiles::Contents::Read) << skin;
    QTest::newRow("empty-file") << "empty" << int(SkinFiles::Contents::Read) << QByteArray();
    // read() appends "more" to these bytes before writing, so the file on disk is MaxFileSize + 5
    // bytes long while MaxFileSize + 1 are expected back. The extra byte lets a caller tell a file
    // over the limit from one exactly at it; the state is still Read.
    QTest::newRow("past-the-limit-cut-one-byte-over")
        << "large" << int(SkinFiles::Contents::Read)
        << QByteArray(int(ZConfig::MaxFileSize) + 1, 'x');
    QTest::newRow("link-to-a-file") << "link" << int(SkinFiles::Contents::Read) << skin;
    QTest::newRow("folder") << "folder" << int(SkinFiles::Contents::Unreadable) << QByteArray();
    // Opening a pipe for reading waits for a writer: the read must not open it.
    QTest::newRow("pipe-not-opened")
        << "fifo" << int(SkinFiles::Contents::Unreadable) << QByteArray();
    QTest::newRow("link-to-a-device")
        << "device" << int(SkinFiles::Contents::Unreadable) << QByteArray();
    QTest::newRow("symlink-loop") << "loop" << int(SkinFiles::Contents::Unreadable) << QByteArray();
    QTest::newRow("dangling-link")
        << "dangling" << int(SkinFiles::Contents::Missing) << QByteArray();
}

void tst_SkinFiles::read()
{
    QFETCH(QString, setup);
    QFETCH(int, state);
    QFETCH(QByteArray, bytes);
    const SkinDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("/Options.ini");
    // The "missing" row matches no branch here or below, so the path stays absent.
    if (setup == "file" || setup == "empty" || setup == "large")
        dir.write("/Options.ini", setup == "large" ? bytes + "more" : bytes);
    else if (setup == "link")
        dir.write("/Mine.ini", bytes);
    // Link targets are relative, so they resolve in the folder that holds the link: "Mine.ini" is
    // the file just written, "Options.ini" is the link itself, and "Gone.ini" exists nowhere.
    if (setup == "link")
        QVERIFY(FileOps::makeLink("Mine.ini", path));
    else if (setup == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (setup == "fifo")
        QVERIFY(FileOps::makeFifo(path));
    else if (setup == "device")
        QVERIFY(FileOps::makeLink("/dev/null", path));
    else if (setup == "loop")
        QVERIFY(FileOps::makeLink("Options.ini", path));
    else if (setup == "dangling")
        QVERIFY(FileOps::makeLink("Gone.ini", path));

    const SkinFiles::Contents contents = SkinFiles::read(path);
    QCOMPARE(int(contents.state), state);
    QCOMPARE(contents.bytes, bytes);
}

void tst_SkinFiles::writeReplacesWhole()
{
    const SkinDir dir;
    // The old text is longer than the new one, so a write that did not drop the old content would
    // leave a tail for the comparison to catch.
    dir.write("/ShowDlg.ini", "[Setting]\nWidth = 200\n; a long comment that is longer\n");
    QVERIFY(SkinFiles::write(dir.filePath("/ShowDlg.ini"), "[Setting]\nWidth = 10\n"));
    QCOMPARE(dir.read("/ShowDlg.ini"), QByteArray("[Setting]\nWidth = 10\n"));
    // Writing no bytes still has to create the file, hence the separate check that it exists.
    QVERIFY(SkinFiles::write(dir.filePath("/Options.ini"), QByteArray()));
    QVERIFY(QFile::exists(dir.filePath("/Options.ini")));
    QCOMPARE(dir.read("/Options.ini"), QByteArray(""));
}

void tst_SkinFiles::writeFailureIsReported()
{
    const SkinDir dir;
    // The parent folder is absent: the write must fail and must not create that folder on the way.
    QVERIFY(!SkinFiles::write(dir.filePath("/none/Options.ini"), "[Cursor]\n"));
    QVERIFY(!QFile::exists(dir.filePath("/none")));
    // A folder in the file's place cannot be replaced.
    QVERIFY(QDir().mkdir(dir.filePath("/ShowDlg.ini")));
    QVERIFY(!SkinFiles::write(dir.filePath("/ShowDlg.ini"), "[Setting]\n"));
    QVERIFY(QFileInfo(dir.filePath("/ShowDlg.ini")).isDir());
}

QTEST_GUILESS_MAIN(tst_SkinFiles)
#include "tst_skinfiles.moc"
