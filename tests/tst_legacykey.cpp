/*
 * Checks the mapping from Qt's key codes to the legacy ones, first on bare codes through fromQt(),
 * then on key events through of(). The keypad's codes from Qt's special-key block move to a lower
 * legacy block; characters, codes that are legacy already and codes beyond the block come back as
 * they went in.
 */
#include "legacykey.h"

#include <QKeyEvent>
#include <QTest>

using namespace jorvint;

class tst_LegacyKey : public QObject
{
    Q_OBJECT
private slots:
    void fromQt_data();
    void fromQt();
    void ofEvent();
};

void tst_LegacyKey::fromQt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("legacy");

    // Today's codes for the keypad's keys.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 4099;
    QTest::newRow("return") << int(Qt::Key_Return) << 4100;
    // Key_Left is 0x01000012 and 4114 is 0x1012: the offset within the block stays, and the base
    // 0x01000000 becomes 0x1000.
    QTest::newRow("left") << int(Qt::Key_Left) << 4114;
    QTest::newRow("up") << int(Qt::Key_Up) << 4115;
    QTest::newRow("right") << int(Qt::Key_Right) << 4116;
    QTest::newRow("down") << int(Qt::Key_Down) << 4117;
    QTest::newRow("page-up") << int(Qt::Key_PageUp) << 4118;
    QTest::newRow("page-down") << int(Qt::Key_PageDown) << 4119;
    QTest::newRow("f2") << int(Qt::Key_F2) << 4145;
    QTest::newRow("f3") << int(Qt::Key_F3) << 4146;
    QTest::newRow("f9") << int(Qt::Key_F9) << 4152;
    QTest::newRow("f11") << int(Qt::Key_F11) << 4154;
    // Codes that are the same in both, and legacy codes a host posts itself.
    QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << 42;
    QTest::newRow("number-sign") << int(Qt::Key_NumberSign) << 35;
    QTest::newRow("digit") << int(Qt::Key_7) << 55;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::Key_A);
    // 4100 is 0x1004, far below 0x01000000, so a code that is already legacy is not mapped a
    // second time.
    QTest::newRow("legacy-return-passes") << 4100 << 4100;
    QTest::newRow("legacy-f11-passes") << 4154 << 4154;
    // Outside the special-key block nothing is mapped.
    QTest::newRow("above-block") << 0x01001000 << 0x01001000;
    QTest::newRow("unknown") << int(Qt::Key_unknown) << int(Qt::Key_unknown);
}

void tst_LegacyKey::fromQt()
{
    QFETCH(int, key);
    QFETCH(int, legacy);
    QCOMPARE(LegacyKey::fromQt(key), legacy);
}

void tst_LegacyKey::ofEvent()
{
    const QKeyEvent modern(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
    QCOMPARE(LegacyKey::of(&modern), int(LegacyKey::F11));
    // This event carries a legacy code from the start, so of() must hand it back unchanged.
    const QKeyEvent legacy(QEvent::KeyRelease, LegacyKey::Down, Qt::NoModifier);
    QCOMPARE(LegacyKey::of(&legacy), int(LegacyKey::Down));
}

QTEST_GUILESS_MAIN(tst_LegacyKey)
#include "tst_legacykey.moc"
