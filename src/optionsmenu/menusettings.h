#ifndef JORVINT_MENUSETTINGS_H
#define JORVINT_MENUSETTINGS_H

#include "skintable.h"

#include <QColor>
#include <QString>

class ZConfig;

namespace jorvint {

/// The options menu's skin file "/Options.ini": its keys in reading order,
/// their defaults, and the rules that replace or clamp what a skin holds.
namespace MenuSettings {

/// The settings file, under the store's root.
constexpr const char *FileName = "/Options.ini";

/// The longest one animated move may sleep, in milliseconds: frames after a
/// move times the pause after each.
constexpr int MaxMoveMs = 2000;
/// The largest pixel size the entry fonts take; a glyph that size is many
/// screens high already.
constexpr int MaxFontPixelSize = 4096;

enum class Rule {
    None,
    /// below 1 becomes 1, and at most MaxMoveMs - 1 frames per move
    MoveFrames,
    /// below 1 becomes 1, and at most MaxMoveMs / (frames per move + 1)
    MoveDelay,
    /// below 1 becomes 100
    KeyDelay,
    /// below 0 becomes 0
    NotNegative,
    /// within 0 to MaxLevel
    Level,
    /// within 0 to MaxSlideMs
    SlideDuration,
};

/// What the keys give, after their rules. "BgSetting"/"Height" gives both
/// menuHeight and maxHeight.
struct Values
{
    int menuWidth = 0;
    int menuHeight = 0;
    int maxHeight = 0;
    QColor bgColor;
    QColor borderColor;
    bool animationEnable = false;
    int animationSteps = 0;
    int animationDelay = 0;
    int animationKeyDelay = 0;
    bool vibrateType = false;
    int vibrateDuration = 0;
    int vibrateLevel = 0;
    int vibrateLaunchDuration = 0;
    int vibrateLaunchLevel = 0;
    QColor scrollBgColor;
    QColor scrollColor;
    int scrollWidth = 0;
    int itemHeight = 0;
    QColor cursorColor;
    bool cursor3d = false;
    int fontSize = 0;
    QColor textColor;
    QColor activeTextColor;
    QColor inactiveTextColor;
    int slideDuration = 0;
};

/// The member of Values that a key fills.
using Field = SkinField<Values>;

/// One key of the file.
using Entry = SkinKey<Rule, Field>;

/// How many keys the file has: as many as table() has rows.
extern const int KeyCount;
/// The file and its KeyCount keys, in the order the menu reads them.
SkinTable<Entry> table();

/// @p value, an integer read for a key with @p rule, as the menu uses it.
/// @p soFar holds the keys read before this one.
int applyRule(Rule rule, int value, const Values &soFar);
/// Converts @p text, the text of key number @p index, applies its rule and
/// stores the result in @p values.
void store(Values &values, int index, const QString &text);
/// Reads every key from @p config, one after the other in the table's order.
Values read(const ZConfig &config);
/// What a file without any of the keys gives.
Values defaults();
/// @p values with every colour unset, as the menu holds them before a skin is read.
Values uncoloured(Values values);

/// The timing the menu runs on, derived from the animation switch.
struct Timing
{
    int navFrames = 0;
    int frameDelay = 0;
    int keyInterval = 0;
};
Timing timing(bool animationEnable, int animationSteps, int animationDelay, int animationKeyDelay);
/// The text the animation switch is written back as: "1" or "0".
QString flagText(bool flag);
/// The pixel size the entry fonts get for the skin's font size.
int fontPixelSize(int fontSize);

} // namespace MenuSettings

} // namespace jorvint

#endif
