#include "dialogsettings.h"

#include "saturating.h"
#include "settings.h"
#include "zconfig.h"

namespace jorvint {

namespace DialogSettings {

namespace {

constexpr Entry entries[] = {
    {"Setting", "Width", "240", SkinKind::Integer, Rule::Size, Width},
    {"Setting", "PosX", "0", SkinKind::Integer, Rule::Coordinate, PosX},
    {"Setting", "VibrateDuration", "0", SkinKind::Integer, Rule::NotNegative, VibrateDuration},
    {"Setting", "VibrateLevel", "3", SkinKind::Integer, Rule::VibrateLevel, VibrateLevel},
    {"MainRegion", "BgColor", "#ffffff", SkinKind::Colour, Rule::None, BgColor},
    {"MainRegion", "BorderColor", "#000000", SkinKind::Colour, Rule::None, BorderColor},
    {"MainRegion", "BorderSize", "1", SkinKind::Integer, Rule::Size, BorderSize},
    {"MainRegion", "FontColor", "#111111", SkinKind::Colour, Rule::None, FontColor},
    {"MainRegion", "FontSize", "13", SkinKind::Integer, Rule::FontPixelSize, FontSize},
    {"MainRegion", "VerticalPadding", "20", SkinKind::Integer, Rule::Coordinate, VerticalPadding},
    {"Title", "Height", "50", SkinKind::Integer, Rule::Coordinate, TitleHeight},
    {"Title", "BgColor", "#111111", SkinKind::Colour, Rule::None, TitleBgColor},
    {"Title", "BorderColor", "#555555", SkinKind::Colour, Rule::None, TitleBorderColor},
    {"Title", "FontColor", "#0088FF", SkinKind::Colour, Rule::None, TitleFontColor},
    {"Title", "FontErrorColor", "#ff3300", SkinKind::Colour, Rule::None, TitleFontErrorColor},
    {"Title", "FontSize", "19", SkinKind::Integer, Rule::FontPixelSize, TitleFontSize},
    {"SoftKey", "Height", "20", SkinKind::Integer, Rule::Coordinate, SoftKeyHeight},
    {"SoftKey", "BgColor", "#111111", SkinKind::Colour, Rule::None, SoftKeyBgColor},
    {"SoftKey", "BorderColor", "#111111", SkinKind::Colour, Rule::None, SoftKeyBorderColor},
    {"SoftKey", "FontColor", "#ffffff", SkinKind::Colour, Rule::None, SoftKeyFontColor},
    {"SoftKey", "BgActiveColor", "#111111", SkinKind::Colour, Rule::None, SoftKeyBgActiveColor},
    {"SoftKey", "BorderActiveColor", "#111111", SkinKind::Colour, Rule::None,
     SoftKeyBorderActiveColor},
    {"SoftKey", "FontActiveColor", "#0088ff", SkinKind::Colour, Rule::None, SoftKeyFontActiveColor},
    {"SoftKey", "FontSize", "15", SkinKind::Integer, Rule::FontPixelSize, SoftKeyFontSize},
    {"EditLine", "Height", "24", SkinKind::Integer, Rule::Size, EditHeight},
    {"EditLine", "FontSize", "17", SkinKind::Integer, Rule::None, EditFontSize},
    // Read after the keys of the original file, which keep their order.
    {"Setting", "SlideDuration", "0", SkinKind::Integer, Rule::SlideDuration, SlideDuration},
};
static_assert(sizeof(entries) / sizeof(entries[0]) == KeyCount);

// Key names a row by its place in the table.
constexpr bool rowsInKeyOrder()
{
    for (int index = 0; index < KeyCount; ++index) {
        if (entries[index].target != Key(index))
            return false;
    }
    return true;
}
static_assert(rowsInKeyOrder());

} // namespace

SkinTable<Entry> table()
{
    return SkinTable<Entry>{FileName, entries, KeyCount};
}

const Entry &entry(Key key)
{
    return entries[key];
}

int applyRule(Rule rule, int value)
{
    switch (rule) {
    case Rule::None:
        return value;
    case Rule::NotNegative:
        return value < 0 ? 0 : value;
    case Rule::VibrateLevel:
        return Saturating::bound(0, value, 3);
    case Rule::Size:
        return Saturating::bound(0, value, MaxCoordinate);
    case Rule::Coordinate:
        return Saturating::bound(-MaxCoordinate, value, MaxCoordinate);
    case Rule::FontPixelSize:
        return Saturating::bound(1, value, MaxFontPixelSize);
    case Rule::SlideDuration:
        return Saturating::bound(0, value, MaxSlideMs);
    }
    return value;
}

float fontScaleOf(int editFontSize)
{
    return float(Saturating::div(editFontSize, 10));
}

Reading read(const ZConfig &config, Key key)
{
    const Entry &row = entry(key);
    const QString text = config.readEntry(QLatin1String(row.group), QLatin1String(row.key),
                                          QLatin1String(row.defaultText));
    Reading reading;
    if (row.kind == SkinKind::Colour)
        reading.colour = Settings::toColor(text);
    else
        reading.value = applyRule(row.rule, Settings::toInt(text));
    return reading;
}

} // namespace DialogSettings

} // namespace jorvint
