/*
 * Drives the options menu with key and focus events and checks which entry becomes current, how
 * the view scrolls, how a wide caption slides and when the key timer runs. Most tests send keys
 * through Keypad and then call keyBoardProcess() by hand, so one call is exactly one tick and the
 * result does not depend on the clock. The timer tests instead let the event loop run and wait
 * with the QTRY macros. Menus come mainly from makeMenu(), which takes skin settings, an entry
 * count and optional entry states. Tests that show a menu and count drawn frames stop keyTimer
 * first, so no extra tick gets in.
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

#include <cstdlib>
#include <functional>
#include <memory>

using namespace jorvint;

namespace {

// Counts the timer events that reach @p object or one of its children.
class TimerEvents : public QObject
{
public:
    // The filter sits on the application because an event filter on the menu itself would not see
    // events sent to its child timers.
    explicit TimerEvents(QObject *object) : m_object(object)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count = 0;

protected:
    // A timer event goes to the QTimer, not to its owner, so the walk climbs from the receiver
    // through its parents. An object occurs once in that chain, so one event adds at most 1.
    // Returning false lets the event go on to its receiver; the timer under test still fires.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            for (QObject *o = watched; o; o = o->parent())
                count += o == m_object ? 1 : 0;
        }
        return false;
    }

private:
    // Compared by address and never dereferenced here.
    QObject *m_object;
};

// A short interval keeps the waiting tests quick: 20 intervals of 10 ms are 200 ms.
// AnimationEnable must be 1 for the key delay to apply, since with animation off the interval is
// 120.
const QByteArray QuickTicks =
    "[Setting]\nAnimationEnable = 1\nAnimationKeyDelay = 10\nSlideDuration = 0\n";

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and calls
// cleanup() after each run.
class tst_jOptionsMenuKeys : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // keys, key timer and marquee
    void stepsAndWindow_data();
    void stepsAndWindow();
    void passOverSkipped_data();
    void passOverSkipped();
    void bothDirectionsInOneTick();
    void pressAndReleaseBetweenTicks_data();
    void pressAndReleaseBetweenTicks();
    void repeatAfterTickAddsNoMove();
    void heldKeyMovesOncePerTick();
    void vibrateTypeKeepsMoving();
    void selectKey_data();
    void selectKey();
    void selectPressDrawsPressedFont();
    void closingKeys_data();
    void closingKeys();
    void otherKeysIgnored();
    void asteriskTogglesTwice();
    void focusOutCloses();
    void focusInArmsTimerAndRepaints();
    void activationGivesFocus();
    void timerDrivesTicks();
    void timerSleepsWhileNothingMoves();
    void marqueeKeepsTimerAwake();
    void marqueeThroughTicks();
    void marqueePausesAfterEveryMove();
    void fittingCaptionNeverMoves();
    void marqueeFollowsChangedCaption();
    void walkEndsWhenAllSkipped();
    void emptyListTicks();
};

void tst_jOptionsMenuKeys::cleanup()
{
    // Hidden widgets are in this list too, so a menu that outlives its test fails here even when
    // it was closed. The menus are locals of the tests and are gone by now.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_jOptionsMenuKeys::stepsAndWindow_data()
{
    // Rows are 26 pixels high, so a height of 78 shows 3 entries, 200 shows 7 (7 * 26 = 182) and
    // 26 shows 1. Names such as "10/7" give entries and visible rows. The expected top is max(0,
    // current - visible + 1) in both directions: for current 3 with 3 rows visible it is 3 - 3 + 1
    // = 1.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("top");
    const int down = LegacyDown, up = LegacyUp;
    QTest::newRow("5/3-wrap-down-from-last") << 5 << 78 << 4 << 2 << down << 0 << 0;
    QTest::newRow("5/3-wrap-up-from-first") << 5 << 78 << 0 << 0 << up << 4 << 2;
    QTest::newRow("5/3-down-within-view") << 5 << 78 << 0 << 0 << down << 1 << 0;
    QTest::newRow("5/3-down-to-bottom-row") << 5 << 78 << 1 << 0 << down << 2 << 0;
    QTest::newRow("5/3-down-scrolls") << 5 << 78 << 2 << 0 << down << 3 << 1;
    QTest::newRow("10/7-down-6-to-7") << 10 << 200 << 6 << 0 << down << 7 << 1;
    // With top 1 the view holds entries 1 to 7, so entry 6 is already visible, yet the top still
    // goes back to 6 - 7 + 1 = 0. The view does not wait for the current entry to reach its upper
    // edge.
    QTest::newRow("10/7-up-7-to-6") << 10 << 200 << 7 << 1 << up << 6 << 0;
    QTest::newRow("10/7-down-8-to-9") << 10 << 200 << 8 << 2 << down << 9 << 3;
    QTest::newRow("10/7-up-9-to-8") << 10 << 200 << 9 << 3 << up << 8 << 2;
    QTest::newRow("10/7-wrap-down") << 10 << 200 << 9 << 3 << down << 0 << 0;
    QTest::newRow("10/7-wrap-up") << 10 << 200 << 0 << 0 << up << 9 << 3;
    QTest::newRow("4/1-every-step-scrolls") << 4 << 26 << 1 << 1 << down << 2 << 2;
    QTest::newRow("4/1-wrap-up") << 4 << 26 << 0 << 0 << up << 3 << 3;
    // The page keys move by one entry, not by a view, and wrap just like the arrows.
    QTest::newRow("page-down-as-down") << 5 << 78 << 0 << 0 << int(LegacyKey::Next) << 1 << 0;
    QTest::newRow("page-up-as-up") << 5 << 78 << 0 << 0 << int(LegacyKey::Prior) << 4 << 2;
    QTest::newRow("qt-code-down") << 5 << 78 << 0 << 0 << int(Qt::Key_Down) << 1 << 0;
    QTest::newRow("qt-code-page-up") << 5 << 78 << 0 << 0 << int(Qt::Key_PageUp) << 4 << 2;
}

void tst_jOptionsMenuKeys::stepsAndWindow()
{
    QFETCH(int, count);
    QFETCH(int, height);
    QFETCH(int, start);
    QFETCH(int, startTop);
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, top);
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nHeight = " + QByteArray::number(height) + "\n", count);
    // frameDelay is filled from the skin's AnimationDelay; zero keeps the hand-made ticks from
    // spending time between frames.
    menu->frameDelay = 0;
    menu->currentIndex = start;
    // Both values are set together so that the tick starts from a settled view. After it they must
    // agree again, which shows that the scroll was finished within the tick.
    menu->topIndex = menu->drawnTop = startTop;
    Keypad::press(menu.get(), key);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
    QCOMPARE(menu->topIndex, top);
    QCOMPARE(menu->drawnTop, top);
    Keypad::release(menu.get(), key);
    QVERIFY(!menu->upHeld && !menu->downHeld);
    // The first tick has used up the press, so a tick after the release must leave the entry
    // alone.
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
}

void tst_jOptionsMenuKeys::passOverSkipped_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    // State -1 is passed over, while 0 and 1 are stops. Down from 0 steps over 1 and 2 and lands
    // on 3; up from 3 takes the same way back to 0.
    const QVector<int> twoSkipped{0, -1, -1, 0, 0};
    QTest::newRow("skip-two-down") << twoSkipped << 0 << LegacyDown << 3;
    QTest::newRow("skip-two-up") << twoSkipped << 3 << LegacyUp << 0;
    QTest::newRow("greyed-1-is-a-stop") << QVector<int>{0, 1, 0} << 0 << LegacyDown << 1;
    // Passing over and wrapping combine: from 2 the next entry, 3, is skipped and the walk goes on
    // at 0. The row below does the same upwards, from 1 over 0 to 2.
    QTest::newRow("skip-wraps-down") << QVector<int>{0, 0, 0, -1} << 2 << LegacyDown << 0;
    QTest::newRow("skip-first-wrapping-up") << QVector<int>{-1, 0, 0} << 1 << LegacyUp << 2;
}

void tst_jOptionsMenuKeys::passOverSkipped()
{
    QFETCH(QVector<int>, states);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, current);
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), states.size(), states);
    menu->frameDelay = 0;
    menu->currentIndex = start;
    Keypad::press(menu.get(), key);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
}

void tst_jOptionsMenuKeys::bothDirectionsInOneTick()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    // From here a tick comes from the direct call alone; a running timer could add a move and
    // further presents.
    menu->keyTimer->stop();
    menu->frameDelay = 0;
    menu->currentIndex = 2;
    // A marquee in mid-run, with its pause used up, makes the reset visible in the checks below.
    menu->marqueeOffset = -9;
    menu->marqueePause = 0;
    Keypad::press(menu.get(), LegacyUp);
    Keypad::press(menu.get(), LegacyDown);
    // Created after the presses, so it counts what the tick presents and nothing before it.
    PresentRecorder recorder(menu.get());
    menu->keyBoardProcess();
    // The two steps cancel out, whichever is taken first: 2, 1, 2 or 2, 3, 2.
    QCOMPARE(menu->currentIndex, 2);
    // The move is still drawn, and the marquee reset (and counted down once).
    QCOMPARE(recorder.presents, 3);
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(menu->marqueeStep, -1);
    // The captions here fit, so the pause stands at its full reset value. With a caption that is
    // too wide the tick of the move leaves 9, as marqueePausesAfterEveryMove() checks.
    QCOMPARE(menu->marqueePause, 10);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuKeys::pressAndReleaseBetweenTicks_data()
{
    QTest::addColumn<QVector<int>>("keys"); // positive: press, negative: release
    QTest::addColumn<bool>("posted"); // waiting in the queue when the tick starts
    QTest::addColumn<int>("current");
    const int down = LegacyDown, up = LegacyUp;
    QTest::newRow("tap-down") << QVector<int>{down, -down} << false << 1;
    QTest::newRow("tap-up-wraps") << QVector<int>{up, -up} << false << 4;
    // A press is remembered as a flag, not counted: two taps before one tick give one move.
    QTest::newRow("two-taps-move-once") << QVector<int>{down, -down, down, -down} << false << 1;
    // Up from 0 wraps to 4 and down returns to 0; in the other order it is 1 and back to 0.
    QTest::newRow("tap-both-stays") << QVector<int>{up, -up, down, -down} << false << 0;
    QTest::newRow("posted-tap") << QVector<int>{down, -down} << true << 1;
}

// A press that the tick finds already released still moves, once.
void tst_jOptionsMenuKeys::pressAndReleaseBetweenTicks()
{
    QFETCH(QVector<int>, keys);
    QFETCH(bool, posted);
    QFETCH(int, current);
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->frameDelay = 0;
    for (const int key : keys) {
        const QEvent::Type type = key > 0 ? QEvent::KeyPress : QEvent::KeyRelease;
        // Posted events stay in the queue, and nothing in this test runs the event loop before the
        // tick. The expected move therefore requires keyBoardProcess() itself to deliver them.
        // postEvent() takes ownership, hence the event made with new.
        if (posted)
            QCoreApplication::postEvent(menu.get(),
                                        new QKeyEvent(type, std::abs(key), Qt::NoModifier));
        else
            Keypad::send(menu.get(), type, std::abs(key));
    }
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
    QVERIFY(!menu->upHeld && !menu->downHeld);
    // A second tick proves that the remembered tap was cleared and not just hidden by the released
    // flags.
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
}

// The platform's own repeats keep a key held; released, it moves no more.
void tst_jOptionsMenuKeys::repeatAfterTickAddsNoMove()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->frameDelay = 0;
    Keypad::press(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    // The last argument marks the event as an auto-repeat. It arrives after the tick has already
    // moved for this press; were it taken as a new press, the tick after the release would move to
    // 2.
    QKeyEvent repeat(QEvent::KeyPress, LegacyDown, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(menu.get(), &repeat);
    Keypad::release(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 1);
}

void tst_jOptionsMenuKeys::heldKeyMovesOncePerTick()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->frameDelay = 0;
    Keypad::press(menu.get(), LegacyDown);
    // Auto-repeated presses are handled like any other.
    QKeyEvent repeat(QEvent::KeyPress, LegacyDown, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(menu.get(), &repeat);
    // Seven ticks over five entries visit 1, 2, 3, 4, 0, 1, 2. The repeat sent before the loop
    // must not add a step, or the first check would already fail.
    for (int tick = 1; tick <= 7; ++tick) {
        menu->keyBoardProcess();
        QCOMPARE(menu->currentIndex, tick % 5);
    }
    Keypad::release(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 2);
}

// With VibrateType = 1 a release does not let go of the direction, so one tap keeps the menu
// moving until it is closed.
void tst_jOptionsMenuKeys::vibrateTypeKeepsMoving()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nVibrateType = 1\n", 3);
    menu->frameDelay = 0;
    Keypad::tap(menu.get(), LegacyDown);
    QVERIFY(menu->downHeld);
    QVector<int> seen;
    for (int tick = 0; tick < 4; ++tick) {
        menu->keyBoardProcess();
        seen << menu->currentIndex;
    }
    // Three entries, so the third step wraps: 1, 2, 0, 1.
    QCOMPARE(seen, (QVector<int>{1, 2, 0, 1}));
    // The other direction as well: both held, the entry stays.
    Keypad::tap(menu.get(), LegacyUp);
    QVERIFY(menu->upHeld && menu->downHeld);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 1);
    // Closing clears both directions, which the releases left set.
    menu->hideOptionMenu();
    QVERIFY(!menu->upHeld && !menu->downHeld);
}

void tst_jOptionsMenuKeys::selectKey_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QVector<int>>("keys"); // positive: press, negative: release
    QTest::addColumn<int>("emitted");
    const int ret = LegacyKey::Return, right = LegacyKey::Right;
    QTest::newRow("return-on-state-0") << 0 << QVector<int>{ret, -ret} << 1;
    QTest::newRow("right-on-state-0") << 0 << QVector<int>{right, -right} << 1;
    QTest::newRow("qt-code-return") << 0 << QVector<int>{Qt::Key_Return, -Qt::Key_Return} << 1;
    // State 1 can be reached with the arrows but does not run. State -1 is passed over by the
    // arrows, yet runs when it is the current entry.
    QTest::newRow("state-1-does-nothing") << 1 << QVector<int>{ret, -ret} << 0;
    QTest::newRow("state-minus-1-runs") << -1 << QVector<int>{ret, -ret} << 1;
    QTest::newRow("other-state-runs") << 3 << QVector<int>{ret, -ret} << 1;
    // The first release runs the entry and clears the pending press, so the second finds nothing
    // to do.
    QTest::newRow("second-press-no-effect") << 0 << QVector<int>{ret, ret, -ret, -ret} << 1;
    QTest::newRow("release-without-press") << 0 << QVector<int>{-ret, -right} << 0;
    // Return and Right share one pending press: the release of either completes the press of the
    // other.
    QTest::newRow("press-return-release-right") << 0 << QVector<int>{ret, -right} << 1;
    QTest::newRow("press-right-release-return") << 0 << QVector<int>{right, -ret} << 1;
    QTest::newRow("both-pressed-one-run") << 0 << QVector<int>{ret, right, -right, -ret} << 1;
}

void tst_jOptionsMenuKeys::selectKey()
{
    QFETCH(int, state);
    QFETCH(QVector<int>, keys);
    QFETCH(int, emitted);
    SkinDir dir;
    // The list holds one state, that of entry 0, which is the current entry when the menu opens.
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3, {state});
    menu->showOptionMenu(20);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    // A press only marks the select as pending; the signal and the closing come with the release.
    // The sign of the number tells the two apart, so the key code is negated back for a release.
    for (const int key : keys) {
        if (key > 0)
            Keypad::press(menu.get(), key);
        else
            Keypad::release(menu.get(), -key);
    }
    QCOMPARE(spy.count(), emitted);
    if (emitted) {
        QCOMPARE(spy.at(0).at(0).toString(), QString("action-0"));
        QVERIFY(!menu->isVisible());
    } else {
        QVERIFY(menu->isVisible());
    }
    // Holds for both outcomes: a release ends the pending press even when the entry did not run.
    QVERIFY(!menu->selectPressed);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuKeys::selectPressDrawsPressedFont()
{
    SkinDir dir;
    auto menu =
        makeMenu(dir, "[Setting]\nAnimationEnable = 0\n[FontIconName]\nActiveColor = #ff0000\n", 3);
    menu->showOptionMenu(20);
    // Taken before the press, as the comparison needs the same row in its normal font.
    const QImage before = menu->picture();
    Keypad::press(menu.get(), LegacyKey::Return);
    QVERIFY(menu->selectPressed);
    const QImage pressed = menu->picture();
    // The current row is drawn in the heavier font; the other rows stay.
    QVERIFY(pressed.copy(0, 0, 170, 26) != before.copy(0, 0, 170, 26));
    // With rows of 26 pixels, row 0 covers y 0 to 25 and the 52 pixels from y 26 cover rows 1 and
    // 2.
    QCOMPARE(pressed.copy(0, 26, 170, 52), before.copy(0, 26, 170, 52));
    Keypad::release(menu.get(), LegacyKey::Return);
    QVERIFY(!menu->isVisible());
}

void tst_jOptionsMenuKeys::closingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("left") << int(LegacyKey::Left);
    QTest::newRow("f2") << int(LegacyKey::F2);
    QTest::newRow("f3") << int(LegacyKey::F3);
    QTest::newRow("f11") << int(LegacyKey::F11);
    QTest::newRow("qt-code-left") << int(Qt::Key_Left);
    QTest::newRow("qt-code-f11") << int(Qt::Key_F11);
}

void tst_jOptionsMenuKeys::closingKeys()
{
    QFETCH(int, key);
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    // Sent after focus-in, when a key may start the timer; the closing key then has a running
    // timer to stop.
    Keypad::press(menu.get(), LegacyDown); // a held key is let go of too
    QVERIFY(menu->keyTimer->isActive());
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Keypad::press(menu.get(), LegacyKey::Return); // a pending select is dropped too
    Keypad::press(menu.get(), key);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->shown);
    QVERIFY(!menu->keyTimer->isActive());
    QVERIFY(!menu->selectPressed);
    QVERIFY(!menu->downHeld);
    // The late releases reach a menu that is already closed. If the pending select had survived,
    // the release of Return would emit it here.
    Keypad::release(menu.get(), key);
    Keypad::release(menu.get(), LegacyKey::Return);
    Keypad::release(menu.get(), LegacyDown);
    QCOMPARE(spy.count(), 0);
}

void tst_jOptionsMenuKeys::otherKeysIgnored()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(menu.get(), &event);
    // A new event starts out accepted, so false means that the menu turned it down and left it for
    // others to handle.
    QVERIFY(!event.isAccepted());
    QVERIFY(!menu->upHeld && !menu->downHeld && !menu->selectPressed);
}

void tst_jOptionsMenuKeys::asteriskTogglesTwice()
{
    SkinDir dir;
    // The comment line and the order of the keys are there for the last file comparison: two
    // toggles must give back the same bytes, not merely the same values.
    dir.write("/Options.ini",
              "[Setting]\n; keep\nAnimationEnable = 1\nAnimation = 4\nAnimationDelay = 3\n"
              "AnimationKeyDelay = 70\n");
    ProbeMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < 3; ++i)
        menu.addItem(QString("Entry %1").arg(i), "x", 0);
    const QByteArray fileBefore = dir.read("/Options.ini");
    sendFocus(&menu, QEvent::FocusIn);
    QCOMPARE(menu.keyTimer->interval(), 70);

    Keypad::tap(&menu, LegacyKey::Asterisk);
    QVERIFY(!menu.animationEnable);
    // Switching off replaces the three timing values as well: no extra frames, no delay and the
    // interval of 120. Switching on again must bring back 4, 3 and 70 from the skin.
    QCOMPARE(menu.navFrames, 0);
    QCOMPARE(menu.frameDelay, 0);
    QCOMPARE(menu.keyInterval, 120);
    QVERIFY(dir.read("/Options.ini").contains("AnimationEnable = 0"));
    // The running timer keeps its interval until the next focus-in.
    QCOMPARE(menu.keyTimer->interval(), 70);
    // A move is now one frame.
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Stopped so that the recorder sees the one tick made by hand.
    menu.keyTimer->stop();
    PresentRecorder recorder(&menu);
    Keypad::press(&menu, LegacyDown);
    menu.keyBoardProcess();
    QCOMPARE(recorder.presents, 1);
    Keypad::release(&menu, LegacyDown);

    Keypad::tap(&menu, Qt::Key_Asterisk);
    QVERIFY(menu.animationEnable);
    QCOMPARE(menu.navFrames, 4);
    QCOMPARE(menu.frameDelay, 3);
    QCOMPARE(menu.keyInterval, 70);
    QCOMPARE(dir.read("/Options.ini"), fileBefore);
    menu.hideOptionMenu();
}

void tst_jOptionsMenuKeys::focusOutCloses()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    // Set directly, without a key event, to give the closing something to clear.
    menu->downHeld = true;
    menu->currentIndex = 2;
    sendFocus(menu.get(), QEvent::FocusOut);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->keyTimer->isActive());
    QVERIFY(!menu->downHeld);
    // Closing also takes the selection back to the first entry, ready for the next opening.
    QCOMPARE(menu->currentIndex, 0);
}

void tst_jOptionsMenuKeys::focusInArmsTimerAndRepaints()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    // Without the slide nothing is on screen yet.
    QCOMPARE(qAlpha(menu->shownImage().pixel(50, 40)), 0);
    sendFocus(menu.get(), QEvent::FocusIn);
    // With nothing to do the timer sleeps; a key wakes it at focus-in's interval.
    QVERIFY(!menu->keyTimer->isActive());
    QCOMPARE(menu->keyTimer->interval(), 120);
    Keypad::press(menu.get(), LegacyDown);
    QVERIFY(menu->keyTimer->isActive());
    // The timer repeats by itself, so a tick with nothing left to do has to stop it.
    QVERIFY(!menu->keyTimer->isSingleShot());
    QTRY_COMPARE(colourAt(menu->shownImage(), 50, 40), DefaultBg);
    sendFocus(menu.get(), QEvent::FocusOut);
    QVERIFY(!menu->keyTimer->isActive());
    // Closed, a key wakes nothing until the next focus-in.
    Keypad::press(menu.get(), LegacyDown);
    QVERIFY(!menu->keyTimer->isActive());
    sendFocus(menu.get(), QEvent::FocusIn);
    // The press made while closed set its direction without starting the timer. Focus-in finds
    // that direction held and starts the timer at once, unlike the first focus-in above.
    QVERIFY(menu->keyTimer->isActive());
    Keypad::release(menu.get(), LegacyDown);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuKeys::activationGivesFocus()
{
    // The window system activating the shown menu is what lets keys start its timer.
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    QVERIFY(!menu->keyTimer->isActive());
    menu->activateWindow();
    // Activation and focus arrive as events from the window system, so this and the following
    // checks wait instead of testing at once.
    QVERIFY(QTest::qWaitForWindowActive(menu.get()));
    QTRY_VERIFY(menu->hasFocus());
    QTRY_COMPARE(colourAt(menu->shownImage(), 50, 40), DefaultBg);
    Keypad::press(menu.get(), LegacyDown);
    QVERIFY(menu->keyTimer->isActive());
    Keypad::release(menu.get(), LegacyDown);
    menu->hideOptionMenu();
    QVERIFY(!menu->keyTimer->isActive());
}

void tst_jOptionsMenuKeys::timerDrivesTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationKeyDelay = 5\nAnimationDelay = 1\n", 4);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    Keypad::press(menu.get(), LegacyDown);
    // Tests for "moved" and not for entry 1, because the key stays held and several ticks may pass
    // between two looks at the index.
    QTRY_VERIFY(menu->currentIndex != 0);
    Keypad::release(menu.get(), LegacyDown);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuKeys::timerSleepsWhileNothingMoves()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QuickTicks, 3);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    // Installed after focus-in, so timer events from the opening are not counted.
    TimerEvents events(menu.get());
    QVERIFY(!menu->keyTimer->isActive());
    // Twenty intervals: an awake timer would tick about twenty times.
    QTest::qWait(20 * menu->keyInterval);
    QCOMPARE(events.count, 0);
    // A tap wakes it for one move; then it sleeps again.
    Keypad::tap(menu.get(), LegacyDown);
    QVERIFY(menu->keyTimer->isActive());
    QCOMPARE(menu->keyTimer->interval(), 10);
    QTRY_COMPARE(menu->currentIndex, 1);
    QTRY_VERIFY(!menu->keyTimer->isActive());
    // The tap has just caused ticks of its own; only those after falling asleep matter now.
    events.count = 0;
    QTest::qWait(20 * menu->keyInterval);
    QCOMPARE(events.count, 0);
    QCOMPARE(menu->currentIndex, 1);
    // A held key keeps it awake, moving once a tick.
    Keypad::press(menu.get(), LegacyDown);
    // From entry 1 of three, index 0 takes two ticks, by way of 2. A single move would stop at 2,
    // so this shows that the held key keeps the timer going.
    QTRY_COMPARE(menu->currentIndex, 0);
    QVERIFY(menu->keyTimer->isActive());
    Keypad::release(menu.get(), LegacyDown);
    QTRY_VERIFY(!menu->keyTimer->isActive());
    menu->hideOptionMenu();
}

void tst_jOptionsMenuKeys::marqueeKeepsTimerAwake()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QuickTicks, 0);
    menu->addItem(QString(60, 'W'), "long", 0);
    menu->addItem("Short", "short", 0);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    // Past its pause of ten ticks the caption moves, tick after tick.
    QTRY_VERIFY(menu->marqueeOffset <= -3);
    QVERIFY(menu->keyTimer->isActive());
    Keypad::tap(menu.get(), LegacyDown);
    QTRY_COMPARE(menu->currentIndex, 1);
    QTRY_VERIFY(!menu->keyTimer->isActive());
    // Back on the long caption the marquee starts again from its pause.
    Keypad::tap(menu.get(), LegacyUp);
    QTRY_COMPARE(menu->currentIndex, 0);
    QTRY_VERIFY(menu->marqueeOffset <= -3);
    QVERIFY(menu->keyTimer->isActive());
    // A caption made long while the menu sleeps wakes it.
    Keypad::tap(menu.get(), LegacyDown);
    QTRY_VERIFY(!menu->keyTimer->isActive());
    // Entry 1 is the current one, so its new width matters at once. No key is involved;
    // changeItem() itself must restart the timer.
    menu->changeItem(1, QString(60, 'M'), QString(), 0);
    QVERIFY(menu->keyTimer->isActive());
    QTRY_VERIFY(menu->marqueeOffset <= -3);
    menu->hideOptionMenu();
    QVERIFY(!menu->keyTimer->isActive());
}

void tst_jOptionsMenuKeys::marqueeThroughTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[FontIconName]\nActiveColor = #ff0000\n", 0);
    const QString caption = Blocks + " Marquee caption wider than the menu";
    const int width = QFontMetrics(menu->itemFont).horizontalAdvance(caption);
    // Guards the test's own premise: with a font too narrow to overflow, the expected offsets
    // would make no sense.
    QVERIFY(width > 200);
    menu->addItem(caption, "long", 0);
    menu->addItem("Short", "short", 0);
    menu->frameDelay = 0;
    // Drawing measures the current caption, which gives the ticks their marqueeWidth.
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, width);
    // Measured at offset 0 as the reference for the drawn steps. The loop compares columns only
    // while the expected one is 2 or more, since after that the start of the caption reaches the
    // left edge.
    const int unshifted = firstColumnOfColour(menu->picture(), QColor("#ff0000"), 13, 1);
    // The caption is drawn from 5 + offset, so at this offset its right end lies at 5 + 168 = 173,
    // whatever its width. For a width of 300 the turn is at -132.
    const int leftTurn = 180 - 12 - width;
    // One run to the left turn, back to the right turn at 2, and left again. For a width of 300
    // these are 132 + 134 + 134 = 400 offsets. Each turning point appears once, so the marquee
    // does not pause there.
    QVector<int> expected;
    for (int x = -1; x >= leftTurn; --x)
        expected << x;
    for (int x = leftTurn + 1; x <= 2; ++x)
        expected << x;
    for (int x = 1; x >= leftTurn; --x)
        expected << x;
    // The pause takes ten ticks at offset 0; the eleventh makes the first step.
    for (int tick = 0; tick < 10; ++tick) {
        menu->keyBoardProcess();
        QCOMPARE(menu->marqueeOffset, 0);
    }
    QVector<int> offsets;
    // Bounded by the number of expected steps and not by an offset, so a marquee that stands still
    // fails the comparison instead of looping forever.
    while (offsets.size() < expected.size()) {
        menu->keyBoardProcess();
        offsets << menu->marqueeOffset;
        // Each step is drawn at once: the caption starts at 5 + offset.
        if (unshifted + menu->marqueeOffset >= 2)
            QCOMPARE(firstColumnOfColour(menu->picture(), QColor("#ff0000"), 13, 1),
                     unshifted + menu->marqueeOffset);
    }
    QCOMPARE(offsets, expected);
}

void tst_jOptionsMenuKeys::marqueePausesAfterEveryMove()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    const QString caption(60, 'W');
    menu->addItem(caption, "long-0", 0);
    // The second caption is too wide as well, so the marquee has to run again after the move.
    menu->addItem(caption, "long-1", 0);
    menu->frameDelay = 0;
    menu->paint(0);
    for (int tick = 0; tick < 15; ++tick)
        menu->keyBoardProcess();
    // 15 ticks less the pause of 10 leave 5 steps.
    QCOMPARE(menu->marqueeOffset, -5);
    Keypad::press(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    Keypad::release(menu.get(), LegacyDown);
    QCOMPARE(menu->currentIndex, 1);
    // The tick of the move resets the marquee and already counts down once.
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(menu->marqueePause, 9);
    // One of the ten pause ticks went with the move, so nine more still show offset 0 and the next
    // one moves.
    for (int tick = 0; tick < 9; ++tick)
        menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, 0);
    menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, -1);
    // Closing resets it as well.
    menu->hideOptionMenu();
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(menu->marqueePause, 10);
    QCOMPARE(menu->marqueeStep, -1);
}

void tst_jOptionsMenuKeys::fittingCaptionNeverMoves()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    menu->paint(0);
    // A width of 0 stands for a caption that fits and needs no marquee.
    QCOMPARE(menu->marqueeWidth, 0);
    PresentRecorder recorder(menu.get());
    // Forty ticks go well past the pause of ten, so a marquee that did start would show up.
    for (int tick = 0; tick < 40; ++tick)
        menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(recorder.presents, 0);
    menu->hideOptionMenu();
}

// The key tick reads marqueeWidth: a caption changed while the menu is open
// starts (or stops) the marquee without waiting for a frame to be drawn.
void tst_jOptionsMenuKeys::marqueeFollowsChangedCaption()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    menu->frameDelay = 0;
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, 0);
    const QString wide(60, 'W');
    // Entry 1 is not the current one, so its width must not count.
    menu->changeItem(1, wide, QString(), 0);
    QCOMPARE(menu->marqueeWidth, 0);
    menu->changeItem(0, wide, QString(), 0);
    const int width = QFontMetrics(menu->itemFont).horizontalAdvance(wide);
    QCOMPARE(menu->marqueeWidth, width);
    for (int tick = 0; tick < 12; ++tick)
        menu->keyBoardProcess();
    // Ten ticks of pause and two steps, without a frame drawn by the test in between.
    QCOMPARE(menu->marqueeOffset, -2);
    menu->changeItem(0, "Short again", QString(), 0);
    QCOMPARE(menu->marqueeWidth, 0);

    // A smaller font from a skin read again: the caption fits now.
    menu->changeItem(0, wide, QString(), 0);
    // Chosen to be too narrow for the caption in the old font but enough in the smaller one: a
    // caption of 600 pixels gives 320.
    const int fitting = QFontMetrics(menu->itemFont).horizontalAdvance(wide) / 2 + 20;
    dir.write("/Options.ini", "[FontIconName]\nSize = 7\n[BgSetting]\nWidth = "
                                  + QByteArray::number(fitting) + "\n");
    // Writing the file changes nothing by itself; the new size and width take effect in
    // readSkinCfg(), which must measure the caption again.
    QVERIFY(menu->marqueeWidth > 0);
    menu->readSkinCfg();
    QCOMPARE(menu->marqueeWidth, 0);
}

void tst_jOptionsMenuKeys::walkEndsWhenAllSkipped()
{
    SkinDir dir;
    // With no entry to stop on, a walk that looks for the next stop has to give up by itself. The
    // test asks for an index within the list, not for a certain one.
    auto menu = makeMenu(dir, QByteArray(), 4, {-1, -1, -1, -1});
    menu->frameDelay = 0;
    Keypad::press(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QVERIFY(menu->currentIndex >= 0 && menu->currentIndex < 4);
    // Down is still held, so this tick walks in both directions.
    Keypad::press(menu.get(), LegacyUp);
    menu->keyBoardProcess();
    QVERIFY(menu->currentIndex >= 0 && menu->currentIndex < 4);

    // Both keys held on a skipped entry: the walk ends on a real entry.
    auto other = makeMenu(dir, QByteArray(), 4, {0, -1, -1, 0});
    other->frameDelay = 0;
    // Set directly, because the arrows would not stop on a skipped entry. Up first gives 1, 0, 3
    // and down first gives 1, 3, 0; both end on state 0.
    other->currentIndex = 1;
    Keypad::press(other.get(), LegacyUp);
    Keypad::press(other.get(), LegacyDown);
    other->keyBoardProcess();
    QCOMPARE(other->items.at(other->currentIndex).state, 0);
}

void tst_jOptionsMenuKeys::emptyListTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    // Leaves index 0 as the current entry of an empty list, so neither a tick nor a select may
    // look that entry up.
    menu->clear();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Keypad::press(menu.get(), LegacyDown);
    Keypad::press(menu.get(), LegacyUp);
    // Twenty ticks also cover the time after a marquee pause of ten.
    for (int tick = 0; tick < 20; ++tick)
        menu->keyBoardProcess();
    Keypad::tap(menu.get(), LegacyKey::Return);
    // Called directly too, so that the empty list is tested without a key event leading up to it.
    menu->runFunction();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(menu->currentIndex, 0);
}

// The test class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(tst_jOptionsMenuKeys)
#include "tst_joptionsmenu_keys.moc"
