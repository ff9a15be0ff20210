#ifndef JORVINT_DIALOGSETTINGS_H
#define JORVINT_DIALOGSETTINGS_H

#include "skintable.h"

#include <QColor>
#include <QString>

class ZConfig;

namespace jorvint {

/// The keys of the dialog's skin file "/ShowDlg.ini", in the order they are
/// read, with their defaults and the rule that limits each value.
namespace DialogSettings {

/// The settings file, under the store's root.
constexpr const char *FileName = "/ShowDlg.ini";
/// FileName, as the store takes it.
inline QString fileName()
{
    return QLatin1String(FileName);
}

/// The keys in reading order; each names its row of table().
enum Key {
    Width,
    PosX,
    VibrateDuration,
    VibrateLevel,
    BgColor,
    BorderColor,
    BorderSize,
    FontColor,
    FontSize,
    VerticalPadding,
    TitleHeight,
    TitleBgColor,
    TitleBorderColor,
    TitleFontColor,
    TitleFontErrorColor,
    TitleFontSize,
    SoftKeyHeight,
    SoftKeyBgColor,
    SoftKeyBorderColor,
    SoftKeyFontColor,
    SoftKeyBgActiveColor,
    SoftKeyBorderActiveColor,
    SoftKeyFontActiveColor,
    SoftKeyFontSize,
    EditHeight,
    EditFontSize,
    SlideDuration,
    KeyCount
};

/// How a value read is limited before the dialog uses it.
enum class Rule {
    None, ///< kept as read
    NotNegative, ///< below 0 becomes 0
    VibrateLevel, ///< limited to 0..3
    Size, ///< limited to 0..MaxCoordinate
    Coordinate, ///< limited to -MaxCoordinate..MaxCoordinate
    FontPixelSize, ///< limited to 1..MaxFontPixelSize
    SlideDuration, ///< limited to 0..MaxSlideMs
};

/// Largest size or position a skin can set: the window system's coordinate range,
/// which also keeps every sum of skin values far from 32-bit overflow.
constexpr int MaxCoordinate = 32767;
/// The longest a slide-in may be spread over, in milliseconds.
constexpr int MaxSlideMs = 2000;
/// Largest font pixel size: glyphs beyond it are several screens tall, and far
/// larger sizes overflow the font engine's metrics.
constexpr int MaxFontPixelSize = 1024;

/// One key of the file; its target is the key itself.
using Entry = SkinKey<Rule, Key>;

/// The file and its KeyCount keys, in reading order.
SkinTable<Entry> table();
/// The row of @p key.
const Entry &entry(Key key);

/// @p value limited by @p rule.
int applyRule(Rule rule, int value);

/// The text field's font scale for the EditLine font size @p editFontSize: the
/// size divided by 10 in integers, then converted (17 gives 1.0, not 1.7).
float fontScaleOf(int editFontSize);

/// What the dialog makes of one value read from a store.
struct Reading
{
    int value = 0; ///< integer keys: the number after the rule
    QColor colour; ///< colour keys: the text's colour, invalid when unparsable
};

/// Reads @p key from @p config and converts it.
Reading read(const ZConfig &config, Key key);

} // namespace DialogSettings

} // namespace jorvint

#endif
