/*
 * Checks the integer arithmetic that lays out the menu on a screen 240 pixels wide and 320 high:
 * its size and place, rows and scroll bar, the frames of a scroll, bar shading and the copies of a
 * slide-in. A slot ending in _data fills a table of inputs and expected results, and the slot of
 * the same name without that ending runs once per row and fetches the columns by name. The slots
 * share no state, so they run in any order. Expected values are plain numbers, so a change in
 * rounding, clamping or integer width fails a row.
 */
#include "menulayout.h"

#include <QTest>
#include <QVector>

#include <climits>

using namespace jorvint;

using namespace MenuLayout;

// addColumn and QFETCH carry values by meta-type, so the list type has to be known there.
Q_DECLARE_METATYPE(QVector<int>)

namespace {
QVector<int> toVector(const std::vector<int> &values)
{
    return QVector<int>(values.begin(), values.end());
}
} // namespace

namespace jorvint::MenuLayout {
// QCOMPARE compares inside a Qt Test template, which finds this operator by argument-dependent
// lookup, so it has to stand in the namespace of Box.
static bool operator==(const Box &a, const Box &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace jorvint::MenuLayout

namespace QTest {
// Lets a failing QCOMPARE print both boxes. Qt Test frees the text with delete[], so it must be a
// copy made by qstrdup; a pointer into the temporary QByteArray would dangle.
template<>
char *toString(const Box &box)
{
    return qstrdup(QByteArray("Box(%1, %2, %3, %4)")
                       .replace("%1", QByteArray::number(box.x))
                       .replace("%2", QByteArray::number(box.y))
                       .replace("%3", QByteArray::number(box.width))
                       .replace("%4", QByteArray::number(box.height))
                       .constData());
}
} // namespace QTest

class tst_MenuLayout : public QObject
{
    Q_OBJECT
private slots:
    void placementOfMenu_data();
    void placementOfMenu();
    void onScreenCutsOnlyTheUnseen_data();
    void onScreenCutsOnlyTheUnseen();
    void rowsAndThumb_data();
    void rowsAndThumb();
    void frameOffsets_data();
    void frameOffsets();
    void nextFrames_data();
    void nextFrames();
    void framePlan();
    void rowsAndBaselines();
    void scrollBar_data();
    void scrollBar();
    void barShading_data();
    void barShading();
    void slideIn_data();
    void slideIn();
    void slideInOfHugeWidthIsShort();
};

// The height is itemHeight * count cut to maxHeight, and y leaves bottomOffset free at the
// screen's lower edge: 3 * 26 = 78 and 320 - 20 - 78 = 222. Ten entries need 260, are cut to 200
// and start at 100.
void tst_MenuLayout::placementOfMenu_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("bottomOffset");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::newRow("three-entries") << 3 << 26 << 200 << 20 << 78 << 222;
    QTest::newRow("ten-cut-to-max") << 10 << 26 << 200 << 20 << 200 << 100;
    QTest::newRow("product-equals-max") << 8 << 25 << 200 << 20 << 200 << 100;
    QTest::newRow("no-margin") << 3 << 26 << 200 << 0 << 78 << 242;
    QTest::newRow("negative-margin-not-corrected") << 3 << 26 << 200 << -20 << 78 << 262;
    // 3 * INT_MAX does not fit in an int, so the product has to be formed wider before it is cut
    // to 200.
    QTest::newRow("product-overflows-32-bits") << 3 << INT_MAX << 200 << 20 << 200 << 100;
}

void tst_MenuLayout::placementOfMenu()
{
    QFETCH(int, count);
    QFETCH(int, itemHeight);
    QFETCH(int, maxHeight);
    QFETCH(int, bottomOffset);
    QFETCH(int, height);
    QFETCH(int, y);
    // The variable hides the function of the same name from its own initializer on, so the call
    // needs its namespace.
    const int menuHeight = MenuLayout::menuHeight(itemHeight, count, maxHeight);
    QCOMPARE(menuHeight, height);
    // The parentheses around the box keep the commas in its braces from splitting the macro's
    // arguments.
    QCOMPARE(placement(180, menuHeight, bottomOffset), (Box{0, y, 180, height}));
}

// Width and height are held within 0 to 240 and 0 to 320, and y within -320 to 320. A box that
// merely hangs over the edge, such as 262 + 78 = 340, stays as it is.
void tst_MenuLayout::onScreenCutsOnlyTheUnseen_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("shownWidth");
    QTest::addColumn<int>("shownHeight");
    QTest::addColumn<int>("shownY");
    QTest::newRow("sane-unchanged") << 180 << 78 << 222 << 180 << 78 << 222;
    QTest::newRow("below-screen-unchanged") << 180 << 78 << 262 << 180 << 78 << 262;
    QTest::newRow("wider-than-screen") << 100000 << 78 << 222 << 240 << 78 << 222;
    QTest::newRow("taller-than-screen") << 180 << INT_MAX << INT_MIN << 180 << 320 << -320;
    QTest::newRow("negative-size") << -5 << -26 << 400 << 0 << 0 << 320;
}

void tst_MenuLayout::onScreenCutsOnlyTheUnseen()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, y);
    QFETCH(int, shownWidth);
    QFETCH(int, shownHeight);
    QFETCH(int, shownY);
    QCOMPARE(onScreen(Box{0, y, width, height}), (Box{0, shownY, shownWidth, shownHeight}));
}

// A row counts only if it fits whole, 200 / 26 = 7, and the thumb takes the visible share of the
// height, 200 * 7 / 20 = 70.
void tst_MenuLayout::rowsAndThumb_data()
{
    QTest::addColumn<int>("menuHeight");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("thumbLength");
    QTest::newRow("twenty-entries") << 200 << 26 << 20 << 7 << 70;
    QTest::newRow("all-fit") << 130 << 26 << 5 << 5 << 130;
    QTest::newRow("empty-list") << 200 << 26 << 0 << 7 << 0;
    QTest::newRow("zero-item-height") << 200 << 0 << 5 << 0 << 0;
    // The quotient is 10^18, which fits 64 bits but not the int result, so it is cut to INT_MAX.
    QTest::newRow("product-beyond-32-bits") << 2000000000 << 1 << 4 << 2000000000 << INT_MAX;
    // Here only the product, 10^10, is too wide; the quotient must come out exact.
    QTest::newRow("quotient-of-wide-product") << 100000 << 1 << 100000 << 100000 << 100000;
    QTest::newRow("1400-entries-one-pixel") << 200 << 26 << 1400 << 7 << 1;
    // 200 * 7 / 1401 rounds down to 0, but a list with visible rows keeps one pixel of thumb. The
    // rows without a visible entry, further down, get none.
    QTest::newRow("1401-entries-keep-one-pixel") << 200 << 26 << 1401 << 7 << 1;
    QTest::newRow("100000-entries-keep-one-pixel") << 200 << 26 << 100000 << 7 << 1;
    QTest::newRow("most-entries-keep-one-pixel") << 200 << 26 << INT_MAX << 7 << 1;
    QTest::newRow("menu-lower-than-a-row-no-thumb") << 20 << 26 << 5 << 0 << 0;
    QTest::newRow("no-height-no-thumb") << 0 << 26 << 5 << 0 << 0;
}

void tst_MenuLayout::rowsAndThumb()
{
    QFETCH(int, menuHeight);
    QFETCH(int, itemHeight);
    QFETCH(int, count);
    QFETCH(int, visibleRows);
    QFETCH(int, thumbLength);
    const Rows result = rows(menuHeight, itemHeight, count);
    QCOMPARE(result.visibleRows, visibleRows);
    QCOMPARE(result.thumbLength, thumbLength);
}

// The distance shrinks by itemHeight / (frames + 1) per frame: 26 / 3 = 8 gives 18, then 10. The
// last frame is set to 0, where the formula alone would leave 2.
void tst_MenuLayout::frameOffsets_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<QVector<int>>("offsets");
    QTest::newRow("default-two-frames") << 2 << 26 << QVector<int>{18, 10, 0};
    QTest::newRow("single-frame") << 0 << 26 << QVector<int>{0};
    QTest::newRow("one-frame") << 1 << 26 << QVector<int>{13, 0};
    // 26 / 31 is 0, so the rows stay a full row away until the last frame lands them.
    QVector<int> thirty(30, 26);
    thirty << 0;
    QTest::newRow("frames-beyond-height-step-0") << 30 << 26 << thirty;
}

void tst_MenuLayout::frameOffsets()
{
    QFETCH(int, frames);
    QFETCH(int, itemHeight);
    QFETCH(QVector<int>, offsets);
    // Indexes run from 0 to frames inclusive, so there is one more offset than frames.
    QVector<int> actual;
    for (int index = 0; index <= frames; ++index)
        actual << frameOffset(index, frames, itemHeight);
    QCOMPARE(actual, offsets);
}

// From 2000 ms on, the next frame is the larger of index + 1 and frames - 1: 0 of 10 jumps to 9,
// and 9 goes on to 10. The last frame is thus never skipped, and a step always moves forward.
void tst_MenuLayout::nextFrames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("frames");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("next");
    QTest::newRow("in-time") << 0 << 10 << qint64(1999) << 1;
    QTest::newRow("past-bound-skips-to-second-last") << 0 << 10 << qint64(2000) << 9;
    QTest::newRow("past-bound-near-end") << 8 << 10 << qint64(5000) << 9;
    QTest::newRow("past-bound-second-last-to-last") << 9 << 10 << qint64(5000) << 10;
    QTest::newRow("past-bound-two-frames") << 0 << 1 << qint64(5000) << 1;
}

void tst_MenuLayout::nextFrames()
{
    QFETCH(int, index);
    QFETCH(int, frames);
    QFETCH(qint64, elapsedMs);
    QFETCH(int, next);
    QCOMPARE(MenuLayout::nextFrame(index, frames, elapsedMs), next);
}

void tst_MenuLayout::framePlan()
{
    // The slot's own name hides the function, hence the qualified calls.
    QCOMPARE(MenuLayout::framePlan(2, 26, true).direction, -1);
    QCOMPARE(MenuLayout::framePlan(2, 26, false).direction, 1);
    QCOMPARE(MenuLayout::framePlan(2, 26, true).step, 8);
    // A single frame has nothing to move: the direction stays +1.
    QCOMPARE(MenuLayout::framePlan(0, 26, true).direction, 1);
    QCOMPARE(MenuLayout::framePlan(0, 26, true).step, 0);
    // INT_MAX + 1 has to be formed in a wider type to give the step 26 / 2^31 = 0.
    QCOMPARE(MenuLayout::framePlan(INT_MAX, 26, true).step, 0);
}

void tst_MenuLayout::rowsAndBaselines()
{
    for (int r = 0; r < 8; ++r)
        QCOMPARE(baseline(rowTop(5 + r, 5, 26, 1, 0), 15, 26), 26 * r + 18);
    // Moving down (direction -1) the rows start lower by the offset.
    QCOMPARE(rowTop(5, 5, 26, -1, 18), 18);
    // The entry above the window starts at -26 + 18 = -8 and still shows its lower 18 pixels. That
    // is why firstRow begins one entry early when moving down, except at entry 0.
    QCOMPARE(rowTop(4, 5, 26, -1, 18), -8);
    QCOMPARE(firstRow(5, true), 4);
    QCOMPARE(firstRow(0, true), 0);
    QCOMPARE(firstRow(5, false), 5);
    // The cursor adds direction * offset where the rows subtract it: 26 - 18 = 8 when moving down.
    QCOMPARE(cursorTop(1, 0, 26, 18, -1), 8);
    QCOMPARE(cursorTop(0, 0, 26, 18, 1), 18);
    QCOMPARE(cursorTop(INT_MAX, 0, INT_MAX, INT_MAX, -1), 0); // clamped, never overflowing
}

// The thumb can travel 200 - 70 - 2 = 128 pixels while drawnTop goes from 0 to 20 - 7 = 13, so top
// 13 puts it at the end.
void tst_MenuLayout::scrollBar_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("drawnTop");
    QTest::addColumn<int>("position");
    QTest::newRow("twenty-at-13") << 20 << 13 << 128;
    QTest::newRow("twenty-at-0") << 20 << 0 << 0;
    QTest::newRow("all-fit-divisor-1") << 5 << 0 << 0;
}

void tst_MenuLayout::scrollBar()
{
    QFETCH(int, count);
    QFETCH(int, drawnTop);
    QFETCH(int, position);
    const Rows layout = rows(200, 26, count);
    QCOMPARE(thumbPosition(200, layout.thumbLength, drawnTop, count, layout.visibleRows), position);
    QCOMPARE(scrollTrack(180, 1, 200), (Box{177, 0, 3, 200}));
    // The thumb sits one pixel inside the track, at 177 + 1 and 128 + 1, and ends at 199, one
    // pixel short of the track's end.
    QCOMPARE(scrollThumb(180, 1, 128, 70), (Box{178, 129, 1, 70}));
}

// Row 0 is 40 lighter, and from row height / 2 down each row is 5 darker than the one above: row
// 13 gives 128 - 5 = 123, row 25 gives 128 - 13 * 5 = 63. Results are held within 0 to 255. For a
// plain row the shade column is only a filler.
void tst_MenuLayout::barShading_data()
{
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("shade");
    QTest::newRow("top-line-lighter") << 128 << 26 << 0 << false << 168;
    QTest::newRow("upper-half-plain") << 128 << 26 << 12 << true << 0;
    QTest::newRow("first-shaded-row") << 128 << 26 << 13 << false << 123;
    QTest::newRow("last-row") << 128 << 26 << 25 << false << 63;
    QTest::newRow("white-top-capped") << 255 << 26 << 0 << false << 255;
    QTest::newRow("dark-reaches-0") << 3 << 26 << 13 << false << 0;
    QTest::newRow("dark-stays-0") << 3 << 26 << 25 << false << 0;
    QTest::newRow("odd-height-starts-at-13") << 128 << 27 << 13 << false << 123;
    QTest::newRow("odd-height-row-12-plain") << 128 << 27 << 12 << true << 0;
    // With height 1 the darker half begins at row 0, and darkening wins over the lighter top line.
    QTest::newRow("one-row-bar-is-shaded") << 128 << 1 << 0 << false << 123;
    QTest::newRow("tall-bar-deep-row") << 255 << 100000 << 99999 << false << 0;
}

void tst_MenuLayout::barShading()
{
    QFETCH(int, grey);
    QFETCH(int, height);
    QFETCH(int, row);
    QFETCH(bool, plain);
    QFETCH(int, shade);
    const BarRow result = barRow(grey, grey, grey, height, row, true);
    QCOMPARE(result.plain, plain);
    if (!plain) {
        QCOMPARE(result.red, shade);
        QCOMPARE(result.green, shade);
        QCOMPARE(result.blue, shade);
    }
    QVERIFY(barRow(grey, grey, grey, height, row, false).plain);
}

// Positions run from 5 - width in steps of 5 until one is 0 or more: width 180 gives -175 to 0,
// and width 182 passes from -2 to 3.
void tst_MenuLayout::slideIn_data()
{
    QTest::addColumn<int>("menuWidth");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("width-180") << 180 << 36 << -175 << 0;
    QTest::newRow("width-182-ends-at-3") << 182 << 37 << -177 << 3;
    QTest::newRow("width-5") << 5 << 1 << 0 << 0;
    QTest::newRow("width-240") << 240 << 48 << -235 << 0;
    QTest::newRow("width-244") << 244 << 49 << -239 << 1;
}

void tst_MenuLayout::slideIn()
{
    QFETCH(int, menuWidth);
    QFETCH(int, copies);
    QFETCH(int, first);
    QFETCH(int, last);
    const QVector<int> positions = toVector(slideInPositions(menuWidth));
    QCOMPARE(positions.size(), copies);
    // first() and last() need a list that is not empty; the size check above leaves the test
    // before them, as each tabled count is at least 1.
    QCOMPARE(positions.first(), first);
    QCOMPARE(positions.last(), last);
    for (int i = 1; i < positions.size(); ++i)
        QCOMPARE(positions.at(i) - positions.at(i - 1), 5);
}

void tst_MenuLayout::slideInOfHugeWidthIsShort()
{
    QVERIFY(slideInPositions(0).empty());
    QVERIFY(slideInPositions(-30).empty());
    QVERIFY(slideInPositions(INT_MIN).empty());
    for (const int width : {245, 1000, 123457, INT_MAX}) {
        const QVector<int> positions = toVector(slideInPositions(width));
        // Only copies that can reach the picture, on the same 5-pixel grid.
        QVERIFY2(positions.size() <= 49, qPrintable(QString::number(width)));
        QVERIFY(positions.first() > -240);
        // One step further left would be out of reach, so no useful copy was dropped.
        QVERIFY(positions.first() - 5 <= -240);
        // Leaving out the far copies must not shift the grid: width 1000 would start at -995, and
        // its kept part starts at -235, a whole number of steps later.
        QCOMPARE((std::int64_t(positions.first()) + width) % 5, std::int64_t(0));
        QVERIFY(positions.last() >= 0 && positions.last() < 5);
    }
}

QTEST_APPLESS_MAIN(tst_MenuLayout)
#include "tst_menulayout.moc"
