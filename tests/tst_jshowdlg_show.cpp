/*
 * Tests a modal dialog whose Show() blocks until it is answered, except for a notice, by queuing
 * the answers beforehand. A test writes its skin if it needs one, builds a ProbeDlg, fills a
 * ModalAnswerer with delayed steps and passes Show() as a lambda to run(); the steps then act on
 * the dialog and check it from inside that blocked call. Afterwards the returned answer and the
 * count of steps run show whether the answer came at the right moment. Picture helpers compare the
 * dialog's own buffer with what reaches the screen. The skin directory and the global labels are
 * shared state, set anew before every data row.
 */
#include "copyrecorder.h"
#include "dialogforms.h"
#include "jshowdlg_p.h"
#include "modalanswerer.h"
#include "pointer.h"
#include "showdlgprobe.h"
#include "skindir.h"
#include "zlineedit.h"

#include <QApplication>
#include <QBackingStore>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <climits>

using namespace jorvint;

namespace {

// Handed to SkinDir::write() together with the ini text. The tests write it before they build the
// dialog that is to use it, and a new test should keep that order.
const QString settingsFile = QStringLiteral("/ShowDlg.ini");

// Turns a value into the text QDebug prints for it, so that members of many types fit into one
// string list. A null and an empty QString print alike, so a difference between those two does not
// show here.
template<typename T>
QString shown(const T &value)
{
    QString text;
    // The temporary QDebug writes out its text when it is destroyed at the end of this statement,
    // so the string is complete before it is returned.
    QDebug(&text) << value;
    return text;
}

// Every member of the dialog's design but the painter, one "name value" a member.
QStringList members(const ProbeDlg &d)
{
    // The name in front of each value makes a failed QCOMPARE of two such lists say which member
    // differs. A member added to the dialog has to be added here too, or a nested Show() could
    // change it unnoticed.
    return {"buffer " + shown(d.buffer),
            "lineEdit " + shown(d.lineEdit),
            "borderColor " + shown(d.borderColor),
            "bgColor " + shown(d.bgColor),
            "titleBorderColor " + shown(d.titleBorderColor),
            "titleBgColor " + shown(d.titleBgColor),
            "titleFontColor " + shown(d.titleFontColor),
            "titleErrorColor " + shown(d.titleErrorColor),
            "fontColor " + shown(d.fontColor),
            "softKeyBorderColor " + shown(d.softKeyBorderColor),
            "softKeyBorderActiveColor " + shown(d.softKeyBorderActiveColor),
            "softKeyBgColor " + shown(d.softKeyBgColor),
            "softKeyBgActiveColor " + shown(d.softKeyBgActiveColor),
            "softKeyFontColor " + shown(d.softKeyFontColor),
            "softKeyFontActiveColor " + shown(d.softKeyFontActiveColor),
            "titleHeight " + shown(d.titleHeight),
            "titleFontSize " + shown(d.titleFontSize),
            "fontSize " + shown(d.fontSize),
            "borderSize " + shown(d.borderSize),
            "editHeight " + shown(d.editHeight),
            "editFontSize " + shown(d.editFontSize),
            "softKeyHeight " + shown(d.softKeyHeight),
            "softKeyFontSize " + shown(d.softKeyFontSize),
            "titleFont " + shown(d.titleFont),
            "textFont " + shown(d.textFont),
            "softKeyFont " + shown(d.softKeyFont),
            "hasLineEdit " + shown(d.hasLineEdit),
            "dlgWidth " + shown(d.dlgWidth),
            "dlgHeight " + shown(d.dlgHeight),
            "lineHeight " + shown(d.lineHeight),
            "verticalPadding " + shown(d.verticalPadding),
            "posX " + shown(d.posX),
            "title " + shown(d.title),
            "lines " + shown(d.lines),
            "leftSoftKey " + shown(d.leftSoftKey),
            "rightSoftKey " + shown(d.rightSoftKey),
            "leftPressed " + shown(d.leftPressed),
            "rightPressed " + shown(d.rightPressed),
            "errorTitle " + shown(d.errorTitle),
            "vibrateDuration " + shown(d.vibrateDuration),
            "vibrateLevel " + shown(d.vibrateLevel),
            "running " + shown(d.running),
            "result " + shown(d.result)};
}

// "press F9", "release F11", "tap F2", "repeat F11" (an auto-repeated press),
// "legacy F11" (a tap with the old key codes) and "waiting" (the dialog must still wait).
void addSteps(ModalAnswerer &answerer, ProbeDlg &dialog, const QStringList &script)
{
    // A name missing from this table gives key code 0 from value(), and no error, so a script that
    // uses a new key needs an entry here first.
    static const QHash<QString, int> keys = {{"F2", Qt::Key_F2},
                                             {"F9", Qt::Key_F9},
                                             {"F11", Qt::Key_F11},
                                             {"Return", Qt::Key_Return},
                                             {"Down", Qt::Key_Down}};
    // The numbers that the "legacy" verb sends in place of the Qt key codes. Only the three
    // answering keys have one.
    static const QHash<QString, int> legacyKeys = {{"F2", 4145}, {"F9", 4152}, {"F11", 4154}};
    // A step is split at its first space: "tap F2" gives the verb "tap" and the name "F2", while
    // "waiting" has no second part and leaves the name empty.
    for (const QString &line : script) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        if (verb == QLatin1String("press")) {
            answerer.press(keys.value(name), 10);
        } else if (verb == QLatin1String("release")) {
            answerer.release(keys.value(name), 10);
        } else if (verb == QLatin1String("tap")) {
            answerer.tap(keys.value(name), 10);
        } else if (verb == QLatin1String("repeat")) {
            answerer.press(keys.value(name), 10, true);
        } else if (verb == QLatin1String("legacy")) {
            // Press and release are queued as two steps, so a "legacy" line adds two to
            // stepCount().
            answerer.press(legacyKeys.value(name), 10).release(legacyKeys.value(name));
        } else if (verb == QLatin1String("waiting")) {
            answerer.call(
                [&dialog] {
                    // A failing QVERIFY returns from this lambda only. Show() goes on waiting and
                    // later steps still run, so the calling test has to look at
                    // currentTestFailed() afterwards.
                    QVERIFY(dialog.running);
                    QVERIFY(dialog.isVisible());
                },
                10);
        } else {
            // A misspelt verb ends the whole test program. Skipping it would leave a script that
            // passes without testing what it says.
            qFatal("unknown step %s", qPrintable(line));
        }
    }
}

// The offset at which @p frame shows @p picture: the first opaque row when the
// picture's top is on the widget, else minus the picture row that shows at the top;
// INT_MAX for a frame that shows nothing.
int copyOffset(const QImage &frame, const QImage &picture)
{
    // A negative row means that no opaque pixel was found, a positive one that the picture's top
    // edge is still that far down the widget. Zero is not yet an answer: the picture may sit
    // exactly at the top or have run past it, which the row search settles.
    const int top = firstOpaqueRow(frame, 5);
    if (top < 0)
        return INT_MAX;
    if (top > 0)
        return top;
    // The first match wins, so picture rows that look alike are reported as the uppermost of them.
    // A frame whose top row equals picture row 1 gives -1, which means the picture stands one
    // pixel above the widget's top; a match with row 0 gives 0.
    for (int row = 0; row < picture.height(); ++row) {
        if (frame.copy(0, 0, frame.width(), 1) == picture.copy(0, row, frame.width(), 1))
            return -row;
    }
    // The frame is opaque at the top, yet shows no row of the picture there. The value differs
    // from the one for an empty frame, so a failed comparison tells the two cases apart.
    return INT_MIN;
}

// Offsets of successive distinct frames. A zero before the end is the focus-in
// refresh landing in the middle of a slow slide; the slide itself goes on after it.
QList<int> slideOffsets(const CopyRecorder &recorder, const QImage &picture)
{
    QList<int> offsets;
    for (const QImage &frame : recorder.distinctFrames()) {
        const int offset = copyOffset(frame, picture);
        // Frames may differ in their pixels and still show the picture at the same place, so
        // neighbours with an equal offset are stored once.
        if (offsets.isEmpty() || offsets.last() != offset)
            offsets.append(offset);
    }
    // Starts at the last element but one, so a final zero, the picture at rest, is kept. Going
    // downwards means that a removal shifts only entries already looked at. 4, 0, 2, 0 becomes 4,
    // 2, 0; an empty list starts at -2 and skips the loop.
    for (int i = offsets.size() - 2; i >= 0; --i) {
        if (offsets.at(i) == 0)
            offsets.removeAt(i);
    }
    return offsets;
}

// A skin whose title bar, body and soft keys each have a colour of their own.
const QByteArray colouredSkin = "[MainRegion]\nBgColor = #ffffff\nFontColor = #0000ff\n"
                                "[Title]\nBgColor = #00ff00\n[SoftKey]\nBgColor = #000080\n";

QString numberedLines(int count)
{
    // Counts from 1 and puts no line break after the last line, so numberedLines(20) is a body of
    // exactly 20 lines and not 21.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    return lines.join(QLatin1Char('\n'));
}

// Whether a pixel of @p colour lies in the rows from @p top up to @p end.
bool holdsColour(const QImage &image, int top, int end, const QColor &colour)
{
    // The range is clipped to the image and the end row is not part of it, so an empty or inverted
    // range simply gives false. The colour must match exactly, alpha included; a blended edge
    // pixel of a glyph or mark does not count.
    for (int y = qMax(0, top); y < qMin(end, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgba())
                return true;
        }
    }
    return false;
}

// Where the scroll marks of a message form of @p dialog go: between the title
// bar and the first line, and between the last line shown and the soft keys.
struct MarkBands
{
    // Two row ranges in the form holdsColour() takes: the top row belongs to the range, the end
    // row does not.
    int aboveTop, aboveEnd, belowTop, belowEnd;
};

// The caller supplies the end of the lower band because it depends on the form: the soft keys' top
// edge in a message form, the field's top edge in an input form.
MarkBands markBands(const ProbeDlg &dialog, int shownLines, int belowEnd)
{
    const int firstTop = dialog.titleHeight + dialog.verticalPadding;
    // A line takes its height plus a gap of 4, but no gap follows the last one shown, hence the
    // final -4. With a title of 30, a padding of 6, a line height of 16 and 3 lines, the first
    // line starts at 36 and the last ends at 36 + 60 - 4 = 92.
    const int lastBottom = firstTop + shownLines * (dialog.lineHeight + 4) - 4;
    return {dialog.titleHeight + 1, firstTop, lastBottom, belowEnd};
}

// A point of the shown dialog by name: the middle of a soft key's box, the
// title, the body, the input form's field.
QPoint dialogPoint(const ProbeDlg &dialog, const QString &name)
{
    // The soft keys fill the bottom strip, one in each half of the width. At a width of 240 the
    // middles of the two boxes are therefore at x = 60 and x = 180.
    const int keyMiddle = dialog.dlgHeight - dialog.softKeyHeight / 2;
    if (name == QLatin1String("left"))
        return QPoint(dialog.dlgWidth / 4, keyMiddle);
    if (name == QLatin1String("right"))
        return QPoint(3 * dialog.dlgWidth / 4, keyMiddle);
    if (name == QLatin1String("title"))
        return QPoint(dialog.dlgWidth / 2, dialog.titleHeight / 2);
    // The field is a child of the dialog, so its geometry is already in the dialog's coordinates.
    if (name == QLatin1String("field"))
        return dialog.field()->geometry().center();
    // Any other name ends up here, "body" as well as a misspelt one. The point is two pixels below
    // the top of the first text line.
    return QPoint(dialog.dlgWidth / 2, dialog.titleHeight + dialog.verticalPadding + 2);
}

// Pointer steps on a waiting dialog: "press right", "move body", "release
// left", "tap title", "pressed right" (only the right soft key shows pressed;
// "pressed none"), and the keys' "key-press F11", "key-release F11", "tap F2",
// "waiting"; "cancel" cancels the touch.
void addPointerSteps(ModalAnswerer &answerer, ProbeDlg &dialog, Pointer::Source source,
                     const QStringList &script)
{
    for (const QString &line : script) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        // Works out the point when the step runs, not when it is queued: scripts are queued before
        // Show() has given the dialog its size. The name is copied because the loop's own string
        // is gone by then, while the dialog is held by reference and must outlive run().
        const auto at = [&dialog, name] { return dialogPoint(dialog, name); };
        if (verb == QLatin1String("press")) {
            answerer.call([&dialog, at, source] { Pointer::press(&dialog, at(), source); }, 10);
        } else if (verb == QLatin1String("move")) {
            answerer.call([&dialog, at, source] { Pointer::move(&dialog, at(), source); }, 10);
        } else if (verb == QLatin1String("release")) {
            answerer.call([&dialog, at, source] { Pointer::release(&dialog, at(), source); }, 10);
        } else if (verb == QLatin1String("tap")) {
            // F2 is a key and not a place on the dialog, so this one name goes to the keyboard.
            // Other names are tapped with the pointer source of the data row.
            if (name == QLatin1String("F2"))
                answerer.tap(Qt::Key_F2, 10);
            else
                answerer.call([&dialog, at, source] { Pointer::tap(&dialog, at(), source); }, 10);
        } else if (verb == QLatin1String("pressed")) {
            // With the name "none" both comparisons expect false, so the same code checks that
            // neither soft key is held.
            answerer.call([&dialog, name] {
                QCOMPARE(dialog.leftPressed, name == QLatin1String("left"));
                QCOMPARE(dialog.rightPressed, name == QLatin1String("right"));
                // Drawn so: the active colour fills the pressed box only.
                const QImage picture = dialog.picture();
                for (const QString &key : {QStringLiteral("left"), QStringLiteral("right")}) {
                    // Twenty pixels left of the box's middle and still inside the box: x = 40 and
                    // x = 160 at a width of 240.
                    const QPoint corner = dialogPoint(dialog, key) + QPoint(-20, 0);
                    // Comparing two booleans checks both directions: the pressed box has to show
                    // the active colour and the other one must not. The colour is the
                    // BgActiveColor that pointerAnswers() writes to the skin; change both
                    // together.
                    QCOMPARE(picture.pixel(corner) == QColor("#c03030").rgba(), key == name);
                }
            });
        } else if (verb == QLatin1String("cancel")) {
            answerer.call([&dialog] { Pointer::cancelTouch(&dialog); }, 10);
        } else if (verb == QLatin1String("key-press")) {
            // The name in the script is not read here: "key-press" and "key-release" stand for F11
            // whatever follows them.
            answerer.press(Qt::Key_F11, 10);
        } else if (verb == QLatin1String("key-release")) {
            answerer.release(Qt::Key_F11, 10);
        } else if (verb == QLatin1String("waiting")) {
            answerer.call(
                [&dialog] {
                    QVERIFY(dialog.running);
                    QVERIFY(dialog.isVisible());
                },
                10);
        } else {
            qFatal("unknown step %s", qPrintable(line));
        }
    }
}

// CPU time that the whole process has used so far, user and system time together, in seconds. Only
// the difference between two calls is of use. 1.25 s of user and 0.50 s of system time add up as 1
// + 0 seconds and 750000 microseconds, which gives 1.75.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

// Qt Test finds the private slots by name. It calls a test's _data() slot once and then, for each
// row, init(), the test and cleanup(), so no row sees the skin or the labels of the one before.
class tst_jShowDlgShow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void messageFormSetUp_data();
    void messageFormSetUp();
    void answers_data();
    void answers();
    void noticeReturnsAtOnceAndStaysUp();
    void labelsAreCopiedAtShow();
    void placement_data();
    void placement();
    void inputFormPlacement_data();
    void inputFormPlacement();
    void tallBodyKeepsTitleAndSoftKeys_data();
    void tallBodyKeepsTitleAndSoftKeys();
    void upAndDownScrollTallBody();
    void tallInputBodyScrolls_data();
    void tallInputBodyScrolls();
    void slideInCopyPositions_data();
    void slideInCopyPositions();
    void pacedSlideKeepsItsCopies();
    void answerEndsPacedSlide_data();
    void answerEndsPacedSlide();
    void answerDuringSlideIn_data();
    void answerDuringSlideIn();
    void softKeyPressDrawsItPressed_data();
    void softKeyPressDrawsItPressed();
    void autoRepeatDrawsNothingMore();
    void inputFormField();
    void inputFormKeysFocusField();
    void longPresetComesBackWhole_data();
    void longPresetComesBackWhole();
    void softKeyPressHidesField();
    void fieldStaysUpAfterFocusInRefresh();
    void focusInRefreshesScreen();
    void nestedShowAnswersOnlyItself_data();
    void nestedShowAnswersOnlyItself();
    void deletedDuringNestedShow();
    void nestedShowKeepsTheField_data();
    void nestedShowKeepsTheField();
    void runningFalseEndsTheWait_data();
    void runningFalseEndsTheWait();
    void quitEndsWaitingShow_data();
    void quitEndsWaitingShow();
    void nestedShowOfOtherDialog();
    void deletedDuringShow_data();
    void deletedDuringShow();
    void waitDoesNotSpin();
    void tallSkinSlideIsBounded();
    void screenshotOfInputForm();

    void pointerAnswers_data();
    void pointerAnswers();
    void tapDuringSlideInAnswersNothing();
    void tapHidesNotice_data();
    void tapHidesNotice();
    void tapFocusesField_data();
    void tapFocusesField();

private:
    // Owned by this object, created in init() and deleted in cleanup(). It is valid in the test
    // functions, but a _data() slot runs before init() and must not use it.
    SkinDir *m_skin = nullptr;
};

void tst_jShowDlgShow::init()
{
    // Comes first, so the skin directory is there before a test builds its dialog.
    m_skin = new SkinDir;
    // Some tests change these globals in mid-run, to a null, an empty or another text. Setting
    // them here for every row keeps such a change from reaching the next test.
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
}

void tst_jShowDlgShow::cleanup()
{
    delete m_skin;
    // Qt Test uses one object for all rows, so the pointer is cleared and does not dangle until
    // the next init().
    m_skin = nullptr;
    // The dialogs of a row have to be gone by now. One that was created with new and not deleted
    // is still a top-level widget and fails the row here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The label columns tell a null string from a text. QString() stands for "no such soft key", and
// the last two rows use types without labels of their own, which on a fresh dialog leaves both
// labels null.
void tst_jShowDlgShow::messageFormSetUp_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("errorTitle");

    QTest::newRow("0-error") << 0 << QString() << "OK" << true;
    QTest::newRow("1-message") << 1 << QString() << "OK" << false;
    QTest::newRow("2-confirmation") << 2 << "Cancel"
                                    << "OK" << false;
    QTest::newRow("5-fresh-keeps-null-labels") << 5 << QString() << QString() << false;
    QTest::newRow("-1-fresh-keeps-null-labels") << -1 << QString() << QString() << false;
}

void tst_jShowDlgShow::messageFormSetUp()
{
    QFETCH(int, type);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, errorTitle);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // These checks sit in a step because they concern the dialog while Show() waits; after the
    // return it is hidden. Capturing by reference is fine, as run() returns before the locals go
    // out of scope.
    answerer.call([&] {
        QCOMPARE(dialog.title, QStringLiteral("Title"));
        QCOMPARE(dialog.lines, QStringList{"Body"});
        // QCOMPARE treats a null and an empty QString as equal, so whether the label is null is
        // compared separately. The difference matters: an empty label answers, a null one does
        // not.
        QCOMPARE(dialog.leftSoftKey.isNull(), left.isNull());
        QCOMPARE(dialog.leftSoftKey, left);
        QCOMPARE(dialog.rightSoftKey.isNull(), right.isNull());
        QCOMPARE(dialog.rightSoftKey, right);
        QCOMPARE(dialog.errorTitle, errorTitle);
        QVERIFY(!dialog.hasLineEdit);
        QVERIFY(dialog.running);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.field()->isHidden());
    });
    // F2 is the one key that ends every row, since the rows with null labels have no soft key to
    // answer with.
    answerer.tap(Qt::Key_F2);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", type); }), false);
    QVERIFY(!answerer.hung());
    QVERIFY(dialog.isHidden());
}

// A script has to end with the step that answers. The test compares the steps run with the steps
// queued, so an answer that comes early leaves steps over and fails the row.
void tst_jShowDlgShow::answers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("expected");

    // A message of type 1 has no left label, so F9 is ignored and the dialog goes on waiting until
    // F11.
    QTest::newRow("1-f9-does-nothing-f11-true")
        << 1 << QStringList{"tap F9", "waiting", "tap F11"} << true;
    QTest::newRow("0-f11-true") << 0 << QStringList{"tap F9", "waiting", "tap F11"} << true;
    QTest::newRow("1-f11-press-alone-waits")
        << 1 << QStringList{"press F11", "waiting", "release F11"} << true;
    QTest::newRow("2-f9-release-false") << 2 << QStringList{"press F9", "release F9"} << false;
    QTest::newRow("2-f11-true") << 2 << QStringList{"tap F11"} << true;
    QTest::newRow("2-f2-false") << 2 << QStringList{"tap F2"} << false;
    // F2 answers on its press, even while a soft key is held, so the script needs no release after
    // it. The soft keys answer on release.
    QTest::newRow("2-f2-while-f11-held-false")
        << 2 << QStringList{"press F11", "waiting", "press F2"} << false;
    QTest::newRow("2-f2-while-f9-held-false") << 2 << QStringList{"press F9", "press F2"} << false;
    // A release counts only after a press of the same key. Without this rule, a key let go of just
    // after the dialog opened would answer it.
    QTest::newRow("2-release-without-press-does-nothing")
        << 2 << QStringList{"release F11", "release F9", "waiting", "tap F2"} << false;
    QTest::newRow("2-other-keys-do-nothing")
        << 2 << QStringList{"tap Return", "tap Down", "waiting", "tap F11"} << true;
    QTest::newRow("2-legacy-key-codes") << 2 << QStringList{"legacy F11"} << true;
    // A fresh dialog keeps null labels for type 5, which makes both soft keys dead and leaves F2
    // as the way out.
    QTest::newRow("5-fresh-only-f2")
        << 5 << QStringList{"tap F9", "tap F11", "waiting", "tap F2"} << false;
}

void tst_jShowDlgShow::answers()
{
    QFETCH(int, type);
    QFETCH(QStringList, script);
    QFETCH(bool, expected);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    addSteps(answerer, dialog, script);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", type); }), expected);
    // The comparison above covers the answer only. A check that failed inside a step is recorded
    // by Qt Test but does not stop this function, so it has to be asked for.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!answerer.hung());
    // The answer came with the last step, not before it.
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.running);
}

void tst_jShowDlgShow::noticeReturnsAtOnceAndStaysUp()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // Due after a second, and so not reached if Show() returns once the slide-in is over. The step
    // count of 0 below confirms it.
    answerer.call([] { QFAIL("a notice does not wait"); }, 1000);
    QCOMPARE(answerer.run([&] { return dialog.Show("Note", "Saved", 3); }), false);
    QCOMPARE(answerer.stepsRun(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.leftSoftKey.isNull() && dialog.rightSoftKey.isNull());

    // The picture is on screen at its place, with no labels to press.
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The conversion is needed because two QImages of different formats compare as unequal even
    // when they look the same. The buffer is cropped to the widget's size before it is compared.
    QCOMPARE(shown, dialog.picture().copy(0, 0, dialog.width(), dialog.height()));
    for (int key : {int(Qt::Key_F9), int(Qt::Key_F11)}) {
        answerer.sendKey(QEvent::KeyPress, key);
        answerer.sendKey(QEvent::KeyRelease, key);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.leftPressed && !dialog.rightPressed);
    }
    // F2 hides the notice; with no Show() running it leaves the answer alone.
    dialog.result = true;
    // Result was set to true by hand just before, because an F2 that answers a running Show()
    // leaves false. If it is still true afterwards, the key only hid the notice.
    answerer.sendKey(QEvent::KeyPress, Qt::Key_F2);
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.result);

    // A label that is present but empty answers.
    lng_Ok = QStringLiteral("");
    // Shows the same dialog again right after the notice, so this also checks that a notice leaves
    // nothing behind that would block the next answer.
    ModalAnswerer emptyLabel(&dialog);
    emptyLabel.tap(Qt::Key_F11, 10);
    QCOMPARE(emptyLabel.run([&] { return dialog.Show("Title", "Body", 1); }), true);
    QVERIFY(!emptyLabel.hung());
}

void tst_jShowDlgShow::labelsAreCopiedAtShow()
{
    ProbeDlg dialog;
    {
        // A label still null when the dialog is shown leaves F2 the only answer.
        lng_Ok = QString();
        // Type 1 takes its right label from lng_Ok. That is null here, so the dialog has no right
        // soft key and F11 has to be ignored.
        ModalAnswerer answerer(&dialog);
        addSteps(answerer, dialog, {"tap F11", "waiting", "tap F2"});
        QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 1); }), false);
        QVERIFY(!answerer.hung());
    }
    lng_Ok = QStringLiteral("OK");
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        // The global changes while the dialog is up. The dialog must go on with the text it took
        // when it was shown.
        lng_Ok = QStringLiteral("Later");
        QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK"));
    });
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), true);
    // A type outside the table keeps the labels of the show before it.
    ModalAnswerer kept(&dialog);
    // lng_Ok has been "Later" since the step above. Finding "OK" here shows that type 7 kept the
    // stored label and did not read the global again.
    kept.call([&] { QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK")); });
    kept.tap(Qt::Key_F11, 10);
    QCOMPARE(kept.run([&] { return dialog.Show("Title", "Body", 7); }), true);
    QVERIFY(!kept.hung());
}

// The expected x and width assume a screen of 240 by 320. The row with a skin width of 300
// therefore expects 240, while a narrower dialog keeps its own width and position.
void tst_jShowDlgShow::placement_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");

    QTest::newRow("defaults-two-lines") << QByteArray() << "One\nTwo" << 2 << 0 << 240;
    QTest::newRow("error-empty-body") << QByteArray() << QString() << 0 << 0 << 240;
    QTest::newRow("narrow-at-x") << QByteArray(
        "[Setting]\nWidth = 200\nPosX = 20\n[Title]\nHeight = 30\n")
                                 << "Body" << 1 << 20 << 200;
    QTest::newRow("wider-than-screen")
        << QByteArray("[Setting]\nWidth = 300\n") << "Body" << 1 << 0 << 240;
}

void tst_jShowDlgShow::placement()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, body);
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(int, width);
    m_skin->write(settingsFile, ini);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        // The expected height is built from the sizes the dialog has taken from its skin, so the
        // rows need no fixed heights that would change with the font.
        const int height =
            DialogForms::messageHeight(dialog.titleHeight, dialog.lines.size(), dialog.lineHeight,
                                       dialog.verticalPadding, dialog.softKeyHeight);
        QCOMPARE(dialog.dlgHeight, height);
        // The dialog stands on the bottom edge of the screen: with a height of 100 its top is at y
        // = 220.
        QCOMPARE(dialog.geometry(), QRect(x, 320 - height, width, height));
        // An empty body has no lines at all, not one empty line. Otherwise there is one line more
        // than there are line breaks, so "One\nTwo" gives 1 + 1 = 2.
        QCOMPARE(dialog.lines.size(), body.isEmpty() ? 0 : body.count('\n') + 1);
    });
    answerer.tap(Qt::Key_F2);
    answerer.run([&] { return dialog.Show("Title", body, type); });
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::inputFormPlacement_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("empty-body") << QByteArray() << QString() << 0;
    QTest::newRow("three-lines") << QByteArray() << "One\nTwo\nThree" << 3;
    QTest::newRow("own-sizes") << QByteArray(
        "[Setting]\nWidth = 180\nPosX = 30\n[MainRegion]\nVerticalPadding = "
        "6\n[Title]\nHeight = 28\n[SoftKey]\nHeight = 26\n[EditLine]\nHeight "
        "= 31\n") << "One\nTwo" << 2;
}

void tst_jShowDlgShow::inputFormPlacement()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, body);
    QFETCH(int, lineCount);
    m_skin->write(settingsFile, ini);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        QCOMPARE(dialog.lines.size(), lineCount);
        const int h = dialog.editHeight;
        // With the sizes of the "own-sizes" row this is 28 + two line steps + 2 * 6 + 26 + 31,
        // that is 97 plus the two line steps. Unlike in a message form, the gap after the last
        // line counts here, as it separates the text from the field.
        const int height = dialog.titleHeight + lineCount * (dialog.lineHeight + 4)
                           + 2 * dialog.verticalPadding + dialog.softKeyHeight + h;
        QCOMPARE(dialog.dlgHeight, height);
        QCOMPARE(dialog.geometry(), QRect(dialog.posX, 320 - height, dialog.dlgWidth, height));
        // Right under the last line's gap, ending one padding above the soft keys.
        const int top =
            dialog.titleHeight + dialog.verticalPadding + lineCount * (dialog.lineHeight + 4);
        QCOMPARE(dialog.field()->geometry(), QRect(5, top, dialog.dlgWidth - 10, h));
        // QRect's bottom() is the last row inside, hence the + 1. For "own-sizes" the field starts
        // at 34 and ends at 65, plus the two line steps. One padding of 6 makes 71, which equals
        // 97 less the soft keys' 26.
        QCOMPARE(dialog.field()->geometry().bottom() + 1 + dialog.verticalPadding,
                 height - dialog.softKeyHeight);
    });
    answerer.tap(Qt::Key_F2);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", body, QString("x")); }), false);
    QVERIFY(!answerer.hung());
}

// Three bodies that are too tall in different ways, each in three forms: many short lines, spaces
// only, and one word with nowhere to break. That makes nine rows.
void tst_jShowDlgShow::tallBodyKeepsTitleAndSoftKeys_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("form"); // a message type, or -1 for the input form

    const QList<QPair<const char *, QString>> bodies = {
        {"20-lines", numberedLines(20)},
        {"1000-spaces", QString(1000, QLatin1Char(' '))},
        {"10000-character-word", QString(10000, QLatin1Char('w'))},
    };
    for (const auto &body : bodies) {
        QTest::addRow("notice-%s", body.first) << body.second << 3;
        QTest::addRow("confirmation-%s", body.first) << body.second << 2;
        QTest::addRow("input-%s", body.first) << body.second << -1;
    }
}

void tst_jShowDlgShow::tallBodyKeepsTitleAndSoftKeys()
{
    QFETCH(QString, body);
    QFETCH(int, form);
    m_skin->write(settingsFile, colouredSkin);
    ProbeDlg dialog;

    // Shared by two paths: a notice is checked after Show() has returned, the other forms from a
    // step while Show() is still waiting.
    const auto checkLayout = [&] {
        QCOMPARE(dialog.dlgHeight, 320);
        QCOMPARE(dialog.geometry(), QRect(0, 0, 240, 320));
        const QImage picture = dialog.picture();
        QCOMPARE(picture.pixel(5, 25), dialog.titleBgColor.rgba());
        // Five rows into the soft key strip. The two boxes meet at x = 120, so x = 5 lies in the
        // left one and x = 125 in the right one.
        const int keyRow = 320 - dialog.softKeyHeight + 5;
        QCOMPARE(picture.pixel(5, keyRow), dialog.softKeyBgColor.rgba());
        QCOMPARE(picture.pixel(125, keyRow), dialog.softKeyBgColor.rgba());
        const int stripTop = 320 - dialog.softKeyHeight;
        int belowEnd = stripTop;
        int capacity = DialogForms::messageLineCapacity(320, dialog.titleHeight, dialog.lineHeight,
                                                        dialog.verticalPadding, 20);
        if (form < 0) {
            // The field stays on the screen, one padding above the soft keys.
            const QRect field(5, stripTop - dialog.verticalPadding - 24, 230, 24);
            QCOMPARE(dialog.field()->geometry(), field);
            QVERIFY(dialog.field()->isVisible());
            belowEnd = field.top();
            capacity = DialogForms::inputLineCapacity(320, dialog.titleHeight, dialog.lineHeight,
                                                      dialog.verticalPadding, 20, 24);
        }
        // Guards the checks below: unless some of the lines fit and some do not, there would be
        // nothing to scroll and no mark to look for.
        QVERIFY(capacity > 0 && capacity < dialog.lines.size());
        // More lies below what shows, nothing above it.
        const MarkBands bands = markBands(dialog, capacity, belowEnd);
        QVERIFY(!holdsColour(picture, bands.aboveTop, bands.aboveEnd, dialog.fontColor));
        QVERIFY(holdsColour(picture, bands.belowTop, bands.belowEnd, dialog.fontColor));
    };

    // A notice does not wait, so it needs no answerer and is handled here in full. F2 then takes
    // it off the screen.
    if (form == 3) {
        // A notice returns once its slide-in is over and stays: the screen shows
        // the whole picture, with nothing left over from the slide.
        QCOMPARE(dialog.Show("Title", body, 3), false);
        checkLayout();
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown, dialog.picture());
        QTest::keyClick(&dialog, Qt::Key_F2);
        return;
    }
    ModalAnswerer answerer(&dialog);
    holdUntilAtRest(answerer, dialog);
    answerer.call(checkLayout, 20);
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] {
        return form < 0 ? dialog.Show("Title", body, QString("x")) : dialog.Show("Title", body, 2);
    }),
             true);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::upAndDownScrollTallBody()
{
    m_skin->write(settingsFile, colouredSkin);
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call(
        [&] {
            const int step = dialog.lineHeight + 4;
            const int capacity = DialogForms::messageLineCapacity(
                320, dialog.titleHeight, dialog.lineHeight, dialog.verticalPadding, 20);
            QVERIFY(capacity > 1 && capacity < 20);
            const MarkBands bands = markBands(dialog, capacity, 320 - dialog.softKeyHeight);
            // Gives the pair "mark above, mark below". A false means that there is nothing more to
            // read in that direction.
            const auto marks = [&](const QImage &image) {
                return qMakePair(
                    holdsColour(image, bands.aboveTop, bands.aboveEnd, dialog.fontColor),
                    holdsColour(image, bands.belowTop, bands.belowEnd, dialog.fontColor));
            };
            // The key is sent directly and handled before sendKey() returns, so the picture taken
            // next already shows its effect.
            const auto press = [&](int key) {
                answerer.sendKey(QEvent::KeyPress, key);
                answerer.sendKey(QEvent::KeyRelease, key);
                return dialog.picture();
            };
            const QImage top = dialog.picture();
            QCOMPARE(marks(top), qMakePair(false, true));
            QCOMPARE(press(Qt::Key_Up), top); // nothing above the first line

            // One line a key: what showed from the second line on now starts at the first.
            const QImage down = press(Qt::Key_Down);
            const int firstTop = dialog.titleHeight + dialog.verticalPadding;
            // After one scroll, all but one of the visible lines are common to both pictures. With
            // a capacity of 10 and a step of 20 that is 9 * 20 - 4 = 176 rows, taken from the
            // first line in the new picture and from 20 rows lower in the old one.
            const int rows = (capacity - 1) * step - 4;
            QCOMPARE(down.copy(0, firstTop, 240, rows), top.copy(0, firstTop + step, 240, rows));
            QCOMPARE(marks(down), qMakePair(true, true));
            QCOMPARE(press(Qt::Key_Up), top);

            QImage last;
            for (int i = 0; i < 20 - capacity; ++i)
                last = press(Qt::Key_Down);
            QCOMPARE(marks(last), qMakePair(true, false));
            QCOMPARE(press(Qt::Key_Down), last); // nothing below the last line
            // The screen shows each scrolled picture; the soft keys still answer.
            const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(shown, last);
            QVERIFY(dialog.running);
        },
        20);
    answerer.tap(Qt::Key_F2, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", numberedLines(20), 2); }), false);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::tallInputBodyScrolls_data()
{
    QTest::addColumn<QString>("how"); // "keys": Down and Up to the field; "drag": on the body
    QTest::newRow("down-and-up-keys") << "keys";
    QTest::newRow("drag-on-the-body") << "drag";
}

// The field uses neither Up nor Down, and a drag on the body is not on the
// field: both scroll a body too tall for the form, so its end can be read,
// while the field keeps the focus and its text.
void tst_jShowDlgShow::tallInputBodyScrolls()
{
    QFETCH(QString, how);
    ProbeDlg dialog;
    // Gives the test the dialog's private topLine, the index of the first line shown. The pictures
    // alone would show that something moved, but not by how many lines.
    const jShowDlgPrivate *d = jShowDlgPrivate::get(&dialog);
    ModalAnswerer answerer(&dialog);
    holdUntilAtRest(answerer, dialog);
    answerer.call(
        [&] {
            // The keys below go to the field and not to the dialog. This is what makes the test
            // meaningful: Up and Down have to get past the field to scroll the body.
            QCOMPARE(answerer.keyTarget(), dialog.field());
            const QImage top = dialog.picture();
            const int step = dialog.lineHeight + DialogForms::LineGap;
            if (how == "keys") {
                answerer.sendKey(QEvent::KeyPress, Qt::Key_Down);
                answerer.sendKey(QEvent::KeyRelease, Qt::Key_Down);
                QCOMPARE(d->topLine, 1);
                QVERIFY(dialog.picture() != top);
                answerer.sendKey(QEvent::KeyPress, Qt::Key_Up);
                answerer.sendKey(QEvent::KeyRelease, Qt::Key_Up);
                QCOMPARE(d->topLine, 0);
                QCOMPARE(dialog.picture(), top);
            } else {
                // Starts three lines below the body point, so that a drag of three lines upwards
                // ends on that point and does not leave the body.
                const QPoint start = dialogPoint(dialog, "body") + QPoint(0, 3 * step);
                Pointer::press(&dialog, start, Pointer::Source::Touch);
                // Moves the finger one line at a time. Three steps upwards, three lines of text:
                // topLine has to be 3 at the end, as the text follows the finger.
                for (const int rows : {1, 2, 3})
                    Pointer::move(&dialog, start - QPoint(0, rows * step), Pointer::Source::Touch);
                Pointer::release(&dialog, start - QPoint(0, 3 * step), Pointer::Source::Touch);
                QCOMPARE(d->topLine, 3);
                QVERIFY(dialog.picture() != top);
            }
            // The preset is still selected: the first key replaces it.
            QCOMPARE(QApplication::focusWidget(), dialog.field());
            QVERIFY(dialog.field()->isVisible());
            QCOMPARE(dialog.field()->selectedText(), QString("x"));
            QVERIFY(dialog.running);
        },
        50);
    answerer.tap(Qt::Key_F11, 10);
    QVERIFY(answerer.run([&] { return dialog.Show("Terms", numberedLines(20), QString("x")); }));
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
    QCOMPARE(dialog.editText(), QString("x"));
}

void tst_jShowDlgShow::slideInCopyPositions_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("offsets");

    QList<int> even;
    // Copies are 2 pixels apart, and the first one already shows 2 rows. A dialog 144 pixels tall
    // therefore gives 142, 140 and so on down to 0, which is 72 offsets.
    for (int y = 142; y >= 0; y -= 2)
        even.append(y);
    QTest::newRow("even-144") << QByteArray("[Title]\nHeight = 88\n") << even;
    // With an odd height the steps of 2 miss zero. From 3 they go to 1 and then to -1, one row too
    // far, and a last drawing puts the picture at 0.
    QTest::newRow("odd-5") << QByteArray("[Title]\nHeight = 3\n[MainRegion]\nVerticalPadding = 2\n"
                                         "[SoftKey]\nHeight = 2\n")
                           << QList<int>{3, 1, -1, 0};
}

void tst_jShowDlgShow::slideInCopyPositions()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, offsets);
    m_skin->write(settingsFile, ini);

    ProbeDlg dialog;
    CopyRecorder recorder(&dialog);
    ModalAnswerer answerer(&dialog);
    // The steps' clock starts before the slide: leave a slow build (the
    // sanitizers, a loaded machine) the time to finish it.
    answerer.call([&] { recorder.stop(); }, 1000);
    answerer.tap(Qt::Key_F2);
    // Started before Show(), so that it is already recording when the first copy reaches the
    // screen.
    recorder.start();
    answerer.run([&] { return dialog.Show(QString(), QString(), 1); });
    QVERIFY(!answerer.hung());
    // The first offset is the height less one step of 2, so 142 has to belong to a dialog of 144
    // and 3 to one of 5. If the default sizes change, this fails before the long list does.
    QCOMPARE(dialog.dlgHeight, offsets.first() + 2);

    // Cropped to the dialog's own area, so that its rows are as wide as the recorded frames and
    // the row search stays inside the picture.
    const QImage picture = dialog.picture().copy(0, 0, 240, dialog.dlgHeight);
    QCOMPARE(slideOffsets(recorder, picture), offsets);
}

void tst_jShowDlgShow::pacedSlideKeepsItsCopies()
{
    // 144 pixels tall: 72 copies, 2 pixels apart, spread over 200 ms.
    m_skin->write(settingsFile, "[Title]\nHeight = 88\n[Setting]\nSlideDuration = 200\n");
    ProbeDlg dialog;
    CopyRecorder recorder(&dialog);
    // When the picture's top row first shows: the slide's last copy.
    qint64 slid = -1;
    // The clock and the value above it are declared before the timer whose lambda uses them, so
    // they are destroyed after it.
    QElapsedTimer clock;
    QTimer arrival;
    // An interval of 0 makes the timer fire each time the event loop is run, so it gets to look at
    // the dialog between the copies.
    arrival.setInterval(0);
    connect(&arrival, &QTimer::timeout, &dialog, [&] {
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Only the first time counts: once a value is stored, later ticks, which find the picture
        // at rest, leave it alone.
        if (slid < 0 && dialog.isVisible() && firstOpaqueRow(shown, 5) == 0)
            slid = clock.elapsed();
    });
    ModalAnswerer answerer(&dialog);
    answerer.call([&] { recorder.stop(); }, 1000);
    answerer.tap(Qt::Key_F2);
    // Runs from before Show(), so the measured time includes the setting up. It can come out
    // longer than the slide, but not shorter, which is why the check has a lower limit only.
    clock.start();
    arrival.start();
    recorder.start();
    answerer.run([&] { return dialog.Show(QString(), QString(), 1); });
    QVERIFY(!answerer.hung());
    QVERIFY2(slid >= 200, qPrintable(QString::number(slid)));

    // Every copy seen, in order; the refresh that follows focus-in (100 ms
    // after it came) would show the whole picture in between.
    const QImage picture = dialog.picture().copy(0, 0, 240, dialog.dlgHeight);
    // Does not use slideOffsets(), because that drops a zero in the middle of the list. Here such
    // a zero is the fault being looked for: the whole picture flashing up during the slide.
    QList<int> offsets;
    for (const QImage &frame : recorder.distinctFrames())
        offsets.append(copyOffset(frame, picture));
    QList<int> expected;
    for (int y = 142; y >= 0; y -= 2)
        expected.append(y);
    QCOMPARE(offsets, expected);
}

void tst_jShowDlgShow::answerEndsPacedSlide_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("f2") << false;
    QTest::newRow("quit") << true;
}

void tst_jShowDlgShow::answerEndsPacedSlide()
{
    QFETCH(bool, quit);
    m_skin->write(settingsFile, "[Setting]\nSlideDuration = 2000\n");
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    if (quit)
        answerer.call([] { QCoreApplication::quit(); }, 30);
    else
        answerer.tap(Qt::Key_F2, 30);
    // A way out in case the step before it has no effect. It would make Show() return true after
    // three seconds, and the step count would then be 2.
    answerer.tap(Qt::Key_F11, 3000);
    // Starts as true and the time as -1, so the checks at the end can pass only if Show() really
    // ran and returned false.
    bool result = true;
    qint64 took = -1;
    QTimer::singleShot(0, &dialog, [&] {
        QElapsedTimer clock;
        clock.start();
        result = answerer.run([&] { return dialog.Show("Title", "Body", 2); });
        took = clock.elapsed();
        // Ends the exec() below in the F2 row, where nothing else would. In the quit row the
        // application has already been asked to end.
        QCoreApplication::quit();
    });
    // Only a loop in exec() hears quit(), as in a host.
    QCoreApplication::exec();
    QCOMPARE(result, false);
    QCOMPARE(answerer.stepsRun(), 1);
    QVERIFY(dialog.isHidden());
    // At once, not once the two seconds of the slide are over.
    QVERIFY2(took >= 0 && took < 1000, qPrintable(QString::number(took)));
}

void tst_jShowDlgShow::answerDuringSlideIn_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("message") << false;
    QTest::newRow("input") << true;
}

void tst_jShowDlgShow::answerDuringSlideIn()
{
    QFETCH(bool, input);
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // The first step runs while the first copies are made.
    answerer.call([&] {
        QVERIFY(dialog.isVisible());
        // The picture's top has not reached the top of the dialog yet.
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Row 0 would mean that the slide is over. In that case the F2 that follows would test the
        // plain wait and not an answer in mid-slide.
        QVERIFY(firstOpaqueRow(shown, 5) > 0);
    });
    answerer.tap(Qt::Key_F2);
    answerer.call([] { QFAIL("Show kept waiting after F2"); }, 2000);
    const bool result = answerer.run([&] {
        return input ? dialog.Show("Title", "Body", QString("text"))
                     : dialog.Show("Title", "Body", 2);
    });
    QCOMPARE(result, false);
    // The check and the F2. The third step, which fails the test, must not be reached.
    QCOMPARE(answerer.stepsRun(), 2);
    QVERIFY(dialog.isHidden());
}

void tst_jShowDlgShow::softKeyPressDrawsItPressed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("left");
    QTest::newRow("f9-left") << int(Qt::Key_F9) << true;
    QTest::newRow("f11-right") << int(Qt::Key_F11) << false;
}

void tst_jShowDlgShow::softKeyPressDrawsItPressed()
{
    QFETCH(int, key);
    QFETCH(bool, left);
    // The two colours have to differ clearly, as the test tells a pressed box from a released one
    // by a single pixel of each.
    m_skin->write(settingsFile, "[SoftKey]\nBgColor = #000080\nBgActiveColor = #808000\n");
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.press(key, 20);
    answerer.call([&] {
        const int y = dialog.dlgHeight - dialog.softKeyHeight + 5;
        const QPoint pressed(left ? 5 : 125, y), other(left ? 125 : 5, y);
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Checks the buffer and the screen: the pressed look has to be drawn and also brought to
        // the window while the key is still down.
        for (const QImage &image : {dialog.picture(), shown}) {
            QCOMPARE(image.pixel(pressed), dialog.softKeyBgActiveColor.rgba());
            QCOMPARE(image.pixel(other), dialog.softKeyBgColor.rgba());
        }
    });
    answerer.release(key, 10);
    // The left key answers false and the right one true, so the expected answer is the opposite of
    // the column.
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), !left);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::autoRepeatDrawsNothingMore()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    const QPoint marker(1, 1);
    answerer.press(Qt::Key_F11, 10);
    answerer.call([&] {
        QVERIFY(dialog.rightPressed);
        // Any further paint() would draw over this.
        dialog.painter.fillRect(QRect(marker, QSize(1, 1)), Qt::magenta);
    });
    for (int i = 0; i < 3; ++i)
        answerer.press(Qt::Key_F11, 5, true).release(Qt::Key_F11, 0, true);
    answerer.press(Qt::Key_F11, 5); // a second plain press changes nothing either
    answerer.call([&] {
        QCOMPARE(dialog.picture().pixel(marker), qRgb(255, 0, 255));
        QVERIFY(dialog.running);
        QVERIFY(dialog.rightPressed);
    });
    // The plain release, without the auto-repeat mark, is the one that answers.
    answerer.release(Qt::Key_F11, 5);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), true);
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::inputFormField()
{
    ProbeDlg dialog;
    ZLineEdit *field = dialog.field();
    ModalAnswerer answerer(&dialog);
    // The preset has to be in the field, selected, and the field has to have the focus without any
    // action of the user, so that typing can begin at once.
    answerer.call(
        [&] {
            QVERIFY(dialog.hasLineEdit);
            QCOMPARE(dialog.leftSoftKey, QStringLiteral("Cancel"));
            QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK"));
            QVERIFY(!dialog.errorTitle);
            QVERIFY(field->isVisible());
            QCOMPARE(dialog.focusWidget(), field);
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->text(), QStringLiteral("preset"));
            QCOMPARE(field->selectedText(), QStringLiteral("preset"));
        },
        20);
    // Typing replaces the selected preset.
    answerer.call([&] { QTest::keyClicks(field, QStringLiteral("typed")); });
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Your name", QString("preset")); }),
             true);
    QVERIFY(!answerer.hung());
    // The checks, the typing and the tap on F11, which counts as a single step.
    QCOMPARE(answerer.stepsRun(), 3);
    QVERIFY(field->isHidden());
    // The text stays readable after Show() has returned and the field is hidden, which is how a
    // host gets at the input.
    QCOMPARE(dialog.editText(), QStringLiteral("typed"));

    // A message form leaves the field's text alone; the next input form presets it.
    ModalAnswerer message(&dialog);
    message.tap(Qt::Key_F2, 10);
    message.run([&] { return dialog.Show("Title", "Body", 1); });
    QCOMPARE(dialog.editText(), QStringLiteral("typed"));
    QVERIFY(field->isHidden());

    ModalAnswerer again(&dialog);
    again.call([&] { QCOMPARE(field->selectedText(), QStringLiteral("second")); }, 20);
    again.press(Qt::Key_F9).release(Qt::Key_F9);
    // F9 cancels, so the answer is false, but the preset has still replaced the "typed" left from
    // the first form.
    QCOMPARE(again.run([&] { return dialog.Show("Name", QString(), QString("second")); }), false);
    QCOMPARE(dialog.editText(), QStringLiteral("second"));
}

void tst_jShowDlgShow::inputFormKeysFocusField()
{
    ProbeDlg dialog;
    ZLineEdit *field = dialog.field();
    ModalAnswerer answerer(&dialog);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Up), int(Qt::Key_Down)}) {
        // An input form gives its field the focus, so the focus is first moved to the dialog
        // itself. Only then does the dialog receive the key and have a chance to pass the focus
        // back.
        answerer.call([&] { dialog.setFocus(); }, 10);
        // The key is captured by value. The step runs after the loop has ended, when a reference
        // to the loop variable would no longer be valid.
        answerer.call([&, key] {
            QCOMPARE(answerer.keyTarget(), &dialog);
            answerer.sendKey(QEvent::KeyPress, key);
            QCOMPARE(dialog.focusWidget(), field);
            QVERIFY(dialog.running);
        });
    }
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("x")); }), true);
    QVERIFY(!answerer.hung());

    // In a message form the same keys do nothing.
    ModalAnswerer message(&dialog);
    message.call([&] {
        message.sendKey(QEvent::KeyPress, Qt::Key_Down);
        // With no visible field to go to, the focus stays where it was, on the dialog itself.
        QCOMPARE(dialog.focusWidget(), &dialog);
        QVERIFY(field->isHidden());
    });
    message.tap(Qt::Key_F2, 10);
    message.run([&] { return dialog.Show("Title", "Body", 2); });
    QVERIFY(!message.hung());
}

// The longest text that fits the usual limit, the shortest one that does not, and one about three
// times as long. If the limit were left in place, the last two would come back cut off.
void tst_jShowDlgShow::longPresetComesBackWhole_data()
{
    QTest::addColumn<int>("length");
    // QLineEdit's own limit is 32,767.
    QTest::newRow("32767") << 32767;
    QTest::newRow("32768") << 32768;
    QTest::newRow("100000") << 100000;
}

void tst_jShowDlgShow::longPresetComesBackWhole()
{
    QFETCH(int, length);
    QString preset;
    preset.reserve(length);
    for (int i = 0; i < length; ++i)
        preset.append(QChar(u'a' + i % 26));
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.tap(Qt::Key_F11, 20);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", preset); }), true);
    QVERIFY(!answerer.hung());
    // Comes before the comparison of the texts, so a shortened text is reported as two numbers.
    QCOMPARE(dialog.editText().size(), length);
    QCOMPARE(dialog.editText(), preset);
}

void tst_jShowDlgShow::softKeyPressHidesField()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // Only the press, as the state between press and release is what is tested. The release
    // further down gives the answer.
    answerer.press(Qt::Key_F11, 20);
    answerer.call([&] {
        QVERIFY(dialog.rightPressed);
        QVERIFY(dialog.field()->isHidden());
        // While a key is held, showLine() focuses the field but does not show it.
        dialog.showLine();
        QVERIFY(dialog.field()->isHidden());
    });
    answerer.release(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("x")); }), true);
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::fieldStaysUpAfterFocusInRefresh()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // Well past the refresh that follows the dialog's focus-in.
    answerer.call(
        [&] {
            QVERIFY(dialog.field()->isVisible());
            QCOMPARE(QApplication::focusWidget(), dialog.field());
        },
        400);
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("x")); }), true);
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::focusInRefreshesScreen()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // What the window's backing store holds, the screen itself: a grab would
    // repaint from the buffer, where the marker is drawn behind the copies' back.
    auto shownMarker = [&] {
        const QPaintDevice *device = dialog.backingStore()->paintDevice();
        // The pixels can be read only if the backing store is an image. For anything else the
        // result is 0, which counts as "marker not shown".
        if (!device || device->devType() != QInternal::Image)
            return QRgb(0);
        const auto *screen = static_cast<const QImage *>(device);
        // Converts a dialog position into a position in the store: with a ratio of 2, the point
        // (3, 60) is pixel (6, 120).
        const qreal ratio = screen->devicePixelRatio();
        // Setting the alpha bits makes the value comparable with qRgb(), which is opaque, whatever
        // alpha the store holds.
        return screen->pixel(qRound(3 * ratio), qRound(60 * ratio)) | 0xff000000u;
    };
    answerer.call(
        [&] {
            // Changes only the dialog's buffer and asks for no update, so the marker can reach the
            // screen by no other way than a later refresh.
            dialog.painter.fillRect(QRect(3, 60, 1, 1), Qt::magenta);
            QFocusEvent focusOut(QEvent::FocusOut);
            QApplication::sendEvent(&dialog, &focusOut);
            QFocusEvent focusIn(QEvent::FocusIn);
            QApplication::sendEvent(&dialog, &focusIn);
            // Focus-in only schedules the refresh. It must not have happened by the time the event
            // has been delivered.
            QVERIFY(shownMarker() != qRgb(255, 0, 255)); // not yet
        },
        250);
    answerer.call([&] { QCOMPARE(shownMarker(), qRgb(255, 0, 255)); }, 300);
    answerer.tap(Qt::Key_F2);
    answerer.run([&] { return dialog.Show("Title", "Body", 1); });
    QVERIFY(!answerer.hung());
}

// The inner Show() is answered with F11 where it waits, so the outer one has to be answered by its
// own key afterwards. The rows that end in false catch an inner answer that leaks into the outer
// Show().
void tst_jShowDlgShow::nestedShowAnswersOnlyItself_data()
{
    QTest::addColumn<bool>("outerInput");
    QTest::addColumn<int>("innerForm"); // a message type, or -1 for the input form
    QTest::addColumn<int>("delayMs"); // 0: the inner one comes during the outer's slide-in
    QTest::addColumn<int>("outerKey");
    QTest::addColumn<bool>("expected");

    const int f2 = Qt::Key_F2, f9 = Qt::Key_F9, f11 = Qt::Key_F11;
    QTest::newRow("message-in-confirmation-then-f11") << false << 1 << 20 << f11 << true;
    QTest::newRow("message-in-confirmation-then-f9") << false << 1 << 20 << f9 << false;
    QTest::newRow("message-in-confirmation-then-f2") << false << 1 << 20 << f2 << false;
    QTest::newRow("error-in-confirmation-then-f2") << false << 0 << 20 << f2 << false;
    QTest::newRow("notice-in-confirmation-then-f11") << false << 3 << 20 << f11 << true;
    QTest::newRow("input-in-confirmation-then-f2") << false << -1 << 20 << f2 << false;
    QTest::newRow("message-in-input-then-f11") << true << 1 << 20 << f11 << true;
    QTest::newRow("input-in-input-then-f11") << true << -1 << 20 << f11 << true;
    QTest::newRow("message-during-slide-in-then-f2") << false << 1 << 0 << f2 << false;
}

void tst_jShowDlgShow::nestedShowAnswersOnlyItself()
{
    QFETCH(bool, outerInput);
    QFETCH(int, innerForm);
    QFETCH(int, delayMs);
    QFETCH(int, outerKey);
    QFETCH(bool, expected);

    ProbeDlg dialog;
    const QString outerTitle = QStringLiteral("Delete every message?");
    const QString outerBody = QStringLiteral("All of them");
    QImage outerPicture;
    QRect outerGeometry;
    QStringList outerMembers;
    bool innerResult = !(innerForm == 3);
    QString innerText;
    ModalAnswerer outer(&dialog);
    // During the slide-in there is no picture at rest to compare with later, so the row with a
    // delay of 0 goes without the snapshot and the checks that use it.
    if (delayMs > 0) {
        outer.call(
            [&] {
                outerGeometry = dialog.geometry();
                outerPicture = dialog.picture().copy(QRect(QPoint(), outerGeometry.size()));
                outerMembers = members(dialog);
                // Replaces the selected "draft". It comes after the snapshot, and it is the text
                // that has to be back once the nested form is gone.
                if (outerInput)
                    QTest::keyClicks(dialog.field(), QStringLiteral("typed"));
            },
            delayMs);
    }
    // The host's timer shows a message through the same dialog; one OK answers it.
    outer.call(
        [&] {
            ModalAnswerer inner(&dialog);
            if (innerForm < 0)
                inner.call([&] { QTest::keyClicks(dialog.field(), QStringLiteral("inner")); }, 20);
            // A notice returns without waiting, so there is no moment at which a queued key could
            // answer it.
            if (innerForm != 3)
                inner.tap(Qt::Key_F11, 20);
            innerResult = inner.run([&] {
                return innerForm < 0
                           ? dialog.Show("New folder", "Name:", QString("x"))
                           : dialog.Show("Message", "A new message has arrived", innerForm);
            });
            QVERIFY(!inner.hung());
            // Read right after the nested Show() returns, when the field must still hold that
            // form's text for its caller. By the outer dialog's next step, its own text has to be
            // back.
            innerText = dialog.editText();
        },
        delayMs > 0 ? 10 : 0);
    // The outer one is back with its own content, on screen, and still waits.
    outer.call(
        [&] {
            QVERIFY(dialog.running);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.title, outerTitle);
            QCOMPARE(dialog.lines, QStringList{outerBody});
            QCOMPARE(dialog.hasLineEdit, outerInput);
            QCOMPARE(dialog.leftSoftKey, QStringLiteral("Cancel"));
            QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK"));
            QVERIFY(!dialog.leftPressed && !dialog.rightPressed && !dialog.errorTitle);
            // A null picture means that no snapshot was taken, as in the row that nests during the
            // slide-in.
            if (!outerPicture.isNull()) {
                // Whatever the nested one set, every member is back as it was.
                QCOMPARE(members(dialog), outerMembers);
                QCOMPARE(dialog.geometry(), outerGeometry);
                QCOMPARE(dialog.picture().copy(QRect(QPoint(), outerGeometry.size())),
                         outerPicture);
            }
            if (outerInput) {
                QVERIFY(dialog.field()->isVisible());
                QCOMPARE(dialog.focusWidget(), dialog.field());
                QCOMPARE(dialog.editText(), QStringLiteral("typed"));
            } else {
                QVERIFY(dialog.field()->isHidden());
                const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(shown, dialog.picture().copy(0, 0, 240, dialog.dlgHeight));
            }
        },
        30);
    outer.tap(outerKey, 10);
    const bool result = outer.run([&] {
        // "draft" must not turn up again after the nested Show(): showing the outer form again by
        // presetting its field would lose what the user had typed.
        return outerInput ? dialog.Show(outerTitle, outerBody, QString("draft"))
                          : dialog.Show(outerTitle, outerBody, 2);
    });
    QCOMPARE(innerResult, innerForm != 3);
    if (innerForm < 0)
        QCOMPARE(innerText, QStringLiteral("inner"));
    QCOMPARE(result, expected);
    QVERIFY(!outer.hung());
    QCOMPARE(outer.stepsRun(), outer.stepCount());
    QVERIFY(dialog.isHidden());
    if (outerInput)
        QCOMPARE(dialog.editText(), QStringLiteral("typed"));
}

void tst_jShowDlgShow::deletedDuringNestedShow()
{
    // The QPointer becomes null when the dialog is deleted, which is how the test knows about the
    // deletion without touching the freed object.
    QPointer<ProbeDlg> dialog = new ProbeDlg;
    bool innerResult = true;
    ModalAnswerer outer(dialog);
    outer.call(
        [&] {
            ModalAnswerer inner(dialog);
            // Deletes the dialog while two of its Show() calls are on the stack. Both have to
            // notice it, use no member from then on and return false.
            inner.call([&] { delete dialog.data(); }, 10);
            // The lambda gets a plain pointer, taken while the dialog is still alive, because the
            // QPointer loses its target during the call.
            ProbeDlg *raw = dialog;
            innerResult = inner.run([&] { return raw->Show("Inner", "Body", 1); });
        },
        10);
    outer.call([] { QFAIL("the outer Show kept waiting for a deleted dialog"); }, 1000);
    ProbeDlg *raw = dialog;
    QCOMPARE(outer.run([&] { return raw->Show("Outer", "Body", 2); }), false);
    QVERIFY(!dialog);
    QVERIFY(!innerResult);
    QCOMPARE(outer.stepsRun(), 1);
}

void tst_jShowDlgShow::nestedShowOfOtherDialog()
{
    ProbeDlg first;
    ProbeDlg second;
    QStringList returns;
    ModalAnswerer outer(&first);
    outer.call(
        [&] {
            ModalAnswerer answerer(&second);
            // Answer the first dialog while the second still waits.
            answerer.call([&] { outer.sendKey(QEvent::KeyPress, Qt::Key_F2); }, 10);
            answerer.tap(Qt::Key_F11, 10);
            const bool answer = answerer.run([&] { return second.Show("Second", "B", 1); });
            returns.append(QStringLiteral("second %1").arg(answer));
        },
        10);
    const bool answer = outer.run([&] { return first.Show("First", "A", 2); });
    returns.append(QStringLiteral("first %1").arg(answer));
    // The order is the point: the second dialog returns first although it was answered last, and
    // the answer to the first one is kept until its turn comes. A bool is formatted as 1 or 0.
    QCOMPARE(returns, (QStringList{"second 1", "first 0"}));
}

// The three moments differ in what Show() is doing when its dialog vanishes: copying pictures,
// waiting for a message form, or waiting with a field that has the focus.
void tst_jShowDlgShow::deletedDuringShow_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("input");
    QTest::newRow("in-slide-in") << 0 << false;
    QTest::newRow("in-wait") << 50 << false;
    QTest::newRow("input-form-in-wait") << 50 << true;
}

void tst_jShowDlgShow::deletedDuringShow()
{
    QFETCH(int, delayMs);
    QFETCH(bool, input);
    QPointer<ProbeDlg> dialog = new ProbeDlg;
    ModalAnswerer answerer(dialog);
    answerer.call([&] { delete dialog.data(); }, delayMs);
    // Show() is called through a plain pointer, since the QPointer is null by the time the call
    // comes back.
    ProbeDlg *raw = dialog;
    const bool result = answerer.run([&] {
        return input ? raw->Show("Title", "Body", QString("x")) : raw->Show("Title", "Body", 2);
    });
    QVERIFY(!dialog);
    QCOMPARE(result, false);
    QCOMPARE(answerer.stepsRun(), 1);
}

void tst_jShowDlgShow::nestedShowKeepsTheField_data()
{
    QTest::addColumn<QString>("preset");
    // A digit such as '2' can be used as a key code here because Qt's codes for the digit keys are
    // their character values.
    QTest::addColumn<QList<int>>("before"); // keys typed before the host's message
    QTest::addColumn<QList<int>>("after"); // and after it
    QTest::addColumn<QString>("text");
    // "Jo" + 2 2 shows "Job", the "b" still being chosen.
    QTest::newRow("letter-being-chosen")
        << "Jo" << QList<int>{Qt::Key_Right, '2', '2'} << QList<int>{} << "Job";
    // The preset comes up selected: the first key replaces it.
    QTest::newRow("preset-selected") << "Holidays" << QList<int>{} << QList<int>{'2'} << "A";
}

// A host message shown through the same dialog while its input form waits
// leaves the field as the user left it.
void tst_jShowDlgShow::nestedShowKeepsTheField()
{
    QFETCH(QString, preset);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(QString, text);
    // This and the delay below are settings of the class, not of one field, so they would affect
    // later tests too. They are put back after run().
    ZLineEdit::setKeypadEntry(true);
    // Five seconds are longer than the steps need. The letter being chosen is therefore not fixed
    // by mere passing of time, and only the nested Show() could disturb it.
    ZLineEdit::setKeypadCommitDelay(5000);
    ProbeDlg dialog;
    ModalAnswerer outer(&dialog);
    // An empty step that just uses up 50 ms, so the keys start when the form has come up.
    outer.call([] {}, 50);
    for (const int key : before)
        outer.tap(key, 10);
    outer.call(
        [&] {
            ModalAnswerer inner(&dialog);
            inner.tap(Qt::Key_F11, 20);
            QVERIFY(inner.run([&] { return dialog.Show("Message", "Call missed", 1); }));
            QVERIFY(!inner.hung());
        },
        10);
    for (const int key : after)
        outer.tap(key, 10);
    // Answers while a letter may still be in the making. The returned text has to include it, as
    // in "Job".
    outer.tap(Qt::Key_F11, 10);
    const bool answer = outer.run([&] { return dialog.Show("Rename", "Name:", preset); });
    // Put back before the first check, because a failing QVERIFY returns from the function and
    // would leave keypad entry on for the tests that follow.
    ZLineEdit::setKeypadEntry(false);
    ZLineEdit::setKeypadCommitDelay(1000);
    QVERIFY(!outer.hung());
    QVERIFY(answer);
    QCOMPARE(dialog.editText(), text);
}

// The two rows differ in whether the dialog is hidden as well; the wait has to end in both.
void tst_jShowDlgShow::runningFalseEndsTheWait_data()
{
    QTest::addColumn<bool>("hides");
    QTest::newRow("running-false") << false;
    QTest::newRow("running-false-and-hidden") << true;
}

// A subclass ends the wait by setting running to false (an incoming call, say),
// with no key: Show returns then, before the answerer's next step.
void tst_jShowDlgShow::runningFalseEndsTheWait()
{
    QFETCH(bool, hides);
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call(
        [&] {
            // Stands for what a subclass does. No key is sent and no answer is set, so Show() has
            // to return false.
            dialog.running = false;
            if (hides)
                dialog.hide();
        },
        300);
    // Reached only while Show still waits.
    answerer.call([] {}, 2000);
    QCOMPARE(answerer.run([&] { return dialog.Show("Delete", "Delete the message?", 2); }), false);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), 1);
}

void tst_jShowDlgShow::quitEndsWaitingShow_data()
{
    QTest::addColumn<int>("form"); // a message type, or -1 for the input form
    QTest::addColumn<int>("delayMs"); // 0: during the slide-in
    QTest::addColumn<bool>("nested");

    QTest::newRow("confirmation-waiting") << 2 << 50 << false;
    QTest::newRow("input-form-waiting") << -1 << 50 << false;
    QTest::newRow("confirmation-sliding-in") << 2 << 0 << false;
    QTest::newRow("nested-message-in-confirmation") << 2 << 20 << true;
}

void tst_jShowDlgShow::quitEndsWaitingShow()
{
    QFETCH(int, form);
    QFETCH(int, delayMs);
    QFETCH(bool, nested);

    ProbeDlg dialog;
    // Captures nothing, so the same lambda serves the nested and the plain case.
    const auto quit = [] { QCoreApplication::quit(); };
    bool innerResult = true;
    ModalAnswerer answerer(&dialog);
    if (nested) {
        answerer.call(
            [&] {
                // The quit comes while the inner Show() waits inside the outer one. One quit has
                // to end both, and the inner F11 after a second is only the way out if it does
                // not.
                ModalAnswerer inner(&dialog);
                inner.call(quit, 20);
                inner.tap(Qt::Key_F11, 1000);
                innerResult = inner.run([&] { return dialog.Show("Inner", "Body", 1); });
                QCOMPARE(inner.stepsRun(), 1);
                // Checked between the two returns: the outer dialog must not come up again on the
                // screen when its wait is about to end anyway.
                QVERIFY(dialog.isHidden());
            },
            delayMs);
    } else {
        answerer.call(quit, delayMs);
    }
    // What answers when the quit has not ended the wait.
    answerer.tap(Qt::Key_F11, 1000);

    bool result = true;
    bool returned = false;
    // Starts the Show() from within exec(), so that the quit reaches a running application loop.
    QTimer::singleShot(0, &dialog, [&] {
        result = answerer.run([&] {
            return form < 0 ? dialog.Show("Name", "Body", QString("x"))
                            : dialog.Show("Title", "Body", form);
        });
        returned = true;
    });
    // As a host does: quit() asks the application's own loop to end, and only
    // a loop running in exec() hears it. It ends once the Show has returned.
    QCoreApplication::exec();
    // exec() must not have come back while the Show() was still on the stack, as the lambda sets
    // this flag at its very end.
    QVERIFY(returned);
    QCOMPARE(result, false);
    QCOMPARE(answerer.stepsRun(), 1);
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.running);
    if (nested) {
        QVERIFY(!innerResult);
        QCOMPARE(dialog.title, QStringLiteral("Title")); // the outer one's own again
    }

    // The application runs on: the next show waits and answers as ever.
    ModalAnswerer after(&dialog);
    after.tap(Qt::Key_F11, 20);
    QCOMPARE(after.run([&] { return dialog.Show("Title", "Body", 2); }), true);
    QVERIFY(!after.hung());
}

void tst_jShowDlgShow::waitDoesNotSpin()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // The half second before this key is the wait whose CPU use is measured.
    answerer.tap(Qt::Key_F11, 500);
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds();
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 1); }), true);
    const double cpu = cpuSeconds() - cpuBefore;
    QVERIFY(wall.elapsed() >= 500);
    // A spinning wait would use all of a core for the whole half second.
    QVERIFY2(cpu < 0.25 * wall.elapsed() / 1000.0, qPrintable(QString::number(cpu)));
}

void tst_jShowDlgShow::tallSkinSlideIsBounded()
{
    // Each value fits an int, but their sum does not: title, two paddings and soft keys come to
    // 8000000000, far above 2147483647. The sizes have to be limited before they are added up.
    m_skin->write(settingsFile, "[Setting]\nWidth = 2000000000\nPosX = -2000000000\n"
                                "[MainRegion]\nVerticalPadding = 2000000000\n"
                                "[Title]\nHeight = 2000000000\n[SoftKey]\nHeight = 2000000000\n");
    ProbeDlg dialog;
    // Counts the times the slide-in lets events through: once per copy.
    int steps = 0;
    QTimer counter;
    counter.setInterval(0);
    // Runs on every pass through the event loop, so the count follows the length of the slide. A
    // slide over the full height the skin asks for would show as a huge number.
    connect(&counter, &QTimer::timeout, [&] { ++steps; });
    counter.start();
    // A notice slides all the way in before it returns.
    QCOMPARE(dialog.Show("Title", QString(5000, QLatin1Char('x')), 3), false);
    // Stopped at once, so that events handled after the slide are not counted.
    counter.stop();
    // Never taller than the screen, however tall the form.
    QCOMPARE(dialog.dlgHeight, 320);
    // The position is limited to -32767 and the width to the screen's 240, whatever the skin says.
    QCOMPARE(dialog.geometry(), QRect(-32767, 0, 240, 320));
    // A dialog as tall as the screen, moved 2 pixels a copy, takes 160 copies.
    QCOMPARE(steps, 320 / 2);
    QTest::keyClick(&dialog, Qt::Key_F2);
    QVERIFY(dialog.isHidden());
}

void tst_jShowDlgShow::screenshotOfInputForm()
{
    ProbeDlg dialog;
    QImage shot;
    ModalAnswerer answerer(&dialog);
    // Taken while the form is up, so that the field with its selected preset is in the picture.
    answerer.call([&] { shot = dialog.grab().toImage(); }, 150);
    answerer.tap(Qt::Key_F2);
    answerer.run(
        [&] { return dialog.Show("New folder", "Name of the folder:", QString("Photos")); });
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("jshowdlg-input.png"));
    // Leaves the picture in the current working directory, where a later run replaces it.
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
    QCOMPARE(shot.size(), QSize(240, dialog.dlgHeight));
}

void tst_jShowDlgShow::pointerAnswers_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<int>("type"); // -1: the input form
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("expected");
    using Pointer::Source;
    // Besides the answer, this checks the state between press and release: the key is shown as
    // pressed and the dialog has not answered yet.
    const QStringList tapRight{"press right", "pressed right", "waiting", "release right"};
    QTest::newRow("mouse-right-true") << Source::Mouse << 1 << tapRight << true;
    QTest::newRow("window-right-true") << Source::Window << 2 << tapRight << true;
    QTest::newRow("touch-right-true") << Source::Touch << 0 << tapRight << true;
    QTest::newRow("touch-input-form-right-true") << Source::Touch << -1 << tapRight << true;
    QTest::newRow("mouse-left-false")
        << Source::Mouse << 2 << QStringList{"press left", "pressed left", "release left"} << false;
    QTest::newRow("touch-input-form-left-false")
        << Source::Touch << -1 << QStringList{"tap left"} << false;
    // Type 1 has no left label. The empty left box must neither look pressed nor answer.
    QTest::newRow("no-label-no-press")
        << Source::Touch << 1
        << QStringList{"press left", "pressed none", "release left", "waiting", "tap right"}
        << true;
    QTest::newRow("release-outside-the-box")
        << Source::Mouse << 2 << QStringList{"press right",  "move body", "pressed none",
                                             "release body", "waiting",   "tap F2"}
        << false;
    // The pointer stays bound to the box it was pressed in. Moving to the other soft key does not
    // press that one, and letting go there answers nothing.
    QTest::newRow("release-on-the-other-key")
        << Source::Window << 2
        << QStringList{"press right", "move left",    "pressed none", "release left",
                       "waiting",     "pressed none", "tap left"}
        << false;
    // Leaving the box only suspends the press. Coming back makes the key look pressed again, and
    // the release then answers.
    QTest::newRow("out-and-back") << Source::Mouse << 2
                                  << QStringList{"press right", "move body",     "pressed none",
                                                 "move right",  "pressed right", "release right"}
                                  << true;
    QTest::newRow("touch-release-outside")
        << Source::Touch << -1
        << QStringList{"press right", "move title", "release title", "waiting", "tap right"}
        << true;
    QTest::newRow("title-and-body-do-nothing")
        << Source::Touch << 2 << QStringList{"tap title", "tap body", "waiting", "tap right"}
        << true;
    // A cancelled touch answers nothing; the dialog waits on.
    QTest::newRow("touch-cancel") << Source::Touch << 2
                                  << QStringList{"press right",  "pressed right", "cancel",
                                                 "pressed none", "waiting",       "tap left"}
                                  << false;
    QTest::newRow("touch-cancel-input-form")
        << Source::Touch << -1 << QStringList{"press right", "cancel", "waiting", "tap left"}
        << false;
    // A key's release answers only its own press.
    QTest::newRow("stray-key-release-while-held")
        << Source::Mouse << 2
        << QStringList{"press right", "key-release", "waiting", "release right"} << true;
    // The other way round: F11 is held, so the mouse press on the same soft key is refused and its
    // release answers nothing. The key's own release does.
    QTest::newRow("held-key-refuses-press")
        << Source::Mouse << 2
        << QStringList{"key-press", "press right", "release right", "waiting", "key-release"}
        << true;
}

// The soft keys answer a tap as their own releases do.
void tst_jShowDlgShow::pointerAnswers()
{
    QFETCH(Pointer::Source, source);
    QFETCH(int, type);
    QFETCH(QStringList, script);
    QFETCH(bool, expected);
    // addPointerSteps() looks for exactly this colour in the "pressed" steps.
    m_skin->write(settingsFile, "[SoftKey]\nBgActiveColor = #c03030\n");
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    holdUntilAtRest(answerer, dialog);
    addPointerSteps(answerer, dialog, source, script);
    const bool answer = answerer.run([&] {
        return type < 0 ? dialog.Show("Name", "Body", QString("preset"))
                        : dialog.Show("Title", "Body", type);
    });
    // A check that fails within a step returns only from that step, so the failure is looked up
    // before the results are judged.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(answer, expected);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.leftPressed && !dialog.rightPressed);
}

// While the dialog rises, its soft keys are not where a tap would find them:
// 200 ms into a 1 s slide only the title shows, over the place of the soft
// keys. Presses do nothing until it rests.
void tst_jShowDlgShow::tapDuringSlideInAnswersNothing()
{
    m_skin->write(settingsFile, "[Setting]\nSlideDuration = 1000\n");
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    const Pointer::Source source = Pointer::Source::Touch;
    // The point is where the soft key will be at rest. At 200 ms that place is covered by the
    // title, so the tap must not be taken for the key.
    answerer.call([&] { Pointer::tap(&dialog, dialogPoint(dialog, "right"), source); }, 200);
    answerer.call([&] { Pointer::tap(&dialog, dialogPoint(dialog, "left"), source); }, 10);
    answerer.call(
        [&] {
            QVERIFY(dialog.running);
            QVERIFY(!dialog.rightPressed && !dialog.leftPressed);
        },
        10);
    // At rest, a tap answers.
    answerer.call([&] { Pointer::tap(&dialog, dialogPoint(dialog, "right"), source); }, 1200);
    QCOMPARE(answerer.run([&] { return dialog.Show("Delete", "Delete all messages?", 2); }), true);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::tapHidesNotice_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QString>("where");
    QTest::newRow("mouse-title") << Pointer::Source::Mouse << "title";
    QTest::newRow("touch-body") << Pointer::Source::Touch << "body";
    QTest::newRow("window-soft-key-bar") << Pointer::Source::Window << "right";
}

// Anywhere on a notice, as F2: hidden, the last answer left alone.
void tst_jShowDlgShow::tapHidesNotice()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QString, where);
    ProbeDlg dialog;
    QCOMPARE(dialog.Show("Note", "Saved", 3), false);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Show() has returned false already. The true is set so that a tap that wrongly writes an
    // answer can be seen.
    dialog.result = true;
    Pointer::press(&dialog, dialogPoint(dialog, where), source);
    // The press alone hides the notice. The release that follows meets a hidden dialog and must
    // change nothing.
    QVERIFY(dialog.isHidden());
    Pointer::release(&dialog, dialogPoint(dialog, where), source);
    QVERIFY(dialog.result);
    QVERIFY(!dialog.running);
}

void tst_jShowDlgShow::tapFocusesField_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::newRow("mouse") << Pointer::Source::Mouse;
    QTest::newRow("window-system") << Pointer::Source::Window;
    QTest::newRow("touch") << Pointer::Source::Touch;
    // Not from the window system: Qt's own focus on a click does not follow.
    QTest::newRow("sent") << Pointer::Source::Sent;
}

// A tap on the input form's field gives it the focus; a soft key let go of
// outside its box brings the field back as it was.
void tst_jShowDlgShow::tapFocusesField()
{
    QFETCH(Pointer::Source, source);
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    holdUntilAtRest(answerer, dialog);
    ZLineEdit *field = dialog.field();
    answerer.call(
        [&] {
            QVERIFY(field->isVisible());
            QCOMPARE(dialog.focusWidget(), field);
            // Takes the focus away from the field, so that the tap has something to bring about.
            dialog.setFocus();
            QCOMPARE(dialog.focusWidget(), &dialog);
            // On the field itself, which takes the press.
            const bool toField =
                source == Pointer::Source::Mouse || source == Pointer::Source::Sent;
            QWidget *target = toField ? static_cast<QWidget *>(field) : &dialog;
            const QPoint point = target == field ? field->rect().center()
                                                 : dialogPoint(dialog, QStringLiteral("field"));
            Pointer::tap(target, point, source);
            QCOMPARE(dialog.focusWidget(), field);
            // A position in the middle of "preset", neither the start nor the end, so a field that
            // was reset on its return would show it.
            field->setCursorPosition(2);
        },
        50);
    answerer.call(
        [&] {
            Pointer::press(&dialog, dialogPoint(dialog, QStringLiteral("right")), source);
            QVERIFY(field->isHidden());
            // Let go of outside the box, so nothing is answered and the field, hidden by the
            // press, has to come back.
            Pointer::release(&dialog, dialogPoint(dialog, QStringLiteral("body")), source);
            QVERIFY(field->isVisible());
            QCOMPARE(dialog.focusWidget(), field);
            QCOMPARE(field->text(), QString("preset"));
            QCOMPARE(field->cursorPosition(), 2);
            // Getting the focus back must not select the text again, or the next key would wipe
            // out what the user has entered.
            QVERIFY(!field->hasSelectedText());
        },
        10);
    answerer.tap(Qt::Key_F9, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("preset")); }), false);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because a class with Q_OBJECT that is defined in a .cpp file needs its meta-object code in the
// same file.
QTEST_MAIN(tst_jShowDlgShow)
#include "tst_jshowdlg_show.moc"
