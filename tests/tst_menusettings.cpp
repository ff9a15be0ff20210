/*
 * Checks how the text of a skin's Options.ini becomes the menu's settings, with the limits and
 * fallbacks applied on the way. Most of the checks write a small file through SkinDir, open it
 * with ZConfig and hand that to read(), which returns all settings in one Values. The rules test
 * also sends the same text through store(), which sets a single table entry, so that both ways
 * have to agree. The time limit on a move depends on two settings together and is tested through
 * read(). The helpers timing() and fontPixelSize() are called directly with numbers.
 */
#include "menusettings.h"

#include "skindir.h"
#include "zconfig.h"

#include <QTest>

using namespace jorvint;

using namespace MenuSettings;

class tst_MenuSettings : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void moveTimeBound_data();
    void moveTimeBound();
    void fileValuesReachMembers();
    void timingFollowsSwitch_data();
    void timingFollowsSwitch();
    void fontPixelSizeBounded_data();
    void fontPixelSizeBounded();
};

// Finds a setting's position in the table, the index that store() takes. Both names have to match,
// since a key such as Height occurs in more than one group. Gives -1 when there is no such entry.
static int keyIndex(const char *group, const char *key)
{
    for (int i = 0; i < KeyCount; ++i) {
        if (qstrcmp(table()[i].group, group) == 0 && qstrcmp(table()[i].key, key) == 0)
            return i;
    }
    return -1;
}

// Reads one setting as an int so that a single table can cover numbers and flags; a bool becomes 0
// or 1. A key newly used in the rules table needs a branch here too.
static int integerOf(const Values &values, const QString &name)
{
    if (name == "Animation")
        return values.animationSteps;
    if (name == "AnimationDelay")
        return values.animationDelay;
    if (name == "AnimationKeyDelay")
        return values.animationKeyDelay;
    if (name == "VibrateDuration")
        return values.vibrateDuration;
    if (name == "VibrateLevel")
        return values.vibrateLevel;
    if (name == "VibrateLaunchDuration")
        return values.vibrateLaunchDuration;
    if (name == "VibrateLaunchLevel")
        return values.vibrateLaunchLevel;
    if (name == "Width")
        return values.menuWidth;
    if (name == "ScrollWidth")
        return values.scrollWidth;
    if (name == "CursorHeight")
        return values.itemHeight;
    if (name == "Size")
        return values.fontSize;
    if (name == "AnimationEnable")
        return values.animationEnable;
    if (name == "VibrateType")
        return values.vibrateType;
    if (name == "3dColor")
        return values.cursor3d;
    if (name == "SlideDuration")
        return values.slideDuration;
    // No row expects this value, so a name without a branch fails the comparison instead of
    // passing by chance.
    return -12345;
}

void tst_MenuSettings::rules_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const QString s("Setting");
    // Text that is no number reads as 0 and then goes through the same rule as a written 0. Here
    // the least value is 1, so "0", "-5" and "abc" all give 1.
    QTest::newRow("animation-0") << s << "Animation"
                                 << "0" << 1;
    QTest::newRow("animation-negative") << s << "Animation"
                                        << "-5" << 1;
    QTest::newRow("animation-not-a-number") << s << "Animation"
                                            << "abc" << 1;
    QTest::newRow("animation-kept") << s << "Animation"
                                    << "7" << 7;
    QTest::newRow("delay-0-gives-1") << s << "AnimationDelay"
                                     << "0" << 1;
    QTest::newRow("delay-kept") << s << "AnimationDelay"
                                << "40" << 40;
    // Below 1 this key falls back to 100 and not to the nearest allowed value, while a written 1
    // is kept.
    QTest::newRow("key-delay-0-gives-100") << s << "AnimationKeyDelay"
                                           << "0" << 100;
    QTest::newRow("key-delay-negative-gives-100") << s << "AnimationKeyDelay"
                                                  << "-3" << 100;
    QTest::newRow("key-delay-not-a-number") << s << "AnimationKeyDelay"
                                            << "fast" << 100;
    QTest::newRow("key-delay-kept") << s << "AnimationKeyDelay"
                                    << "1" << 1;
    QTest::newRow("duration-negative") << s << "VibrateDuration"
                                       << "-1" << 0;
    QTest::newRow("duration-kept") << s << "VibrateDuration"
                                   << "250" << 250;
    // Levels are held between 0 and 3, so 9 becomes 3 and -1 becomes 0.
    QTest::newRow("level-above-3") << s << "VibrateLevel"
                                   << "9" << 3;
    QTest::newRow("level-below-0") << s << "VibrateLevel"
                                   << "-1" << 0;
    QTest::newRow("level-kept") << s << "VibrateLevel"
                                << "2" << 2;
    QTest::newRow("launch-duration-negative") << s << "VibrateLaunchDuration"
                                              << "-9" << 0;
    QTest::newRow("launch-level-above-3") << s << "VibrateLaunchLevel"
                                          << "9" << 3;
    QTest::newRow("launch-level-below-0") << s << "VibrateLaunchLevel"
                                          << "-1" << 0;
    QTest::newRow("slide-kept") << s << "SlideDuration"
                                << "150" << 150;
    QTest::newRow("slide-at-the-bound") << s << "SlideDuration"
                                        << "2000" << 2000;
    QTest::newRow("slide-beyond-the-bound") << s << "SlideDuration"
                                            << "2001" << 2000;
    // The number does not fit 32 bits; it has to end at the upper bound and not wrap round to some
    // other value.
    QTest::newRow("slide-beyond-32-bits") << s << "SlideDuration"
                                          << "99999999999" << 2000;
    QTest::newRow("slide-negative-gives-0") << s << "SlideDuration"
                                            << "-1" << 0;
    // A flag is on for a number other than 0. Words do not count, so "off" is off only because it
    // reads as 0.
    QTest::newRow("flag-7-is-on") << s << "AnimationEnable"
                                  << "7" << 1;
    QTest::newRow("flag-off-is-off") << s << "AnimationEnable"
                                     << "off" << 0;
    QTest::newRow("flag-empty-is-off") << s << "VibrateType"
                                       << "" << 0;
    QTest::newRow("flag-2-is-on") << s << "VibrateType"
                                  << "2" << 1;
    QTest::newRow("width-not-a-number-keeps-0") << "BgSetting"
                                                << "Width"
                                                << "wide" << 0;
    // Widths pass through without a lower limit, so code that uses menuWidth can meet a negative
    // number.
    QTest::newRow("width-negative-kept") << "BgSetting"
                                         << "Width"
                                         << "-40" << -40;
    // Without a bound of its own the value stops at the largest int.
    QTest::newRow("width-beyond-32-bits") << "BgSetting"
                                          << "Width"
                                          << "99999999999" << INT_MAX;
    QTest::newRow("scroll-width-kept") << "ScrollBar"
                                       << "ScrollWidth"
                                       << "0" << 0;
    // The digits at the start count and the rest of the text is ignored.
    QTest::newRow("cursor-height-30px") << "Cursor"
                                        << "Height"
                                        << "30px" << 30;
    QTest::newRow("cursor-height-0-kept") << "Cursor"
                                          << "Height"
                                          << "none" << 0;
    // store() gets this text with its leading blank, so the number has to be found behind it.
    QTest::newRow("3d-flag") << "Cursor"
                             << "3dColor"
                             << " 1" << 1;
    // The size is kept as written; fontPixelSize() limits it later.
    QTest::newRow("size-huge-kept") << "FontIconName"
                                    << "Size"
                                    << "100000" << 100000;
}

void tst_MenuSettings::rules()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, expected);
    SkinDir skin;
    skin.write("/Options.ini", QString("[%1]\n%2 = %3\n").arg(group, key, text).toUtf8());
    // Declared after the SkinDir, so it is destroyed first and the directory outlives it.
    const ZConfig config(QStringLiteral("/Options.ini"), true);
    const Values values = read(config);
    // BgSetting has a Height as well, so the one of Cursor gets a name of its own for integerOf().
    const QString name = group == "Cursor" && key == "Height" ? QString("CursorHeight") : key;
    QCOMPARE(integerOf(values, name), expected);

    // The same through the table entry, as a skin checker would use it.
    const int index = keyIndex(group.toLatin1().constData(), key.toLatin1().constData());
    QVERIFY(index >= 0);
    // Starting from the defaults leaves the setting under test as the only one changed.
    Values stored = defaults();
    store(stored, index, text);
    QCOMPARE(integerOf(stored, name), expected);
}

void tst_MenuSettings::moveTimeBound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("delay");
    QTest::newRow("defaults-unchanged") << QByteArray() << 2 << 1;
    // A move takes (steps + 1) * delay: 4 * 500 = 2000 ms is the longest allowed and stays
    // untouched.
    QTest::newRow("just-within-unchanged")
        << QByteArray("Animation = 3\nAnimationDelay = 500\n") << 3 << 500;
    QTest::newRow("many-frames-within-unchanged")
        << QByteArray("Animation = 1999\nAnimationDelay = 1\n") << 1999 << 1;
    // 4 * 501 = 2004 ms is too long. The steps stay and the delay gives way: 2000 / 4 = 500.
    QTest::newRow("delay-cut-to-two-seconds")
        << QByteArray("Animation = 3\nAnimationDelay = 501\n") << 3 << 500;
    // 2000 / 3 rounds down to 666, which makes 1998 ms; rounding up would pass the limit.
    QTest::newRow("days-of-delay")
        << QByteArray("Animation = 2\nAnimationDelay = 2147483647\n") << 2 << 666;
    // So many steps are too long even at the least delay, 1 ms, so they are cut too, to 2000 - 1 =
    // 1999. Adding 1 to the number in the file would overflow an int.
    QTest::newRow("frames-cut") << QByteArray("Animation = 2147483647\nAnimationDelay = 9\n")
                                << 1999 << 1;
}

void tst_MenuSettings::moveTimeBound()
{
    QFETCH(QByteArray, file);
    QFETCH(int, steps);
    QFETCH(int, delay);
    SkinDir skin;
    skin.write("/Options.ini", "[Setting]\n" + file);
    const ZConfig config(QStringLiteral("/Options.ini"), true);
    const Values values = read(config);
    QCOMPARE(values.animationSteps, steps);
    QCOMPARE(values.animationDelay, delay);
    // The rule itself, checked for each row whatever values it expects. Both factors are bounded
    // by now, so the product fits an int.
    QVERIFY((values.animationSteps + 1) * values.animationDelay <= MaxMoveMs);
}

void tst_MenuSettings::fileValuesReachMembers()
{
    SkinDir skin;
    skin.write("/Options.ini", "; a skin\n"
                               "[BgSetting]\nWidth = 150\nHeight = 150\nColor = #102030\n"
                               "[Cursor]\nHeight = 30px\nColor = #808080\n3dColor = 1\n"
                               "[ScrollBar]\nColor = nonsense\n"
                               "[FontIconName]\nSize = 12\nUnActiveColor = #010203\n");
    const ZConfig config(QStringLiteral("/Options.ini"), true);
    const Values values = read(config);
    QCOMPARE(values.menuWidth, 150);
    QCOMPARE(values.menuHeight, 150);
    // The file has one Height for the menu, and it reaches both menuHeight and maxHeight.
    QCOMPARE(values.maxHeight, 150);
    QCOMPARE(values.bgColor, QColor(0x10, 0x20, 0x30));
    QCOMPARE(values.itemHeight, 30);
    QCOMPARE(values.cursorColor, QColor(128, 128, 128));
    QCOMPARE(values.cursor3d, true);
    QCOMPARE(values.fontSize, 12);
    QCOMPARE(values.inactiveTextColor, QColor(1, 2, 3));
    // The file does not set this colour, so the default remains.
    QCOMPARE(values.textColor, QColor("#cccccc"));
    // A colour that does not parse is kept as it is, not replaced by the default.
    QVERIFY(!values.scrollColor.isValid());
}

void tst_MenuSettings::timingFollowsSwitch_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("navFrames");
    QTest::addColumn<int>("frameDelay");
    QTest::addColumn<int>("keyInterval");
    QTest::newRow("on") << true << 5 << 7 << 90;
    // With the animation off there are no frames and no delay, and the key interval is a fixed 120
    // instead of the 90 passed in.
    QTest::newRow("off-ignores-settings") << false << 0 << 0 << 120;
}

void tst_MenuSettings::timingFollowsSwitch()
{
    QFETCH(bool, enabled);
    QFETCH(int, navFrames);
    QFETCH(int, frameDelay);
    QFETCH(int, keyInterval);
    const Timing result = timing(enabled, 5, 7, 90);
    QCOMPARE(result.navFrames, navFrames);
    QCOMPARE(result.frameDelay, frameDelay);
    QCOMPARE(result.keyInterval, keyInterval);
    QCOMPARE(flagText(enabled), enabled ? QString("1") : QString("0"));
}

void tst_MenuSettings::fontPixelSizeBounded_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixels");
    QTest::newRow("default") << 15 << 15;
    // A font needs a pixel size above zero, so zero and negative sizes become 1.
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -20 << 1;
    QTest::newRow("huge") << INT_MAX << MaxFontPixelSize;
}

void tst_MenuSettings::fontPixelSizeBounded()
{
    QFETCH(int, size);
    QFETCH(int, pixels);
    QCOMPARE(fontPixelSize(size), pixels);
}

// QColor works without a GUI application, so a core application object is enough here.
QTEST_GUILESS_MAIN(tst_MenuSettings)
#include "tst_menusettings.moc"
