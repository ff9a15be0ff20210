// The menu's write-back of the animation switch under faults: a writer killed
// at any moment, two processes writing at once, a skin behind a symlink, and
// writes that cannot succeed. The skin file is always a complete file, old or
// new, and the link stays a link.

#include "childprocess.h"
#include "fileops.h"
#include "folderwatch.h"
#include "keypad.h"
#include "menuprobe.h"
#include "skindir.h"
#include "zconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_WriteBack : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void killedWriterLeavesOldOrNewFile();
    void twoProcessesLoseNoUpdate();
    void symlinkedSkinIsWrittenThrough_data();
    void symlinkedSkinIsWrittenThrough();
    void failedWriteBackKeepsSkin_data();
    void failedWriteBackKeepsSkin();
    void unchangedSwitchIsNotWritten_data();
    void unchangedSwitchIsNotWritten();
};

namespace {

const QString Options = QStringLiteral("/Options.ini");
const QString Setting = QStringLiteral("Setting");
const QString AnimationEnable = QStringLiteral("AnimationEnable");

// A skin as people write them, with a comment block that makes each write
// take a while, so that kills land inside writes too.
QByteArray skinText(int animation, int counter)
{
    QByteArray text = "; Options menu skin\n"
                      "[BgSetting]\nWidth = 180\nHeight = 200\nColor = #333333\n\n"
                      "[Setting]\nAnimationEnable = "
                      + QByteArray::number(animation)
                      + "\nAnimation = 2\nCounter = " + QByteArray::number(counter) + "\n\n";
    for (int i = 0; i < 2000; ++i)
        text += "; padding line " + QByteArray::number(i) + " of the comment block\n";
    text += "[Cursor]\nHeight = 26\nColor = #ffffff\n";
    return text;
}

QString readEntryOf(const QString &group, const QString &key)
{
    const ZConfig config(Options, true);
    return config.readEntry(group, key);
}

} // namespace

void tst_WriteBack::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_WriteBack::killedWriterLeavesOldOrNewFile()
{
    SkinDir skins;
    skins.write(Options, skinText(0, 0));
    const QRegularExpression counterLine(QStringLiteral("\nCounter = (\\d+)\n"));

    // How long one write takes here decides when to kill: from before the
    // first write to a few writes in.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 3; ++i) {
        ZConfig config(Options, true);
        config.writeEntry(Setting, AnimationEnable, QString::number(i % 2));
        QVERIFY(config.flush());
    }
    skins.write(Options, skinText(0, 0));
    const int writeUs = int(timer.nsecsElapsed() / 3000);

    // Each round a child writes the switch and a counter in a loop, the way
    // the menu's write-back does, and is killed after a random delay.
    QRandomGenerator random(9);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    int last = 0;
    int advanced = 0;
    int idle = 0; // rounds in a row without a write
    // At least 1.5 s of rounds; on a loaded machine, on until enough kills
    // landed inside writes.
    const auto enough = [&] { return rounds >= 20 && advanced >= 3; };
    while ((clock.elapsed() < 1500 || !enough()) && clock.elapsed() < 60000 && rounds < 1000) {
        const pid_t child = ChildProcess::start([] {
            for (;;) {
                ZConfig config(Options, true);
                const int next = config.readEntry(Setting, QStringLiteral("Counter")).toInt() + 1;
                config.writeEntry(Setting, AnimationEnable, QString::number(next % 2));
                config.writeEntry(Setting, QStringLiteral("Counter"), QString::number(next));
                if (!config.flush())
                    return 1;
            }
        });
        QVERIFY(child > 0);
        // A writer that starts slowly is given longer, so that kills reach its
        // writes.
        ::usleep(useconds_t(random.bounded(0, (8 + idle) * writeUs + 2000)));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the writer stopped before it was killed");

        const QByteArray bytes = skins.read(Options);
        const QRegularExpressionMatch match = counterLine.match(QString::fromUtf8(bytes));
        QVERIFY2(
            match.hasMatch(),
            qPrintable(
                QStringLiteral("round %1: no counter in %2 bytes").arg(rounds).arg(bytes.size())));
        const int counter = match.captured(1).toInt();
        QVERIFY2(bytes == skinText(counter % 2, counter),
                 qPrintable(QStringLiteral("round %1: not the complete file of write %2")
                                .arg(rounds)
                                .arg(counter)));
        QVERIFY(counter >= last);
        if (counter > last) {
            ++advanced;
            idle = 0;
        } else {
            ++idle;
        }
        last = counter;
        ++rounds;
        // A writer killed between creating a lock file (the lock, or the lock
        // that guards breaking a stale one) and writing its owner into it leaves
        // an empty lock that is taken as stale only after 15 or 30 seconds;
        // clear such locks so that the next round writes again.
        for (const QFileInfo &lock :
             QDir(skins.path())
                 .entryInfoList(QStringList{QStringLiteral("*.lock"), QStringLiteral("*.rmlock")},
                                QDir::Files)) {
            if (lock.size() == 0)
                QFile::remove(lock.filePath());
        }
    }
    // The kills must have hit the writer inside its loop, or nothing was tested.
    QVERIFY2(enough(),
             qPrintable(QStringLiteral("%1 rounds, %2 with writes").arg(rounds).arg(advanced)));
    QCOMPARE(readEntryOf(Setting, AnimationEnable), QString::number(last % 2));
}

void tst_WriteBack::twoProcessesLoseNoUpdate()
{
    SkinDir skins;
    skins.write(Options, skinText(1, 0));
    const int toggles = 20;

    // Each process toggles the switch with the key, reloads the skin now and
    // then (a reading store open while the switch is written), and counts its
    // toggles in a key of its own. The other's count must never go back. Which
    // switch wins is open: a reload takes the other's, as it should.
    const auto run = [toggles](const QString &mine, const QString &theirs) {
        ProbeMenu menu;
        menu.readSkinCfg();
        int seen = 0;
        for (int i = 1; i <= toggles; ++i) {
            Keypad::tap(&menu, Qt::Key_Asterisk);
            if (i % 5 == 0)
                menu.readSkinCfg();
            {
                ZConfig config(Options, true);
                config.writeEntry(Setting, mine, QString::number(i));
                if (!config.flush())
                    return 1;
            }
            const int now = readEntryOf(Setting, theirs).toInt();
            if (now < seen)
                return 2;
            seen = now;
            if (readEntryOf(Setting, mine).toInt() != i)
                return 3;
        }
        return 0;
    };
    const pid_t child = ChildProcess::start(
        [&] { return run(QStringLiteral("ChildToggles"), QStringLiteral("ParentToggles")); });
    QVERIFY(child > 0);
    const int parentStatus = run(QStringLiteral("ParentToggles"), QStringLiteral("ChildToggles"));
    QCOMPARE(ChildProcess::wait(child), 0);
    QCOMPARE(parentStatus, 0);

    QCOMPARE(readEntryOf(Setting, QStringLiteral("ParentToggles")), QString::number(toggles));
    QCOMPARE(readEntryOf(Setting, QStringLiteral("ChildToggles")), QString::number(toggles));
    const QString animation = readEntryOf(Setting, AnimationEnable);
    QVERIFY2(animation == QLatin1String("0") || animation == QLatin1String("1"),
             qPrintable(animation));
    // Nothing else changed: the rest of the skin is as it was written.
    QByteArray expected = skinText(animation.toInt(), 0);
    expected.replace("Counter = 0\n", "Counter = 0\nParentToggles = 20\nChildToggles = 20\n");
    QByteArray actual = skins.read(Options);
    actual.replace("Counter = 0\nChildToggles = 20\nParentToggles = 20\n",
                   "Counter = 0\nParentToggles = 20\nChildToggles = 20\n");
    QCOMPARE(actual, expected);
    QCOMPARE(QDir(skins.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Options.ini")});
}

void tst_WriteBack::symlinkedSkinIsWrittenThrough_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");

    QTest::newRow("relative-link") << "skins/Dark.ini"
                                   << "/skins/Dark.ini";
    QTest::newRow("absolute-link") << "@/skins/Dark.ini"
                                   << "/skins/Dark.ini";
    QTest::newRow("link-to-a-link") << "skins/Current.ini"
                                    << "/skins/Dark.ini";
}

void tst_WriteBack::symlinkedSkinIsWrittenThrough()
{
    QFETCH(QString, link);
    QFETCH(QString, target);

    SkinDir skins;
    QVERIFY(QDir().mkpath(skins.filePath(QStringLiteral("/skins"))));
    const QByteArray original = "[Setting]\nAnimationEnable = 1\n[Cursor]\nHeight = 30\n";
    skins.write(target, original);
    if (link == QLatin1String("skins/Current.ini"))
        QVERIFY(FileOps::makeLink(QStringLiteral("Dark.ini"),
                                  skins.filePath(QStringLiteral("/skins/Current.ini"))));
    if (link.startsWith(QLatin1Char('@')))
        link = skins.path() + link.mid(1);
    QVERIFY(FileOps::makeLink(link, skins.filePath(Options)));

    {
        ProbeMenu menu;
        menu.readSkinCfg();
        QCOMPARE(menu.itemHeight, 30);
        Keypad::tap(&menu, Qt::Key_Asterisk);
        QVERIFY(!menu.animationEnable);
    }
    QCOMPARE(FileOps::linkText(skins.filePath(Options)), link);
    QCOMPARE(skins.read(target),
             QByteArray("[Setting]\nAnimationEnable = 0\n[Cursor]\nHeight = 30\n"));
    ProbeMenu reloaded;
    reloaded.readSkinCfg();
    QVERIFY(!reloaded.animationEnable);
    QCOMPARE(reloaded.itemHeight, 30);
}

void tst_WriteBack::failedWriteBackKeepsSkin_data()
{
    QTest::addColumn<QString>("fault");

    QTest::newRow("disk-full") << "disk-full";
    QTest::newRow("read-only-folder") << "read-only-folder";
    QTest::newRow("symlink-loop") << "symlink-loop";
}

void tst_WriteBack::failedWriteBackKeepsSkin()
{
    QFETCH(QString, fault);

    SkinDir skins;
    QByteArray original = skinText(1, 7);
    if (fault == QLatin1String("symlink-loop")) {
        QVERIFY(FileOps::makeLink(QStringLiteral("Loop.ini"), skins.filePath(Options)));
        QVERIFY(FileOps::makeLink(QStringLiteral("Options.ini"),
                                  skins.filePath(QStringLiteral("/Loop.ini"))));
        original.clear();
    } else {
        skins.write(Options, original);
    }
    const QStringList before =
        QDir(skins.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QVERIFY(
        FileOps::setMode(skins.path(), fault == QLatin1String("read-only-folder") ? 0555 : 0777));

    // The menu keeps working on what it read; only the file stays as it was.
    const int status = ChildProcess::run(
        [&] {
            if (fault == QLatin1String("disk-full")) {
                // Room for a few bytes only: the new file cannot be written whole.
                const rlimit limit{4096, 4096};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return 2;
                std::signal(SIGXFSZ, SIG_IGN);
            }
            ProbeMenu menu;
            menu.readSkinCfg();
            if (!menu.animationEnable || menu.navFrames != 2)
                return 3;
            Keypad::tap(&menu, Qt::Key_Asterisk);
            if (menu.animationEnable || menu.navFrames != 0 || menu.keyInterval != 120)
                return 4;
            menu.addItem(QStringLiteral("Open"), QStringLiteral("open"), 0);
            menu.showOptionMenu(0);
            const bool visible = menu.isVisible();
            menu.hideOptionMenu();
            return visible ? 0 : 5;
        },
        fault == QLatin1String("read-only-folder"));
    QVERIFY(FileOps::setMode(skins.path(), 0700));
    QCOMPARE(status, 0);
    if (fault == QLatin1String("symlink-loop")) {
        QCOMPARE(FileOps::linkText(skins.filePath(Options)), QStringLiteral("Loop.ini"));
        QCOMPARE(FileOps::linkText(skins.filePath(QStringLiteral("/Loop.ini"))),
                 QStringLiteral("Options.ini"));
    } else {
        QCOMPARE(skins.read(Options), original);
    }
    QCOMPARE(QDir(skins.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             before);
}

void tst_WriteBack::unchangedSwitchIsNotWritten_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<QByteArray>("written"); // null: the skin stays as it is

    const QByteArray cursor("[Cursor]\nHeight = 30\n");
    QTest::newRow("on-as-stored") << "[Setting]\nAnimationEnable = 1\n" + cursor << QByteArray();
    QTest::newRow("off-as-stored") << "[Setting]\nAnimationEnable = 0\n" + cursor << QByteArray();
    QTest::newRow("blanks-around-the-value")
        << "[Setting]\nAnimationEnable =\t1  \n" + cursor << QByteArray();
    QTest::newRow("missing-is-added") << cursor << cursor + "[Setting]\nAnimationEnable = 1\n";
    QTest::newRow("word-is-rewritten") << "[Setting]\nAnimationEnable = off\n" + cursor
                                       << "[Setting]\nAnimationEnable = 0\n" + cursor;
}

void tst_WriteBack::unchangedSwitchIsNotWritten()
{
    QFETCH(QByteArray, skin);
    QFETCH(QByteArray, written);

    SkinDir skins;
    skins.write(Options, skin);
    FolderWatch watch(skins.path());
    QVERIFY(watch.isValid());
    {
        ProbeMenu menu;
        menu.readSkinCfg();
        QCOMPARE(menu.itemHeight, 30);
        const QStringList changes = watch.changes();
        if (written.isNull()) {
            // Not even a lock file: a read of an unchanged skin touches nothing.
            QVERIFY2(changes.isEmpty(), qPrintable(changes.join(QStringLiteral(", "))));
            QCOMPARE(skins.read(Options), skin);
        } else {
            QVERIFY(!changes.isEmpty());
            QCOMPARE(skins.read(Options), written);
        }
        // Once written, the switch is as stored.
        menu.readSkinCfg();
        const QStringList again = watch.changes();
        QVERIFY2(again.isEmpty(), qPrintable(again.join(QStringLiteral(", "))));
    }
    QCOMPARE(QDir(skins.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Options.ini")});
}

QTEST_MAIN(tst_WriteBack)
#include "tst_writeback.moc"
