/*
 * Checks that opaqueBounds returns the smallest rectangle holding every pixel that is not fully
 * transparent. Each row gives an image size, the points to ink and the expected rectangle; the
 * slot paints those points on a clear image and compares.
 */
#include "opaquebounds.h"

#include <QImage>
#include <QTest>

using namespace jorvint;

class tst_OpaqueBounds : public QObject
{
    Q_OBJECT
private slots:
    void bounds_data();
    void bounds();
};

void tst_OpaqueBounds::bounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("inked");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("all-transparent") << QSize(8, 6) << QList<QPoint>() << QRect();
    // A QImage of size 0 x 0 is null and has no lines to scan, yet the answer is the same null
    // rectangle as for a blank image.
    QTest::newRow("empty-image") << QSize(0, 0) << QList<QPoint>() << QRect();
    QTest::newRow("one-pixel") << QSize(8, 6) << QList<QPoint>{{3, 2}} << QRect(3, 2, 1, 1);
    // Each pixel settles two sides: (7, 0) the right and top, (0, 5) the left and bottom.
    QTest::newRow("opposite-corners")
        << QSize(8, 6) << QList<QPoint>{{7, 0}, {0, 5}} << QRect(0, 0, 8, 6);
    // The widest pixel on an earlier line, the lowest on a later one.
    QTest::newRow("spread") << QSize(8, 6) << QList<QPoint>{{6, 1}, {2, 3}, {4, 4}}
                            << QRect(QPoint(2, 1), QPoint(6, 4));
    // A later line reaching past both sides of the earlier ones.
    QTest::newRow("wider-later") << QSize(8, 6) << QList<QPoint>{{3, 1}, {1, 4}, {6, 4}}
                                 << QRect(QPoint(1, 1), QPoint(6, 4));
}

void tst_OpaqueBounds::bounds()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, inked);
    QFETCH(QRect, expected);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without the fill stray alpha could widen the
    // result.
    image.fill(Qt::transparent);
    // The faintest ink counts.
    for (const QPoint &point : inked)
        image.setPixel(point, qRgba(0, 0, 0, 1));
    QCOMPARE(opaqueBounds(image), expected);
}

QTEST_GUILESS_MAIN(tst_OpaqueBounds)
#include "tst_opaquebounds.moc"
