/*
 * Checks the options menu's skin file by running its keys through the menu's own tables, rules and
 * layout functions, and reporting where the result differs from what was written. The main check
 * first stores the keys one by one into a set of values, then judges sizes that depend on several
 * keys, and last the contrast of each text colour with the colours painted behind it. The contrast
 * pairs are built from a second, silent reading, so they can also be asked for on their own
 * without adding findings. Fonts and their metrics are used throughout, so a QApplication must
 * exist.
 */
#include "menurules.h"

#include "dialogsettings.h"
#include "menulayout.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"
#include "settings.h"

#include <joptionsmenu.h>

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <utility>

using namespace jorvint;

namespace MenuRules {

namespace {

using MenuSettings::Entry;
using MenuSettings::Rule;
using MenuSettings::Values;

// The row that fills @p member.
const Entry &rowOf(int Values::*member)
{
    // The member must have a row in the table, since the result is dereferenced without a test.
    return *MenuSettings::table().find(member);
}

// Puts into words why a rule turned the number into the value. Rules with two limits tell them
// apart by direction: a value above the number means the lower limit was hit, otherwise the upper
// one is named. The text is built even when the rule changed nothing, so it says something only
// together with the two numbers passed to reportRule.
QString ruleReason(Rule rule, int number, int value, int steps)
{
    switch (rule) {
    case Rule::MoveFrames:
        // A number of 0 raised to 1 gets the first text; a number lowered by the rule gets the
        // second.
        return number < value
                   ? QStringLiteral("a move has at least 1 frame")
                   : QStringLiteral("one move may take at most %1 ms").arg(MenuSettings::MaxMoveMs);
    // The delay's upper limit depends on the steps already stored, and the text counts one frame
    // more than the steps: with 3 steps it speaks of 4 frames.
    case Rule::MoveDelay:
        return number < value ? QStringLiteral("each frame pauses at least 1 ms")
                              : QStringLiteral("one move of %1 frames may take at most %2 ms")
                                    .arg(steps + 1)
                                    .arg(MenuSettings::MaxMoveMs);
    case Rule::KeyDelay:
        return QStringLiteral("a key delay below 1 ms is replaced by %1 ms").arg(value);
    case Rule::NotNegative:
        return QStringLiteral("it may not be negative");
    case Rule::Level:
        return QStringLiteral("levels run from 0 to 3");
    case Rule::SlideDuration:
        return number < value ? QStringLiteral("a duration may not be negative")
                              : QStringLiteral("a slide-in may take at most %1 ms").arg(MaxSlideMs);
    case Rule::None:
        break;
    }
    return QString();
}

// Checks an on/off key and adds, for the animation switch alone, that the menu will rewrite its
// text. That hint is attached to a finding the number check makes anyway, or else gets a warning
// of its own, so the same line is not reported twice.
void checkFlag(SkinFileCheck &file, const Entry &row, const QString &text)
{
    // The menu writes the animation switch back in its normal form.
    const bool writtenBack = row.target.flag == &Values::animationEnable;
    // Text to flag and back to text gives the normal form; a difference from the text in the file
    // means the file would change.
    const QString written = MenuSettings::flagText(Settings::toFlag(text));
    const QString rewrite = writtenBack && text != written
                                ? QStringLiteral("; the menu writes it back as %1").arg(written)
                                : QString();
    // The count is taken before the number check, so that a higher count afterwards shows that a
    // finding already carries the rewrite hint.
    const qsizetype before = file.count();
    const int number = file.checkNumber(row, text, true, rewrite);
    const int line = file.lineOf(row);
    // Three conditions must hold for the separate warning: the key has a line to point at, the
    // text would be rewritten, and the number check stayed silent.
    if (line != 0 && !rewrite.isEmpty() && file.count() == before)
        file.warn(line, QStringLiteral("%1 turns animation %2")
                                .arg(SkinFileCheck::keyAndValue(QLatin1String(row.key), text),
                                     number != 0 ? QStringLiteral("on") : QStringLiteral("off"))
                            + rewrite);
}

// The faces the menu draws its entries in for the skin's font size: taken from
// a menu, so that they are the ones it builds.
struct EntryFonts
{
    QFont item;
    QFont pressed;
};

// The menu keeps its faces for subclasses to read.
class FontReader : public jOptionsMenu
{
public:
    // Both faces are copied out, so the result stays valid after the menu it was read from is
    // gone.
    EntryFonts fonts() const { return EntryFonts{itemFont, pressedFont}; }
};

EntryFonts entryFonts(int fontSize)
{
    // The temporary menu is destroyed at the end of this statement. It supplies the faces only;
    // their size is set below from the skin's font size, through the same function that the size
    // check uses.
    EntryFonts fonts = FontReader().fonts();
    fonts.item.setPixelSize(MenuSettings::fontPixelSize(fontSize));
    fonts.pressed.setPixelSize(MenuSettings::fontPixelSize(fontSize));
    return fonts;
}

// The colours of the cursor bar's rows @p first to @p last, without repeats.
QVector<QRgb> barColours(const QColor &cursor, int height, std::int64_t first, std::int64_t last,
                         bool threeD)
{
    // Unshaded rows keep this colour, with any transparency it has, while shaded rows become
    // opaque through qRgb. The caller then lays the result over the menu, where an opaque row
    // hides what is beneath it.
    const QRgb base = ContrastPair::painted(cursor);
    // A row's colour changes only at the top line and over the first 52 rows
    // of the shaded half (then it has reached its floor): these rows and the
    // ends of the span stand for all of them.
    const std::int64_t half = height / 2;
    // Candidates may lie outside the span or occur twice; the loop below drops both. For a bar 40
    // high and a span of rows 3 to 30, the candidates are 3, 30, 1 and 20 to 72, of which 3, 30
    // and 20 to 30 are used.
    QVector<std::int64_t> rows{first, last, 1};
    for (std::int64_t row = half; row <= half + 52; ++row)
        rows.append(row);
    QVector<QRgb> colours;
    for (const std::int64_t row : std::as_const(rows)) {
        // This also keeps the cast to int below in range, as the span lies within the bar.
        if (row < first || row > last)
            continue;
        const MenuLayout::BarRow shade =
            MenuLayout::barRow(qRed(base), qGreen(base), qBlue(base), height, int(row), threeD);
        // The shaded rows are painted opaque over the bar.
        const QRgb colour = shade.plain ? base : qRgb(shade.red, shade.green, shade.blue);
        if (!colours.contains(colour))
            colours.append(colour);
    }
    return colours;
}

// The rows of a bar @p values.itemHeight high that the entry's text covers,
// from its baseline and the fonts' ascent and descent; every row when the
// text would miss the bar.
QPair<std::int64_t, std::int64_t> rowsUnderText(const Values &values, const EntryFonts &fonts)
{
    // Both faces are measured because the current entry can be drawn in either; the larger ascent
    // and descent cover both.
    const QFontMetrics item(fonts.item);
    const QFontMetrics pressed(fonts.pressed);
    // The sums are done in 64 bits, since sizes from a skin file can be large enough to overflow
    // an int.
    const std::int64_t baseline = MenuLayout::baseline(0, values.fontSize, values.itemHeight);
    const std::int64_t last = std::int64_t(values.itemHeight) - 1;
    // With a baseline of 15, an ascent of 12, a descent of 4 and a bar 20 high, the text covers
    // rows 3 to 18. The descent starts on the baseline row itself, hence the 1 taken off the
    // bottom.
    const std::int64_t top =
        std::max<std::int64_t>(baseline - std::max(item.ascent(), pressed.ascent()), 0);
    const std::int64_t bottom =
        std::min<std::int64_t>(baseline + std::max(item.descent(), pressed.descent()) - 1, last);
    // A baseline of 40 on the same bar gives a top of 28 and a bottom of 19. Without this case the
    // span would be empty and the bar would yield no colours to compare.
    if (top > bottom)
        return {0, last};
    return {top, bottom};
}

// The opaque colours the menu's fill shows, and those of its cursor bar's rows
// under the text.
QVector<QRgb> overEach(const QVector<QRgb> &tops, const QVector<QRgb> &beneath)
{
    // Each top colour is combined with each colour beneath, so the list can grow to the product of
    // both; leaving out repeats keeps the later contrast work small.
    QVector<QRgb> colours;
    for (const QRgb top : tops) {
        for (const QRgb colour : Contrast::over(top, beneath)) {
            if (!colours.contains(colour))
                colours.append(colour);
        }
    }
    return colours;
}

bool seeThrough(const QColor &colour)
{
    return colour.isValid() && colour.alpha() < 255;
}

// Every key as the menu reads it, with no findings.
Values valuesOf(const SkinFileCheck &file)
{
    // Uses the same store call in the same table order as the reporting pass below, so both arrive
    // at the same values. A change to how one of them reads a key belongs in the other too.
    Values values;
    const SkinTable<Entry> table = MenuSettings::table();
    for (int index = 0; index < table.count; ++index)
        MenuSettings::store(values, index, file.textOf(table[index]));
    return values;
}

// Each key as the menu reads it, in its order: a rule may depend on the keys before.
Values checkKeys(SkinFileCheck &file)
{
    // The values fill up as the loop runs, so a rule sees the stored results of earlier rows and
    // only defaults for later ones. Reordering the table can therefore change what a rule yields.
    Values values;
    const SkinTable<Entry> table = MenuSettings::table();
    for (int index = 0; index < table.count; ++index) {
        const Entry &row = table[index];
        const QString text = file.textOf(row);
        switch (row.kind) {
        case SkinKind::Integer: {
            const int number = file.checkNumber(row, text, false);
            // The rule is applied here only to report its effect; the store at the end of the
            // round works from the text again.
            const int value = MenuSettings::applyRule(row.rule, number, values);
            file.reportRule(row, number, value,
                            ruleReason(row.rule, number, value, values.animationSteps));
            break;
        }
        case SkinKind::Flag:
            checkFlag(file, row, text);
            break;
        case SkinKind::Colour:
            file.checkColour(row, text);
            break;
        }
        // Has to come after the report, and on every round: the next row's rule and reason read
        // what is stored here.
        MenuSettings::store(values, index, text);
    }
    return values;
}

} // namespace

QList<ContrastPair> contrastPairs(const SkinFileCheck &file)
{
    // Works from the file alone and adds no findings, so it may be called before, after or without
    // the full check.
    const Values values = valuesOf(file);
    // A see-through menu can have many colours behind its text, one for each shade of the screen
    // beneath; an opaque one hides them all.
    const QVector<QRgb> menu =
        Contrast::over(ContrastPair::painted(values.bgColor), Contrast::anyScreen());
    const QString menuBecause =
        seeThrough(values.bgColor) ? QStringLiteral("the see-through menu over any grey beneath it")
                                   : QString();

    QVector<QRgb> bar;
    QStringList barBecause;
    // Without a row height there is no bar, so the list stays empty and both pairs that stand on
    // the bar are left out below.
    if (values.itemHeight >= 1) {
        // Only rows under the text matter for reading it, so shading above or below the letters
        // does not count against the skin.
        const auto rows = rowsUnderText(values, entryFonts(values.fontSize));
        bar = overEach(barColours(values.cursorColor, values.itemHeight, rows.first, rows.second,
                                  values.cursor3d),
                       menu);
        if (values.cursor3d)
            barBecause << QStringLiteral("the 3-D bar's shaded rows under the text");
        if (seeThrough(values.cursorColor))
            barBecause << (menuBecause.isEmpty()
                               ? QStringLiteral("the see-through bar over the menu")
                               : QStringLiteral(
                                   "the see-through bar and menu over any grey beneath them"));
    }

    // The fields are filled by position, so the order here must follow the declaration of
    // ContrastPair. The last argument marks greyed entries, whose poor contrast is only worth a
    // note.
    const auto pair = [](const char *textKey, const QColor &text, const char *group,
                         const char *key, const QColor &background, const QVector<QRgb> &behind,
                         const QString &because, bool greyed) {
        return ContrastPair{QStringLiteral("FontIconName"),
                            QLatin1String(textKey),
                            text,
                            QLatin1String(group),
                            QLatin1String(key),
                            background,
                            behind,
                            because,
                            greyed};
    };
    QList<ContrastPair> pairs{pair("Color", values.textColor, "BgSetting", "Color", values.bgColor,
                                   menu, menuBecause, false)};
    // A menu without rows shows no bar.
    if (!bar.isEmpty())
        pairs << pair("ActiveColor", values.activeTextColor, "Cursor", "Color", values.cursorColor,
                      bar, barBecause.join(QStringLiteral(" and ")), false);
    pairs << pair("UnActiveColor", values.inactiveTextColor, "BgSetting", "Color", values.bgColor,
                  menu, menuBecause, true);
    // A greyed entry can be the current one too, so its colour is compared with the bar as well as
    // with the menu.
    if (!bar.isEmpty())
        pairs << pair("UnActiveColor", values.inactiveTextColor, "Cursor", "Color",
                      values.cursorColor, bar, barBecause.join(QStringLiteral(" and ")), true);
    return pairs;
}

SkinFileCheck::Names names()
{
    return SkinFileCheck::namesOf("the menu", MenuSettings::table(), DialogSettings::table());
}

void check(SkinFileCheck &file)
{
    // Comes first because the size checks below must judge the values after the rules have changed
    // them, not the numbers in the file.
    const Values values = checkKeys(file);

    // These lines only tell the findings where to point; the decisions below rest on the values.
    const int width = file.lineOf(rowOf(&Values::menuWidth));
    const int height = file.lineOf(rowOf(&Values::menuHeight));
    const int scrollWidth = file.lineOf(rowOf(&Values::scrollWidth));
    const int itemHeight = file.lineOf(rowOf(&Values::itemHeight));
    const int fontSize = file.lineOf(rowOf(&Values::fontSize));

    if (values.menuWidth < 1) {
        file.error(width, QStringLiteral("Width = %1 is below 1: the menu has no width and shows "
                                         "nothing")
                              .arg(values.menuWidth));
    } else if (values.menuWidth > ScreenWidth) {
        // The bar's left edge is the width less the scroll width and 2 pixels of track. On a
        // screen 240 wide, a menu of 260 with a ScrollWidth of 10 puts it at 248, off the screen;
        // a menu of 250 puts it at 238, still partly visible. The subtraction saturates because
        // the skin may hold extreme numbers.
        const bool barOff =
            Saturating::sub(Saturating::sub(values.menuWidth, values.scrollWidth), 2)
            >= ScreenWidth;
        file.error(
            width,
            QStringLiteral("Width = %1 is wider than the %2-pixel screen: the menu is "
                           "cut at %2%3")
                .arg(values.menuWidth)
                .arg(ScreenWidth)
                .arg(barOff ? QStringLiteral(" and its scroll bar is off the screen") : QString()));
    }

    // The three cases exclude each other and run from the most basic to the least, so a menu that
    // shows no entries gets one error, for the first cause found.
    if (values.itemHeight < 1) {
        file.error(itemHeight,
                   QStringLiteral("Height = %1 is below 1: the menu's rows have no height and "
                                  "it shows no entries")
                       .arg(values.itemHeight));
    } else if (values.maxHeight < 1) {
        file.error(height, QStringLiteral("Height = %1 is below 1: the menu has no height and "
                                          "shows nothing")
                               .arg(values.maxHeight));
    } else if (values.maxHeight < values.itemHeight) {
        // Two keys are involved, such as a height of 15 with rows of 20, so the message names both
        // with their groups.
        file.error(SkinFileCheck::firstLine({height, itemHeight}),
                   QStringLiteral("the menu's height %1 ([BgSetting] Height) is less than one "
                                  "row of %2 ([Cursor] Height): it shows no entries")
                       .arg(values.maxHeight)
                       .arg(values.itemHeight));
    }
    // Stands apart from the chain above, since a menu can be too tall for the screen and also have
    // rows that cannot be shown.
    if (values.maxHeight > ScreenHeight) {
        file.error(SkinFileCheck::firstLine({height, itemHeight}),
                   QStringLiteral("Height = %1 is taller than the %2-pixel screen: the top of a "
                                  "long menu leaves the screen")
                       .arg(values.maxHeight)
                       .arg(ScreenHeight));
    }

    // A menu without width already has its error, so the overlap is tested only from a width of 1.
    // With a width of 100, a ScrollWidth of 98 and the 2-pixel track fill it and are reported; 97
    // leaves one column and is not.
    if (values.scrollWidth < 0) {
        file.warn(scrollWidth,
                  QStringLiteral("ScrollWidth = %1 is negative: no scroll thumb is drawn")
                      .arg(values.scrollWidth));
    } else if (values.menuWidth >= 1
               && Saturating::add(values.scrollWidth, 2) >= values.menuWidth) {
        file.warn(SkinFileCheck::firstLine({scrollWidth, width}),
                  QStringLiteral("the scroll bar (ScrollWidth %1 and its 2-pixel track) is as "
                                 "wide as the menu (%2) and covers the entries")
                      .arg(values.scrollWidth)
                      .arg(values.menuWidth));
    }

    const int pixelSize = MenuSettings::fontPixelSize(values.fontSize);
    // When the font is drawn at another size than written, that alone is reported; the line height
    // is judged only for a size that is used as it stands.
    if (pixelSize != values.fontSize) {
        file.warn(fontSize, QStringLiteral("Size = %1: the entries' font is drawn %2 pixel%3 high")
                                .arg(values.fontSize)
                                .arg(pixelSize)
                                .arg(pixelSize == 1 ? QString() : QStringLiteral("s")));
    } else if (values.itemHeight >= 1) {
        // The current entry may be drawn in the pressed face: the taller line counts.
        const EntryFonts fonts = entryFonts(values.fontSize);
        // With lines of 18 pixels in one face and 22 in the other, a row of 20 is reported,
        // because 22 is what counts.
        const int lineHeight =
            std::max(QFontMetrics(fonts.item).height(), QFontMetrics(fonts.pressed).height());
        if (lineHeight > values.itemHeight)
            file.warn(SkinFileCheck::firstLine({fontSize, itemHeight}),
                      QStringLiteral("font size %1 ([FontIconName] Size) draws lines %2 pixels "
                                     "high, taller than a row of %3 ([Cursor] Height): the text "
                                     "spills into the rows next to it")
                          .arg(values.fontSize)
                          .arg(lineHeight)
                          .arg(values.itemHeight));
    }

    // The pairs come from a fresh reading of the file, so this step does not depend on the values
    // gathered above.
    for (const ContrastPair &pair : contrastPairs(file))
        file.checkContrast(pair);
}

} // namespace MenuRules
