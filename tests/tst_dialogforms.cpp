#include "dialogforms.h"

#include <QPoint>
#include <QTest>

#include <climits>

using namespace jorvint;

class tst_DialogForms : public QObject
{
    Q_OBJECT
private slots:
    void heightFormulas_data();
    void heightFormulas();
    void lineCapacity_data();
    void lineCapacity();
    void scrolledTopLine_data();
    void scrolledTopLine();
    void draggedLines_data();
    void draggedLines();
    void textWidth_data();
    void textWidth();
    void softKeyAtPoint_data();
    void softKeyAtPoint();
};

void tst_DialogForms::heightFormulas_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("editTop");

    // Defaults: title 50, padding 20, soft keys 20, field 24.
    QTest::newRow("message-two-lines") << false << 2 << 15 << 144 << 0;
    QTest::newRow("message-empty") << false << 0 << 15 << 106 << 0;
    QTest::newRow("input-empty") << true << 0 << 15 << 134 << 70;
    QTest::newRow("input-three-lines") << true << 3 << 15 << 191 << 127;
    QTest::newRow("message-ten-lines-of-17") << false << 10 << 17 << 316 << 0;
    QTest::newRow("message-many-lines-bounded") << false << 100000 << 17 << 2048 << 0;
    QTest::newRow("input-many-lines-bounded") << true << 100000 << 17 << 2048 << 1984;
}

void tst_DialogForms::heightFormulas()
{
    QFETCH(bool, input);
    QFETCH(int, lineCount);
    QFETCH(int, lineHeight);
    QFETCH(int, height);
    QFETCH(int, editTop);
    if (input) {
        QCOMPARE(DialogForms::inputHeight(50, lineCount, lineHeight, 20, 20, 24), height);
        QCOMPARE(DialogForms::editTop(height, 24, 20, 20), editTop);
    } else {
        QCOMPARE(DialogForms::messageHeight(50, lineCount, lineHeight, 20, 20), height);
    }
    QCOMPARE(DialogForms::screenTop(height), 320 - height);
}

void tst_DialogForms::lineCapacity_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("capacity");

    // Defaults: title 50, padding 20, soft keys 20, field 24; lines of 15.
    QTest::newRow("message-fits-0") << false << 0 << 0;
    QTest::newRow("message-fits-1") << false << 1 << 1;
    QTest::newRow("message-fits-11") << false << 11 << 11;
    QTest::newRow("input-fits-3") << true << 3 << 3;
    QTest::newRow("input-fits-9") << true << 9 << 9;
    QTest::newRow("message-20-cut-to-11") << false << 20 << 11;
    QTest::newRow("message-12-cut-to-11") << false << 12 << 11;
    QTest::newRow("input-20-cut-to-9") << true << 20 << 9;
    QTest::newRow("message-many-cut-to-11") << false << 100000 << 11;
}

void tst_DialogForms::lineCapacity()
{
    QFETCH(bool, input);
    QFETCH(int, lineCount);
    QFETCH(int, capacity);
    const int height = input ? DialogForms::inputHeight(50, lineCount, 15, 20, 20, 24)
                             : DialogForms::messageHeight(50, lineCount, 15, 20, 20);
    const int shown = DialogForms::shownHeight(height);
    QCOMPARE(shown, qMin(height, 320));
    QCOMPARE(input ? DialogForms::inputLineCapacity(shown, 50, 15, 20, 20, 24)
                   : DialogForms::messageLineCapacity(shown, 50, 15, 20, 20),
             capacity);
    // No room at all: nothing shows, whatever the line height.
    QCOMPARE(DialogForms::messageLineCapacity(320, 400, 15, 20, 20), 0);
    QCOMPARE(DialogForms::inputLineCapacity(320, 50, 15, 20, 20, 400), 0);
}

void tst_DialogForms::scrolledTopLine_data()
{
    QTest::addColumn<int>("topLine");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("expected");

    QTest::newRow("down-one") << 0 << 1 << 20 << 11 << 1;
    QTest::newRow("up-one") << 5 << -1 << 20 << 11 << 4;
    QTest::newRow("up-at-top-stays") << 0 << -1 << 20 << 11 << 0;
    QTest::newRow("down-at-last-stays") << 9 << 1 << 20 << 11 << 9;
    QTest::newRow("body-that-fits-stays") << 0 << 1 << 5 << 11 << 0;
    QTest::newRow("every-line-shown-stays") << 0 << 1 << 20 << INT_MAX << 0;
    QTest::newRow("far-down-limited") << 3 << INT_MAX << 20 << 11 << 9;
    QTest::newRow("no-room-scrolls-every-line") << 0 << 1 << 3 << 0 << 1;
}

void tst_DialogForms::scrolledTopLine()
{
    QFETCH(int, topLine);
    QFETCH(int, lines);
    QFETCH(int, lineCount);
    QFETCH(int, capacity);
    QFETCH(int, expected);
    QCOMPARE(DialogForms::scrolledTopLine(topLine, lines, lineCount, capacity), expected);
}

void tst_DialogForms::draggedLines_data()
{
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("lineStep");
    QTest::addColumn<int>("lines");
    QTest::newRow("still") << 0 << 20 << 0;
    QTest::newRow("under-half-a-line") << 9 << 20 << 0;
    QTest::newRow("half-a-line-rounds") << 10 << 20 << 1;
    QTest::newRow("three-lines-up") << 60 << 20 << 3;
    QTest::newRow("two-lines-down") << -41 << 20 << -2;
    QTest::newRow("zero-line-step") << 100 << 0 << 0;
    QTest::newRow("int-min") << INT_MIN << 1 << INT_MIN;
}

void tst_DialogForms::draggedLines()
{
    QFETCH(int, dy);
    QFETCH(int, lineStep);
    QFETCH(int, lines);
    QCOMPARE(DialogForms::draggedLines(dy, lineStep), lines);
}

void tst_DialogForms::textWidth_data()
{
    QTest::addColumn<int>("dlgWidth");
    QTest::addColumn<int>("widestGlyph");
    QTest::addColumn<int>("expected");
    QTest::newRow("6-pixel-font-in-76") << 76 << 6 << 60;
    QTest::newRow("narrow-negative") << 10 << 6 << -6;
    QTest::newRow("exactly-nothing") << 30 << 20 << 0;
    QTest::newRow("saturates") << INT_MIN + 5 << 1024 << INT_MIN;
}

void tst_DialogForms::textWidth()
{
    QFETCH(int, dlgWidth);
    QFETCH(int, widestGlyph);
    QFETCH(int, expected);
    QCOMPARE(DialogForms::textWidth(dlgWidth, widestGlyph), expected);
}

void tst_DialogForms::softKeyAtPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("dlgWidth");
    QTest::addColumn<int>("dlgHeight");
    QTest::addColumn<int>("softKeyHeight");
    QTest::addColumn<int>("key");
    const int none = int(DialogForms::SoftKey::None), left = int(DialogForms::SoftKey::Left),
              right = int(DialogForms::SoftKey::Right);
    QTest::newRow("left-box-top-left") << QPoint(0, 124) << 240 << 144 << 20 << left;
    QTest::newRow("left-box-last-column") << QPoint(119, 143) << 240 << 144 << 20 << left;
    QTest::newRow("right-box-first-column") << QPoint(120, 124) << 240 << 144 << 20 << right;
    QTest::newRow("right-box-last-column") << QPoint(239, 143) << 240 << 144 << 20 << right;
    QTest::newRow("above-the-bar") << QPoint(60, 123) << 240 << 144 << 20 << none;
    QTest::newRow("below-the-dialog") << QPoint(60, 144) << 240 << 144 << 20 << none;
    QTest::newRow("left-of-the-dialog") << QPoint(-1, 130) << 240 << 144 << 20 << none;
    QTest::newRow("odd-width-last-column") << QPoint(240, 130) << 241 << 144 << 20 << none;
    QTest::newRow("past-a-narrow-card") << QPoint(200, 130) << 200 << 144 << 20 << none;
    QTest::newRow("no-bar") << QPoint(60, 143) << 240 << 144 << 0 << none;
    QTest::newRow("no-width") << QPoint(0, 143) << 1 << 144 << 20 << none;
    QTest::newRow("bar-taller-than-dialog") << QPoint(10, -100) << 240 << 144 << 300 << left;
    QTest::newRow("heights-at-int-limits") << QPoint(10, 0) << 240 << INT_MIN << INT_MAX << none;
}

void tst_DialogForms::softKeyAtPoint()
{
    QFETCH(QPoint, point);
    QFETCH(int, dlgWidth);
    QFETCH(int, dlgHeight);
    QFETCH(int, softKeyHeight);
    QFETCH(int, key);
    QCOMPARE(int(DialogForms::softKeyAt(point.x(), point.y(), dlgWidth, dlgHeight, softKeyHeight)),
             key);
}

QTEST_GUILESS_MAIN(tst_DialogForms)
#include "tst_dialogforms.moc"
