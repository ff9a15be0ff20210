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
    case Rule::Level:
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
    const SkinTable<Entry> keys = table();
    Values values;
    for (int index = 0; index < keys.count; ++index) {
        const Entry &row = keys[index];
        const QString text = file.textOf(row);
        if (row.kind == SkinKind::Colour) {
            file.checkColour(row, text);
        } else {
            const int number = file.checkNumber(row, text, false);
            const int value = applyRule(row.rule, number);
            file.reportRule(row, number, value, ruleReason(row.rule, number, value));
        }
        store(values, index, text);
    }

    const auto row = [&](int Values::*member) -> const Entry & { return *keys.find(member); };
    const auto line = [&](int Values::*member) { return file.lineOf(row(member)); };
    const int width = values.dlgWidth;
    const int windowWidth = DialogForms::windowWidth(width);

    if (width < 1) {
        file.error(line(&Values::dlgWidth),
                   QStringLiteral("Width = %1 is below 1: the dialog has no width "
                                  "and shows nothing")
                       .arg(width));
    } else if (width > ScreenWidth) {
        file.error(line(&Values::dlgWidth),
                   QStringLiteral("Width = %1 is wider than the %2-pixel screen: the dialog is "
                                  "cut at %2 and its text is centred off the screen")
                       .arg(width)
                       .arg(ScreenWidth));
    } else if (width < 10) {
        file.error(line(&Values::dlgWidth),
                   QStringLiteral("Width = %1 is below 10: the input form's text "
                                  "field (10 pixels narrower) gets no width")
                       .arg(width));
    }

    const int posX = values.posX;
    if (windowWidth >= 1 && (posX < 0 || Saturating::add(posX, windowWidth) > ScreenWidth)) {
        const int off =
            posX < 0 ? std::min(windowWidth, Saturating::sub(0, posX))
                     : std::min(windowWidth,
                                Saturating::sub(Saturating::add(posX, windowWidth), ScreenWidth));
        file.error(SkinFileCheck::firstLine({line(&Values::posX), line(&Values::dlgWidth)}),
                   QStringLiteral("PosX = %1 with a width of %2 puts %3 pixel%4 of the dialog "
                                  "off the %5 side of the screen")
                       .arg(posX)
                       .arg(windowWidth)
                       .arg(off)
                       .arg(off == 1 ? QString() : QStringLiteral("s"))
                       .arg(posX < 0 ? QStringLiteral("left") : QStringLiteral("right")));
    }

    const QFontMetrics metrics(DialogForms::bodyFont(values.fontSize));
    const int lineHeight = metrics.height();
    if (width >= 10) {
        const int available = DialogForms::textWidth(width, metrics.maxWidth());
        if (available < 1)
            file.error(SkinFileCheck::firstLine({line(&Values::dlgWidth), line(&Values::fontSize)}),
                       QStringLiteral("the body text has no room: Width %1 less the font's "
                                      "widest glyph (%2 pixels at FontSize %3) and 10 pixels "
                                      "leaves %4")
                           .arg(width)
                           .arg(metrics.maxWidth())
                           .arg(values.fontSize)
                           .arg(available));
    }

    struct Negative
    {
        int Values::*member;
        const char *what;
    };
    const Negative negatives[] = {
        {&Values::titleHeight, "the title bar and the body overlap"},
        {&Values::verticalPadding, "the body overlaps the title bar and the soft keys"},
        {&Values::softKeyHeight, "the soft keys are drawn below the dialog's bottom edge"},
    };
    for (const Negative &negative : negatives) {
        if (values.*negative.member < 0) {
            file.error(line(negative.member), QStringLiteral("%1 = %2 is negative: %3")
                                                  .arg(QLatin1String(row(negative.member).key))
                                                  .arg(values.*negative.member)
                                                  .arg(QLatin1String(negative.what)));
        }
    }
    if (values.editHeight < 1) {
        file.error(line(&Values::editHeight),
                   QStringLiteral("Height = %1: the input form's text field "
                                  "has no height")
                       .arg(values.editHeight));
    }

    const int message = DialogForms::messageHeight(values.titleHeight, 1, lineHeight,
                                                   values.verticalPadding, values.softKeyHeight);
    const int input =
        DialogForms::inputHeight(values.titleHeight, 1, lineHeight, values.verticalPadding,
                                 values.softKeyHeight, values.editHeight);
    const int heightLine = SkinFileCheck::firstLine(
        {line(&Values::titleHeight), line(&Values::verticalPadding), line(&Values::softKeyHeight),
         line(&Values::fontSize), line(&Values::editHeight)});
    if (message > ScreenHeight) {
        file.error(heightLine, QStringLiteral("a message of one line is %1 pixels tall, more than "
                                              "the %2-pixel screen: its body is cut to fit")
                                   .arg(message)
                                   .arg(ScreenHeight));
    } else if (input > ScreenHeight) {
        file.error(
            SkinFileCheck::firstLine({line(&Values::editHeight), line(&Values::titleHeight),
                                      line(&Values::verticalPadding), line(&Values::softKeyHeight),
                                      line(&Values::fontSize)}),
            QStringLiteral("the input form with one line of text is %1 pixels tall, more "
                           "than the %2-pixel screen: its body is cut to fit")
                .arg(input)
                .arg(ScreenHeight));
    }

    if (values.titleHeight >= 0 && values.titleFontSize > values.titleHeight) {
        file.warn(
            SkinFileCheck::firstLine({line(&Values::titleFontSize), line(&Values::titleHeight)}),
            QStringLiteral("the title's font size %1 is taller than the title bar (%2): "
                           "the title spills out of it")
                .arg(values.titleFontSize)
                .arg(values.titleHeight));
    }
    if (values.softKeyHeight >= 0 && values.softKeyFontSize > values.softKeyHeight) {
        file.warn(SkinFileCheck::firstLine(
                      {line(&Values::softKeyFontSize), line(&Values::softKeyHeight)}),
                  QStringLiteral("the soft keys' font size %1 is taller than their bar (%2): "
                                 "the labels spill out of it")
                      .arg(values.softKeyFontSize)
                      .arg(values.softKeyHeight));
    }
    if (windowWidth >= 1 && values.borderSize > windowWidth / 2) {
        file.warn(line(&Values::borderSize), QStringLiteral("BorderSize = %1 is more than half the "
                                                            "dialog's width: the border covers it")
                                                 .arg(values.borderSize));
    }
    if (fontScaleOf(values.editFontSize) <= 0.0f) {
        file.warn(line(&Values::editFontSize),
                  QStringLiteral("FontSize = %1 gives the text field a font scale of %2 "
                                 "(FontSize / 10 in whole numbers), which the field takes as "
                                 "1: use 10 or more")
                      .arg(values.editFontSize)
                      .arg(double(fontScaleOf(values.editFontSize))));
    }
}

} // namespace DialogRules
