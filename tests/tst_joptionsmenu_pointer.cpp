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

namespace {

// The middle of row @p row of an open menu at rest, rows of 26 pixels.
QPoint rowPoint(int row, int top = 0)
{
    return QPoint(60, (row - top) * 26 + 13);
}

// An open menu of @p count entries, shown and exposed, moves drawn without pauses.
std::unique_ptr<ProbeMenu> openMenu(const SkinDir &skin, const QByteArray &text, int count,
                                    const QVector<int> &states = {})
{
    auto menu = makeMenu(skin, text, count, states);
    menu->showOptionMenu(20);
    menu->frameDelay = 0;
    if (!QTest::qWaitForWindowExposed(menu.get()))
        return nullptr;
    return menu;
}

// A host window under the menu that counts the presses reaching it.
class Beneath : public QWidget
{
public:
    Beneath()
    {
        setGeometry(0, 0, 240, 320);
        show();
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { }
};

} // namespace

class tst_jOptionsMenuPointer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // pointer and touch
    void pointerTapRunsRow_data();
    void pointerTapRunsRow();
    void pointerPressGlidesToRow_data();
    void pointerPressGlidesToRow();
    void releaseElsewhereRunsNothing_data();
    void releaseElsewhereRunsNothing();
    void dragScrollsWholeRows_data();
    void dragScrollsWholeRows();
    void flickKeepsMoving();
    void tapAfterFlickRuns_data();
    void tapAfterFlickRuns();
    void wheelStepsAsKeys_data();
    void wheelStepsAsKeys();
    void pressOutsideCloses_data();
    void pressOutsideCloses();
    void heldKeyBlocksPointer();
    void keyEndsDrag();
    void strayReleaseLeavesPointersPress();
    void pressEndedUnderItRunsNothing_data();
    void pressEndedUnderItRunsNothing();
    void tapDuringSlideInDoesNothing();
    void selectReceiverWindowGetsPresses();
};

void tst_jOptionsMenuPointer::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_jOptionsMenuPointer::pointerTapRunsRow_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action"); // null: nothing runs
    using Pointer::Source;
    const QVector<int> plain;
    QTest::newRow("mouse") << Source::Mouse << plain << 2 << "action-2";
    QTest::newRow("window-system") << Source::Window << plain << 3 << "action-3";
    QTest::newRow("touch") << Source::Touch << plain << 1 << "action-1";
    QTest::newRow("current-row") << Source::Mouse << plain << 0 << "action-0";
    QTest::newRow("sent-by-the-host") << Source::Sent << plain << 4 << "action-4";
    QTest::newRow("state-1-current-never-runs")
        << Source::Touch << QVector<int>{0, 0, 1} << 2 << QString();
    QTest::newRow("state-minus-1-runs") << Source::Touch << QVector<int>{0, -1} << 1 << "action-1";
}

// A tap runs its row as the select key runs the current entry: the same
// picture while held, select() once, then closing.
void tst_jOptionsMenuPointer::pointerTapRunsRow()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QVector<int>, states);
    QFETCH(int, row);
    QFETCH(QString, action);
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 5, states);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::press(menu.get(), rowPoint(row), source);
    QCOMPARE(menu->currentIndex, row);
    QCOMPARE(menu->selectPressed, !action.isNull());
    const QImage held = menu->picture();
    QCOMPARE(spy.count(), 0);
    Pointer::release(menu.get(), rowPoint(row), source);
    QCOMPARE(spy.count(), action.isNull() ? 0 : 1);
    if (!action.isNull())
        QCOMPARE(spy.at(0).at(0).toString(), action);
    QCOMPARE(menu->isVisible(), action.isNull());
    QVERIFY(!menu->selectPressed);

    // The select key held on the same entry draws the same picture.
    menu->showOptionMenu(20);
    menu->currentIndex = row;
    menu->paint(0);
    Keypad::press(menu.get(), LegacyKey::Return);
    QCOMPARE(menu->picture(), held);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuPointer::pointerPressGlidesToRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("firstBarTop");
    QTest::addColumn<int>("top");
    // Three frames of offsets 18, 10 and 0, as the keys draw a move.
    QTest::newRow("down-starts-above") << 0 << 2 << 52 - 18 << 0;
    QTest::newRow("up-starts-below") << 3 << 1 << 26 + 18 << 0;
    // The row cut off at the bottom comes up onto the bottom row, drawn as
    // a scroll: the bar waits on that row while the rows move.
    QTest::newRow("cut-off-row-scrolls") << 0 << 7 << 156 << 1;
}

void tst_jOptionsMenuPointer::pointerPressGlidesToRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, firstBarTop);
    QFETCH(int, top);
    SkinDir dir;
    auto menu = openMenu(dir, QByteArray(), 10);
    QVERIFY(menu);
    menu->keyTimer->stop();
    menu->currentIndex = from;
    menu->paint(0);
    QCOMPARE(menu->navFrames, 2);
    PresentRecorder recorder(menu.get());
    Pointer::press(menu.get(), rowPoint(to), Pointer::Source::Mouse);
    QCOMPARE(menu->currentIndex, to);
    QCOMPARE(menu->topIndex, top);
    // The move in three frames, then the pressed look.
    QCOMPARE(recorder.pictures.size(), 4);
    QCOMPARE(firstRowOfColour(recorder.pictures.at(0), QColor("#ffffff")), firstBarTop);
    QCOMPARE(firstRowOfColour(recorder.pictures.at(2), QColor("#ffffff")), (to - top) * 26);
    QCOMPARE(menu->marqueePause, 10);
    Pointer::release(menu.get(), rowPoint(to, top), Pointer::Source::Mouse);
    QVERIFY(!menu->isVisible());
}

void tst_jOptionsMenuPointer::releaseElsewhereRunsNothing_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QVector<QPoint>>("path"); // from the press on row 1 to the release
    QTest::addColumn<bool>("runs");
    using Pointer::Source;
    QTest::newRow("next-row") << Source::Mouse << QVector<QPoint>{{60, 52}} << false;
    QTest::newRow("next-row-by-touch") << Source::Touch << QVector<QPoint>{{60, 52}} << false;
    QTest::newRow("beside-the-menu") << Source::Mouse << QVector<QPoint>{{200, 39}} << false;
    QTest::newRow("across-the-row")
        << Source::Window << QVector<QPoint>{{10, 30}, {170, 34}} << true;
    QTest::newRow("out-and-back") << Source::Mouse << QVector<QPoint>{{200, 39}, {60, 39}} << true;
    // Past the drag distance and back: a drag, not a tap.
    QTest::newRow("dragged-and-back")
        << Source::Mouse << QVector<QPoint>{{60, 50}, {60, 39}} << false;
}

void tst_jOptionsMenuPointer::releaseElsewhereRunsNothing()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QVector<QPoint>, path);
    QFETCH(bool, runs);
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::press(menu.get(), rowPoint(1), source);
    QVERIFY(menu->selectPressed);
    for (const QPoint &point : qAsConst(path))
        Pointer::move(menu.get(), point, source);
    // Pressed while over its row, as a button.
    const bool over = menu->rect().contains(path.last()) && path.last().y() / 26 == 1;
    QCOMPARE(menu->selectPressed, runs && over);
    Pointer::release(menu.get(), path.last(), source);
    QCOMPARE(spy.count(), runs ? 1 : 0);
    QCOMPARE(menu->isVisible(), !runs);
    QVERIFY(!menu->selectPressed);
    if (!runs) {
        // The pressed look has gone from the picture too.
        const QImage unpressed = menu->picture();
        menu->paint(0);
        QCOMPARE(menu->picture(), unpressed);
        QCOMPARE(menu->currentIndex, 1);
    }
    menu->hideOptionMenu();
}

void tst_jOptionsMenuPointer::dragScrollsWholeRows_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::newRow("mouse") << Pointer::Source::Mouse;
    QTest::newRow("window-system") << Pointer::Source::Window;
    QTest::newRow("touch") << Pointer::Source::Touch;
}

// The rows follow the finger in whole rows, the scroll thumb with them, and
// nothing runs.
void tst_jOptionsMenuPointer::dragScrollsWholeRows()
{
    QFETCH(Pointer::Source, source);
    SkinDir dir;
    auto menu = openMenu(dir, "[ScrollBar]\nColor = #00ff00\n", 10);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    const auto thumbTop = [&menu] {
        return firstRowOfColour(menu->picture(), QColor("#00ff00"), 178);
    };
    QCOMPARE(thumbTop(), 1);
    Pointer::press(menu.get(), QPoint(60, 150), source);
    QCOMPARE(menu->currentIndex, 5);
    QVector<int> tops;
    for (const int y : {144, 138, 124, 98, 40, 0, 98, 150, 199})
        Pointer::move(menu.get(), QPoint(60, y), source), tops << menu->topIndex;
    // 12 pixels is no row yet, 26 is one, 110 would be four: held at the last
    // view (rows 3 to 9); back down to the start.
    QCOMPARE(tops, (QVector<int>{0, 0, 1, 2, 3, 3, 2, 0, 0}));
    Pointer::move(menu.get(), QPoint(60, 124), source);
    QCOMPARE(menu->topIndex, 1);
    QCOMPARE(menu->drawnTop, 1);
    // (200 - 140 - 2) * 1 / 3 = 19, below the track's outline.
    QCOMPARE(thumbTop(), 20);
    QVERIFY(!menu->selectPressed);
    // Released after a pause: no flick.
    Pointer::release(menu.get(), QPoint(60, 124), source, 300);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    QTest::qWait(3 * MenuPointer::FlickStepInterval);
    QCOMPARE(menu->topIndex, 1);
    QCOMPARE(menu->currentIndex, 5);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuPointer::flickKeepsMoving()
{
    SkinDir dir;
    auto menu = openMenu(dir, QByteArray(), 60);
    QVERIFY(menu);
    menu->keyTimer->stop();
    const Pointer::Source source = Pointer::Source::Window;
    // 60 pixels up in 40 ms: 1500 pixels a second.
    Pointer::press(menu.get(), QPoint(60, 150), source);
    for (const int y : {135, 120, 105, 90})
        Pointer::move(menu.get(), QPoint(60, y), source, 10);
    QCOMPARE(menu->topIndex, 2);
    Pointer::release(menu.get(), QPoint(60, 90), source, 1);
    // It keeps moving a few rows, one at a time, and stops.
    QTRY_VERIFY(menu->topIndex > 4);
    int top = -1;
    while (top != menu->topIndex) {
        top = menu->topIndex;
        QTest::qWait(3 * MenuPointer::FlickStepInterval);
    }
    QVERIFY(top > 4 && top <= 2 + MenuPointer::MaxFlickRows);
    QCOMPARE(menu->drawnTop, top);

    // A press stops a flick and runs nothing; a key stops one too.
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    for (const bool byKey : {false, true}) {
        Pointer::press(menu.get(), QPoint(60, 40), source);
        for (const int y : {20, 0})
            Pointer::move(menu.get(), QPoint(60, y), source, 10);
        Pointer::release(menu.get(), QPoint(60, 0), source, 1);
        const int released = menu->topIndex;
        QTRY_VERIFY(menu->topIndex > released);
        if (byKey) {
            Keypad::tap(menu.get(), LegacyKey::Asterisk);
        } else {
            Pointer::tap(menu.get(), QPoint(60, 40), source);
        }
        const int stopped = menu->topIndex;
        QTest::qWait(3 * MenuPointer::FlickStepInterval);
        QCOMPARE(menu->topIndex, stopped);
    }
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    menu->hideOptionMenu();
}

void tst_jOptionsMenuPointer::tapAfterFlickRuns_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("path"); // the quick drag's points, from the press
    QTest::addColumn<int>("top"); // the view once the flick is over
    QTest::addColumn<int>("tapRow");
    // Quick drags from one entry onto another of a list that cannot move.
    QTest::newRow("list-fits-up") << 3 << QVector<int>{65, 45, 25, 5} << 0 << 1;
    QTest::newRow("list-fits-down") << 3 << QVector<int>{5, 25, 45, 65} << 0 << 1;
    QTest::newRow("at-the-start-down") << 10 << QVector<int>{40, 60, 80, 100} << 0 << 2;
    // Two rows dragged, then the flick reaches the end with one row more.
    QTest::newRow("flick-reaches-the-end") << 10 << QVector<int>{150, 130, 110, 90} << 3 << 5;
}

// A quick drag may flick only as far as the list moves; once the rows rest,
// the next tap runs its entry.
void tst_jOptionsMenuPointer::tapAfterFlickRuns()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, path);
    QFETCH(int, top);
    QFETCH(int, tapRow);
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", count);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    const Pointer::Source source = Pointer::Source::Window;
    Pointer::press(menu.get(), QPoint(60, path.first()), source);
    for (int i = 1; i < path.size(); ++i)
        Pointer::move(menu.get(), QPoint(60, path.at(i)), source, 10);
    Pointer::release(menu.get(), QPoint(60, path.last()), source, 1);
    // Tapped as soon as the rows have come to rest.
    QVERIFY(QTest::qWaitFor([&] { return menu->topIndex == top; }));
    QCOMPARE(spy.count(), 0);
    Pointer::tap(menu.get(), rowPoint(tapRow, top), source);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("action-%1").arg(tapRow));
}

void tst_jOptionsMenuPointer::wheelStepsAsKeys_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<QVector<int>>("deltas");
    QTest::addColumn<int>("keySteps"); // positive: down
    const QVector<int> plain;
    QTest::newRow("notch-towards-the-user-is-down") << plain << QVector<int>{-120} << 1;
    QTest::newRow("notch-away-wraps-up") << plain << QVector<int>{120} << -1;
    QTest::newRow("three-notches-at-once") << plain << QVector<int>{-360} << 3;
    QTest::newRow("halves-make-a-notch") << plain << QVector<int>{-60, -60} << 1;
    QTest::newRow("half-a-notch-waits") << plain << QVector<int>{-60} << 0;
    QTest::newRow("down-scrolls-the-view") << plain << QVector<int>{-120, -120, -120} << 3;
    QTest::newRow("passes-over-skipped") << QVector<int>{0, -1, -1, 0} << QVector<int>{-120} << 1;
}

// One entry a notch, as the up and down keys move: the same entry, view and
// picture.
void tst_jOptionsMenuPointer::wheelStepsAsKeys()
{
    QFETCH(QVector<int>, states);
    QFETCH(QVector<int>, deltas);
    QFETCH(int, keySteps);
    SkinDir dir;
    const QByteArray skin = "[BgSetting]\nHeight = 78\n";
    auto menu = openMenu(dir, skin, 6, states);
    QVERIFY(menu);
    menu->keyTimer->stop();
    for (const int delta : qAsConst(deltas)) {
        QWheelEvent wheel(QPointF(60, 13), QPointF(menu->mapToGlobal(QPoint(60, 13))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(menu.get(), &wheel);
    }
    const int current = menu->currentIndex;
    const int top = menu->topIndex;
    const QImage picture = menu->picture();
    menu->hideOptionMenu();

    auto keyed = openMenu(dir, skin, 6, states);
    QVERIFY(keyed);
    keyed->keyTimer->stop();
    const int key = keySteps > 0 ? LegacyDown : LegacyUp;
    for (int i = 0; i < std::abs(keySteps); ++i) {
        Keypad::press(keyed.get(), key);
        keyed->keyBoardProcess();
        Keypad::release(keyed.get(), key);
    }
    QCOMPARE(current, keyed->currentIndex);
    QCOMPARE(top, keyed->topIndex);
    // The menu's area: a bar reaches a pixel past it, where no frame wipes it.
    const QRect area(0, 0, keyed->menuWidth, keyed->menuHeight);
    QCOMPARE(picture.copy(area), keyed->picture().copy(area));
    keyed->hideOptionMenu();
}

void tst_jOptionsMenuPointer::pressOutsideCloses_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QPoint>("point"); // on the window beneath
    QTest::newRow("mouse") << Pointer::Source::Mouse << QPoint(200, 150);
    QTest::newRow("window-system") << Pointer::Source::Window << QPoint(200, 150);
    QTest::newRow("touch") << Pointer::Source::Touch << QPoint(200, 150);
    QTest::newRow("touch-above-the-menu") << Pointer::Source::Touch << QPoint(60, 20);
}

// As a closing key, and the press goes no further: the host beneath never
// sees it, while the next press, with the menu gone, reaches it.
void tst_jOptionsMenuPointer::pressOutsideCloses()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QPoint, point);
    SkinDir dir;
    Beneath beneath;
    QVERIFY(QTest::qWaitForWindowExposed(&beneath));
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 10);
    QVERIFY(menu);
    sendFocus(menu.get(), QEvent::FocusIn);
    menu->currentIndex = 3;
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::tap(&beneath, point, source);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->keyTimer->isActive());
    QCOMPARE(menu->currentIndex, 0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(beneath.presses, 0);
    Pointer::tap(&beneath, point, source);
    QCOMPARE(beneath.presses, 1);

    // A press that reaches the menu itself outside its rows closes it too.
    menu->showOptionMenu(20);
    QTest::mouseClick(menu.get(), Qt::LeftButton, Qt::NoModifier, QPoint(-3, 40));
    QVERIFY(!menu->isVisible());
    // Hidden by the host, the menu no longer takes presses.
    menu->showOptionMenu(20);
    menu->hide();
    Pointer::tap(&beneath, point, source);
    QCOMPARE(beneath.presses, 2);
}

void tst_jOptionsMenuPointer::heldKeyBlocksPointer()
{
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 5);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    for (const int key : {LegacyDown, LegacyUp, int(LegacyKey::Return)}) {
        Keypad::press(menu.get(), key);
        Pointer::tap(menu.get(), rowPoint(3), Pointer::Source::Touch);
        QCOMPARE(menu->currentIndex, 0);
        if (key == int(LegacyKey::Return))
            break;
        Keypad::release(menu.get(), key);
    }
    QCOMPARE(spy.count(), 0);
    Keypad::release(menu.get(), LegacyKey::Return);
    QCOMPARE(spy.count(), 1);
    // Once the keys are up the pointer acts again.
    menu->showOptionMenu(20);
    Pointer::tap(menu.get(), rowPoint(3), Pointer::Source::Touch);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QString("action-3"));
}

void tst_jOptionsMenuPointer::keyEndsDrag()
{
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 10);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    const Pointer::Source source = Pointer::Source::Window;
    Pointer::press(menu.get(), QPoint(60, 150), source);
    Pointer::move(menu.get(), QPoint(60, 124), source);
    QCOMPARE(menu->topIndex, 1);
    Keypad::tap(menu.get(), LegacyKey::Asterisk);
    Pointer::move(menu.get(), QPoint(60, 40), source, 5);
    QCOMPARE(menu->topIndex, 1);
    // No flick follows the fast end of the drag either.
    Pointer::release(menu.get(), QPoint(60, 20), source, 5);
    QTest::qWait(3 * MenuPointer::FlickStepInterval);
    QCOMPARE(menu->topIndex, 1);

    // A key during a tap takes the press back: the release runs nothing.
    Pointer::press(menu.get(), rowPoint(2, 1), source);
    QVERIFY(menu->selectPressed);
    Keypad::tap(menu.get(), LegacyKey::Asterisk);
    QVERIFY(!menu->selectPressed);
    Pointer::release(menu.get(), rowPoint(2, 1), source);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    menu->hideOptionMenu();
}

// The select key's release without its press does nothing, also while a
// finger holds a row down; the finger's release runs the row once.
void tst_jOptionsMenuPointer::strayReleaseLeavesPointersPress()
{
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::press(menu.get(), rowPoint(2), Pointer::Source::Touch);
    Keypad::release(menu.get(), LegacyKey::Return);
    Keypad::release(menu.get(), LegacyKey::Right);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->selectPressed);
    Pointer::release(menu.get(), rowPoint(2), Pointer::Source::Touch);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("action-2"));
}

void tst_jOptionsMenuPointer::pressEndedUnderItRunsNothing_data()
{
    QTest::addColumn<QString>("holder"); // "touch", "mouse" or "key"
    QTest::addColumn<int>("held"); // the entry held
    // The entry the host removes; -1: the touch is cancelled, -2: the host adds an entry.
    QTest::addColumn<int>("removed");
    QTest::newRow("touch-cancelled") << "touch" << 2 << -1;
    // The next entry moves up under the finger and becomes current.
    QTest::newRow("first-entry-removed-under-a-finger") << "touch" << 0 << 0;
    QTest::newRow("pressed-entry-removed-under-the-mouse") << "mouse" << 2 << 2;
    QTest::newRow("pressed-entry-removed-under-the-select-key") << "key" << 2 << 2;
    // The rows under the finger move and the first entry becomes current.
    QTest::newRow("other-entry-removed") << "mouse" << 2 << 0;
    // Adding makes the first entry current too: the held one must not run it.
    QTest::newRow("entry-added-under-the-select-key") << "key" << 2 << -2;
    QTest::newRow("entry-added-under-a-finger") << "touch" << 2 << -2;
}

// A cancelled touch (a palm, a system gesture) and the host removing entries
// while one is held end the press: its release runs nothing, and the menu
// goes on as before.
void tst_jOptionsMenuPointer::pressEndedUnderItRunsNothing()
{
    QFETCH(QString, holder);
    QFETCH(int, held);
    QFETCH(int, removed);
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 4);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    const Pointer::Source source =
        holder == "touch" ? Pointer::Source::Touch : Pointer::Source::Mouse;
    if (holder == "key") {
        menu->currentIndex = held;
        menu->paint(0);
        Keypad::press(menu.get(), LegacyKey::Return);
    } else {
        Pointer::press(menu.get(), rowPoint(held), source);
    }
    QVERIFY(menu->selectPressed);
    if (removed == -1)
        Pointer::cancelTouch(menu.get());
    else if (removed == -2)
        menu->addItem("Added", "added", 0);
    else
        menu->delItem(removed);
    if (holder == "key")
        Keypad::release(menu.get(), LegacyKey::Return);
    else if (removed != -1)
        Pointer::release(menu.get(), rowPoint(held), source);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    QVERIFY(!menu->selectPressed);
    Pointer::tap(menu.get(), rowPoint(1), source);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), removed == 0 ? "action-2" : "action-1");
}

// While the menu slides in, its rows are not where a tap would find them:
// presses do nothing until it rests.
void tst_jOptionsMenuPointer::tapDuringSlideInDoesNothing()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 1\nSlideDuration = 1000\n", 3);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    bool tapped = false;
    QTimer::singleShot(200, menu.get(), [&] {
        tapped = true;
        Pointer::tap(menu.get(), rowPoint(1), Pointer::Source::Touch);
    });
    menu->showOptionMenu(20);
    QVERIFY(tapped);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    Pointer::tap(menu.get(), rowPoint(1), Pointer::Source::Touch);
    QCOMPARE(spy.count(), 1);
}

// Receivers of select() run while the menu is still up, and may wait for
// answers there (a dialog's Show()): the presses they wait for are theirs.
void tst_jOptionsMenuPointer::selectReceiverWindowGetsPresses()
{
    SkinDir dir;
    Beneath other;
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    QVERIFY(menu);
    bool stillOpen = false;
    ProbeMenu *open = menu.get();
    connect(open, &jOptionsMenu::select, open, [&other, &stillOpen, open] {
        stillOpen = open->isVisible();
        Pointer::tap(&other, QPoint(200, 150), Pointer::Source::Window);
    });
    Pointer::tap(menu.get(), rowPoint(1), Pointer::Source::Window);
    QVERIFY(stillOpen);
    QCOMPARE(other.presses, 1);
    QVERIFY(!menu->isVisible());
}

QTEST_MAIN(tst_jOptionsMenuPointer)
#include "tst_joptionsmenu_pointer.moc"
