/*
 * Turns the texts of a skin's options file into the values the menu runs on, driven by one
 * constant table. A row holds a key, its default text, its kind, its rule and the member it fills,
 * so reading, defaulting and clearing colours work from the same rows. read() and store() both
 * hand applyRule() to the shared skin helpers, and defaults() goes through store(). Row order
 * matters, because one rule depends on a value stored earlier.
 */
#include "menusettings.h"

#include "saturating.h"

namespace jorvint {

namespace MenuSettings {

namespace {

// Animation has to stay above AnimationDelay, because Rule::MoveDelay looks at the animationSteps
// stored so far. A row's position is also the index store() takes, so inserting a row renumbers
// those after it.
constexpr Entry entries[] = {
    {"BgSetting", "Width", "180", SkinKind::Integer, Rule::None, &Values::menuWidth},
    {"BgSetting", "Height", "200", SkinKind::Integer, Rule::None,
     Field(&Values::menuHeight, &Values::maxHeight)},
    {"BgSetting", "Color", "#333333", SkinKind::Colour, Rule::None, &Values::bgColor},
    {"BgSetting", "BorderColor", "#555555", SkinKind::Colour, Rule::None, &Values::borderColor},
    {"Setting", "AnimationEnable", "1", SkinKind::Flag, Rule::None, &Values::animationEnable},
    {"Setting", "Animation", "2", SkinKind::Integer, Rule::MoveFrames, &Values::animationSteps},
    {"Setting", "AnimationDelay", "1", SkinKind::Integer, Rule::MoveDelay, &Values::animationDelay},
    {"Setting", "AnimationKeyDelay", "100", SkinKind::Integer, Rule::KeyDelay,
     &Values::animationKeyDelay},
    {"Setting", "VibrateType", "0", SkinKind::Flag, Rule::None, &Values::vibrateType},
    {"Setting", "VibrateDuration", "0", SkinKind::Integer, Rule::NotNegative,
     &Values::vibrateDuration},
    {"Setting", "VibrateLevel", "0", SkinKind::Integer, Rule::Level, &Values::vibrateLevel},
    {"Setting", "VibrateLaunchDuration", "0", SkinKind::Integer, Rule::NotNegative,
     &Values::vibrateLaunchDuration},
    {"Setting", "VibrateLaunchLevel", "0", SkinKind::Integer, Rule::Level,
     &Values::vibrateLaunchLevel},
    {"ScrollBar", "BgColor", "#000000", SkinKind::Colour, Rule::None, &Values::scrollBgColor},
    {"ScrollBar", "Color", "#ffffff", SkinKind::Colour, Rule::None, &Values::scrollColor},
    {"ScrollBar", "ScrollWidth", "1", SkinKind::Integer, Rule::None, &Values::scrollWidth},
    {"Cursor", "Height", "26", SkinKind::Integer, Rule::None, &Values::itemHeight},
    {"Cursor", "Color", "#ffffff", SkinKind::Colour, Rule::None, &Values::cursorColor},
    {"Cursor", "3dColor", "0", SkinKind::Flag, Rule::None, &Values::cursor3d},
    {"FontIconName", "Size", "15", SkinKind::Integer, Rule::None, &Values::fontSize},
    {"FontIconName", "Color", "#cccccc", SkinKind::Colour, Rule::None, &Values::textColor},
    {"FontIconName", "ActiveColor", "#ffffff", SkinKind::Colour, Rule::None,
     &Values::activeTextColor},
    {"FontIconName", "UnActiveColor", "#888888", SkinKind::Colour, Rule::None,
     &Values::inactiveTextColor},
    // Read after the keys of the original file, which keep their order.
    {"Setting", "SlideDuration", "0", SkinKind::Integer, Rule::SlideDuration,
     &Values::slideDuration},
};
// store() writes a key's value through the member of its kind.
static_assert(fieldsMatchKinds(entries));

} // namespace

// Counted from the table, so a new row needs no second edit.
const int KeyCount = int(sizeof(entries) / sizeof(entries[0]));

SkinTable<Entry> table()
{
    return SkinTable<Entry>{FileName, entries, KeyCount};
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
        // The divisor is the frame count plus one. With 2 frames the longest pause is 2000 / 3 =
        // 666, so 700 becomes 666; with 1999 frames it is 1. Bounding the count to at least 1
        // keeps the divisor at 2 or more even when no count has been stored yet.
        const int longest =
            MaxMoveMs
            / Saturating::add(Saturating::bound(1, soFar.animationSteps, MaxMoveMs - 1), 1);
        return value < 1 ? 1 : (value > longest ? longest : value);
    }
    case Rule::KeyDelay:
        // Zero and below go back to the key's default of 100, not to the nearest legal value, and
        // there is no upper limit.
        return value < 1 ? 100 : value;
    case Rule::NotNegative:
        return SkinRules::notNegative(value);
    case Rule::Level:
        return SkinRules::level(value);
    case Rule::SlideDuration:
        return SkinRules::slideDuration(value);
    }
    return value;
}

// An index outside the table leaves the values untouched. Store the rows in table order, or a
// pause is limited against the wrong frame count.
void store(Values &values, int index, const QString &text)
{
    if (index < 0 || index >= KeyCount)
        return;
    storeSkinText(values, entries[index], text, applyRule);
}

Values read(const ZConfig &config)
{
    return readSkinValues(table(), config, applyRule);
}

Values defaults()
{
    Values values;
    // Default texts take the same path as a skin's texts, so they are converted and limited alike.
    for (int index = 0; index < KeyCount; ++index)
        store(values, index, QLatin1String(entries[index].defaultText));
    return values;
}

Values uncoloured(Values values)
{
    for (const Entry &entry : entries) {
        // Only a colour row's target names a colour member, so the kind is tested before the
        // target is used.
        if (entry.kind == SkinKind::Colour)
            values.*entry.target.colour = QColor();
    }
    return values;
}

Timing timing(bool animationEnable, int animationSteps, int animationDelay, int animationKeyDelay)
{
    if (animationEnable)
        return Timing{animationSteps, animationDelay, animationKeyDelay};
    // With the animation off the three stored numbers are ignored and these fixed ones apply.
    return Timing{0, 0, 120};
}

QString flagText(bool flag)
{
    return QStringLiteral("%1").arg(flag ? 1 : 0, 0, 10);
}

// QFont takes only pixel sizes above zero, so 0 and negative sizes become 1.
int fontPixelSize(int fontSize)
{
    return Saturating::bound(1, fontSize, MaxFontPixelSize);
}

} // namespace MenuSettings

} // namespace jorvint
