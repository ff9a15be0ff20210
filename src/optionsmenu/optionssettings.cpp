/*
 * Converts the texts of the options file into a Values record, one numbered key at a time. The key
 * table gives each key's place in the file, its default text and its rule, while the switch in
 * store() decides by the same number which member is filled. read() and defaults() walk the
 * numbers upwards and differ only in where the text comes from. The remaining functions derive
 * timing, text and font size from their arguments alone.
 */
#include "optionssettings.h"

#include "saturating.h"
#include "settingsvalue.h"
#include "zconfig.h"

namespace OptionsSettings {

namespace {

// A row's position is its case number in store(), so moving or inserting a row means renumbering
// the cases. Animation, number 5, must also come before AnimationDelay, number 6, whose rule uses
// the stored frame count.
constexpr Key keyTable[KeyCount] = {
    {"BgSetting", "Width", "180", Type::Integer, Rule::None},
    {"BgSetting", "Height", "200", Type::Integer, Rule::None},
    {"BgSetting", "Color", "#333333", Type::Colour, Rule::None},
    {"BgSetting", "BorderColor", "#555555", Type::Colour, Rule::None},
    {"Setting", "AnimationEnable", "1", Type::Flag, Rule::None},
    {"Setting", "Animation", "2", Type::Integer, Rule::MoveFrames},
    {"Setting", "AnimationDelay", "1", Type::Integer, Rule::MoveDelay},
    {"Setting", "AnimationKeyDelay", "100", Type::Integer, Rule::KeyDelay},
    {"Setting", "VibrateType", "0", Type::Flag, Rule::None},
    {"Setting", "VibrateDuration", "0", Type::Integer, Rule::NotNegative},
    {"Setting", "VibrateLevel", "0", Type::Integer, Rule::Level},
    {"Setting", "VibrateLaunchDuration", "0", Type::Integer, Rule::NotNegative},
    {"Setting", "VibrateLaunchLevel", "0", Type::Integer, Rule::Level},
    {"ScrollBar", "BgColor", "#000000", Type::Colour, Rule::None},
    {"ScrollBar", "Color", "#ffffff", Type::Colour, Rule::None},
    {"ScrollBar", "ScrollWidth", "1", Type::Integer, Rule::None},
    {"Cursor", "Height", "26", Type::Integer, Rule::None},
    {"Cursor", "Color", "#ffffff", Type::Colour, Rule::None},
    {"Cursor", "3dColor", "0", Type::Flag, Rule::None},
    {"FontIconName", "Size", "15", Type::Integer, Rule::None},
    {"FontIconName", "Color", "#cccccc", Type::Colour, Rule::None},
    {"FontIconName", "ActiveColor", "#ffffff", Type::Colour, Rule::None},
    {"FontIconName", "UnActiveColor", "#888888", Type::Colour, Rule::None},
};

} // namespace

// The pointer leads to KeyCount rows in static storage, so it stays valid for the whole run and is
// not to be freed.
const Key *keys()
{
    return keyTable;
}

int applyRule(Rule rule, int value, const Values &soFar)
{
    switch (rule) {
    case Rule::None:
        return value;
    case Rule::MoveFrames:
        // Each frame sleeps at least 1 ms, so this alone keeps a move within bounds.
        return value < 1 ? 1 : (value > MaxMoveMs - 1 ? MaxMoveMs - 1 : value);
    case Rule::MoveDelay: {
        // The more frames a move has, the shorter each pause may be. For 9 frames the limit is
        // 2000 / 10 = 200, so a pause of 250 becomes 200 and one of 0 becomes 1. An unset frame
        // count of 0 is taken as 1, which makes the limit 1000.
        const int longest =
            MaxMoveMs
            / Saturating::add(Saturating::bound(1, soFar.animationSteps, MaxMoveMs - 1), 1);
        return value < 1 ? 1 : (value > longest ? longest : value);
    }
    case Rule::KeyDelay:
        // A value below 1 is replaced by the default, so 0 gives 100 while 1 stays 1.
        return value < 1 ? 100 : value;
    case Rule::NotNegative:
        return value < 0 ? 0 : value;
    case Rule::Level:
        // Levels run from 0 to 3, so 7 becomes 3 and -1 becomes 0.
        return Saturating::bound(0, value, 3);
    }
    // A rule without a case of its own leaves the value as it is.
    return value;
}

void store(Values &values, int index, const QString &text)
{
    // Checked before the table is indexed; a number out of range changes nothing.
    if (index < 0 || index >= KeyCount)
        return;
    const Key &key = keyTable[index];
    // The text is converted in all three ways, whatever the key's type, and the switch uses just
    // the one that fits. The rule sees the values before this key is stored, so its limits come
    // from earlier keys.
    const int number = applyRule(key.rule, Settings::toInt(text), values);
    const bool flag = Settings::toFlag(text);
    const QColor colour = Settings::toColor(text);
    switch (index) {
    case 0:
        values.menuWidth = number;
        break;
    case 1:
        // One key sets both heights, so they start out equal.
        values.menuHeight = values.maxHeight = number;
        break;
    case 2:
        values.bgColor = colour;
        break;
    case 3:
        values.borderColor = colour;
        break;
    case 4:
        values.animationEnable = flag;
        break;
    case 5:
        values.animationSteps = number;
        break;
    case 6:
        values.animationDelay = number;
        break;
    case 7:
        values.animationKeyDelay = number;
        break;
    case 8:
        values.vibrateType = flag;
        break;
    case 9:
        values.vibrateDuration = number;
        break;
    case 10:
        values.vibrateLevel = number;
        break;
    case 11:
        values.vibrateLaunchDuration = number;
        break;
    case 12:
        values.vibrateLaunchLevel = number;
        break;
    case 13:
        values.scrollBgColor = colour;
        break;
    case 14:
        values.scrollColor = colour;
        break;
    case 15:
        values.scrollWidth = number;
        break;
    case 16:
        values.itemHeight = number;
        break;
    case 17:
        values.cursorColor = colour;
        break;
    case 18:
        values.cursor3d = flag;
        break;
    case 19:
        values.fontSize = number;
        break;
    case 20:
        values.textColor = colour;
        break;
    case 21:
        values.activeTextColor = colour;
        break;
    case 22:
        values.inactiveTextColor = colour;
        break;
    }
}

Values read(const ZConfig &config)
{
    Values values;
    // Ascending order is required, since the pause of key 6 is limited by the frame count of key
    // 5.
    for (int index = 0; index < KeyCount; ++index) {
        const Key &key = keyTable[index];
        // The default text goes along with the lookup and passes through the same conversion and
        // rule as a text from the file.
        store(values, index,
              config.readEntry(QLatin1String(key.group), QLatin1String(key.key),
                               QLatin1String(key.defaultText)));
    }
    return values;
}

Values defaults()
{
    // Starts from a fresh record, so nothing of an earlier skin carries over.
    Values values;
    for (int index = 0; index < KeyCount; ++index)
        store(values, index, QLatin1String(keyTable[index].defaultText));
    return values;
}

Timing timing(bool animationEnable, int animationSteps, int animationDelay, int animationKeyDelay)
{
    if (animationEnable)
        return Timing{animationSteps, animationDelay, animationKeyDelay};
    // Switching the animation off overrides all three arguments, even a key delay the skin has
    // set.
    return Timing{0, 0, 120};
}

QString flagText(bool flag)
{
    // The flag goes in as the number 1 or 0 in base 10, without padding.
    return QStringLiteral("%1").arg(flag ? 1 : 0, 0, 10);
}

int fontPixelSize(int fontSize)
{
    // The lower bound keeps the result above zero, as a QFont pixel size has to be.
    return Saturating::bound(1, fontSize, MaxFontPixelSize);
}

} // namespace OptionsSettings
