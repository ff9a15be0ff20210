#include "contrast.h"

#include <QTest>

class tst_Contrast : public QObject
{
    Q_OBJECT
private slots:
    void ratio_data();
    void ratio();
    void shown_data();
    void shown();
    void worst_data();
    void worst();
};

void tst_Contrast::ratio_data()
{
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QRgb>("second");
    QTest::addColumn<double>("expected");

    QTest::newRow("black-on-white") << qRgb(0, 0, 0) << qRgb(255, 255, 255) << 21.0;
    QTest::newRow("white-on-black-same") << qRgb(255, 255, 255) << qRgb(0, 0, 0) << 21.0;
    QTest::newRow("same-colour") << qRgb(0x33, 0x66, 0x99) << qRgb(0x33, 0x66, 0x99) << 1.0;
    // The darkest grey that reaches 4.5:1 on white, and the next lighter one.
    QTest::newRow("grey-767676-on-white")
        << qRgb(0x76, 0x76, 0x76) << qRgb(255, 255, 255) << 4.5422;
    QTest::newRow("grey-777777-on-white")
        << qRgb(0x77, 0x77, 0x77) << qRgb(255, 255, 255) << 4.4784;
    // Channels weigh by the eye's response: green most, blue least.
    QTest::newRow("pure-red-on-black") << qRgb(255, 0, 0) << qRgb(0, 0, 0) << 5.252;
    QTest::newRow("pure-green-on-black") << qRgb(0, 255, 0) << qRgb(0, 0, 0) << 15.304;
    QTest::newRow("pure-blue-on-black") << qRgb(0, 0, 255) << qRgb(0, 0, 0) << 2.444;
    // Below the sRGB curve's linear threshold a channel is divided, not raised.
    QTest::newRow("dark-channel-linear-part") << qRgb(10, 10, 10) << qRgb(0, 0, 0) << 1.0607;
    QTest::newRow("alpha-is-not-read") << qRgba(255, 255, 255, 0) << qRgb(0, 0, 0) << 21.0;
    QTest::newRow("amber-bar-white-text")
        << qRgb(255, 255, 255) << qRgb(0xd0, 0x7a, 0x22) << 3.2363;
}

void tst_Contrast::ratio()
{
    QFETCH(QRgb, first);
    QFETCH(QRgb, second);
    QFETCH(double, expected);
    const double value = Contrast::ratio(first, second);
    QVERIFY2(qAbs(value - expected) < 0.001, qPrintable(QString::number(value, 'f', 5)));
}

void tst_Contrast::shown_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("expected");

    QTest::newRow("rounded-up") << 3.2363 << "3.24";
    QTest::newRow("rounded-down") << 4.2994 << "4.30";
    QTest::newRow("exactly-the-minimum") << 4.5 << "4.50";
    QTest::newRow("just-short-never-reads-as-enough") << 4.4999 << "4.49";
    QTest::newRow("just-above") << 4.5049 << "4.50";
    QTest::newRow("one") << 1.0 << "1.00";
    QTest::newRow("twenty-one") << 21.0 << "21.00";
}

void tst_Contrast::shown()
{
    QFETCH(double, ratio);
    QFETCH(QString, expected);
    QCOMPARE(Contrast::shown(ratio), expected);
}

void tst_Contrast::worst_data()
{
    QTest::addColumn<QRgb>("text");
    QTest::addColumn<QRgb>("background"); // painted over each of the beneath colours
    QTest::addColumn<QVector<QRgb>>("beneath");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRgb>("worstText");
    QTest::addColumn<QRgb>("worstBackground");

    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    QTest::newRow("opaque-pair") << white << black << QVector<QRgb>{qRgb(9, 9, 9)} << 21.0 << white
                                 << black;
    // Half-transparent black over a white screen comes out mid grey.
    QTest::newRow("see-through-fill-worst-over-white")
        << white << qRgba(0, 0, 0, 128) << QVector<QRgb>{black, white} << 4.0041 << white
        << qRgb(127, 127, 127);
    // Over any grey the text can meet its own colour: the worst there is 1:1.
    QTest::newRow("see-through-fill-over-any-screen")
        << qRgb(100, 100, 100) << qRgba(0, 0, 0, 128) << Contrast::anyScreen() << 1.0
        << qRgb(100, 100, 100) << qRgb(100, 100, 100);
    // ... but not where the fill keeps it from: half black reaches grey 127 at most.
    QTest::newRow("see-through-fill-bounded-by-its-colour")
        << qRgb(255, 255, 255) << qRgba(0, 0, 0, 128) << Contrast::anyScreen() << 4.0041
        << qRgb(255, 255, 255) << qRgb(127, 127, 127);
    QTest::newRow("see-through-text-blends-into-its-background")
        << qRgba(0, 0, 0, 128) << white << QVector<QRgb>{black} << 4.0041 << qRgb(127, 127, 127)
        << white;
}

void tst_Contrast::worst()
{
    QFETCH(QRgb, text);
    QFETCH(QRgb, background);
    QFETCH(QVector<QRgb>, beneath);
    QFETCH(double, ratio);
    QFETCH(QRgb, worstText);
    QFETCH(QRgb, worstBackground);

    const Contrast::Worst worst = Contrast::worst(text, Contrast::over(background, beneath));
    QVERIFY2(qAbs(worst.ratio - ratio) < 0.001, qPrintable(QString::number(worst.ratio, 'f', 5)));
    QCOMPARE(worst.text, worstText);
    QCOMPARE(worst.background, worstBackground);
}

QTEST_APPLESS_MAIN(tst_Contrast)
#include "tst_contrast.moc"
