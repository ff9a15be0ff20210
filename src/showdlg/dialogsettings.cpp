#include "dialogsettings.h"

#include "saturating.h"
#include "settingsvalue.h"
#include "zconfig.h"

namespace DialogSettings {

namespace {

constexpr Entry entries[KeyCount] = {
    {"Setting", "Width", "240", Kind::Integer, Rule::Size},
    {"Setting", "PosX", "0", Kind::Integer, Rule::Coordinate},
    {"Setting", "VibrateDuration", "0", Kind::Integer, Rule::NotNegative},
    {"Setting", "VibrateLevel", "3", Kind::Integer, Rule::VibrateLevel},
    {"MainRegion", "BgColor", "#ffffff", Kind::Colour, Rule::None},
    {"MainRegion", "BorderColor", "#000000", Kind::Colour, Rule::None},
    {"MainRegion", "BorderSize", "1", Kind::Integer, Rule::Size},
    {"MainRegion", "FontColor", "#111111", Kind::Colour, Rule::None},
    {"MainRegion", "FontSize", "13", Kind::Integer, Rule::FontPixelSize},
    {"MainRegion", "VerticalPadding", "20", Kind::Integer, Rule::Coordinate},
    {"Title", "Height", "50", Kind::Integer, Rule::Coordinate},
    {"Title", "BgColor", "#111111", Kind::Colour, Rule::None},
    {"Title", "BorderColor", "#555555", Kind::Colour, Rule::None},
    {"Title", "FontColor", "#0088FF", Kind::Colour, Rule::None},
    {"Title", "FontErrorColor", "#ff3300", Kind::Colour, Rule::None},
    {"Title", "FontSize", "19", Kind::Integer, Rule::FontPixelSize},
    {"SoftKey", "Height", "20", Kind::Integer, Rule::Coordinate},
    {"SoftKey", "BgColor", "#111111", Kind::Colour, Rule::None},
    {"SoftKey", "BorderColor", "#111111", Kind::Colour, Rule::None},
    {"SoftKey", "FontColor", "#ffffff", Kind::Colour, Rule::None},
    {"SoftKey", "BgActiveColor", "#111111", Kind::Colour, Rule::None},
    {"SoftKey", "BorderActiveColor", "#111111", Kind::Colour, Rule::None},
    {"SoftKey", "FontActiveColor", "#0088ff", Kind::Colour, Rule::None},
    {"SoftKey", "FontSize", "15", Kind::Integer, Rule::FontPixelSize},
    {"EditLine", "Height", "24", Kind::Integer, Rule::Size},
    {"EditLine", "FontSize", "17", Kind::Integer, Rule::None},
};

} // namespace

QString fileName()
{
    return QStringLiteral("/ShowDlg.ini");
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
    if (row.kind == Kind::Colour)
        reading.colour = Settings::toColor(text);
    else
        reading.value = applyRule(row.rule, Settings::toInt(text));
    return reading;
}

} // namespace DialogSettings
