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

/// How a value read is limited before the dialog uses it.
enum class Rule {
    None, ///< kept as read
    NotNegative, ///< below 0 becomes 0
    Level, ///< limited to 0..MaxLevel
    Size, ///< limited to 0..MaxCoordinate
    Coordinate, ///< limited to -MaxCoordinate..MaxCoordinate
    FontPixelSize, ///< limited to 1..MaxFontPixelSize
    SlideDuration, ///< limited to 0..MaxSlideMs
};

/// Largest size or position a skin can set: the window system's coordinate range,
/// which also keeps every sum of skin values far from 32-bit overflow.
constexpr int MaxCoordinate = 32767;
/// Largest font pixel size: glyphs beyond it are several screens tall, and far
/// larger sizes overflow the font engine's metrics.
constexpr int MaxFontPixelSize = 1024;

/// What the keys give, after their rules, under the names of the dialog's members.
struct Values
{
    int dlgWidth = 0;
    int posX = 0;
    int vibrateDuration = 0;
    int vibrateLevel = 0;
    QColor bgColor;
    QColor borderColor;
    int borderSize = 0;
    QColor fontColor;
    int fontSize = 0;
    int verticalPadding = 0;
    int titleHeight = 0;
    QColor titleBgColor;
    QColor titleBorderColor;
    QColor titleFontColor;
    QColor titleErrorColor;
    int titleFontSize = 0;
    int softKeyHeight = 0;
    QColor softKeyBgColor;
    QColor softKeyBorderColor;
    QColor softKeyFontColor;
    QColor softKeyBgActiveColor;
    QColor softKeyBorderActiveColor;
    QColor softKeyFontActiveColor;
    int softKeyFontSize = 0;
    int editHeight = 0;
    int editFontSize = 0;
    int slideDuration = 0;
};

/// The member of Values that a key fills.
using Field = SkinField<Values>;

/// One key of the file.
using Entry = SkinKey<Rule, Field>;

/// How many keys the file has: as many as table() has rows.
extern const int KeyCount;
/// The file and its KeyCount keys, in reading order.
SkinTable<Entry> table();

/// @p value limited by @p rule.
int applyRule(Rule rule, int value);
/// Converts @p text, the text of key number @p index, applies its rule and
/// stores the result in @p values.
void store(Values &values, int index, const QString &text);
/// Reads every key from @p config, one after the other in the table's order.
Values read(const ZConfig &config);

/// The text field's font scale for the EditLine font size @p editFontSize: the
/// size divided by 10 in integers, then converted (17 gives 1.0, not 1.7).
float fontScaleOf(int editFontSize);

} // namespace DialogSettings

} // namespace jorvint

#endif
