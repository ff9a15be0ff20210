/*
 * Tests jOptionsMenu through ProbeMenu, whose members can be read and set directly. A test usually
 * makes a SkinDir, lets makeMenu() build a menu from skin text and entries, drives it with calls,
 * key presses or timer ticks, and checks its state, its picture or the select signal. The first
 * part covers the window, the slide-in and the entry list; the second covers reading the skin,
 * writing it back and extreme values. Many tests switch the animation off, so that showing the
 * menu does not slide it in.
 */
#include "copyrecorder.h"
#include "glyphfallback.h"
#include "joptionsmenu_p.h"
#include "keypad.h"
#include "legacykey.h"
#include "menucaptioncache.h"
#include "menufixtures.h"
#include "menunavigation.h"
#include "menuprobe.h"
#include "menurowcache.h"
#include "pointer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace jorvint;

// The slots run in the order they are declared, and those with a "_data" partner run once for each
// row.
class tst_jOptionsMenu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // widget and entry list
    void construction();
    void metaObjectTable();
    void showGeometry_data();
    void showGeometry();
    void slideInCopies_data();
    void slideInCopies();
    void noSlideWithAnimationOff();
    void pacedSlideKeepsItsCopies();
    void closingEndsPacedSlide();
    void focusRefreshWaitsForPacedSlide();
    void setPaintsResults_data();
    void setPaintsResults();
    void changeItemNullVersusEmpty_data();
    void changeItemNullVersusEmpty();
    void runFunctionEmitsActionOnceAndCloses();
    void deleteItemRemovesEntry_data();
    void deleteItemRemovesEntry();
    void emptyMenuDoesNothing();
    void clearedMenuReadsOnlyStoredEntries();
    void menuDeletedBySelectReceiver();

    // settings
    void readSkinCfgDefaults();
    void animationEnableWrittenBack_data();
    void animationEnableWrittenBack();
    void readSkinCfgAgainTakesDefaults();
    void hostileSkins_data();
    void hostileSkins();
};

// Qt Test calls this after each test function and after each data row. By then the test's locals
// are gone, so a top-level widget still alive was leaked by the test that just ran.
void tst_jOptionsMenu::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Looks at the menu in two stages: as the constructor leaves it, and after the first
// readSkinCfg(). Sizes, colours and the cursor picture depend on the second step.
void tst_jOptionsMenu::construction()
{
    // Declared before the menu, so the skin directory outlives it.
    SkinDir skin;
    ProbeMenu menu;
    QCOMPARE(menu.objectName(), QString("jOptionsMenu"));
    QCOMPARE(menu.metaObject()->className(), "jOptionsMenu");
    QVERIFY(menu.isWindow());
    QVERIFY(menu.parent() == nullptr);
    QVERIFY(!menu.isVisible());
    // The shown flag is not the window's visibility: it is already true here while the window is
    // hidden, and it turns false when the menu closes.
    QVERIFY(menu.shown);
    QVERIFY(!menu.keyTimer->isActive());
    // As a child of the menu the timer is deleted with it.
    QVERIFY(menu.keyTimer->parent() == &menu);
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!menu.testAttribute(Qt::WA_OpaquePaintEvent));
    // Window and buffer start at 240 x 320, the limits that the later geometry tests hold the menu
    // to.
    QCOMPARE(menu.size(), QSize(240, 320));
    QCOMPARE(menu.buffer->size(), QSize(240, 320));
    QVERIFY(menu.painter.isActive());
    QVERIFY(menu.cursorPixmap.isNull());
    // No colour is set before the skin is read; an invalid QColor is the mark of that state.
    QVERIFY(!menu.bgColor.isValid());
    QCOMPARE(menu.itemCount, 0);
    QCOMPARE(menu.marqueeStep, -1);
    QCOMPARE(menu.marqueePause, 10);
    QVERIFY(!menu.upHeld && !menu.downHeld && !menu.selectPressed && !menu.paintAbort);
    // The buffer starts see-through.
    QCOMPARE(qAlpha(menu.picture().pixel(100, 100)), 0);
    const QString family = QApplication::font().family();
    QCOMPARE(menu.itemFont.family(), family);
    QCOMPARE(menu.pressedFont.family(), family);
    QCOMPARE(menu.itemFont.weight(), int(QFont::Light));
    QCOMPARE(menu.pressedFont.weight(), int(QFont::Black));
    QVERIFY(!menu.itemFont.italic());
    // Nothing was read or written yet.
    QVERIFY(skin.read("/Options.ini").isNull());

    // With no skin file present the built-in defaults apply. The cursor picture is then one row in
    // size: the menu width of 180 by the row height of 26.
    menu.readSkinCfg();
    QCOMPARE(menu.itemFont.pixelSize(), 15);
    QCOMPARE(menu.pressedFont.pixelSize(), 15);
    QCOMPARE(menu.cursorPixmap.size(), QSize(180, 26));
}

// Pins down what string-based connections and invocations rely on: the class name and the exact
// signatures of signals and slots.
void tst_jOptionsMenu::metaObjectTable()
{
    const QMetaObject *meta = &jOptionsMenu::staticMetaObject;
    QCOMPARE(meta->className(), "jOptionsMenu");
    QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
    // A count equal to the offset means that the class adds no properties of its own, as the
    // offset is the number inherited.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    QCOMPARE(meta->classInfoCount(), meta->classInfoOffset());
    QStringList slotNames, signalNames;
    // Starts at the offset to skip the methods inherited from QWidget.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        QCOMPARE(method.access(), QMetaMethod::Public);
        if (method.methodType() == QMetaMethod::Slot)
            slotNames << QString::fromLatin1(method.methodSignature());
        else if (method.methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(method.methodSignature());
    }
    // The order counts as well as the names. A default argument on showOptionMenu would fail here
    // too, since moc lists an extra signature without that argument.
    QCOMPARE(slotNames, QStringList({"runFunction()", "repaint()", "showOptionMenu(int)",
                                     "hideOptionMenu()", "keyBoardProcess()"}));
    QCOMPARE(signalNames, QStringList({"select(QString)"}));
}

// Height is the number of entries times the row height, cut to the configured maximum. The top
// edge is 320 minus the bottom offset minus that height.
void tst_jOptionsMenu::showGeometry_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bottomOffset");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("menuHeight");
    // 3 rows of 26 make 78, and 320 - 20 - 78 = 222.
    QTest::newRow("three-entries") << QByteArray() << 3 << 20 << QRect(0, 222, 180, 78) << 78;
    // 10 rows of 26 would be 260, so the maximum of 200 applies and the top edge is at 100.
    QTest::newRow("ten-cut-to-max") << QByteArray() << 10 << 20 << QRect(0, 100, 180, 200) << 200;
    QTest::newRow("eight-of-25-equals-max")
        << QByteArray("[Cursor]\nHeight = 25\n") << 8 << 20 << QRect(0, 100, 180, 200) << 200;
    // An offset of 0 puts the menu on the bottom edge: 320 - 78 = 242. The negative one in the
    // next row is not clamped and pushes the last 20 pixel rows below the screen.
    QTest::newRow("no-margin") << QByteArray() << 3 << 0 << QRect(0, 242, 180, 78) << 78;
    QTest::newRow("negative-margin-below-screen")
        << QByteArray() << 3 << -20 << QRect(0, 262, 180, 78) << 78;
    QTest::newRow("narrow-and-low") << QByteArray("[BgSetting]\nWidth = 120\nHeight = 150\n") << 10
                                    << 5 << QRect(0, 165, 120, 150) << 150;
    // What lies beyond the screen is not given a window.
    QTest::newRow("wider-than-screen")
        << QByteArray("[BgSetting]\nWidth = 100000\n") << 3 << 20 << QRect(0, 222, 240, 78) << 78;
}

void tst_jOptionsMenu::showGeometry()
{
    QFETCH(QByteArray, skin);
    QFETCH(int, count);
    QFETCH(int, bottomOffset);
    QFETCH(QRect, geometry);
    QFETCH(int, menuHeight);
    SkinDir dir;
    auto menu = makeMenu(dir,
                         skin.isEmpty() ? QByteArray("[Setting]\nAnimationEnable = 0\n")
                                        : skin + "[Setting]\nAnimationEnable = 0\n",
                         count);
    // Leaves a stale selection and scroll position behind, so the zeros checked below prove that
    // showing the menu resets them.
    menu->currentIndex = 2;
    menu->topIndex = 1;
    menu->showOptionMenu(bottomOffset);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->geometry(), geometry);
    QCOMPARE(menu->menuHeight, menuHeight);
    QCOMPARE(menu->currentIndex, 0);
    QCOMPARE(menu->topIndex, 0);
    QCOMPARE(menu->drawnTop, 0);
    QVERIFY(menu->shown);
    // The first frame is in the buffer.
    QCOMPARE(colourAt(menu->picture(), 0, 40), DefaultBorder);
    menu->hideOptionMenu();
}

// The slide copies the picture at steps of 5 pixels, starting with 5 columns in view, until the
// position reaches or passes 0.
void tst_jOptionsMenu::slideInCopies_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("positions");
    QVector<int> narrow, odd;
    for (int x = -175; x <= 0; x += 5)
        narrow << x;
    // 182 is no multiple of 5: from -177 the steps pass from -2 to 3, so the last copy lies 3
    // pixels to the right of the edge.
    for (int x = -177; x <= 3; x += 5)
        odd << x;
    QTest::newRow("width-180") << 180 << narrow;
    QTest::newRow("width-182-ends-at-3") << 182 << odd;
}

void tst_jOptionsMenu::slideInCopies()
{
    QFETCH(int, width);
    QFETCH(QVector<int>, positions);
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nWidth = " + QByteArray::number(width) + "\n", 3);
    // Must be recording before showOptionMenu(), because the slide takes place inside that call.
    CopyRecorder recorder(menu.get());
    recorder.start();
    menu->showOptionMenu(20);
    recorder.stop();
    menu->keyTimer->stop();

    // Row 27 is entry 1: border, background, then the scroll track's right edge.
    QVector<int> seen;
    for (const QImage &frame : recorder.distinctFrames()) {
        QCOMPARE(frame.width(), width);
        int last = -1;
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, 27)) != 0)
                last = x;
        }
        // While the picture is partly in, its last visible column gives its position: column 4 of
        // a 180 wide menu means 4 - 179 = -175.
        if (last >= 0 && last < width - 1) {
            seen << last - (width - 1);
        } else {
            // Once the picture fills the last column, its right edge tells nothing more. The left
            // border does: it is at column 0 for a width of 180 and at column 3 for 182.
            const int border = firstColumnOfColour(frame, DefaultBorder, 27, 1);
            seen << border;
        }
    }
    QCOMPARE(seen, positions);
    menu->hideOptionMenu();
}

// Without a slide, showOptionMenu() returns before the picture is on the window: the window is
// visible but still see-through along row 30, although the buffer already holds the first frame.
void tst_jOptionsMenu::noSlideWithAnimationOff()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    QVERIFY(menu->isVisible());
    const QImage shown = menu->shownImage();
    for (int x = 0; x < shown.width(); x += 7)
        QCOMPARE(qAlpha(shown.pixel(x, 30)), 0);
    menu->hideOptionMenu();
}

// The last column of row @p y that a copy has reached, or -1.
static int rightEdge(const QImage &frame, int y)
{
    // Searches from the right, so clear columns to the left of the picture do not matter.
    for (int x = frame.width() - 1; x >= 0; --x) {
        if (qAlpha(frame.pixel(x, y)) != 0)
            return x;
    }
    return -1;
}

// SlideDuration spreads the same copies over time. It must not drop, merge or add any.
void tst_jOptionsMenu::pacedSlideKeepsItsCopies()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nSlideDuration = 150\n", 3);
    CopyRecorder recorder(menu.get());
    QElapsedTimer clock;
    clock.start();
    recorder.start();
    menu->showOptionMenu(20);
    recorder.stop();
    menu->keyTimer->stop();
    // The slide runs inside showOptionMenu(), so the call itself must take at least the configured
    // 150 ms.
    QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));

    // The 36 copies of a menu 180 wide, 5 pixels apart, each seen on its own.
    QVector<int> edges;
    for (const QImage &frame : recorder.distinctFrames())
        edges << rightEdge(frame, 27);
    QVector<int> expected;
    // The right edge of a 180 wide picture at x is column x + 179, so the expected values run from
    // 4 to 179.
    for (int x = -175; x <= 0; x += 5)
        expected << x + 179;
    QCOMPARE(edges, expected);
    menu->hideOptionMenu();
}

// A menu closed in the middle of its slide must end the slide at once instead of waiting out the
// rest.
void tst_jOptionsMenu::closingEndsPacedSlide()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nSlideDuration = 2000\n", 3);
    // This can fire during showOptionMenu() only because a paced slide lets events through. It is
    // set before the call, since the call does not return until the slide is over.
    QTimer::singleShot(30, menu.get(), [&] { Keypad::tap(menu.get(), Qt::Key_Left); });
    QElapsedTimer clock;
    clock.start();
    menu->showOptionMenu(20);
    // The bound lies well above the 30 ms at which the key arrives and well below the full 2000
    // ms, so a slow machine does not fail the test.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!menu->isVisible());
}

void tst_jOptionsMenu::focusRefreshWaitsForPacedSlide()
{
    // The refresh 100 ms after focus-in copies the whole picture: in the
    // middle of a slide it would jump to the end and back.
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nSlideDuration = 300\n", 3);
    // Fires as soon as the slide first processes events, so the refresh due 100 ms later falls
    // inside the 300 ms slide.
    QTimer::singleShot(0, menu.get(), [&] { sendFocus(menu.get(), QEvent::FocusIn); });
    CopyRecorder recorder(menu.get());
    recorder.start();
    menu->showOptionMenu(20);
    recorder.stop();
    menu->keyTimer->stop();
    const QList<QImage> frames = recorder.distinctFrames();
    QVERIFY(frames.size() >= 36);
    // The visible edge has to grow from frame to frame. A full copy in between would put it at 179
    // and the next frame would fall back.
    for (int i = 1; i < frames.size(); ++i)
        QVERIFY2(rightEdge(frames.at(i), 27) > rightEdge(frames.at(i - 1), 27),
                 qPrintable(QString("frame %1").arg(i)));
    // The refresh may wait, but in the end the whole picture must be on the window.
    QCOMPARE(colourAt(menu->shownImage(), 50, 40), DefaultBg);
    menu->hideOptionMenu();
}

// Visible rows are the height divided by the row height of 26, rounded down. The scroll thumb is
// height times visible rows divided by the number of entries.
void tst_jOptionsMenu::setPaintsResults_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("thumbLength");
    // 200 / 26 gives 7 full rows, and 200 * 7 / 20 = 70.
    QTest::newRow("twenty-in-200") << 200 << 20 << 7 << 70;
    // 78 * 3 / 5 is 46.8, and the fraction is dropped. Dividing first would give 45.
    QTest::newRow("five-in-78") << 78 << 5 << 3 << 46;
    // With fewer entries than rows the thumb length is not clamped: 200 * 7 / 1 = 1400, longer
    // than the menu.
    QTest::newRow("one-entry") << 200 << 1 << 7 << 1400;
}

void tst_jOptionsMenu::setPaintsResults()
{
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(int, visibleRows);
    QFETCH(int, thumbLength);
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nHeight = " + QByteArray::number(height) + "\n", count);
    // Non-zero positions show that the layout step goes back to the first entry.
    menu->currentIndex = count - 1;
    menu->topIndex = menu->drawnTop = 1;
    menu->set_paints();
    QCOMPARE(menu->visibleRows, visibleRows);
    QCOMPARE(menu->thumbLength, thumbLength);
    // layoutCount is the number of entries seen by the last layout step. It can differ from
    // itemCount after clear().
    QCOMPARE(menu->layoutCount, count);
    QCOMPARE(menu->currentIndex, 0);
    QCOMPARE(menu->topIndex, 0);
    QCOMPARE(menu->drawnTop, 0);
}

// A null string means "leave this text alone", while an empty one is a real value that replaces
// it. For the state, 0 means "leave alone". The entry starts as "Entry 1", "action-1" and state 1.
void tst_jOptionsMenu::changeItemNullVersusEmpty_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("newCaption");
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<int>("newState");
    QTest::newRow("all-null-changes-nothing") << QString() << QString() << 0 << "Entry 1"
                                              << "action-1" << 1;
    QTest::newRow("empty-caption-replaces") << QString("") << QString() << 0 << ""
                                            << "action-1" << 1;
    QTest::newRow("empty-action-replaces") << QString() << QString("") << 0 << "Entry 1"
                                           << "" << 1;
    QTest::newRow("both-texts") << "New"
                                << "new-action" << 0 << "New"
                                << "new-action" << 1;
    QTest::newRow("state-minus-one") << QString() << QString() << -1 << "Entry 1"
                                     << "action-1" << -1;
    // Because 0 is taken as no change, changeItem() cannot set a state back to 0: the 1 stays.
    QTest::newRow("state-zero-never-set") << QString() << QString() << 0 << "Entry 1"
                                          << "action-1" << 1;
    QTest::newRow("other-state-kept") << QString() << QString() << 7 << "Entry 1"
                                      << "action-1" << 7;
}

void tst_jOptionsMenu::changeItemNullVersusEmpty()
{
    QFETCH(QString, caption);
    QFETCH(QString, action);
    QFETCH(int, state);
    QFETCH(QString, newCaption);
    QFETCH(QString, newAction);
    QFETCH(int, newState);
    // Makes sure of the difference the rows depend on: QString() is null, QString("") is only
    // empty.
    QVERIFY(QString().isNull());
    QVERIFY(!QString("").isNull());
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3, {0, 1, 0});
    menu->currentIndex = 2;
    menu->changeItem(1, caption, action, state);
    QCOMPARE(menu->items.at(1).caption, newCaption);
    QCOMPARE(menu->items.at(1).caption.isNull(), false);
    QCOMPARE(menu->items.at(1).action, newAction);
    QCOMPARE(menu->items.at(1).state, newState);
    // No layout step: the current entry stays.
    QCOMPARE(menu->currentIndex, 2);
    // Indexes outside the list change nothing.
    menu->changeItem(3, "x", "y", 1);
    // Index 3 is one past the last of three entries and -1 is before the first; both edges of the
    // range are tried.
    menu->changeItem(-1, "x", "y", 1);
    QCOMPARE(menu->items.size(), 3);
    QCOMPARE(menu->items.at(2).caption, QString("Entry 2"));
}

void tst_jOptionsMenu::runFunctionEmitsActionOnceAndCloses()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 4, {0, 0, 1, 0});
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    menu->showOptionMenu(20);
    menu->currentIndex = 2; // runFunction does not look at the state
    // Filled in by the receiver, to catch the menu's state at the moment of the signal.
    int currentSeen = -1;
    bool visibleSeen = false;
    connect(menu.get(), &jOptionsMenu::select, [&] {
        currentSeen = menu->currentIndex;
        visibleSeen = menu->isVisible();
    });
    menu->runFunction();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("action-2"));
    // Receivers still find the chosen entry current and the menu open. Closing and going back to
    // index 0 come after the signal, so moving the emit behind them would break receivers that
    // read the menu.
    QCOMPARE(currentSeen, 2);
    QVERIFY(visibleSeen);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->shown);
    QCOMPARE(menu->currentIndex, 0);
    QVERIFY(!menu->keyTimer->isActive());
}

void tst_jOptionsMenu::deleteItemRemovesEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("middle") << 2 << QStringList({"Entry 0", "Entry 1", "Entry 3", "Entry 4"});
    QTest::newRow("first") << 0 << QStringList({"Entry 1", "Entry 2", "Entry 3", "Entry 4"});
    QTest::newRow("last") << 4 << QStringList({"Entry 0", "Entry 1", "Entry 2", "Entry 3"});
    const QStringList all{"Entry 0", "Entry 1", "Entry 2", "Entry 3", "Entry 4"};
    QTest::newRow("past-the-end") << 5 << all;
    QTest::newRow("negative") << -1 << all;
}

void tst_jOptionsMenu::deleteItemRemovesEntry()
{
    QFETCH(int, index);
    QFETCH(QStringList, captions);
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    // A position away from 0 tells the two outcomes apart: a removal lays the menu out again and
    // resets it, while an index outside the list must leave it alone.
    menu->currentIndex = 3;
    menu->topIndex = 1;
    menu->delItem(index);
    QStringList actual;
    // qAsConst keeps the loop from detaching the shared list, which would copy it.
    for (const option_item &item : qAsConst(menu->items))
        actual << item.caption;
    QCOMPARE(actual, captions);
    QCOMPARE(menu->itemCount, int(captions.size()));
    const bool removed = captions.size() == 4;
    QCOMPARE(menu->layoutCount, removed ? 4 : 5);
    QCOMPARE(menu->currentIndex, removed ? 0 : 3);
    QCOMPARE(menu->topIndex, removed ? 0 : 1);
}

// With no entries there is no valid current one, so the entry points are called in turn to show
// that none of them reads the list or emits.
void tst_jOptionsMenu::emptyMenuDoesNothing()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    menu->showOptionMenu(20);
    QVERIFY(!menu->isVisible());
    menu->delItem(0);
    menu->runFunction();
    menu->paint(2);
    Keypad::tap(menu.get(), Qt::Key_Return);
    // The key stays down, so the tick that follows runs with a direction held and would move the
    // selection if there were entries.
    Keypad::press(menu.get(), Qt::Key_Down);
    menu->keyBoardProcess();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(menu->currentIndex, 0);

    // Emptied by deleting its only entry.
    menu->addItem("Only", "only", 0);
    // Here the list becomes empty through the layout step of delItem(), unlike clear(), which
    // leaves layoutCount as it was.
    menu->delItem(0);
    QCOMPARE(menu->itemCount, 0);
    QCOMPARE(menu->layoutCount, 0);
    menu->showOptionMenu(20);
    QVERIFY(!menu->isVisible());
    menu->keyBoardProcess();
    QCOMPARE(spy.count(), 0);
}

void tst_jOptionsMenu::clearedMenuReadsOnlyStoredEntries()
{
    SkinDir dir;
    // Wide enough to overflow a row, so the marquee holds a width taken from an entry that is
    // removed later.
    const QString longCaption(400, 'W');
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 0);
    menu->addItem(longCaption, "long", 0);
    for (int i = 1; i < 5; ++i)
        menu->addItem(QString("Entry %1").arg(i), QString("action-%1").arg(i), 0);
    menu->showOptionMenu(20);
    QVERIFY(menu->marqueeWidth > 0);
    menu->currentIndex = 3;
    // clear() empties the list without a layout step. Until the next one, layoutCount still says 5
    // and currentIndex still says 3, so drawing and key code must check against the stored
    // entries.
    menu->clear();
    QCOMPARE(menu->itemCount, 0);
    QCOMPARE(menu->layoutCount, 5); // until the next layout step

    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    menu->paint(0); // must not read the removed entries
    QCOMPARE(menu->marqueeWidth, 0);
    // Sets the held flag directly, so the tick tries to move down by the old count; the index must
    // stay at 3.
    menu->downHeld = true;
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 3);
    Keypad::tap(menu.get(), Qt::Key_Return);
    QCOMPARE(spy.count(), 0);

    // Adding an entry runs the layout step again, which brings layoutCount back in line with
    // itemCount.
    menu->addItem("A", "a", 0);
    menu->addItem("B", "b", 0);
    QCOMPARE(menu->itemCount, 2);
    QCOMPARE(menu->layoutCount, 2);
    menu->hideOptionMenu();
}

// A receiver of select may delete the menu. Code that runs after the emit must notice this and
// touch no member.
void tst_jOptionsMenu::menuDeletedBySelectReceiver()
{
    SkinDir dir;
    // release() gives up the unique_ptr's ownership, so the receiver's delete is the only one. The
    // QPointer turns null when the menu dies.
    QPointer<ProbeMenu> menu = makeMenu(dir, QByteArray(), 3).release();
    bool ran = false;
    connect(menu.data(), &jOptionsMenu::select, [&] {
        ran = true;
        delete menu.data();
    });
    Keypad::press(menu, Qt::Key_Return);
    Keypad::release(menu, Qt::Key_Return);
    QVERIFY(ran);
    QVERIFY(menu.isNull());

    // The same on a tap, the events coming through the menu's window.
    menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3).release();
    ran = false;
    connect(menu.data(), &jOptionsMenu::select, [&] {
        ran = true;
        delete menu.data();
    });
    menu->showOptionMenu(20);
    // The native window has to be on screen before mouse events are sent through it.
    QVERIFY(QTest::qWaitForWindowExposed(menu.data()));
    QWindow *window = menu->windowHandle();
    // y = 39 lies in the second row, which covers 26 to 51. The menu is then deleted while its own
    // window is still delivering a mouse event.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 39));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 39));
    QVERIFY(ran);
    QVERIFY(menu.isNull());
}

// These are the values used for an absent key, and other tests work out their numbers from them,
// such as the width of 180 and the row height of 26.
void tst_jOptionsMenu::readSkinCfgDefaults()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    QCOMPARE(menu->menuWidth, 180);
    QCOMPARE(menu->menuHeight, 200);
    QCOMPARE(menu->maxHeight, 200);
    QCOMPARE(menu->itemHeight, 26);
    QCOMPARE(menu->fontSize, 15);
    QCOMPARE(menu->scrollWidth, 1);
    QVERIFY(menu->animationEnable);
    QCOMPARE(menu->navFrames, 2);
    QCOMPARE(menu->frameDelay, 1);
    QCOMPARE(menu->keyInterval, 100);
    QCOMPARE(menu->bgColor, DefaultBg);
    QCOMPARE(menu->borderColor, DefaultBorder);
    QCOMPARE(menu->cursorColor, QColor("#ffffff"));
    QCOMPARE(menu->inactiveTextColor, QColor("#888888"));
    QVERIFY(!menu->vibrateType);
    QVERIFY(!menu->cursor3d);
    // Reading the skin also writes: the effective AnimationEnable goes back to the file.
    const QByteArray file = dir.read("/Options.ini");
    QVERIFY2(file.contains("[Setting]"), file.constData());
    QVERIFY2(file.contains("AnimationEnable = 1") || file.contains("AnimationEnable=1"),
             file.constData());
}

// Any non-zero number switches the animation on and text that is no number switches it off. The
// file then gets the plain 1 or 0.
void tst_jOptionsMenu::animationEnableWrittenBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("seven-is-on") << QByteArray("7") << true << QByteArray("1");
    QTest::newRow("off-is-off") << QByteArray("off") << false << QByteArray("0");
    QTest::newRow("zero") << QByteArray("0") << false << QByteArray("0");
}

void tst_jOptionsMenu::animationEnableWrittenBack()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, written);
    SkinDir dir;
    // Holds comments, an unknown key, a blank line and a value containing ";", all of which must
    // survive the write unchanged.
    const QByteArray before = "; my skin, keep me\n"
                              "[BgSetting]\n"
                              "Color = #123456 ; not a comment\n"
                              "\n"
                              "[Setting]\n"
                              "# animation\n"
                              "AnimationEnable = "
                              + text
                              + "\n"
                                "Unknown = kept, with a comma\n"
                                "Animation = 5\n";
    dir.write("/Options.ini", before);
    // Built without makeMenu(), so the only skin in play is the file written above.
    ProbeMenu menu;
    menu.readSkinCfg();
    QCOMPARE(menu.animationEnable, enabled);
    // With the animation off, the Animation = 5 in the file is ignored: the frame count is 0 and
    // the key interval is 120 instead of 100.
    QCOMPARE(menu.navFrames, enabled ? 5 : 0);
    QCOMPARE(menu.keyInterval, enabled ? 100 : 120);
    QByteArray expected = before;
    // Builds the expected file by changing the one value. In the "zero" row this changes nothing,
    // so the file must come out identical.
    expected.replace("AnimationEnable = " + text, "AnimationEnable = " + written);
    QCOMPARE(dir.read("/Options.ini"), expected);
}

// A second read must start from the defaults, not from the earlier values. A key that has vanished
// from the skin would otherwise keep its old setting.
void tst_jOptionsMenu::readSkinCfgAgainTakesDefaults()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Cursor]\nHeight = 30\n[Setting]\nAnimationEnable = 0\n", 0);
    QCOMPARE(menu->itemHeight, 30);
    QCOMPARE(menu->navFrames, 0);
    QCOMPARE(menu->frameDelay, 0);
    QCOMPARE(menu->keyInterval, 120);
    dir.write("/Options.ini", "[Setting]\n");
    menu->readSkinCfg();
    QCOMPARE(menu->itemHeight, 26);
    // The cursor picture has to be made again too, since its height follows the row height.
    QCOMPARE(menu->cursorPixmap.size(), QSize(180, 26));
    QVERIFY(menu->animationEnable);
    QCOMPARE(menu->navFrames, 2);
}

// 2147483647 and -2147483648 are the limits of a 32-bit int, where adding, multiplying or negating
// overflows. The rows try them on single keys first and then together.
void tst_jOptionsMenu::hostileSkins_data()
{
    QTest::addColumn<QByteArray>("skin");
    // The row height divides the menu height when rows are counted, so 0 must not get through as
    // it is.
    QTest::newRow("cursor-height-0") << QByteArray("[Cursor]\nHeight = 0\n");
    QTest::newRow("cursor-height-negative") << QByteArray("[Cursor]\nHeight = -26\n");
    QTest::newRow("cursor-height-huge")
        << QByteArray("[Cursor]\nHeight = 2147483647\n3dColor = 1\n");
    QTest::newRow("cursor-height-min") << QByteArray("[Cursor]\nHeight = -2147483648\n");
    QTest::newRow("width-negative") << QByteArray("[BgSetting]\nWidth = -50\n");
    QTest::newRow("width-huge") << QByteArray("[BgSetting]\nWidth = 2147483647\n");
    QTest::newRow("width-min") << QByteArray("[BgSetting]\nWidth = -2147483648\n");
    QTest::newRow("height-huge") << QByteArray("[BgSetting]\nHeight = 2147483647\n");
    QTest::newRow("height-negative") << QByteArray("[BgSetting]\nHeight = -2147483648\n");
    QTest::newRow("font-size-huge") << QByteArray("[FontIconName]\nSize = 2147483647\n");
    QTest::newRow("font-size-min") << QByteArray("[FontIconName]\nSize = -2147483648\n");
    QTest::newRow("scroll-width-huge") << QByteArray("[ScrollBar]\nScrollWidth = 2147483647\n");
    QTest::newRow("scroll-width-min") << QByteArray("[ScrollBar]\nScrollWidth = -2147483648\n");
    QTest::newRow("all-at-max") << QByteArray("[BgSetting]\nWidth = 2147483647\n"
                                              "Height = 2147483647\n"
                                              "[Cursor]\nHeight = 2147483647\n"
                                              "[ScrollBar]\nScrollWidth = 2147483647\n"
                                              "[FontIconName]\nSize = 2147483647\n");
    QTest::newRow("all-at-min") << QByteArray("[BgSetting]\nWidth = -2147483648\n"
                                              "Height = -2147483648\n"
                                              "[Cursor]\nHeight = -2147483648\n"
                                              "[ScrollBar]\nScrollWidth = -2147483648\n"
                                              "[FontIconName]\nSize = -2147483648\n");
    // Frame count and delay are multiplied into a waiting time; taken literally, these would block
    // the menu for days.
    QTest::newRow("days-long-animation")
        << QByteArray("[Setting]\nAnimation = 2147483647\nAnimationDelay = 2147483647\n"
                      "AnimationKeyDelay = 2147483647\n");
    // Bytes that are no valid UTF-8, a word that is no colour and a colour with too few digits.
    QTest::newRow("garbage") << QByteArray("[BgSetting]\nWidth = \xff\xfe\nColor = nonsense\n"
                                           "[Cursor]\nColor = #12\n");
}

void tst_jOptionsMenu::hostileSkins()
{
    QFETCH(QByteArray, skin);
    SkinDir dir;
    auto menu = makeMenu(dir, skin, 12, {0, -1, 0, 1});
    // A caption too wide for the row brings the marquee into play under each skin.
    menu->addItem(QString(300, 'M'), "long", 0);
    QVERIFY(menu->cursorPixmap.width() <= 240);
    QVERIFY(menu->cursorPixmap.height() <= 320);
    // The delay counts as at least 1 per frame, so a huge frame count with no delay is bounded
    // too. The default skin gives (2 + 1) * 1 = 3.
    QVERIFY((menu->navFrames + 1) * std::max(menu->frameDelay, 1) <= 2000);
    menu->showOptionMenu(20);
    QVERIFY(menu->width() <= 240);
    QVERIFY(menu->height() <= 320);
    // From here the ticks are made by hand, so their number does not depend on the clock.
    menu->keyTimer->stop();
    Keypad::press(menu.get(), Qt::Key_Down);
    menu->keyBoardProcess();
    Keypad::release(menu.get(), Qt::Key_Down);
    for (int tick = 0; tick < 12; ++tick)
        menu->keyBoardProcess();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    // After all this the menu must still work: Return emits the current entry exactly once.
    Keypad::tap(menu.get(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    menu->hideOptionMenu();
}

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(tst_jOptionsMenu)
#include "tst_joptionsmenu.moc"
