/*
 * Checks how setting texts turn into numbers, flags and colours, and how integer arithmetic
 * behaves at the ends of the int range. Each test comes in two slots: Qt Test first runs the one
 * ending in _data to fill a table, then calls its partner once for each row. QFETCH finds a column
 * by name, so names and types must match those given to addColumn. The rows share no state, so
 * their order does not matter.
 */
#include "saturating.h"
#include "settings.h"

#include <QTest>

#include <climits>

using namespace jorvint;

class tst_Settings : public QObject
{
    Q_OBJECT
private slots:
    void toInt_data();
    void toInt();
    void toFlag_data();
    void toFlag();
    void toColor_data();
    void toColor();
    void checkedArithmetic_data();
    void checkedArithmetic();
};

void tst_Settings::toInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << "180" << 180;
    QTest::newRow("negative") << "-15" << -15;
    QTest::newRow("explicit-plus") << "+7" << 7;
    QTest::newRow("leading-space") << "  42" << 42;
    QTest::newRow("unit-suffix") << "12px" << 12;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("null") << QString() << 0;
    // Reading is in base 10 and stops at the 'x', so the 0 before it is the whole number.
    QTest::newRow("hex-is-not-read") << "0x10" << 0;
    QTest::newRow("leading-zeros-base-10") << "010" << 10;
    QTest::newRow("int-max") << "2147483647" << INT_MAX;
    QTest::newRow("int-min") << "-2147483648" << INT_MIN;
    QTest::newRow("above-int-max") << "2147483648" << INT_MAX;
    QTest::newRow("far-above") << "9999999999" << INT_MAX;
    QTest::newRow("far-below") << "-9999999999" << INT_MIN;
    // This text is too long even for a 64-bit integer, so the conversion has to saturate before
    // the result is narrowed to int.
    QTest::newRow("beyond-long") << "99999999999999999999999" << INT_MAX;
    QTest::newRow("decimal-cut") << "2.9" << 2;
    // The literal is split because a hex escape takes in as many hex digits as follow: "\xac5"
    // would be one escape, not a byte and the digit 5.
    QTest::newRow("not-latin1") << QString::fromUtf8("\xe2\x82\xac"
                                                     "5")
                                << 0;
}

void tst_Settings::toInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Settings::toInt(text), expected);
}

void tst_Settings::toFlag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("one") << "1" << true;
    QTest::newRow("seven") << "7" << true;
    QTest::newRow("negative") << "-1" << true;
    QTest::newRow("zero") << "0" << false;
    // A flag is read as a number, so words count as 0 and therefore as off.
    QTest::newRow("word-on") << "on" << false;
    QTest::newRow("word-true") << "true" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Settings::toFlag()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(Settings::toFlag(text), expected);
}

void tst_Settings::toColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRgb>("rgb");

    QTest::newRow("six-digits") << "#333333" << true << qRgb(0x33, 0x33, 0x33);
    QTest::newRow("three-digits") << "#333" << true << qRgb(0x33, 0x33, 0x33);
    QTest::newRow("upper-case") << "#FFCC00" << true << qRgb(0xff, 0xcc, 0x00);
    QTest::newRow("name") << "red" << true << qRgb(0xff, 0, 0);
    QTest::newRow("no-hash") << "333333" << false << QRgb(0);
    QTest::newRow("garbage") << "#12345z" << false << QRgb(0);
    QTest::newRow("empty") << "" << false << QRgb(0);
}

void tst_Settings::toColor()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QRgb, rgb);
    const QColor color = Settings::toColor(text);
    QCOMPARE(color.isValid(), valid);
    // Rows with an invalid colour fill the rgb column with a placeholder, so it is compared for
    // valid ones alone.
    if (valid)
        QCOMPARE(color.rgb(), rgb);
}

void tst_Settings::checkedArithmetic_data()
{
    QTest::addColumn<char>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("add") << '+' << 2 << 3 << 5;
    QTest::newRow("add-overflow") << '+' << INT_MAX << 1 << INT_MAX;
    QTest::newRow("add-underflow") << '+' << INT_MIN << -1 << INT_MIN;
    QTest::newRow("sub-underflow") << '-' << INT_MIN << 1 << INT_MIN;
    QTest::newRow("mul-overflow") << '*' << 2000000000 << 4 << INT_MAX;
    QTest::newRow("mul-negative-overflow") << '*' << -2000000000 << 4 << INT_MIN;
    // -7 / 2 is -3.5; cutting toward zero gives -3, where rounding down would give -4.
    QTest::newRow("div-truncates-toward-zero") << '/' << -7 << 2 << -3;
    QTest::newRow("div-by-zero") << '/' << 5 << 0 << 0;
    // The true quotient is 2147483648, one more than INT_MAX, so it saturates.
    QTest::newRow("div-min-by-minus-one") << '/' << INT_MIN << -1 << INT_MAX;
}

void tst_Settings::checkedArithmetic()
{
    QFETCH(char, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    // A new operator in the table needs a case below, as result otherwise stays 0.
    int result = 0;
    switch (op) {
    case '+':
        result = Saturating::add(a, b);
        break;
    case '-':
        result = Saturating::sub(a, b);
        break;
    case '*':
        result = Saturating::mul(a, b);
        break;
    case '/':
        result = Saturating::div(a, b);
        break;
    }
    QCOMPARE(result, expected);
}

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
