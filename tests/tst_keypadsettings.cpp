/*
 * Reads keypad settings from two environment variables and checks what is kept of them.
 * environment_data() pairs raw values with the delay, letters and number of messages expected;
 * environment() puts them into the process environment and lets a fresh KeypadSettings read them.
 * The variables would outlive a row, so cleanup(), which QtTest runs after each row, takes them
 * away again before the next.
 */
#include "keypadsettings.h"
#include "multitap.h"

#include <QTest>

using jorvint::KeypadSettings;
namespace MultiTap = jorvint::MultiTap;

class tst_KeypadSettings : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void environment_data();
    void environment();
};

void tst_KeypadSettings::cleanup()
{
    qunsetenv("JORVINT_KEYPAD_DELAY");
    qunsetenv("JORVINT_KEYPAD_LETTERS");
}

void tst_KeypadSettings::environment_data()
{
    QTest::addColumn<QByteArray>("delay");
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<int>("delayKept");
    QTest::addColumn<QStringList>("lettersKept");
    QTest::addColumn<int>("refused");

    const QStringList latin = MultiTap::latinLetters();
    // A null array, which environment() tells from an empty one: null leaves the variable unset,
    // while QByteArray("") sets it to an empty value.
    const QByteArray unset;
    const QByteArray cyrillic = " ;.,?!;абвг;дежз;ийкл;мноп;рсту;фхцч;шщъы;ьэюя";
    const QStringList cyrillicKeys{" ",    ".,?!", "абвг", "дежз", "ийкл",
                                   "мноп", "рсту", "фхцч", "шщъы", "ьэюя"};
    const QStringList tenEmpty{"", "", "", "", "", "", "", "", "", ""};

    QTest::newRow("neither") << unset << unset << 1000 << latin << 0;
    QTest::newRow("delay") << QByteArray("250") << unset << 250 << latin << 0;
    QTest::newRow("delay-with-spaces") << QByteArray(" 400 ") << unset << 400 << latin << 0;
    // The same bounds as ZLineEdit::setKeypadCommitDelay().
    QTest::newRow("delay-below") << QByteArray("20") << unset << 100 << latin << 0;
    QTest::newRow("delay-negative") << QByteArray("-5") << unset << 100 << latin << 0;
    // A number past 2147483647 still counts as a delay that is too long: it is held to 5000 with
    // no message, unlike text that is no number.
    QTest::newRow("delay-beyond-int") << QByteArray("99999999999") << unset << 5000 << latin << 0;
    QTest::newRow("delay-not-a-number") << QByteArray("1s") << unset << 1000 << latin << 1;
    QTest::newRow("delay-empty") << QByteArray("") << unset << 1000 << latin << 1;
    // Key 0's space is kept: the entries are not trimmed.
    QTest::newRow("letters") << unset << cyrillic << 1000 << cyrillicKeys << 0;
    // Nine semicolons part ten empty entries, so the length is right and the table is kept.
    QTest::newRow("letters-empty-entries")
        << unset << QByteArray(";;;;;;;;;") << 1000 << tenEmpty << 0;
    // As ZLineEdit::setKeypadLetters(): a table of another length is refused whole.
    QTest::newRow("letters-nine") << unset << QByteArray(" ;a;b;c;d;e;f;g;h") << 1000 << latin << 1;
    QTest::newRow("letters-eleven")
        << unset << QByteArray(" ;.;a;b;c;d;e;f;g;h;i") << 1000 << latin << 1;
    // "abc" has no semicolon and so is a table of one entry. Each refused variable adds a message
    // of its own, hence 2.
    QTest::newRow("both-refused") << QByteArray("x") << QByteArray("abc") << 1000 << latin << 2;
}

void tst_KeypadSettings::environment()
{
    QFETCH(QByteArray, delay);
    QFETCH(QByteArray, letters);
    QFETCH(int, delayKept);
    QFETCH(QStringList, lettersKept);
    QFETCH(int, refused);
    if (!delay.isNull())
        qputenv("JORVINT_KEYPAD_DELAY", delay);
    if (!letters.isNull())
        qputenv("JORVINT_KEYPAD_LETTERS", letters);
    KeypadSettings settings;
    const QStringList messages = settings.readEnvironment();
    QCOMPARE(messages.size(), refused);
    QCOMPARE(settings.commitDelay(), delayKept);
    QCOMPARE(settings.letters(), lettersKept);
}

QTEST_MAIN(tst_KeypadSettings)
#include "tst_keypadsettings.moc"
