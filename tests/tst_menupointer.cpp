/*
 * Checks the arithmetic that turns pointer positions, drags, flicks and wheel turns into movement
 * of a menu in whole rows. The functions under test take plain numbers and return a result, so no
 * menu, window or event is needed; addSample is the exception, as it edits the caller's list of
 * samples. Positions grow downwards: a drag or flick upwards has a falling position and moves the
 * view towards the end of the list, which counts as a positive number of rows. The tables lean on
 * the edges, such as zero heights, lists that fit and values at the integer limits.
 */
#include "menupointer.h"

#include <QPoint>
#include <QTest>
#include <QVector>

#include <climits>
#include <cstdint>

using namespace jorvint;

using namespace MenuPointer;

namespace {

// Samples written as points: x the time in ms, y the position.
std::vector<Sample> samplesOf(const QVector<QPoint> &points)
{
    std::vector<Sample> samples;
    for (const QPoint &point : points)
        samples.push_back(Sample{point.x(), point.y()});
    return samples;
}

} // namespace

// Qt Test calls each _data slot first and then the slot of the same name once per table row. The
// names and types in QFETCH must match the addColumn calls, and the values in a row must follow
// the order of the columns.
class tst_MenuPointer : public QObject
{
    Q_OBJECT
private slots:
    void rowAtPoint_data();
    void rowAtPoint();
    void topShowingPressedRow_data();
    void topShowingPressedRow();
    void lastTopOfList_data();
    void lastTopOfList();
    void dragInWholeRows_data();
    void dragInWholeRows();
    void flickRowsFromSpeed_data();
    void flickRowsFromSpeed();
    void flickSurvivesAnyClock();
    void flickStopsAtTheEnds_data();
    void flickStopsAtTheEnds();
    void samplesKeepOnlyRecentOnes();
    void wheelNotches_data();
    void wheelNotches();
};

void tst_MenuPointer::rowAtPoint_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::newRow("first-row-top-pixel") << 0 << 0 << 26 << 200 << 10 << 0;
    QTest::newRow("first-row-bottom-pixel") << 25 << 0 << 26 << 200 << 10 << 0;
    // A row owns the pixels from its top up to, but not including, the top of the next: 25 / 26 is
    // 0 and 26 / 26 is 1.
    QTest::newRow("second-row") << 26 << 0 << 26 << 200 << 10 << 1;
    // 30 / 26 is 1, and the view starts at entry 3, so the entry is 4.
    QTest::newRow("scrolled-view") << 30 << 3 << 26 << 200 << 10 << 4;
    // Row 7 spans pixels 182 to 207 and the menu ends at 200; the part that shows still counts as
    // the row.
    QTest::newRow("cut-off-bottom-row") << 190 << 0 << 26 << 200 << 10 << 7;
    QTest::newRow("below-the-menu") << 200 << 0 << 26 << 200 << 10 << -1;
    QTest::newRow("above-the-menu") << -1 << 0 << 26 << 200 << 10 << -1;
    // The pixel that gave row 7 before now gives 3 + 7 = 10, one past the last index 9.
    QTest::newRow("past-the-last-entry") << 190 << 3 << 26 << 200 << 10 << -1;
    QTest::newRow("short-list-last-row") << 77 << 0 << 26 << 78 << 3 << 2;
    // A height of zero would be a division by zero; it has to end as "no row".
    QTest::newRow("zero-item-height") << 10 << 0 << 0 << 200 << 10 << -1;
    // 100 / 26 is 3, and INT_MAX + 3 does not fit an int. The sum must not wrap round to an index
    // that looks valid.
    QTest::newRow("top-near-int-max") << 100 << INT_MAX << 26 << 200 << 10 << -1;
}

void tst_MenuPointer::rowAtPoint()
{
    QFETCH(int, y);
    QFETCH(int, top);
    QFETCH(int, itemHeight);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(int, row);
    QCOMPARE(rowAt(y, top, itemHeight, height, count), row);
}

void tst_MenuPointer::topShowingPressedRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole-row-keeps-the-view") << 3 << 0 << 7 << 0;
    QTest::newRow("bottom-row-keeps-the-view") << 6 << 0 << 7 << 0;
    // The view moves by the least that shows the row whole: 7 - 7 + 1 = 1 puts entry 7 on the last
    // whole row.
    QTest::newRow("cut-off-row-comes-up") << 7 << 0 << 7 << 1;
    QTest::newRow("scrolled-view-stays") << 4 << 3 << 7 << 3;
    QTest::newRow("cut-off-row-at-the-end") << 9 << 2 << 7 << 3;
    // An entry above the view becomes the top itself.
    QTest::newRow("row-above-the-view") << 1 << 3 << 7 << 1;
    // No whole row counts as one row; 0 - 0 + 1 would put the top below the pressed entry.
    QTest::newRow("menu-lower-than-a-row") << 0 << 0 << 0 << 0;
}

void tst_MenuPointer::topShowingPressedRow()
{
    QFETCH(int, index);
    QFETCH(int, top);
    QFETCH(int, visibleRows);
    QFETCH(int, expected);
    QCOMPARE(topShowing(index, top, visibleRows), expected);
}

void tst_MenuPointer::lastTopOfList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("expected");
    // As the down key leaves the view on the last entry.
    QTest::newRow("ten-in-seven") << 10 << 7 << 3;
    QTest::newRow("list-fits") << 5 << 7 << 0;
    // With no whole row the view still counts as one row high, so the last entry can be the top:
    // 10 - 1 = 9.
    QTest::newRow("no-whole-row") << 10 << 0 << 9;
    QTest::newRow("empty") << 0 << 7 << 0;
}

void tst_MenuPointer::lastTopOfList()
{
    QFETCH(int, count);
    QFETCH(int, visibleRows);
    QFETCH(int, expected);
    QCOMPARE(lastTop(count, visibleRows), expected);
}

void tst_MenuPointer::dragInWholeRows_data()
{
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("expected");
    QTest::newRow("still") << 0 << 0 << 26 << 3 << 0;
    QTest::newRow("under-half-a-row-up") << 0 << -12 << 26 << 3 << 0;
    // The distance is rounded to the nearest row: 13 of 26 pixels is exactly half and moves one
    // row, while 12 moves none.
    QTest::newRow("half-a-row-up-rounds") << 0 << -13 << 26 << 3 << 1;
    QTest::newRow("one-row-up") << 0 << -26 << 26 << 3 << 1;
    QTest::newRow("two-rows-down") << 3 << 52 << 26 << 3 << 1;
    // 200 / 26 rounds to 8 rows, and 1 + 8 = 9 is held at the last top, 3.
    QTest::newRow("held-at-the-end") << 1 << -200 << 26 << 3 << 3;
    QTest::newRow("held-at-the-start") << 1 << 500 << 26 << 3 << 0;
    QTest::newRow("list-fits") << 0 << -100 << 26 << 0 << 0;
    // Pixels cannot be turned into rows without a row height, so the view stays where the drag
    // began.
    QTest::newRow("zero-item-height") << 2 << -100 << 0 << 3 << 2;
    // Negating INT_MIN does not fit an int, so the distance needs a wider type before it is held
    // at the last top.
    QTest::newRow("int-extremes") << 0 << INT_MIN << 1 << INT_MAX << INT_MAX;
}

void tst_MenuPointer::dragInWholeRows()
{
    QFETCH(int, startTop);
    QFETCH(int, dy);
    QFETCH(int, itemHeight);
    QFETCH(int, last);
    QFETCH(int, expected);
    QCOMPARE(dragTop(startTop, dy, itemHeight, last), expected);
}

void tst_MenuPointer::flickRowsFromSpeed_data()
{
    // The samples travel through the table as points and become Sample values in the test body, by
    // way of samplesOf.
    QTest::addColumn<QVector<QPoint>>("samples");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("rows");
    const QVector<QPoint> fastUp{{0, 200}, {10, 180}, {20, 160}, {30, 140}};
    // 2000 pixels a second coasts past the limit.
    QTest::newRow("fast-up-capped") << fastUp << QPoint(40, 120) << 26 << MaxFlickRows;
    // 500 pixels a second: 75 pixels, two whole rows.
    QTest::newRow("moderate-down")
        << QVector<QPoint>{{0, 100}, {50, 125}} << QPoint(100, 150) << 26 << -2;
    // 40 pixels in 100 ms is 400 a second, which coasts 60 pixels, two whole rows of 26. The next
    // row is one pixel shorter and gives no flick, so the least speed itself still counts.
    QTest::newRow("least-speed") << QVector<QPoint>{{0, 100}} << QPoint(100, 60) << 26 << 2;
    QTest::newRow("below-least-speed") << QVector<QPoint>{{0, 100}} << QPoint(100, 61) << 26 << 0;
    QTest::newRow("slow-drag") << QVector<QPoint>{{0, 100}, {50, 110}} << QPoint(100, 120) << 26
                               << 0;
    // Both samples are more than 100 ms older than the release, so the fast movement between them
    // no longer counts.
    QTest::newRow("paused-before-release")
        << QVector<QPoint>{{0, 200}, {20, 100}} << QPoint(300, 100) << 26 << 0;
    // A fast start does not count once the last tenth of a second was slow.
    QTest::newRow("slow-end-of-fast-drag")
        << QVector<QPoint>{{0, 300}, {150, 200}, {200, 195}} << QPoint(250, 190) << 26 << 0;
    // 500 pixels a second coasts 75 pixels, less than one row of 200; a flick that is fast enough
    // moves one row all the same.
    QTest::newRow("tall-rows-at-least-one")
        << QVector<QPoint>{{0, 100}} << QPoint(100, 50) << 200 << 1;
    // No time has passed between sample and release, so there is no speed to work out and nothing
    // may be divided by the zero.
    QTest::newRow("same-millisecond") << QVector<QPoint>{{0, 200}} << QPoint(0, 100) << 26 << 0;
    QTest::newRow("no-samples") << QVector<QPoint>{} << QPoint(100, 100) << 26 << 0;
    QTest::newRow("clock-went-back") << QVector<QPoint>{{500, 200}} << QPoint(400, 100) << 26 << 0;
    QTest::newRow("zero-item-height") << fastUp << QPoint(40, 120) << 0 << 0;
}

void tst_MenuPointer::flickRowsFromSpeed()
{
    QFETCH(QVector<QPoint>, samples);
    QFETCH(QPoint, release);
    QFETCH(int, itemHeight);
    QFETCH(int, rows);
    QCOMPARE(flickRows(samplesOf(samples), Sample{release.x(), release.y()}, itemHeight), rows);
}

void tst_MenuPointer::flickStopsAtTheEnds_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("lastTop");
    QTest::addColumn<int>("reachable");
    QTest::newRow("room-for-all") << 3 << 0 << 10 << 3;
    QTest::newRow("cut-at-the-end") << 5 << 2 << 3 << 1;
    // Five rows back from 2 would be -3; the view stops at 0, so the result is the distance
    // travelled, -2, and not the new top.
    QTest::newRow("cut-at-the-start") << -5 << 2 << 3 << -2;
    QTest::newRow("list-fits") << 4 << 0 << 0 << 0;
    QTest::newRow("list-fits-down") << -4 << 0 << 0 << 0;
    QTest::newRow("at-the-end") << 2 << 3 << 3 << 0;
    QTest::newRow("at-the-start") << -2 << 0 << 3 << 0;
    QTest::newRow("no-flick") << 0 << 1 << 3 << 0;
    // Holding the target at 3 would give 3 - 5 = -2, a move against the flick; the result has to
    // be 0.
    QTest::newRow("past-the-end-already") << 2 << 5 << 3 << 0;
    QTest::newRow("int-extremes") << INT_MIN << INT_MAX << INT_MAX << -INT_MAX;
}

void tst_MenuPointer::flickStopsAtTheEnds()
{
    QFETCH(int, rows);
    QFETCH(int, top);
    QFETCH(int, lastTop);
    QFETCH(int, reachable);
    QCOMPARE(reachableRows(rows, top, lastTop), reachable);
}

void tst_MenuPointer::flickSurvivesAnyClock()
{
    const std::int64_t low = INT64_MIN, high = INT64_MAX;
    // The distance between the two times does not fit a signed 64-bit number, in either direction.
    // The result must be no flick, not a speed from a wrapped difference.
    QCOMPARE(flickRows({Sample{low, 0}}, Sample{high, 100}, 26), 0);
    QCOMPARE(flickRows({Sample{high, 0}}, Sample{low, 100}, 26), 0);
    // Close to the limit an ordinary flick still works: 100 pixels in 50 ms is 2000 a second, as
    // in the capped row of the table.
    QCOMPARE(flickRows({Sample{high - 50, 100}}, Sample{high, 0}, 26), MaxFlickRows);
    std::vector<Sample> samples;
    addSample(samples, Sample{low, 0});
    addSample(samples, Sample{high, 10});
    QCOMPARE(samples.size(), size_t(1));
}

void tst_MenuPointer::samplesKeepOnlyRecentOnes()
{
    std::vector<Sample> samples;
    addSample(samples, Sample{0, 10});
    addSample(samples, Sample{50, 20});
    addSample(samples, Sample{120, 30});
    // At 120 ms the sample from 0 is 120 ms old and is dropped, while the one from 50 is 70 ms old
    // and stays. At 260 the sample from 120 is too old as well.
    QCOMPARE(samples.size(), size_t(2));
    QCOMPARE(samples.front().time, std::int64_t(50));
    addSample(samples, Sample{260, 40});
    QCOMPARE(samples.size(), size_t(1));
    // A clock that goes back starts afresh.
    addSample(samples, Sample{100, 50});
    QCOMPARE(samples.size(), size_t(1));
    QCOMPARE(samples.front().y, 50);
    // Events that all carry one time stay bounded.
    for (int i = 0; i < 1000; ++i)
        addSample(samples, Sample{100, i});
    // Samples with equal times never grow old, so a limit on their number has to hold the list
    // down, and it must drop old entries rather than refuse the newest.
    QVERIFY(samples.size() <= 32);
    QCOMPARE(samples.back().y, 999);
}

void tst_MenuPointer::wheelNotches_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("remainder");
    // One notch is 120 units. Turning away is positive but moves up the list, so the sign changes
    // between delta and steps.
    QTest::newRow("notch-away-moves-up") << 0 << 120 << -1 << 0;
    QTest::newRow("notch-towards-moves-down") << 0 << -120 << 1 << 0;
    QTest::newRow("three-notches") << 0 << -360 << 3 << 0;
    QTest::newRow("half-a-notch-kept") << 0 << 60 << 0 << 60;
    QTest::newRow("two-halves-make-one") << 60 << 60 << -1 << 0;
    QTest::newRow("opposite-halves-cancel") << 60 << -60 << 0 << 0;
    // -100 - 30 = -130 is one notch down with -10 left over, to be passed in as pending with the
    // next event.
    QTest::newRow("fine-wheel-past-a-notch") << -100 << -30 << 1 << -10;
    // Notches beyond the limit are lost; they do not stay in the remainder to move the menu later.
    QTest::newRow("many-notches-capped") << 0 << -120 * 50 << MaxWheelSteps << 0;
    // The sum 4294967294 is 35791394 notches and 14 units. It needs a type wider than int, or both
    // the direction and the remainder come out wrong.
    QTest::newRow("int-extremes") << INT_MAX << INT_MAX << -MaxWheelSteps << 14;
}

void tst_MenuPointer::wheelNotches()
{
    QFETCH(int, pending);
    QFETCH(int, delta);
    QFETCH(int, steps);
    QFETCH(int, remainder);
    const WheelSteps result = wheelSteps(pending, delta);
    QCOMPARE(result.steps, steps);
    QCOMPARE(result.remainder, remainder);
}

QTEST_APPLESS_MAIN(tst_MenuPointer)
#include "tst_menupointer.moc"
