/*
 * Defines the dialog's skin keys in one table and turns their values into a Values structure. Each
 * row ties a section and key to a default, a kind, a rule and the member that receives the value.
 * read() takes the whole table from a configuration, while store() writes a single key by its
 * index; both hand limit() to the shared skin helpers, so the same bounds serve both ways in.
 */
#include "dialogsettings.h"

#include "saturating.h"

namespace jorvint {

namespace DialogSettings {

namespace {

// A row's position is the index store() takes, so moving a row changes which member an index
// writes. Defaults are text, like the values in the file: Width has "240" and goes to dlgWidth
// under Rule::Size.
constexpr Entry entries[] = {
    {"Setting", "Width", "240", SkinKind::Integer, Rule::Size, &Values::dlgWidth},
    {"Setting", "PosX", "0", SkinKind::Integer, Rule::Coordinate, &Values::posX},
    {"Setting", "VibrateDuration", "0", SkinKind::Integer, Rule::NotNegative,
     &Values::vibrateDuration},
    {"Setting", "VibrateLevel", "3", SkinKind::Integer, Rule::Level, &Values::vibrateLevel},
    {"MainRegion", "BgColor", "#ffffff", SkinKind::Colour, Rule::None, &Values::bgColor},
    {"MainRegion", "BorderColor", "#000000", SkinKind::Colour, Rule::None, &Values::borderColor},
    {"MainRegion", "BorderSize", "1", SkinKind::Integer, Rule::Size, &Values::borderSize},
    {"MainRegion", "FontColor", "#111111", SkinKind::Colour, Rule::None, &Values::fontColor},
    {"MainRegion", "FontSize", "13", SkinKind::Integer, Rule::FontPixelSize, &Values::fontSize},
    {"MainRegion", "VerticalPadding", "20", SkinKind::Integer, Rule::Coordinate,
     &Values::verticalPadding},
    {"Title", "Height", "50", SkinKind::Integer, Rule::Coordinate, &Values::titleHeight},
    {"Title", "BgColor", "#111111", SkinKind::Colour, Rule::None, &Values::titleBgColor},
    {"Title", "BorderColor", "#555555", SkinKind::Colour, Rule::None, &Values::titleBorderColor},
    {"Title", "FontColor", "#0088FF", SkinKind::Colour, Rule::None, &Values::titleFontColor},
    {"Title", "FontErrorColor", "#ff3300", SkinKind::Colour, Rule::None, &Values::titleErrorColor},
    {"Title", "FontSize", "19", SkinKind::Integer, Rule::FontPixelSize, &Values::titleFontSize},
    {"SoftKey", "Height", "20", SkinKind::Integer, Rule::Coordinate, &Values::softKeyHeight},
    {"SoftKey", "BgColor", "#111111", SkinKind::Colour, Rule::None, &Values::softKeyBgColor},
    {"SoftKey", "BorderColor", "#111111", SkinKind::Colour, Rule::None,
     &Values::softKeyBorderColor},
    {"SoftKey", "FontColor", "#ffffff", SkinKind::Colour, Rule::None, &Values::softKeyFontColor},
    {"SoftKey", "BgActiveColor", "#111111", SkinKind::Colour, Rule::None,
     &Values::softKeyBgActiveColor},
    {"SoftKey", "BorderActiveColor", "#111111", SkinKind::Colour, Rule::None,
     &Values::softKeyBorderActiveColor},
    {"SoftKey", "FontActiveColor", "#0088ff", SkinKind::Colour, Rule::None,
     &Values::softKeyFontActiveColor},
    {"SoftKey", "FontSize", "15", SkinKind::Integer, Rule::FontPixelSize, &Values::softKeyFontSize},
    {"EditLine", "Height", "24", SkinKind::Integer, Rule::Size, &Values::editHeight},
    {"EditLine", "FontSize", "17", SkinKind::Integer, Rule::None, &Values::editFontSize},
    // Read after the keys of the original file, which keep their order.
    {"Setting", "SlideDuration", "0", SkinKind::Integer, Rule::SlideDuration,
     &Values::slideDuration},
};
// store() writes a key's value through the member of its kind.
static_assert(fieldsMatchKinds(entries));

} // namespace

// Computed from the table, so adding a row needs no second edit.
const int KeyCount = int(sizeof(entries) / sizeof(entries[0]));

SkinTable<Entry> table()
{
    return SkinTable<Entry>{FileName, entries, KeyCount};
}

// Size and Coordinate share an upper bound but differ below zero: -5 becomes 0 as a Size and stays
// -5 as a Coordinate.
int applyRule(Rule rule, int value)
{
    switch (rule) {
    case Rule::None:
        return value;
    case Rule::NotNegative:
        return SkinRules::notNegative(value);
    case Rule::Level:
        return SkinRules::level(value);
    case Rule::Size:
        return Saturating::bound(0, value, MaxCoordinate);
    case Rule::Coordinate:
        return Saturating::bound(-MaxCoordinate, value, MaxCoordinate);
    case Rule::FontPixelSize:
        // At least 1, because QFont::setPixelSize() does not accept zero or a negative size.
        return Saturating::bound(1, value, MaxFontPixelSize);
    case Rule::SlideDuration:
        return SkinRules::slideDuration(value);
    }
    // Reached only by a value without a case above, which passes unchanged.
    return value;
}

namespace {

// No rule of the dialog looks at the keys read before.
int limit(Rule rule, int value, const Values &)
{
    // The unused parameter is there for the signature the skin helpers are given.
    return applyRule(rule, value);
}

} // namespace

void store(Values &values, int index, const QString &text)
{
    // An index outside the table leaves the values untouched.
    if (index < 0 || index >= KeyCount)
        return;
    storeSkinText(values, entries[index], text, limit);
}

Values read(const ZConfig &config)
{
    return readSkinValues(table(), config, limit);
}

// The division is done on integers before the conversion, so the fraction is lost: the default 17
// gives 1.0, not 1.7, and 24 gives 2.0. The font size has Rule::None, so it arrives here without
// bounds.
float fontScaleOf(int editFontSize)
{
    return float(Saturating::div(editFontSize, 10));
}

} // namespace DialogSettings

} // namespace jorvint
