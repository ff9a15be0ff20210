#include "menurules.h"

#include "dialogsettings.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"
#include "settings.h"

using namespace jorvint;

namespace MenuRules {

namespace {

using MenuSettings::Entry;
using MenuSettings::Rule;
using MenuSettings::Values;

// The row that fills @p member.
const Entry &rowOf(int Values::*member)
{
    for (const Entry &row : MenuSettings::table()) {
        if (row.target.number == member)
            return row;
    }
    Q_UNREACHABLE();
    return MenuSettings::table()[0];
}

QString ruleReason(Rule rule, int number, int value, int steps)
{
    switch (rule) {
    case Rule::MoveFrames:
        return number < value
                   ? QStringLiteral("a move has at least 1 frame")
                   : QStringLiteral("one move may take at most %1 ms").arg(MenuSettings::MaxMoveMs);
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
                              : QStringLiteral("a slide-in may take at most %1 ms")
                                    .arg(MenuSettings::MaxSlideMs);
    case Rule::None:
        break;
    }
    return QString();
}

void checkFlag(SkinFileCheck &file, const Entry &row, const QString &text)
{
    // The menu writes the animation switch back in its normal form.
    const bool writtenBack = row.target.flag == &Values::animationEnable;
    const QString written = MenuSettings::flagText(Settings::toFlag(text));
    const QString rewrite = writtenBack && text != written
                                ? QStringLiteral("; the menu writes it back as %1").arg(written)
                                : QString();
    const qsizetype before = file.count();
    const int number = file.checkNumber(row, text, true, rewrite);
    const int line = file.lineOf(row);
    if (line != 0 && !rewrite.isEmpty() && file.count() == before)
        file.warn(line, QStringLiteral("%1 turns animation %2")
                                .arg(SkinFileCheck::keyAndValue(QLatin1String(row.key), text),
                                     number != 0 ? QStringLiteral("on") : QStringLiteral("off"))
                            + rewrite);
}

// Each key as the menu reads it, in its order: a rule may depend on the keys before.
Values checkKeys(SkinFileCheck &file)
{
    Values values;
    const SkinTable<Entry> table = MenuSettings::table();
    for (int index = 0; index < table.count; ++index) {
        const Entry &row = table[index];
        const QString text = file.textOf(row);
        switch (row.kind) {
        case SkinKind::Integer: {
            const int number = file.checkNumber(row, text, false);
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
        MenuSettings::store(values, index, text);
    }
    return values;
}

} // namespace

SkinFileCheck::Names names()
{
    return SkinFileCheck::namesOf("the menu", MenuSettings::table(), DialogSettings::table());
}

void check(SkinFileCheck &file)
{
    const Values values = checkKeys(file);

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
        file.error(SkinFileCheck::firstLine({height, itemHeight}),
                   QStringLiteral("the menu's height %1 ([BgSetting] Height) is less than one "
                                  "row of %2 ([Cursor] Height): it shows no entries")
                       .arg(values.maxHeight)
                       .arg(values.itemHeight));
    }
    if (values.maxHeight > ScreenHeight) {
        file.error(SkinFileCheck::firstLine({height, itemHeight}),
                   QStringLiteral("Height = %1 is taller than the %2-pixel screen: the top of a "
                                  "long menu leaves the screen")
                       .arg(values.maxHeight)
                       .arg(ScreenHeight));
    }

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
    if (pixelSize != values.fontSize) {
        file.warn(fontSize, QStringLiteral("Size = %1: the entries' font is drawn %2 pixel%3 high")
                                .arg(values.fontSize)
                                .arg(pixelSize)
                                .arg(pixelSize == 1 ? QString() : QStringLiteral("s")));
    } else if (values.itemHeight >= 1 && values.fontSize > values.itemHeight) {
        file.warn(SkinFileCheck::firstLine({fontSize, itemHeight}),
                  QStringLiteral("font size %1 ([FontIconName] Size) is taller than a row of %2 "
                                 "([Cursor] Height): the text spills into the rows next to it")
                      .arg(values.fontSize)
                      .arg(values.itemHeight));
    }
}

} // namespace MenuRules
