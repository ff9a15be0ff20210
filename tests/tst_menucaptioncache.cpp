#include "menucaptioncache.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

using namespace jorvint;

namespace {

// A 240 x 320 device that draws nothing and counts the glyph outlines that
// reach it: its engine leaves text to QPaintEngine, which hands each glyph
// over as a path.
class OutlineCounter : public QPaintDevice
{
public:
    int contours() const { return m_engine.contours; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 240;
        case PdmHeight:
            return 320;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawPath(const QPainterPath &path) override
        {
            for (int i = 0; i < path.elementCount(); ++i) {
                if (path.elementAt(i).isMoveTo())
                    ++contours;
            }
        }
        Type type() const override { return QPaintEngine::User; }
        int contours = 0;
    };
    mutable Engine m_engine;
};

QString captionOf(int length, const QString &words = QStringLiteral("Marquee caption "))
{
    QString caption;
    while (caption.size() < length)
        caption += words;
    caption.truncate(length);
    return caption;
}

QFont entryFont()
{
    QFont font(QApplication::font().family(), 15, QFont::Light);
    font.setPixelSize(15);
    return font;
}

// The outlines that drawing @p caption from the cache with its baseline at
// (@p x, 20) hands to a 240 x 320 device.
int contoursDrawn(const QString &caption, int x)
{
    MenuCaptionCache cache;
    const QFont font = entryFont();
    if (!cache.hasLayout(0, 0, caption, font, Qt::LeftToRight))
        return -1;
    OutlineCounter device;
    QPainter painter(&device);
    painter.setPen(Qt::black);
    cache.drawLayout(painter, 0, 0, caption, font, x, 20);
    painter.end();
    return device.contours();
}

} // namespace

class tst_MenuCaptionCache : public QObject
{
    Q_OBJECT
private slots:
    void longCaptionDrawsWhatShows_data();
    void longCaptionDrawsWhatShows();
};

void tst_MenuCaptionCache::longCaptionDrawsWhatShows_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("words");
    QTest::addColumn<double>("position"); // of the screen along the caption, 0 to 1
    const QString plain("Marquee caption ");
    QTest::newRow("10000-at-start") << 10000 << plain << 0.0;
    QTest::newRow("100000-at-start") << 100000 << plain << 0.0;
    QTest::newRow("100000-in-the-middle") << 100000 << plain << 0.5;
    QTest::newRow("100000-at-the-end") << 100000 << plain << 1.0;
    // drawText() draws on past a line separator, where QTextLayout ends the line.
    QTest::newRow("line-separators-in-the-middle")
        << 100000 << QString("Line\u2028separated ") << 0.5;
}

// A marquee step draws what can be seen of the caption and a little around
// it: a few screens' worth of outlines, whatever the caption's length.
void tst_MenuCaptionCache::longCaptionDrawsWhatShows()
{
    QFETCH(int, length);
    QFETCH(QString, words);
    QFETCH(double, position);
    const QString caption = captionOf(length, words);
    const int width = QFontMetrics(entryFont()).horizontalAdvance(caption);
    const int x = 5 - int(position * (width - 230));

    // One screen of the caption, short enough to be drawn whole.
    const int oneScreen = contoursDrawn(captionOf(30), 5);
    QVERIFY(oneScreen > 20);
    const int drawn = contoursDrawn(caption, x);
    QVERIFY2(drawn > 0, "nothing of the caption was drawn");
    QVERIFY2(drawn <= 8 * oneScreen,
             qPrintable(QString("%1 outlines, %2 a screen").arg(drawn).arg(oneScreen)));
}

QTEST_MAIN(tst_MenuCaptionCache)
#include "tst_menucaptioncache.moc"
