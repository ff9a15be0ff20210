#include "screensurface.h"

#include "copyrecorder.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

using namespace jorvint;

namespace {

// The smallest widget that shows copies the way the menu and the dialog do;
// with @p painter its paint events put them on screen through a painter instead.
class CopyWidget : public QWidget
{
public:
    explicit CopyWidget(bool painter = false) : m_painter(painter)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(40, 30);
    }
    ScreenSurface surface{this};

protected:
    void showEvent(QShowEvent *) override { surface.reset(); }
    void paintEvent(QPaintEvent *event) override
    {
        QPoint offset;
        QPaintDevice *target = m_painter ? nullptr : redirected(&offset);
        surface.present(event->rect(), target, offset);
    }

private:
    bool m_painter;
};

// Opaque, half transparent and see-through parts.
QPixmap mixedPicture()
{
    QPixmap picture(20, 20);
    picture.fill(QColor(200, 30, 40));
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(10, 0, 10, 10, QColor(10, 20, 30, 128));
    painter.fillRect(0, 10, 10, 10, Qt::transparent);
    return picture;
}

// The pixel the window's backing store, the screen, holds for the widget's (x, y).
QRgb onScreen(QWidget &widget, int x, int y)
{
    const auto *screen = static_cast<const QImage *>(widget.backingStore()->paintDevice());
    return screen->pixel(x, y) | 0xff000000u;
}

QImage shownImage(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QPixmap solid(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

QRgb shownAt(QWidget &widget, int x, int y)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

} // namespace

class tst_ScreenSurface : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void slideShowsEachStep_data();
    void slideShowsEachStep();
    void copyWhileHiddenIsLost();
    void showingAgainStartsTransparent();
    void copyIsClippedToWidget();
    void copyReplacesTranslucentPixels();
    void copyOfAPartKeepsTheRest();
    void screenGetsWhatPainterWouldDraw();
    void recorderSeesEachStepOfASlide();
    void exposeShowsWhatTheCopiesShowed();
    void coveredCopiesAreForgotten();
    void copiesAreBounded();
    void painterShowsWhatDirectCopiesShow();
};

void tst_ScreenSurface::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ScreenSurface::slideShowsEachStep_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("step-10") << 10;
    QTest::newRow("step-7-uneven") << 7;
}

void tst_ScreenSurface::slideShowsEachStep()
{
    QFETCH(int, step);
    CopyWidget widget;
    widget.show();
    const QPixmap picture = solid(widget.size(), Qt::red);
    const QRgb red = qRgb(255, 0, 0);

    for (int x = -widget.width() + step; x < widget.width(); x += step) {
        widget.surface.copy(qMin(x, 0), 0, picture);
        const int edge = qMin(x, 0) + widget.width(); // first column not reached yet
        QCOMPARE(shownAt(widget, edge - 1, 15), red);
        if (edge < widget.width())
            QCOMPARE(qAlpha(shownAt(widget, edge, 15)), 0);
        if (x >= 0)
            break;
    }
    QCOMPARE(shownAt(widget, widget.width() - 1, 15), red);
}

void tst_ScreenSurface::copyWhileHiddenIsLost()
{
    CopyWidget widget;
    widget.surface.copy(0, 0, solid(widget.size(), Qt::blue));
    widget.show();
    QCOMPARE(qAlpha(shownAt(widget, 20, 15)), 0);
}

void tst_ScreenSurface::showingAgainStartsTransparent()
{
    CopyWidget widget;
    widget.show();
    widget.surface.copy(0, 0, solid(widget.size(), Qt::green));
    QCOMPARE(shownAt(widget, 20, 15), qRgb(0, 255, 0));
    widget.hide();
    widget.show();
    QCOMPARE(qAlpha(shownAt(widget, 20, 15)), 0);
}

void tst_ScreenSurface::copyIsClippedToWidget()
{
    CopyWidget widget;
    widget.show();
    // A picture far larger than the widget, placed so only one corner lands on it.
    widget.surface.copy(30, 20, solid(QSize(240, 320), Qt::red));
    QCOMPARE(widget.surface.image().size(), widget.size());
    QCOMPARE(shownAt(widget, 35, 25), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(shownAt(widget, 29, 25)), 0);
    QCOMPARE(qAlpha(shownAt(widget, 35, 19)), 0);
    widget.surface.copy(-1000000, 1000000, solid(QSize(10, 10), Qt::blue)); // nowhere
    QCOMPARE(qAlpha(shownAt(widget, 5, 5)), 0);
}

void tst_ScreenSurface::copyReplacesTranslucentPixels()
{
    CopyWidget widget;
    widget.show();
    widget.surface.copy(0, 0, solid(widget.size(), Qt::red));
    QPixmap clear(widget.size());
    clear.fill(Qt::transparent);
    // A copy is a copy, not a blend: a transparent buffer shows through again.
    widget.surface.copy(0, 0, clear);
    QCOMPARE(qAlpha(shownAt(widget, 20, 15)), 0);
}

void tst_ScreenSurface::copyOfAPartKeepsTheRest()
{
    CopyWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.surface.copy(0, 0, solid(widget.size(), Qt::blue));
    // Only the rows and columns of the part, at the copy's offset.
    widget.surface.copy(-5, 0, solid(QSize(240, 320), Qt::red), QRect(10, 5, 8, 6));
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(onScreen(widget, 10, 5), qRgb(255, 0, 0));
        QCOMPARE(onScreen(widget, 17, 10), qRgb(255, 0, 0));
        QCOMPARE(onScreen(widget, 9, 5), qRgb(0, 0, 255));
        QCOMPARE(onScreen(widget, 18, 10), qRgb(0, 0, 255));
        QCOMPARE(onScreen(widget, 12, 11), qRgb(0, 0, 255));
        // An expose shows the same from the copies.
        widget.repaint();
    }
    QCOMPARE(widget.surface.copyCount(), 2);
    QCOMPARE(widget.surface.image().convertToFormat(QImage::Format_ARGB32), shownImage(widget));
}

void tst_ScreenSurface::screenGetsWhatPainterWouldDraw()
{
    CopyWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QPixmap picture(20, 20);
    picture.fill(QColor(200, 30, 40));
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(10, 0, 10, 20, QColor(10, 20, 30, 128));
    }
    // Opaque, half transparent and never reached: each lands as a plain painter puts it.
    widget.surface.copy(5, 5, picture);

    QPaintDevice *device = widget.backingStore()->paintDevice();
    QVERIFY(device && device->devType() == QInternal::Image);
    const QImage *screen = static_cast<const QImage *>(device);
    QImage expected(widget.size(), screen->format());
    {
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, widget.surface.image());
    }
    QCOMPARE(screen->copy(widget.rect()), expected);
}

void tst_ScreenSurface::recorderSeesEachStepOfASlide()
{
    CopyWidget widget;
    widget.show();
    const QPixmap picture = solid(widget.size(), Qt::red);
    CopyRecorder recorder(&widget);
    recorder.start();
    // A slide as the widgets do it: a copy, then events handled, step by step.
    for (int x = -widget.width() + 10; x <= 0; x += 10) {
        widget.surface.copy(x, 0, picture);
        QCoreApplication::processEvents();
    }
    recorder.stop();

    // The right edge of the red picture, one step further in each frame.
    QList<int> edges;
    for (const QImage &frame : recorder.distinctFrames()) {
        int x = frame.width() - 1;
        while (x >= 0 && qAlpha(frame.pixel(x, 15)) == 0)
            --x;
        edges.append(x);
    }
    QCOMPARE(edges, QList<int>({9, 19, 29, 39}));
}

void tst_ScreenSurface::exposeShowsWhatTheCopiesShowed()
{
    CopyWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // A buffer as the widgets keep it, its painter begun for good.
    QPixmap buffer(widget.size());
    buffer.fill(Qt::transparent);
    QPainter painter(&buffer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(buffer.rect(), Qt::blue);
    widget.surface.copy(0, 0, buffer);
    // Half of a slide step, from the same buffer drawn anew.
    painter.fillRect(buffer.rect(), Qt::red);
    widget.surface.copy(-20, 5, buffer);
    // On screen each copy as it was made: red over the blue where it reached.
    QCOMPARE(onScreen(widget, 5, 10), qRgb(255, 0, 0));
    QCOMPARE(onScreen(widget, 25, 10), qRgb(0, 0, 255));
    QCOMPARE(onScreen(widget, 5, 2), qRgb(0, 0, 255));
    // An expose draws the copies again from the buffer: no picture of its own.
    widget.repaint();
    QCOMPARE(onScreen(widget, 25, 10), qRgb(255, 0, 0));
    QCOMPARE(onScreen(widget, 5, 2), qRgb(255, 0, 0));
    QCOMPARE(onScreen(widget, 5, 10), qRgb(255, 0, 0));
    QCOMPARE(widget.surface.image().convertToFormat(QImage::Format_ARGB32), shownImage(widget));
}

void tst_ScreenSurface::coveredCopiesAreForgotten()
{
    CopyWidget widget;
    widget.show();
    const QPixmap picture = solid(widget.size(), Qt::red);
    for (int x = -widget.width() + 5; x <= 0; x += 5)
        widget.surface.copy(x, 0, picture);
    // Each step of a slide covers the one before it.
    QCOMPARE(widget.surface.copyCount(), 1);
    widget.surface.copy(10, 10, solid(QSize(5, 5), Qt::blue));
    QCOMPARE(widget.surface.copyCount(), 2);
    widget.surface.copy(0, 0, picture);
    QCOMPARE(widget.surface.copyCount(), 1);
    widget.hide();
    widget.show();
    QCOMPARE(widget.surface.copyCount(), 0);
}

void tst_ScreenSurface::copiesAreBounded()
{
    CopyWidget widget;
    widget.show();
    const QPixmap dot = solid(QSize(1, 1), Qt::green);
    for (int i = 0; i < 40; ++i)
        widget.surface.copy(i, i % 30, dot);
    QCOMPARE(widget.surface.copyCount(), int(ScreenSurface::MaxCopies));
    // The latest copies still show; the oldest went.
    QCOMPARE(shownImage(widget).pixel(39, 9), qRgb(0, 255, 0));
}

void tst_ScreenSurface::painterShowsWhatDirectCopiesShow()
{
    CopyWidget direct;
    CopyWidget painted(true);
    const QPixmap picture = mixedPicture();
    for (CopyWidget *widget : {&direct, &painted}) {
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        widget->surface.copy(0, 0, solid(widget->size(), Qt::darkGreen));
        widget->surface.copy(25, 15, picture);
        widget->surface.copy(-12, -3, picture);
    }
    QCOMPARE(shownImage(direct), shownImage(painted));
}

QTEST_MAIN(tst_ScreenSurface)
#include "tst_screensurface.moc"
