/*
 * Checks how two menu frames are compared: changes() gives the region where their marks differ,
 * damage() turns that into what is to be redrawn at a pixel ratio, and == on Look tells whether
 * two frames share the same look. The data rows start from resting() or restingLook(), alter a
 * copy and name the result expected. The tests then compare that copy with a freshly built resting
 * frame or look.
 */
#include "menuframemarks.h"

#include <QTest>

using namespace jorvint;
using namespace MenuFrameMarks;

Q_DECLARE_METATYPE(Marks)
Q_DECLARE_METATYPE(Look)

namespace {

// The cursor bar spans x 1 to 180 and so crosses the scroll bar at 170 to 179, while the rows end
// at 160.
const QRect scrollReach(170, 0, 10, 100);
const QRect barReach(1, 26, 180, 26);

QRect rowReach(int row)
{
    return QRect(1, 26 * row, 160, 26);
}

Mark part(int key, const QRect &reach, const QString &caption = QString())
{
    Mark mark;
    mark.key = key;
    mark.reach = reach;
    mark.caption = caption;
    mark.row.index = key;
    mark.row.top = reach.top();
    mark.row.origin = QPoint(5, reach.top() + 18);
    return mark;
}

// A menu at rest: the scroll bar, the cursor bar on row 1, rows 0 to 3.
Marks resting()
{
    // The order matters to rows that remove by position: the two bars come first, so menu row 0 is
    // at position 2.
    Marks marks;
    marks.append(part(Mark::ScrollBar, scrollReach));
    marks.append(part(Mark::CursorBar, barReach));
    const char *const captions[] = {"Inbox", "Outbox", "Drafts", "Sent"};
    for (int row = 0; row < 4; ++row)
        marks.append(part(row, rowReach(row), QString::fromLatin1(captions[row])));
    return marks;
}

// Finds a mark by its key, not its position, so it serves for the two bars as well. The reference
// points into the list: use it before appending or removing. A missing key ends the program in
// qFatal().
Mark &row(Marks &marks, int index)
{
    for (Mark &mark : marks) {
        if (mark.key == index)
            return mark;
    }
    qFatal("no row %d", index);
    return marks[0];
}

Look restingLook()
{
    // Static, because Look keeps only a pointer to the list: it stays valid after the return and
    // is the same for each look built here.
    static const QVector<option_item> items(3);
    Look look;
    look.skin.menuWidth = 180;
    look.skin.itemHeight = 26;
    look.skin.bgColor = Qt::white;
    look.bar = 7;
    look.direction = Qt::LeftToRight;
    look.items = &items;
    return look;
}

QRegion regionOf(std::initializer_list<QRect> rects)
{
    QRegion region;
    for (const QRect &rect : rects)
        region += rect;
    return region;
}

} // namespace

class tst_MenuFrameMarks : public QObject
{
    Q_OBJECT
private slots:
    void changes_data();
    void changes();
    void damage_data();
    void damage();
    void lookChanges_data();
    void lookChanges();
};

void tst_MenuFrameMarks::changes_data()
{
    QTest::addColumn<Marks>("now");
    QTest::addColumn<QRegion>("expected");

    QTest::newRow("same-frame") << resting() << QRegion();
    {
        // A caption equal in text, held in another string, draws the same.
        Marks now = resting();
        row(now, 2).caption = QString::fromUtf8("Draft") + QLatin1Char('s');
        QTest::newRow("equal-caption-other-string") << now << QRegion();
    }
    {
        Marks now = resting();
        row(now, 2).caption = QStringLiteral("Drafts (3)");
        QTest::newRow("caption-changed") << now << QRegion(rowReach(2));
    }
    {
        Marks now = resting();
        row(now, 3).row.pen = QColor(Qt::gray);
        QTest::newRow("pen-changed") << now << QRegion(rowReach(3));
    }
    {
        Marks now = resting();
        row(now, 0).route = int(CaptionRoute::Layout);
        QTest::newRow("route-changed") << now << QRegion(rowReach(0));
    }
    {
        // The bar and the row it moves onto: where either was and is now.
        Marks now = resting();
        Mark &bar = row(now, Mark::CursorBar);
        bar.reach = barReach.translated(0, 26);
        bar.row.top = bar.reach.top();
        row(now, 2).onBar = true;
        // Row 2 lies inside the bar's new place, so the region is the two bar places, y 26 to 77.
        QTest::newRow("bar-moved")
            << now << regionOf({barReach, barReach.translated(0, 26), rowReach(2)});
    }
    {
        Marks now = resting();
        // The old place is y 26 to 51 and the new one 29 to 54; both need drawing, as the strip 26
        // to 28 is left bare.
        row(now, 1).reach = rowReach(1).translated(0, 3);
        row(now, 1).row.top += 3;
        QTest::newRow("row-moved") << now << regionOf({rowReach(1), rowReach(1).translated(0, 3)});
    }
    {
        Marks now = resting();
        now.append(part(4, rowReach(4), QStringLiteral("Trash")));
        QTest::newRow("row-added") << now << QRegion(rowReach(4));
    }
    {
        Marks now = resting();
        now.removeLast();
        QTest::newRow("row-gone") << now << QRegion(rowReach(3));
    }
    {
        // One row scrolled out at the top, another in at the bottom.
        Marks now = resting();
        now.remove(2);
        now.append(part(4, rowReach(4), QStringLiteral("Trash")));
        QTest::newRow("row-gone-another-added") << now << regionOf({rowReach(0), rowReach(4)});
    }
    {
        // Past eight parts: the one rectangle round them.
        Marks now = resting();
        // Six parts with an old and a new place each make twelve rectangles. The one round them is
        // x 1 to 180, y 0 to 104, and takes in gaps that no part touches, such as x 161 to 169
        // beside row 0.
        for (Mark &mark : now)
            mark.reach.translate(0, 1);
        QRect bounds;
        for (const Mark &mark : resting())
            bounds |= mark.reach | mark.reach.translated(0, 1);
        QTest::newRow("every-part-moved") << now << QRegion(bounds);
    }
}

void tst_MenuFrameMarks::changes()
{
    QFETCH(Marks, now);
    QFETCH(QRegion, expected);
    QCOMPARE(MenuFrameMarks::changes(resting(), now), expected);
    // Where two frames differ does not depend on which came first.
    QCOMPARE(MenuFrameMarks::changes(now, resting()), expected);
}

void tst_MenuFrameMarks::damage_data()
{
    QTest::addColumn<Marks>("now");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRegion>("expected");

    Marks captionChanged = resting();
    row(captionChanged, 0).caption = QStringLiteral("Inbox (1)");
    // At ratio 2 logical edges fall on whole device pixels, so row 0 stays x 1 to 160, y 0 to 25.
    // At 1.5 they can fall between pixels, x 1 at 1.5, so the next data row expects x 0 to 161 and
    // y 0 to 26, the top being cut at 0.
    QTest::newRow("whole-ratio") << captionChanged << qreal(2) << QRegion(rowReach(0));
    // A pixel more all round, but none outside the picture.
    QTest::newRow("fractional-ratio")
        << captionChanged << qreal(1.5) << QRegion(QRect(0, 0, 162, 27));

    // The thumb and two rows apart make a region of more than four rectangles.
    Marks scattered = resting();
    row(scattered, Mark::ScrollBar).reach.translate(0, 2);
    row(scattered, 0).caption = QStringLiteral("Inbox (1)");
    row(scattered, 3).caption = QStringLiteral("Sent (9)");
    // The exact region would take six rectangles: two across y 0 to 25, one down to 77, two down
    // to 101 and one down to 103. The single one expected is x 1 to 179, y 0 to 103.
    const QRect spanned = scrollReach.translated(0, 2) | scrollReach | rowReach(0) | rowReach(3);
    QTest::newRow("scattered-parts-one-rectangle") << scattered << qreal(1) << QRegion(spanned);
}

void tst_MenuFrameMarks::damage()
{
    QFETCH(Marks, now);
    QFETCH(qreal, ratio);
    QFETCH(QRegion, expected);
    const QRegion drawn = MenuFrameMarks::damage(resting(), now, ratio);
    QCOMPARE(drawn, expected);
    QVERIFY(drawn.rectCount() <= MaxFrameParts);
}

void tst_MenuFrameMarks::lookChanges_data()
{
    QTest::addColumn<Look>("now");
    QTest::addColumn<bool>("same");

    QTest::newRow("nothing") << restingLook() << true;
    Look look = restingLook();
    look.skin.bgColor = Qt::red;
    QTest::newRow("background") << look << false;
    // Starting again from restingLook() keeps each data row to one difference; otherwise an
    // earlier change would hide a field that == leaves out.
    look = restingLook();
    look.skin.itemHeight += 1;
    QTest::newRow("item-height") << look << false;
    look = restingLook();
    look.pressedFont.setBold(true);
    QTest::newRow("pressed-font") << look << false;
    look = restingLook();
    look.bar += 1;
    QTest::newRow("bar-picture") << look << false;
    look = restingLook();
    look.ratio = 2;
    QTest::newRow("ratio") << look << false;
    look = restingLook();
    look.direction = Qt::RightToLeft;
    QTest::newRow("direction") << look << false;
    look = restingLook();
    look.items = nullptr;
    QTest::newRow("list") << look << false;
}

void tst_MenuFrameMarks::lookChanges()
{
    QFETCH(Look, now);
    QFETCH(bool, same);
    // Comparing the result of == with a bool catches both errors: a changed look taken for the
    // same, and an equal one taken for different.
    QCOMPARE(now == restingLook(), same);
}

QTEST_MAIN(tst_MenuFrameMarks)
#include "tst_menuframemarks.moc"
