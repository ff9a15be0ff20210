// Skins as strangers hand them out: broken, huge, binary, or not even files.
// Each is read by both widgets, which are then shown, driven and answered;
// nothing may crash or hang, the timing stays bounded, and the widgets fall
// back to the defaults where the file cannot be read.

#include "childprocess.h"
#include "fileops.h"
#include "keypad.h"
#include "menuprobe.h"
#include "modalanswerer.h"
#include "showdlgprobe.h"
#include "skindir.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

// Data-driven: hostileSkin() runs once per row of hostileSkin_data(), and QtTest calls cleanup()
// after each run, so the check on logged messages and leftover widgets is made row by row.
class tst_HostileSkins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void hostileSkin_data();
    void hostileSkin();
};

namespace {

// The leading slash belongs to the names as SkinDir takes them; where a bare file name is needed,
// as for link targets, QFileInfo::fileName() strips it.
const QString Options = QStringLiteral("/Options.ini");
const QString ShowDlg = QStringLiteral("/ShowDlg.ini");

// The longest one animated move may sleep.
constexpr int MaxMoveMs = 2000;

// What the widgets must have read: a row's value, or the default of a file
// that cannot be read.
struct Expected
{
    // Compared exactly when 0 or more; -1 skips this comparison, while the bounds on sizes and
    // timing are still checked.
    int itemHeight = -1; ///< -1: whatever the rules make of the row
    int dlgWidth = -1;
    bool menuDefaults = false;
    bool dialogDefaults = false;
};

// What stands at the path of both skin files: a regular file with the row's bytes, a folder, two
// links that point at each other, or a regular file whose mode is set to 0.
enum class Setup { Contents, Folder, SymlinkLoop, Unreadable };

// Reserves the full size first, so that building a file of megabytes does not reallocate as it
// grows.
QByteArray repeated(const QByteArray &line, int count)
{
    QByteArray text;
    text.reserve(line.size() * count);
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// Every integer key of both files set to @p value.
QByteArray optionsWith(const QByteArray &value)
{
    // The value is pasted in as text, not as an int, so a row can pass numbers that no integer
    // type holds. The text ends in a newline, which lets a row append a further group to it.
    return "[BgSetting]\nWidth = " + value + "\nHeight = " + value + "\n[Setting]\nAnimation = "
           + value + "\nAnimationDelay = " + value + "\nAnimationKeyDelay = " + value
           + "\nVibrateType = " + value + "\nVibrateLevel = " + value
           + "\n[ScrollBar]\nScrollWidth = " + value + "\n[Cursor]\nHeight = " + value
           + "\n3dColor = " + value + "\n[FontIconName]\nSize = " + value + "\n";
}

// Counterpart of optionsWith() for the dialog's file; the value is likewise pasted in unchecked.
QByteArray showDlgWith(const QByteArray &value)
{
    return "[Setting]\nWidth = " + value + "\nPosX = " + value + "\nVibrateDuration = " + value
           + "\nVibrateLevel = " + value + "\n[MainRegion]\nBorderSize = " + value + "\nFontSize = "
           + value + "\nVerticalPadding = " + value + "\n[Title]\nHeight = " + value
           + "\nFontSize = " + value + "\n[SoftKey]\nHeight = " + value + "\nFontSize = " + value
           + "\n[EditLine]\nHeight = " + value + "\nFontSize = " + value + "\n";
}

// Both values differ from the defaults, 30 against an itemHeight of 26 and 200 against a dlgWidth
// of 240, so a row can tell a file that was read from one that was given up.
const QByteArray ReadableOptions = "[Cursor]\nHeight = 30\n";
const QByteArray ReadableShowDlg = "[Setting]\nWidth = 200\n";

// The menu: read, filled, shown, moved down and up, its long entry scrolled,
// animation toggled twice, its first entry run. Empty when all went as it must.
QString driveMenu(const Expected &expected)
{
    // A menu is built anew for each call and lives on the stack, so it is gone by the time
    // cleanup() looks for top-level widgets.
    ProbeMenu menu;
    menu.readSkinCfg();
    if (expected.menuDefaults) {
        if (menu.menuWidth != 180 || menu.maxHeight != 200 || menu.itemHeight != 26
            || menu.fontSize != 15 || menu.scrollWidth != 1 || menu.navFrames != 2
            || menu.frameDelay != 1 || menu.keyInterval != 100)
            return QStringLiteral("the menu does not run on the defaults");
    }
    // Checked on the field as read, before the menu is shown: in the huge-sizes row it must be
    // 99999 here, though the window opened later has to fit 240 x 320.
    if (expected.itemHeight >= 0 && menu.itemHeight != expected.itemHeight)
        return QStringLiteral("itemHeight %1, not %2")
            .arg(menu.itemHeight)
            .arg(expected.itemHeight);
    // The product is what counts, since a move sleeps frameDelay once per frame. It is taken in 64
    // bits because two values of 99999 would give 9999800001, which overflows an int and could
    // slip under the bound.
    if (qint64(menu.navFrames) * menu.frameDelay > MaxMoveMs)
        return QStringLiteral("a move sleeps %1 x %2 ms").arg(menu.navFrames).arg(menu.frameDelay);
    // Zero or a negative number is no usable interval for a repeating key timer, so at least 1 ms
    // is required whatever the skin says.
    if (menu.keyInterval < 1)
        return QStringLiteral("a key interval of %1 ms").arg(menu.keyInterval);

    // The order matters below: index 0 is the entry run at the end, index 1 the one with the long
    // caption, and the third leaves an entry after it.
    menu.addItem(QStringLiteral("Open"), QStringLiteral("open"), 0);
    menu.addItem(QStringLiteral("An entry whose caption is far too long for any menu"),
                 QStringLiteral("long"), 0);
    menu.addItem(QStringLiteral("Delete"), QStringLiteral("delete"), 0);
    // The spy must be connected before the entry is run. isValid() is false if the signal could
    // not be connected, which would otherwise look like an entry that reports nothing.
    QSignalSpy selected(&menu, &jOptionsMenu::select);
    if (!selected.isValid())
        return QStringLiteral("no select() signal");

    menu.showOptionMenu(0);
    if (!menu.isVisible())
        return QStringLiteral("the menu did not open");
    // The limit is the 240 x 320 screen. It has to hold even when the skin asks for a width and
    // height of 99999.
    const QRect area = menu.geometry();
    if (area.width() > 240 || area.height() > 320)
        return QStringLiteral("a menu of %1 x %2 pixels").arg(area.width()).arg(area.height());
    // The ticks are the key timer's: it must not run them a second time.
    menu.keyTimer->stop();

    // With the timer stopped, one direct call of keyBoardProcess() stands for one tick while the
    // key is down, so one step from entry 0 to entry 1 is expected.
    Keypad::send(&menu, QEvent::KeyPress, Qt::Key_Down);
    menu.keyBoardProcess();
    Keypad::send(&menu, QEvent::KeyRelease, Qt::Key_Down);
    // Cleared by hand so that the ticks that follow run with no key held and do not move the
    // selection on.
    menu.downHeld = false; // a vibrate setting keeps it held after the release
    if (menu.currentIndex != 1)
        return QStringLiteral("down moved to entry %1, not 1").arg(menu.currentIndex);
    // Entry 1, the one with the long caption, is current here, so these ticks exercise its
    // scrolling.
    for (int tick = 0; tick < 3; ++tick)
        menu.keyBoardProcess();
    Keypad::send(&menu, QEvent::KeyPress, Qt::Key_Up);
    menu.keyBoardProcess();
    Keypad::send(&menu, QEvent::KeyRelease, Qt::Key_Up);
    // Same reason as for downHeld: a key still held must not disturb the steps below.
    menu.upHeld = false;
    if (menu.currentIndex != 0)
        return QStringLiteral("up moved to entry %1, not 0").arg(menu.currentIndex);

    // Compared with the state before the toggles, not with a fixed value, since some rows switch
    // the animation off in the skin.
    const bool animation = menu.animationEnable;
    Keypad::tap(&menu, Qt::Key_Asterisk);
    Keypad::tap(&menu, Qt::Key_Asterisk);
    if (menu.animationEnable != animation)
        return QStringLiteral("two toggles do not restore the animation switch");

    // The selection is back on entry 0, so Return must report "open". The size is tested first
    // because at(0) on an empty spy would be out of range.
    Keypad::tap(&menu, Qt::Key_Return);
    if (selected.size() != 1 || selected.at(0).at(0).toString() != QLatin1String("open"))
        return QStringLiteral("running the first entry did not report \"open\"");
    if (menu.isVisible())
        return QStringLiteral("the menu stays open after running an entry");
    // A null string stands for success here and in the functions that pass this result on.
    return QString();
}

// The dialog: read, then every form shown and answered.
QString driveDialog(const Expected &expected)
{
    // The dialog needs no separate read call: its fields are checked straight after construction.
    ProbeDlg dialog;
    if (expected.dialogDefaults) {
        if (dialog.dlgWidth != 240 || dialog.posX != 0 || dialog.titleHeight != 50
            || dialog.fontSize != 13 || dialog.softKeyHeight != 20 || dialog.editHeight != 24
            || dialog.field()->width() != 230)
            return QStringLiteral("the dialog does not run on the defaults");
    }
    // Zero is a real expectation here, not a way to skip: the zero-sizes and non-numeric rows both
    // demand a dlgWidth of 0.
    if (expected.dlgWidth >= 0 && dialog.dlgWidth != expected.dlgWidth)
        return QStringLiteral("dlgWidth %1, not %2").arg(dialog.dlgWidth).arg(expected.dlgWidth);

    const QString body = QStringLiteral("The message could not be sent. Try again later, or save "
                                        "it as a draft and send it from the outbox.");
    // One showing of the dialog: the form passed to Show(), the key that answers it, and what
    // Show() must then return.
    struct Answer
    {
        int type;
        int key;
        bool result;
    };
    // F11 accepts forms 0, 1 and 2; F2 declines form 1 and F9 declines form 2. The same dialog
    // object serves the whole list, so state left by one form would show in the next.
    const Answer answers[] = {
        {0, Qt::Key_F11, true}, {1, Qt::Key_F11, true}, {2, Qt::Key_F9, false},
        {2, Qt::Key_F11, true}, {1, Qt::Key_F2, false},
    };
    for (const Answer &answer : answers) {
        // Show() does not return until it is answered, so the key has to be queued before run()
        // makes the call. Each showing gets its own answerer.
        ModalAnswerer answerer(&dialog);
        answerer.tap(answer.key, 10);
        const bool result =
            answerer.run([&] { return dialog.Show(QStringLiteral("Title"), body, answer.type); });
        // Asked before the result is looked at, since a form that had to be broken off has given
        // no meaningful answer.
        if (answerer.hung())
            return QStringLiteral("form %1 never returned").arg(answer.type);
        if (result != answer.result)
            return QStringLiteral("form %1 answered with key %2 gave %3")
                .arg(answer.type)
                .arg(answer.key)
                .arg(result);
        // Read after the form has closed; the geometry is still that of the last showing. The
        // width alone is bounded, the height is not checked.
        const QRect area = dialog.geometry();
        if (area.width() > 240)
            return QStringLiteral("a dialog %1 pixels wide").arg(area.width());
    }
    // Form 3 is called without an answerer: it has to return by itself, and with false, because
    // nobody accepted it.
    if (dialog.Show(QStringLiteral("Notice"), body, 3))
        return QStringLiteral("a notice answered true");

    // The overload with a string as third argument is the input form. F11 accepts it untouched, so
    // the initial "draft" must come back from editText().
    ModalAnswerer answerer(&dialog);
    answerer.tap(Qt::Key_F11, 10);
    const bool typed = answerer.run([&] {
        return dialog.Show(QStringLiteral("Name"), QStringLiteral("Save as"),
                           QStringLiteral("draft"));
    });
    if (answerer.hung() || !typed || dialog.editText() != QLatin1String("draft"))
        return QStringLiteral("the input form did not return its text");
    return QString();
}

// The dialog is driven only once the menu has passed, so the first failure is the one reported,
// prefixed with the widget it came from.
QString driveBoth(const Expected &expected)
{
    const QString menu = driveMenu(expected);
    if (!menu.isEmpty())
        return QStringLiteral("menu: ") + menu;
    const QString dialog = driveDialog(expected);
    if (!dialog.isEmpty())
        return QStringLiteral("dialog: ") + dialog;
    return QString();
}

// Root ignores permission bits, so the unreadable file is read as "nobody",
// in a child process that reports what went wrong through a pipe.
QString driveAsNobody(const Expected &expected)
{
    // Made before the child is started, so that both processes hold both ends; each then closes
    // the end it does not use.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ChildProcess::start(
        [&] {
            ::close(pipeEnds[0]);
            // On success this is empty and the write of zero bytes returns 0, which is not an
            // error; the child then exits with 0.
            const QByteArray error = driveBoth(expected).toUtf8();
            if (::write(pipeEnds[1], error.constData(), size_t(error.size())) < 0)
                return 98;
            return error.isEmpty() ? 0 : 1;
        },
        true);
    ::close(pipeEnds[1]);
    // read() returns 0 only when no process holds the write end any more, which is why the parent
    // closed its own copy above; otherwise this loop would wait forever. Reading comes before
    // waiting, so a message larger than the pipe's buffer cannot leave both processes blocked.
    QByteArray error;
    char chunk[512];
    ssize_t count;
    while ((count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0)
        error.append(chunk, int(count));
    ::close(pipeEnds[0]);
    const int status = ChildProcess::wait(pid);
    // A negative status is a child that did not exit normally, as after a crash: that is a failure
    // even if the pipe stayed empty.
    if (status < 0)
        return QStringLiteral("the child died");
    if (status == 99)
        return QStringLiteral("the child could not become nobody");
    // Decoded only when complete, because a chunk of 512 bytes may end in the middle of a UTF-8
    // character.
    return QString::fromUtf8(error);
}

// Counts the messages since the last cleanup(), which reads it and sets it back to 0.
int loggedMessages = 0;
// Set in initTestCase(); countMessage() calls it without a null check, so countMessage() must not
// be installed in any other way.
QtMessageHandler previousHandler = nullptr;

// Counts and then passes the message on, so its text still reaches the test log and shows what was
// complained about.
void countMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    ++loggedMessages;
    previousHandler(type, context, text);
}

} // namespace

// Needed for a column of type Setup and for fetching it. It has to stand at global scope, outside
// the unnamed namespace, and before its first use in hostileSkin_data().
Q_DECLARE_METATYPE(Setup)

void tst_HostileSkins::initTestCase()
{
    previousHandler = qInstallMessageHandler(countMessage);
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
}

void tst_HostileSkins::cleanup()
{
    // However bad the skin, the widgets log nothing, nor does Qt under them.
    const int logged = loggedMessages;
    // Reset before the comparison, because a failing QCOMPARE returns at once and the old count
    // would then fail the next row as well.
    loggedMessages = 0;
    QCOMPARE(logged, 0);
    // A widget that outlived its row could still react to events during the next one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_HostileSkins::hostileSkin_data()
{
    // The columns "options" and "showDlg" hold the bytes of the two files and stay empty where no
    // contents are written; "defaults" applies to both widgets together.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QByteArray>("showDlg");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("dlgWidth");
    QTest::addColumn<bool>("defaults");

    const Setup contents = Setup::Contents;
    // An itemHeight of 99999 is taken over as it is. The dialog's width is left open, as only its
    // limit of 240 pixels on screen matters.
    QTest::newRow("huge-sizes") << contents << optionsWith("99999") << showDlgWith("99999") << 99999
                                << -1 << false;
    QTest::newRow("negative-sizes")
        << contents << optionsWith("-99999") << showDlgWith("-99999") << -1 << -1 << false;
    // A Width of 0 is kept as 0 and not replaced by the default of 240; the dialog must still open
    // and be answered.
    QTest::newRow("zero-sizes") << contents << optionsWith("0") << showDlgWith("0") << -1 << 0
                                << false;
    // Animation off: the bound of a move is the row above's.
    QTest::newRow("beyond-32-bits")
        << contents << optionsWith("99999999999999999999") + "[Setting]\nAnimationEnable = 0\n"
        << showDlgWith("-4294967296") << -1 << -1 << false;
    // The value has twenty digits and so lies below the 64-bit range too. The appended text opens
    // a second [Setting] group, which is where the animation is switched off.
    QTest::newRow("below-32-bits")
        << contents << optionsWith("-99999999999999999999") + "[Setting]\nAnimationEnable = 0\n"
        << showDlgWith("-99999999999999999999") << -1 << -1 << false;
    // A key that is present but not a number does not bring back the default: "Width = full" must
    // read as 0, not 240.
    QTest::newRow("non-numeric")
        << contents
        << QByteArray("[BgSetting]\nWidth = wide\nColor = not a colour\n[Cursor]\nHeight = "
                      "tall\nColor = #12\n[Setting]\nAnimation = many\n")
        << QByteArray("[Setting]\nWidth = full\n[Title]\nHeight = x50\nFontColor = "
                      "#gggggg\n[MainRegion]\nFontSize = big\n")
        << -1 << 0 << false;
    // Lengths are given explicitly because the second file starts with a NUL byte, where a plain C
    // string would end. Junk stands before and after the readable group, whose values must still
    // come through as 30 and 200.
    QTest::newRow("binary-bytes") << contents
                                  << QByteArray("\xff\xfe\x01\x02\x80garbage\x7f\n", 14)
                                         + ReadableOptions
                                         + QByteArray("\x80\x81\x82\n\xc3\x28\n", 7)
                                  << QByteArray("\x00\x01\x02\xff\n", 5) + ReadableShowDlg
                                         + QByteArray("\xfe\xfd", 2)
                                  << 30 << 200 << false;
    // Added as a separate char, since a NUL inside a literal would end the string. A value stops
    // at the NUL: "3", NUL, "0" reads as 3, not 30, and Width as 2, not 200. The key broken by a
    // NUL is not Width, so its 100 does not count.
    const char nul = '\0';
    QTest::newRow("nul-in-values")
        << contents << QByteArray("[Cursor]\nHeight = 3") + nul + "0\nColor = #ff" + nul + "ffff\n"
        << QByteArray("[Setting]\nWi") + nul + "dth = 100\nWidth = 2" + nul + "00\n"
        << 3 << 2 << false;
    // Each filler line has 1025 bytes, so 2048 of them make 2099200, just over 2 MiB. The readable
    // group comes first, yet the defaults are expected: a file of this size is refused whole, not
    // read up to a limit.
    QTest::newRow("two-mib-file") << contents
                                  << ReadableOptions
                                         + repeated("; " + QByteArray(1022, 'x') + "\n", 2048)
                                  << ReadableShowDlg
                                         + repeated("; " + QByteArray(1022, 'x') + "\n", 2048)
                                  << -1 << -1 << true;
    // Numbers in base 36 give 100000 distinct keys in about 652000 bytes. The group that matters
    // comes last, so it is found only if the whole file is taken in.
    QByteArray manyKeys;
    for (int i = 0; i < 100000; ++i)
        manyKeys += QByteArray::number(i, 36) + "=1\n";
    QTest::newRow("hundred-thousand-keys")
        << contents << "[Junk]\n" + manyKeys + ReadableOptions
        << "[Junk]\n" + manyKeys + ReadableShowDlg << 30 << 200 << false;
    // The 200 bytes taken off leave room for the group behind it: the options file comes to
    // 1048400 bytes, still under 1 MiB (1048576), and must be read.
    const QByteArray longLine = "; " + QByteArray(1024 * 1024 - 200, 'x') + "\n";
    QTest::newRow("line-of-one-mib") << contents << longLine + ReadableOptions
                                     << longLine + ReadableShowDlg << 30 << 200 << false;
    // Also just under 1 MiB, so the file is read, but no result is laid down for such a number;
    // the general bounds on timing and size must hold.
    const QByteArray longNumber = QByteArray(1024 * 1024 - 200, '9');
    QTest::newRow("number-of-one-mib") << contents << "[Cursor]\nHeight = " + longNumber + "\n"
                                       << "[Setting]\nWidth = " + longNumber + "\n"
                                       << -1 << -1 << false;
    // The mark stands directly before the "[" of the first group, which must be recognised all the
    // same.
    QTest::newRow("bom") << contents << "\xef\xbb\xbf" + ReadableOptions
                         << "\xef\xbb\xbf" + ReadableShowDlg << 30 << 200 << false;
    // The carriage return must not end up in the value: "30" and "200" have to read as plain
    // numbers.
    QTest::newRow("crlf") << contents
                          << QByteArray("[Setting]\r\nAnimationEnable = 0\r\n[Cursor]\r\nHeight "
                                        "= 30\r\n")
                          << QByteArray("[Setting]\r\nWidth = 200\r\n") << 30 << 200 << false;
    // From here on the files have no usable contents, and both widgets must run on their defaults.
    QTest::newRow("folder-in-place-of-the-file")
        << Setup::Folder << QByteArray() << QByteArray() << -1 << -1 << true;
    QTest::newRow("symlink-loop") << Setup::SymlinkLoop << QByteArray() << QByteArray() << -1 << -1
                                  << true;
    // The value 5 differs from the defaults, so the row would fail if a widget managed to read the
    // file after all.
    QTest::newRow("unreadable-file")
        << Setup::Unreadable << optionsWith("5") << showDlgWith("5") << -1 << -1 << true;
}

void tst_HostileSkins::hostileSkin()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, options);
    QFETCH(QByteArray, showDlg);
    QFETCH(int, itemHeight);
    QFETCH(int, dlgWidth);
    QFETCH(bool, defaults);

    // A fresh folder for each row, so nothing written for one skin is seen by the next.
    SkinDir skins;
    QVERIFY(skins.isValid());
    const QStringList names{Options, ShowDlg};
    for (const QString &name : names) {
        const QString path = skins.filePath(name);
        switch (setup) {
        case Setup::Contents:
        case Setup::Unreadable:
            skins.write(name, name == Options ? options : showDlg);
            break;
        case Setup::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case Setup::SymlinkLoop:
            // The two links use relative targets within the folder: the skin's name points to
            // "<name>.loop", which points back, so opening either never reaches a file.
            QVERIFY(FileOps::makeLink(QFileInfo(path).fileName() + QLatin1String(".loop"), path));
            QVERIFY(FileOps::makeLink(QFileInfo(path).fileName(), path + QLatin1String(".loop")));
            break;
        }
    }
    // Taken from the disk before the widgets run, and before the mode is set to 0 in the
    // unreadable case, to compare with afterwards.
    const QByteArray originalShowDlg = skins.read(ShowDlg);
    const QByteArray originalOptions = skins.read(Options);

    Expected expected;
    expected.itemHeight = itemHeight;
    expected.dlgWidth = dlgWidth;
    expected.menuDefaults = defaults;
    expected.dialogDefaults = defaults;

    QString error;
    if (setup == Setup::Unreadable) {
        // The folder itself must be open to "nobody"; otherwise the row would test a folder that
        // cannot be entered instead of a file that cannot be read.
        QVERIFY(FileOps::setMode(skins.path(), 0755));
        for (const QString &name : names)
            QVERIFY(FileOps::setMode(skins.filePath(name), 0));
        // The modes are restored before the error is checked, since a failed check leaves the
        // function and the comparisons below need readable files.
        error = driveAsNobody(expected);
        for (const QString &name : names)
            QVERIFY(FileOps::setMode(skins.filePath(name), 0644));
    } else {
        error = driveBoth(expected);
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The dialog never writes its skin, and what the menu cannot read it
    // leaves as it found it.
    QCOMPARE(skins.read(ShowDlg), originalShowDlg);
    // A readable Options.ini is not compared, as no promise is made about it; with defaults
    // expected it must be unchanged byte for byte.
    switch (setup) {
    case Setup::Contents:
        if (defaults)
            QCOMPARE(skins.read(Options), originalOptions);
        break;
    case Setup::Unreadable:
        QCOMPARE(skins.read(Options), originalOptions);
        break;
    case Setup::Folder:
        QVERIFY(QFileInfo(skins.filePath(Options)).isDir());
        QVERIFY(QFileInfo(skins.filePath(ShowDlg)).isDir());
        break;
    // Compares the text of the link, not what it leads to: this shows that the link was not
    // replaced by a regular file.
    case Setup::SymlinkLoop:
        for (const QString &name : names)
            QCOMPARE(FileOps::linkText(skins.filePath(name)), QFileInfo(name).fileName() + ".loop");
        break;
    }
}

// The widgets need a full QApplication, which this macro creates.
QTEST_MAIN(tst_HostileSkins)
#include "tst_hostileskins.moc"
