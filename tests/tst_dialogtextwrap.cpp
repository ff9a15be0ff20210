#include "dialogtextwrap.h"

#include <QTest>

using namespace jorvint;

namespace {

// Every character 6 pixels wide.
int fixedWidth(QStringView)
{
    return 6;
}

bool isChar(QStringView cluster, char c)
{
    return cluster.size() == 1 && cluster.at(0) == QLatin1Char(c);
}

// 'i' and the space 2 pixels, 'W' 20, everything else 8.
int proportionalWidth(QStringView c)
{
    if (isChar(c, 'i') || isChar(c, ' '))
        return 2;
    if (isChar(c, 'W'))
        return 20;
    return 8;
}

QString repeated(char32_t code, int count)
{
    return QString::fromUcs4(&code, 1).repeated(count);
}

} // namespace

class tst_DialogTextWrap : public QObject
{
    Q_OBJECT
private slots:
    void wrap_data();
    void wrap();
    void measuresEachCharacterOnce();
    void measuresClustersWhole();
    void hugeWidthsDoNotOverflow();
};

void tst_DialogTextWrap::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("availableWidth");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<QStringList>("expected");

    // 6-pixel font in a dialog 76 wide: 76 - 6 - 10 = 60, ten characters a line.
    QTest::newRow("break-at-last-fitting-space")
        << "Hello world, this is a test" << 60 << false
        << QStringList{"Hello", "world,", "this is a", "test"};
    QTest::newRow("tail-fits") << "Hello world foo" << 60 << false
                               << QStringList{"Hello", "world foo"};
    QTest::newRow("only-last-of-two-spaces-dropped")
        << "Hello  world" << 60 << false << QStringList{"Hello ", "world"};
    QTest::newRow("exactly-full-width-fits")
        << "ABCDEFGHIJ" << 60 << false << QStringList{"ABCDEFGHIJ"};
    QTest::newRow("overflowing-character-stays")
        << "ABCDEFGHIJK" << 60 << false << QStringList{"ABCDEFGHIJK"};
    QTest::newRow("break-inside-word")
        << "abcdefghijklmnop" << 60 << false << QStringList{"abcdefghijk", "lmnop"};
    QTest::newRow("line-after-word-break-starts-with-space")
        << "abcdefghijk lmn" << 60 << false << QStringList{"abcdefghijk", " lmn"};
    QTest::newRow("space-break-then-word-breaks")
        << QString(9, 'a') + ' ' + QString(16, 'b') << 60 << false
        << QStringList{QString(9, 'a'), QString(11, 'b'), QString(5, 'b')};
    QTest::newRow("double-line-feed") << "One\n\nTwo" << 60 << false << QStringList{"One", "Two"};
    QTest::newRow("leading-line-feed") << "\nAfter" << 60 << false << QStringList{"After"};
    QTest::newRow("trailing-line-feed") << "Line\n" << 60 << false << QStringList{"Line"};
    QTest::newRow("line-feed-runs") << "ab\n\n\ncd\n" << 60 << false << QStringList{"ab", "cd"};
    QTest::newRow("three-spaces") << "   " << 60 << false << QStringList{"   "};
    QTest::newRow("empty") << "" << 60 << false << QStringList();
    QTest::newRow("null") << QString() << 60 << false << QStringList();
    // A dialog 10 wide: 10 - 6 - 10 = -6.
    QTest::newRow("negative-width-one-char-a-line")
        << "ab cd" << -6 << false << QStringList{"a", "b", " ", "c", "d"};
    QTest::newRow("zero-width-one-char-a-line")
        << "a b" << 0 << false << QStringList{"a", " ", "b"};
    // Proportional font in a dialog 90 wide: 90 - 20 - 10 = 60.
    QTest::newRow("carried-over-word-breaks-at-next-character")
        << "i MMMMMMMWMM" << 60 << true << QStringList{"i", "MMMMMMMWM", "M"};

    QTest::newRow("tab-is-no-break-point")
        << "abcde\tfghij" << 60 << false << QStringList{"abcde\tfghij"};
    QTest::newRow("no-break-space-is-no-break-point")
        << QString("abcde") + QChar(0x00a0) + "fghijk" << 60 << false
        << QStringList{QString("abcde") + QChar(0x00a0) + "fghij", "k"};
    QTest::newRow("carriage-return-is-ordinary")
        << "ab\r\ncd\r" << 60 << false << QStringList{"ab\r", "cd\r"};
    QTest::newRow("only-line-feeds") << "\n\n\n" << 60 << false << QStringList();
    QTest::newRow("space-at-line-start-is-no-break-point")
        << QString(11, 'a') + ' ' + QString(12, 'b') << 60 << false
        << QStringList{QString(11, 'a'), ' ' + QString(10, 'b'), "bb"};
    QTest::newRow("paragraph-ending-a-line-adds-nothing")
        << "ABCDEFGHIJK\nx" << 60 << false << QStringList{"ABCDEFGHIJK", "x"};

    // Breaks fall between grapheme clusters only, each cluster as wide as one character.
    const QString grin = repeated(0x1f600, 1);
    QTest::newRow("emoji-pairs-stay-whole")
        << "a" + grin.repeated(40) << 60 << false
        << QStringList{"a" + grin.repeated(10), grin.repeated(11), grin.repeated(11),
                       grin.repeated(8)};
    QTest::newRow("accents-stay-on-their-letter")
        << "e" + repeated(0x0301, 60) << 60 << false << QStringList{"e" + repeated(0x0301, 60)};
    QTest::newRow("accented-letters-one-character-each")
        << QString("e\u0301").repeated(12) << 60 << false
        << QStringList{QString("e\u0301").repeated(11), "e\u0301"};
    QTest::newRow("space-with-accent-is-no-break-point")
        << "abcd \u0301fghijk" << 60 << false << QStringList{"abcd \u0301fghijk"};
    QTest::newRow("break-at-space-before-emoji") << "abcdefgh " + grin.repeated(3) << 60 << false
                                                 << QStringList{"abcdefgh", grin.repeated(3)};
}

void tst_DialogTextWrap::wrap()
{
    QFETCH(QString, text);
    QFETCH(int, availableWidth);
    QFETCH(bool, proportional);
    QFETCH(QStringList, expected);

    const QStringList lines =
        DialogTextWrap::wrap(text, availableWidth, proportional ? proportionalWidth : fixedWidth);
    QCOMPARE(lines, expected);
}

void tst_DialogTextWrap::measuresEachCharacterOnce()
{
    const QString text = QStringLiteral("Hello world, this is a test\nof counting");
    int queries = 0;
    DialogTextWrap::wrap(text, 60, [&](QStringView) {
        ++queries;
        return 6;
    });
    QCOMPARE(queries, text.length() - 1); // the line feed is not measured
}

void tst_DialogTextWrap::measuresClustersWhole()
{
    // A flag (two regional indicators), an emoji with skin tone, and a letter with two accents.
    const QString flag = repeated(0x1f1eb, 1) + repeated(0x1f1ee, 1);
    const QString wave = repeated(0x1f44b, 1) + repeated(0x1f3fd, 1);
    const QString accented = QStringLiteral("a\u0308\u0301");
    const QString text = flag + wave + accented + QStringLiteral(" x");
    QStringList measured;
    DialogTextWrap::wrap(text, 1000, [&](QStringView cluster) {
        measured.append(cluster.toString());
        return 6;
    });
    QCOMPARE(measured, (QStringList{flag, wave, accented, " ", "x"}));
}

void tst_DialogTextWrap::hugeWidthsDoNotOverflow()
{
    // Summed in 32 bits, 3 x 1e9 would wrap negative and never break the line.
    const QStringList lines = DialogTextWrap::wrap(QStringLiteral("abcd"), 2000000000,
                                                   [](QStringView) { return 1000000000; });
    QCOMPARE(lines, (QStringList{"abc", "d"}));
}

QTEST_APPLESS_MAIN(tst_DialogTextWrap)
#include "tst_dialogtextwrap.moc"
