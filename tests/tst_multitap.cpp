/*
 * Data-driven checks of how repeated presses of one phone key become a character. A key's letters
 * are split into a cycle that also holds its digit, a press count picks one entry from it, and the
 * result is cased by the mode and the text before the cursor. Each slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name once per row, fetching columns by name. The
 * slots share no state, so they can run in any order.
 */
#include "multitap.h"

#include <QTest>

using namespace jorvint;

using MultiTap::Mode;

// The cased rows carry a Mode through QVariant, which needs the type declared to Qt's meta-type
// system. The macro specialises a template, so it has to stand outside any namespace and ahead of
// the first addColumn<Mode>.
Q_DECLARE_METATYPE(MultiTap::Mode)

class tst_MultiTap : public QObject
{
    Q_OBJECT
private slots:
    void latinCycles_data();
    void latinCycles();
    void hostCycles_data();
    void hostCycles();
    void pickWrapsAround_data();
    void pickWrapsAround();
    void starSymbols();
    void modeCycle();
    void startsSentence_data();
    void startsSentence();
    void cased_data();
    void cased();
};

void tst_MultiTap::latinCycles_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QStringList>("cycle");

    // The expected lists are built with characters() itself, so these rows check which characters
    // a key has and in what order. The splitting is checked by hostCycles_data, which spells its
    // lists out.
    const auto split = [](const char *letters) {
        return MultiTap::characters(QString::fromUtf8(letters));
    };
    QTest::newRow("0-space") << 0 << split(" 0");
    // Thirteen punctuation marks come first, so the digit 1 is the fourteenth entry.
    QTest::newRow("1-punctuation") << 1 << split(".,?!'\"-()@/:_1");
    QTest::newRow("2") << 2 << split("abc2");
    QTest::newRow("3") << 3 << split("def3");
    QTest::newRow("4") << 4 << split("ghi4");
    QTest::newRow("5") << 5 << split("jkl5");
    QTest::newRow("6") << 6 << split("mno6");
    QTest::newRow("7-four-letters") << 7 << split("pqrs7");
    QTest::newRow("8") << 8 << split("tuv8");
    QTest::newRow("9-four-letters") << 9 << split("wxyz9");
}

void tst_MultiTap::latinCycles()
{
    QFETCH(int, digit);
    QFETCH(QStringList, cycle);
    const QStringList table = MultiTap::latinLetters();
    // QCOMPARE leaves the slot on a mismatch, so a table of the wrong size fails here before at()
    // can index it.
    QCOMPARE(table.size(), MultiTap::KeyCount);
    QCOMPARE(MultiTap::digitCycle(table.at(digit), digit), cycle);
}

void tst_MultiTap::hostCycles_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("digit");
    QTest::addColumn<QStringList>("cycle");

    QTest::newRow("cyrillic") << QString::fromUtf8("абвг") << 2
                              << QStringList{QString::fromUtf8("а"), QString::fromUtf8("б"),
                                             QString::fromUtf8("в"), QString::fromUtf8("г"),
                                             QStringLiteral("2")};
    // A digit already among the letters keeps its place and is not appended again: "a3b" on key 3
    // stays three entries long.
    QTest::newRow("digit-already-there")
        << QStringLiteral("a3b") << 3 << QStringList{"a", "3", "b"};
    QTest::newRow("empty-entry-digit-only") << QString() << 5 << QStringList{"5"};
    // A letter outside the BMP is one step, not two halves of a surrogate pair.
    QTest::newRow("surrogate-pair") << QString::fromUtf8("x\U00010428y") << 8
                                    << QStringList{"x", QString::fromUtf8("\U00010428"), "y", "8"};
    // Half a pair with no partner stays an entry of its own instead of being dropped or joined to
    // the digit.
    QTest::newRow("lone-surrogate-kept")
        << QString(QChar(0xd801)) << 8 << QStringList{QString(QChar(0xd801)), "8"};
}

void tst_MultiTap::hostCycles()
{
    QFETCH(QString, letters);
    QFETCH(int, digit);
    QFETCH(QStringList, cycle);
    QCOMPARE(MultiTap::digitCycle(letters, digit), cycle);
}

void tst_MultiTap::pickWrapsAround_data()
{
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");

    QTest::newRow("none") << 0 << QString();
    QTest::newRow("first") << 1 << "g";
    QTest::newRow("third") << 3 << "i";
    // Presses count from 1 over the four entries g, h, i, 4, so the entry is (presses - 1) modulo
    // 4: press 5 gives index 0, "g", and press 8 gives index 3, "4".
    QTest::newRow("digit-last") << 4 << "4";
    QTest::newRow("wrap-to-first") << 5 << "g";
    QTest::newRow("second-round-digit") << 8 << "4";
    // A bare remainder would not do here: (-3 - 1) % 4 is 0 in C++ and would pick "g", while a
    // count below 1 must show nothing.
    QTest::newRow("negative") << -3 << QString();
}

void tst_MultiTap::pickWrapsAround()
{
    QFETCH(int, presses);
    QFETCH(QString, shown);
    QCOMPARE(MultiTap::pick(MultiTap::digitCycle(QStringLiteral("ghi"), 4), presses), shown);
    // An empty cycle has to be answered before any remainder by its size, which would divide by
    // zero.
    QCOMPARE(MultiTap::pick(QStringList(), presses), QString());
}

void tst_MultiTap::starSymbols()
{
    // Comparing the split lists checks the order and number of the symbols as single key steps.
    QCOMPARE(MultiTap::characters(MultiTap::starSymbols()),
             MultiTap::characters(QString::fromUtf8("*+=<>%&$€£")));
}

void tst_MultiTap::modeCycle()
{
    // The fifth step repeats the first, which shows that the ring closes after four modes.
    const QList<QPair<Mode, QString>> expected{{Mode::Lower, "abc"},
                                               {Mode::Upper, "ABC"},
                                               {Mode::Digits, "123"},
                                               {Mode::Sentence, "Abc"},
                                               {Mode::Lower, "abc"}};
    Mode mode = Mode::Sentence;
    QCOMPARE(MultiTap::modeTag(mode), QStringLiteral("Abc"));
    for (const auto &step : expected) {
        // The mode is carried from step to step, so each comparison rests on the one before.
        mode = MultiTap::nextMode(mode);
        QCOMPARE(mode, step.first);
        QCOMPARE(MultiTap::modeTag(mode), step.second);
    }
}

void tst_MultiTap::startsSentence_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("starts");

    QTest::newRow("empty-field") << "" << true;
    // Leading spaces alone count as an empty field.
    QTest::newRow("only-spaces") << "   " << true;
    QTest::newRow("inside-word") << "Hel" << false;
    QTest::newRow("after-word-and-space") << "Hello " << false;
    QTest::newRow("full-stop-and-space") << "Hello. " << true;
    QTest::newRow("question-and-spaces") << "Why?  " << true;
    QTest::newRow("exclamation-and-space") << "Oh! " << true;
    QTest::newRow("full-stop-no-space") << "e.g" << false;
    // The mark alone is not enough; at least one space must follow it, which also keeps "e.g" and
    // "3.5" from starting a sentence.
    QTest::newRow("right-after-full-stop") << "Hello." << false;
    QTest::newRow("comma-and-space") << "Well, " << false;
    QTest::newRow("decimal") << "3.5" << false;
}

void tst_MultiTap::startsSentence()
{
    QFETCH(QString, before);
    QFETCH(bool, starts);
    QCOMPARE(MultiTap::startsSentence(before), starts);
}

void tst_MultiTap::cased_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");

    QTest::newRow("sentence-start") << "h" << Mode::Sentence << ""
                                    << "H";
    QTest::newRow("sentence-inside") << "h" << Mode::Sentence << "Oh"
                                     << "h";
    QTest::newRow("sentence-new-sentence") << "h" << Mode::Sentence << "Oh. "
                                           << "H";
    QTest::newRow("lower-at-start") << "h" << Mode::Lower << ""
                                    << "h";
    QTest::newRow("upper-inside") << "h" << Mode::Upper << "Oh"
                                  << "H";
    QTest::newRow("digits-as-is") << "h" << Mode::Digits << ""
                                  << "h";
    QTest::newRow("punctuation-unchanged") << "?" << Mode::Upper << ""
                                           << "?";
    QTest::newRow("cyrillic") << QString::fromUtf8("ж") << Mode::Sentence << ""
                              << QString::fromUtf8("Ж");
    // Full Unicode upper-casing turns ß into "SS", but one key step must stay one character, so it
    // is left as it is.
    QTest::newRow("sharp-s-stays-one")
        << QString::fromUtf8("ß") << Mode::Upper << "" << QString::fromUtf8("ß");
    // Both letters take two UTF-16 units, so the case mapping has to work on the whole code point;
    // mapping each QChar alone would change nothing.
    QTest::newRow("surrogate-pair")
        << QString::fromUtf8("\U00010428") << Mode::Upper << "" << QString::fromUtf8("\U00010400");
}

void tst_MultiTap::cased()
{
    QFETCH(QString, character);
    QFETCH(Mode, mode);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QCOMPARE(MultiTap::cased(character, mode, before), typed);
}

QTEST_GUILESS_MAIN(tst_MultiTap)
#include "tst_multitap.moc"
