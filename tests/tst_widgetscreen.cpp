#include "widgetscreen.h"

#include "screensize.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

using namespace jorvint;

namespace {

// A widget that keeps its buffer and painter as the menu and the dialog do.
class ScreenWidget : public QWidget
{
public:
    ScreenWidget() : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        screen.createBuffer();
        // Pixel (x, y) of the buffer's top left is shaded (x, y): where a copy
        // landed shows in any pixel it reached.
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y)
                painter.fillRect(x, y, 1, 1, QColor(x, y, 0));
        }
    }
    ~ScreenWidget() override { screen.releaseBuffer(); }

    QPainter painter;
    QPixmap *buffer = nullptr;
    WidgetScreen screen{this, buffer, painter};
    /// The buffer pixel that the widget's bottom right pixel shows at each
    /// paint; (-1, -1) where it shows none.
    QList<QPoint> shown;

protected:
    void showEvent(QShowEvent *) override { screen.shown(); }
    void paintEvent(QPaintEvent *event) override
    {
        QPoint offset;
        screen.paint(event->rect(), redirected(&offset), offset);
        const QRgb pixel = screen.surface().image().pixel(width() - 1, height() - 1);
        shown << (qAlpha(pixel) == 0 ? QPoint(-1, -1) : QPoint(qRed(pixel), qGreen(pixel)));
    }
};

} // namespace

class tst_WidgetScreen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void slideInFromItsEdge_data();
    void slideInFromItsEdge();
    void ratioMoveRunsTheHookOnce();
};

void tst_WidgetScreen::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_WidgetScreen::slideInFromItsEdge_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<bool>("endAtRest");
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<QList<QPoint>>("shown");
    const int left = int(WidgetScreen::Edge::Left);
    const int bottom = int(WidgetScreen::Edge::Bottom);
    // Steps 30, 20 and 1 pixels from the place of a widget 40 x 30: from the
    // left the copies lie left of it, from the bottom below it, where the
    // first reaches nothing and so paints nothing.
    QTest::newRow("left") << left << false << 0 << QList<QPoint>{{69, 29}, {59, 29}, {40, 29}};
    QTest::newRow("left-ends-at-rest")
        << left << true << 0 << QList<QPoint>{{69, 29}, {59, 29}, {40, 29}, {39, 29}};
    QTest::newRow("bottom-ends-at-rest")
        << bottom << true << 0 << QList<QPoint>{{39, 9}, {39, 28}, {39, 29}};
    QTest::newRow("interrupted-after-two")
        << left << true << 2 << QList<QPoint>{{69, 29}, {59, 29}};
}

void tst_WidgetScreen::slideInFromItsEdge()
{
    QFETCH(int, edge);
    QFETCH(bool, endAtRest);
    QFETCH(int, stopAfter);
    QFETCH(QList<QPoint>, shown);
    ScreenWidget widget;
    widget.screen.place(QRect(7, 9, 40, 30), WidgetScreen::Edge(edge));
    QCOMPARE(widget.geometry(), QRect(7, 9, 40, 30));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.shown.clear();
    const WidgetScreen::SlideEnd end = widget.screen.slideIn(
        {30, 20, 1}, endAtRest, [&] { return stopAfter > 0 && widget.shown.size() >= stopAfter; });
    QCOMPARE(int(end), int(stopAfter > 0 ? WidgetScreen::SlideEnd::Interrupted
                                         : WidgetScreen::SlideEnd::Done));
    QCOMPARE(widget.shown, shown);
}

void tst_WidgetScreen::ratioMoveRunsTheHookOnce()
{
    ScreenWidget widget;
    QFont font = widget.painter.font();
    font.setPixelSize(31);
    widget.painter.setFont(font);
    int moves = 0;
    widget.screen.onRatioChange([&] { ++moves; });
    const qreal start = widget.screen.ratio();
    QVERIFY(!widget.screen.adoptPixelRatio(start));
    QCOMPARE(moves, 0);
    QVERIFY(widget.screen.adoptPixelRatio(start * 2));
    QCOMPARE(moves, 1);
    // The same painter on a blank buffer twice as dense, its font kept.
    QCOMPARE(widget.buffer->devicePixelRatio(), start * 2);
    QCOMPARE(widget.buffer->size(), QSize(ScreenWidth, ScreenHeight) * (start * 2));
    QVERIFY(widget.painter.device() == widget.buffer);
    QCOMPARE(widget.painter.font().pixelSize(), 31);
    QCOMPARE(qAlpha(widget.buffer->toImage().pixel(5, 5)), 0);
}

QTEST_MAIN(tst_WidgetScreen)
#include "tst_widgetscreen.moc"
