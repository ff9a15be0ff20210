#include "dialogrules.h"

#include "dialogforms.h"
#include "dialogsettings.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

using namespace jorvint;

namespace DialogRules {

namespace {

QString ruleReason(DialogSettings::Rule rule, int number, int value)
{
    using namespace DialogSettings;
    switch (rule) {
    case Rule::NotNegative:
        return QStringLiteral("it may not be negative");
    case Rule::VibrateLevel:
        return QStringLiteral("levels run from 0 to 3");
    case Rule::Size:
        return number < value ? QStringLiteral("a size may not be negative")
                              : QStringLiteral("sizes end at %1").arg(value);
    case Rule::Coordinate:
        return QStringLiteral("positions and sizes run from %1 to %2")
            .arg(-MaxCoordinate)
            .arg(MaxCoordinate);
    case Rule::FontPixelSize:
        return QStringLiteral("font sizes run from 1 to %1 pixels").arg(MaxFontPixelSize);
    case Rule::SlideDuration:
        return number < value ? QStringLiteral("a duration may not be negative")
                              : QStringLiteral("a slide-in may take at most %1 ms").arg(MaxSlideMs);
    case Rule::None:
        break;
    }
    return QString();
}

} // namespace

SkinFileCheck::Names names()
{
    return SkinFileCheck::namesOf("the dialog", DialogSettings::table(), MenuSettings::table());
}

void check(SkinFileCheck &file)
{
    using namespace DialogSettings;
    int value[KeyCount];
    for (const Entry &row : table()) {
        const QString text = file.textOf(row);
        value[row.target] = 0;
        if (row.kind == SkinKind::Colour) {
            file.checkColour(row, text);
            continue;
        }
        const int number = file.checkNumber(row, text, false);
        value[row.target] = applyRule(row.rule, number);
        file.reportRule(row, number, value[row.target],
                        ruleReason(row.rule, number, value[row.target]));
    }

    const auto line = [&](Key k) { return file.lineOf(entry(k)); };
    const int width = value[Width];
    const int windowWidth = DialogForms::windowWidth(width);

    if (width < 1) {
        file.error(line(Width), QStringLiteral("Width = %1 is below 1: the dialog has no width "
                                               "and shows nothing")
                                    .arg(width));
    } else if (width > ScreenWidth) {
        file.error(line(Width),
                   QStringLiteral("Width = %1 is wider than the %2-pixel screen: the dialog is "
                                  "cut at %2 and its text is centred off the screen")
                       .arg(width)
                       .arg(ScreenWidth));
    } else if (width < 10) {
        file.error(line(Width), QStringLiteral("Width = %1 is below 10: the input form's text "
                                               "field (10 pixels narrower) gets no width")
                                    .arg(width));
    }

    const int posX = value[PosX];
    if (windowWidth >= 1 && (posX < 0 || Saturating::add(posX, windowWidth) > ScreenWidth)) {
        const int off =
            posX < 0 ? std::min(windowWidth, Saturating::sub(0, posX))
                     : std::min(windowWidth,
                                Saturating::sub(Saturating::add(posX, windowWidth), ScreenWidth));
        file.error(SkinFileCheck::firstLine({line(PosX), line(Width)}),
                   QStringLiteral("PosX = %1 with a width of %2 puts %3 pixel%4 of the dialog "
                                  "off the %5 side of the screen")
                       .arg(posX)
                       .arg(windowWidth)
                       .arg(off)
                       .arg(off == 1 ? QString() : QStringLiteral("s"))
                       .arg(posX < 0 ? QStringLiteral("left") : QStringLiteral("right")));
    }

    const QFontMetrics metrics(DialogForms::bodyFont(value[FontSize]));
    const int lineHeight = metrics.height();
    if (width >= 10) {
        const int available = DialogForms::textWidth(width, metrics.maxWidth());
        if (available < 1)
            file.error(SkinFileCheck::firstLine({line(Width), line(FontSize)}),
                       QStringLiteral("the body text has no room: Width %1 less the font's "
                                      "widest glyph (%2 pixels at FontSize %3) and 10 pixels "
                                      "leaves %4")
                           .arg(width)
                           .arg(metrics.maxWidth())
                           .arg(value[FontSize])
                           .arg(available));
    }

    struct Negative
    {
        Key key;
        const char *what;
    };
    const Negative negatives[] = {
        {TitleHeight, "the title bar and the body overlap"},
        {VerticalPadding, "the body overlaps the title bar and the soft keys"},
        {SoftKeyHeight, "the soft keys are drawn below the dialog's bottom edge"},
    };
    for (const Negative &negative : negatives) {
        if (value[negative.key] < 0) {
            file.error(line(negative.key), QStringLiteral("%1 = %2 is negative: %3")
                                               .arg(QLatin1String(entry(negative.key).key))
                                               .arg(value[negative.key])
                                               .arg(QLatin1String(negative.what)));
        }
    }
    if (value[EditHeight] < 1) {
        file.error(line(EditHeight), QStringLiteral("Height = %1: the input form's text field "
                                                    "has no height")
                                         .arg(value[EditHeight]));
    }

    const int message = DialogForms::messageHeight(value[TitleHeight], 1, lineHeight,
                                                   value[VerticalPadding], value[SoftKeyHeight]);
    const int input =
        DialogForms::inputHeight(value[TitleHeight], 1, lineHeight, value[VerticalPadding],
                                 value[SoftKeyHeight], value[EditHeight]);
    const int heightLine =
        SkinFileCheck::firstLine({line(TitleHeight), line(VerticalPadding), line(SoftKeyHeight),
                                  line(FontSize), line(EditHeight)});
    if (message > ScreenHeight) {
        file.error(heightLine, QStringLiteral("a message of one line is %1 pixels tall, more than "
                                              "the %2-pixel screen: its body is cut to fit")
                                   .arg(message)
                                   .arg(ScreenHeight));
    } else if (input > ScreenHeight) {
        file.error(
            SkinFileCheck::firstLine({line(EditHeight), line(TitleHeight), line(VerticalPadding),
                                      line(SoftKeyHeight), line(FontSize)}),
            QStringLiteral("the input form with one line of text is %1 pixels tall, more "
                           "than the %2-pixel screen: its body is cut to fit")
                .arg(input)
                .arg(ScreenHeight));
    }

    if (value[TitleHeight] >= 0 && value[TitleFontSize] > value[TitleHeight]) {
        file.warn(SkinFileCheck::firstLine({line(TitleFontSize), line(TitleHeight)}),
                  QStringLiteral("the title's font size %1 is taller than the title bar (%2): "
                                 "the title spills out of it")
                      .arg(value[TitleFontSize])
                      .arg(value[TitleHeight]));
    }
    if (value[SoftKeyHeight] >= 0 && value[SoftKeyFontSize] > value[SoftKeyHeight]) {
        file.warn(SkinFileCheck::firstLine({line(SoftKeyFontSize), line(SoftKeyHeight)}),
                  QStringLiteral("the soft keys' font size %1 is taller than their bar (%2): "
                                 "the labels spill out of it")
                      .arg(value[SoftKeyFontSize])
                      .arg(value[SoftKeyHeight]));
    }
    if (windowWidth >= 1 && value[BorderSize] > windowWidth / 2) {
        file.warn(line(BorderSize), QStringLiteral("BorderSize = %1 is more than half the "
                                                   "dialog's width: the border covers it")
                                        .arg(value[BorderSize]));
    }
    if (fontScaleOf(value[EditFontSize]) <= 0.0f) {
        file.warn(line(EditFontSize),
                  QStringLiteral("FontSize = %1 gives the text field a font scale of %2 "
                                 "(FontSize / 10 in whole numbers), which the field takes as "
                                 "1: use 10 or more")
                      .arg(value[EditFontSize])
                      .arg(double(fontScaleOf(value[EditFontSize]))));
    }
}

} // namespace DialogRules
