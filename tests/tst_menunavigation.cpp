/*
 * Checks how the menu turns keys into moves: what a key code means, which entry a step reaches,
 * how skipped entries are passed, which entry tops the window, and how a wide caption scrolls to
 * and fro. The functions under test get their state as arguments and return the new one, so each
 * test holds its own state and no menu is needed. The tables pin the ends of a list, empty and
 * fully skipped lists, and window sizes of nothing or far too much. The marquee is run tick by
 * tick, each result fed into the next call, and compared with a separately computed list of
 * offsets.
 */
#include "menunavigation.h"

#include "legacykey.h"

#include <QTest>
#include <QVector>

using namespace jorvint;

using namespace MenuNavigation;

Q_DECLARE_METATYPE(QVector<int>)

class tst_MenuNavigation : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void steps_data();
    void steps();
    void walk_data();
    void walk();
    void windowTop_data();
    void windowTop();
    void marqueeTurns_data();
    void marqueeTurns();
    void marqueeWaitsAndFits();
};

void tst_MenuNavigation::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("meaning");
    // The meaning is stored as an int, so the enum need not be made known to the meta-type system.
    const auto row = [](const char *name, int key, Key meaning) {
        QTest::newRow(name) << key << int(meaning);
    };
    row("asterisk-switches-animation", LegacyKey::Asterisk, Key::Animation);
    row("return-selects", LegacyKey::Return, Key::Select);
    row("right-selects", LegacyKey::Right, Key::Select);
    row("left-closes", LegacyKey::Left, Key::Close);
    row("f2-closes", LegacyKey::F2, Key::Close);
    row("f3-closes", LegacyKey::F3, Key::Close);
    row("f11-closes", LegacyKey::F11, Key::Close);
    row("up", LegacyKey::Up, Key::Up);
    row("prior-is-up", LegacyKey::Prior, Key::Up);
    row("down", LegacyKey::Down, Key::Down);
    row("next-is-down", LegacyKey::Next, Key::Down);
    row("f9-left-alone", LegacyKey::F9, Key::None);
    row("number-sign-left-alone", LegacyKey::NumberSign, Key::None);
    row("digit-left-alone", '5', Key::None);
    // Today's code of the same key is the caller's to map first.
    row("qt-code-left-alone", Qt::Key_Return, Key::None);
}

void tst_MenuNavigation::keys()
{
    QFETCH(int, key);
    QFETCH(int, meaning);
    QCOMPARE(int(keyOf(key)), meaning);
}

// Steps wrap around as if modulo count. A current entry beyond a list that has shrunk still lands
// inside it: 7 of 3 gives 6 % 3 = 0 up and 8 % 3 = 2 down. An empty list has no modulo and stays
// at 0.
void tst_MenuNavigation::steps_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::newRow("middle") << 2 << 5 << 1 << 3;
    QTest::newRow("wrap-down-from-last") << 4 << 5 << 3 << 0;
    QTest::newRow("wrap-up-from-first") << 0 << 5 << 4 << 1;
    QTest::newRow("single-entry") << 0 << 1 << 0 << 0;
    QTest::newRow("empty-list-stays") << 0 << 0 << 0 << 0;
    QTest::newRow("beyond-a-shrunk-list") << 7 << 3 << 0 << 2;
}

void tst_MenuNavigation::steps()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, up);
    QFETCH(int, down);
    QCOMPARE(stepUp(current, count), up);
    QCOMPARE(stepDown(current, count), down);
}

// State -1 marks an entry to pass over; others, 1 included, are stops. From entry 1 of twoGreyed,
// down passes 2 and stops at 3. If nothing can be stopped at, the walk returns its start.
void tst_MenuNavigation::walk_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("expected");
    const QVector<int> twoGreyed{0, -1, -1, 0, 0};
    QTest::newRow("not-skipped-stays") << twoGreyed << 3 << false << true << 3;
    QTest::newRow("skip-two-greyed-down") << twoGreyed << 1 << false << true << 3;
    QTest::newRow("skip-two-greyed-up") << twoGreyed << 2 << true << false << 0;
    QTest::newRow("state-one-is-a-stop") << QVector<int>{0, 1, -1} << 2 << true << false << 1;
    QTest::newRow("skip-wraps-past-the-end") << QVector<int>{0, 0, -1} << 2 << false << true << 0;
    QTest::newRow("skip-wraps-past-the-start") << QVector<int>{-1, 0, 0} << 0 << true << false << 2;
    QTest::newRow("walkEndsWhenAllSkipped")
        << QVector<int>{-1, -1, -1, -1} << 2 << false << true << 2;
    QTest::newRow("walkEndsWhenAllSkipped-up")
        << QVector<int>{-1, -1, -1} << 0 << true << false << 0;
    // Up then down per pass comes back to the same entry every time.
    QTest::newRow("both-keys-on-skipped-ends-on-real")
        << QVector<int>{0, -1, -1, 0} << 1 << true << true << 3;
    QTest::newRow("both-keys-on-skipped-all-skipped")
        << QVector<int>{-1, -1} << 1 << true << true << 1;
}

void tst_MenuNavigation::walk()
{
    QFETCH(QVector<int>, states);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(int, expected);
    // Counts the questions asked about entries, so that a walk that circles the list too often
    // fails even if its result is right.
    int looks = 0;
    const int result = walkPastSkipped(start, states.size(), up, down, [&](int i) {
        ++looks;
        return states.at(i) == -1;
    });
    QCOMPARE(result, expected);
    // The bound grows with the list: four entries allow 14 looks.
    QVERIFY(looks <= 3 * states.size() + 2);
}

// The top is current - visibleRows + 1, but not below 0, which puts the current entry on the last
// row: 9 - 7 + 1 = 3. With no rows the formula gives 5 for entry 4, one past it.
void tst_MenuNavigation::windowTop_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("top");
    QTest::newRow("within-first-window") << 2 << 3 << 0;
    QTest::newRow("on-last-row") << 4 << 3 << 2;
    QTest::newRow("ten-down-to-7") << 7 << 7 << 1;
    QTest::newRow("ten-up-to-6") << 6 << 7 << 0;
    QTest::newRow("ten-down-to-9") << 9 << 7 << 3;
    QTest::newRow("ten-up-to-8") << 8 << 7 << 2;
    QTest::newRow("no-rows-fit") << 4 << 0 << 5;
    QTest::newRow("huge-window") << 4 << 2147483647 << 0;
}

void tst_MenuNavigation::windowTop()
{
    QFETCH(int, current);
    QFETCH(int, visibleRows);
    QFETCH(int, top);
    // The slot's own name hides the function, so the call is qualified.
    QCOMPARE(MenuNavigation::windowTop(current, visibleRows), top);
}

void tst_MenuNavigation::marqueeTurns_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("menuWidth");
    QTest::newRow("200-in-180") << 200 << 180;
    QTest::newRow("181-in-180") << 181 << 180;
    QTest::newRow("500-in-120") << 500 << 120;
}

// The offsets of two full turns: left until the caption's end is 12 pixels
// inside the menu, right until the offset is 2, then left again.
static QVector<int> expectedOffsets(int textWidth, int menuWidth)
{
    // For 200 in 180 this is -32, where the caption ends at 168, 12 short of the menu's edge.
    const int leftTurn = menuWidth - 12 - textWidth;
    QVector<int> offsets;
    for (int x = -1; x >= leftTurn; --x)
        offsets << x;
    // Each run starts one pixel past the turning point, so a turn's offset appears once and the
    // caption does not stand still there.
    for (int turn = 0; turn < 2; ++turn) {
        for (int x = leftTurn + 1; x <= 2; ++x)
            offsets << x;
        for (int x = 1; x >= leftTurn; --x)
            offsets << x;
    }
    return offsets;
}

void tst_MenuNavigation::marqueeTurns()
{
    QFETCH(int, textWidth);
    QFETCH(int, menuWidth);
    const QVector<int> expected = expectedOffsets(textWidth, menuWidth);
    // Checks the helper itself around the first left turn, against numbers written by hand.
    if (textWidth == 200)
        QCOMPARE(expected.mid(30, 6), (QVector<int>{-31, -32, -31, -30, -29, -28}));

    Marquee marquee = marqueeReset();
    QVector<int> offsets;
    // The loop ends because from tick 10 on a tick without a move fails the check below and leaves
    // the test; otherwise each tick adds one offset.
    for (int tick = 0; offsets.size() < expected.size(); ++tick) {
        bool moved = false;
        const int before = marquee.offset;
        marquee = marqueeTick(marquee, textWidth, menuWidth, &moved);
        // The pause of 10 uses up ticks 0 to 9, so the eleventh tick is the first to move, from 0
        // to -1.
        QCOMPARE(moved, tick >= 10);
        QCOMPARE(moved, marquee.offset != before);
        if (moved)
            offsets << marquee.offset;
    }
    QCOMPARE(offsets, expected);
}

void tst_MenuNavigation::marqueeWaitsAndFits()
{
    Marquee marquee = marqueeReset();
    QCOMPARE(marquee.pause, 10);
    QCOMPARE(marquee.step, -1);
    QCOMPARE(marquee.offset, 0);
    // Starts as true, so the first tick has to write false itself.
    bool moved = true;
    for (int tick = 0; tick < 100; ++tick) {
        marquee = marqueeTick(marquee, 0, 180, &moved);
        QVERIFY(!moved);
    }
    QCOMPARE(marquee.offset, 0);
    // A caption that fits does not use up the pause either: after 100 ticks all 10 are left.
    QCOMPARE(marquee.pause, 10);
}

// No application object is created, so these tests must stay free of widgets and event loops.
QTEST_APPLESS_MAIN(tst_MenuNavigation)
#include "tst_menunavigation.moc"
