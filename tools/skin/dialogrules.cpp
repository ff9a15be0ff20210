/*
 * Checks a skin's dialog settings by working out the sizes and colours they lead to, and reports
 * what would look wrong. check() first goes through the settings table row by row, reporting on
 * each value and storing it. The checks after that loop combine the stored values, so they must
 * not move ahead of it. Colours take another path: contrastPairs() reads them from the file's text
 * again, stacks the see-through layers and returns the pairs that check() hands over at its end.
 */
#include "dialogrules.h"

#include "dialogforms.h"
#include "dialogsettings.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"
#include "settings.h"

#include <zlineedit.h>

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

using namespace jorvint;

namespace DialogRules {

namespace {

// Words the reason for a number that breaks its row's rule, where value is what the rule made of
// the number. Comparing the two tells which end was passed: a size of -5 raised to 0 is below
// value and reads as negative, while a number cut down to the limit is above it, and value is then
// the limit to name. A row without a rule gets an empty text.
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

// A line of text in @p font.
int lineHeightOf(const QFont &font)
{
    // QFontMetrics needs a running QGuiApplication, so check() can only be called once there is
    // one.
    return QFontMetrics(font).height();
}

// A line of the input form's text field for the EditLine font size
// @p editFontSize, in the face of a field as the dialog sets it up: the
// application's font, scaled.
int fieldLineHeight(int editFontSize)
{
    // A real field is built and dropped again, so that the font measured is the one the widget
    // itself ends up with after scaling.
    ZLineEdit field(nullptr, "LineEdit", 0);
    field.setFontScale(DialogSettings::fontScaleOf(editFontSize));
    return lineHeightOf(field.font());
}

} // namespace

QList<ContrastPair> contrastPairs(const SkinFileCheck &file)
{
    using namespace DialogSettings;
    using Colour = QColor Values::*;
    const SkinTable<Entry> keys = table();
    // Each member asked for needs a row in the table, as the result of find() is dereferenced
    // directly.
    const auto entry = [&keys](Colour member) -> const Entry & { return *keys.find(member); };
    const auto colour = [&file, &entry](Colour member) {
        return Settings::toColor(file.textOf(entry(member)));
    };
    // An invalid colour is painted as opaque black, so it does not count as see-through.
    const auto seeThrough = [&colour](Colour member) {
        const QColor c = colour(member);
        return c.isValid() && c.alpha() < 255;
    };
    // Why the colours behind a text on @p box differ from the box's own.
    const auto because = [&seeThrough, &entry](Colour box) {
        // The dialog's fill is asked first: when it is see-through, the unknown screen beneath
        // shows in it, and that one reason stands for a see-through box on top as well.
        if (seeThrough(&Values::bgColor))
            return QStringLiteral("see-through colours over any grey beneath the dialog");
        if (box != &Values::bgColor && seeThrough(box))
            return QStringLiteral("the see-through [%1] %2 over the dialog's fill")
                .arg(QLatin1String(entry(box).group), QLatin1String(entry(box).key));
        return QString();
    };
    // An opaque fill turns the 256 greys into a single colour; a see-through one leaves up to 256
    // blends, each a colour the text may stand on.
    const QVector<QRgb> dialog =
        Contrast::over(ContrastPair::painted(colour(&Values::bgColor)), Contrast::anyScreen());
    // A title bar or soft key lies on the dialog's fill, so its colour is blended over every
    // colour that fill can take. An opaque box gives one colour again, whatever is beneath.
    const auto on = [&dialog, &colour](Colour box) {
        return Contrast::over(ContrastPair::painted(colour(box)), dialog);
    };
    // The reason follows from the background key alone. None of these pairs is for greyed entries,
    // hence the false at the end.
    const auto pair = [&colour, &because, &entry](Colour text, Colour background,
                                                  const QVector<QRgb> &behind) {
        return ContrastPair{QLatin1String(entry(text).group),
                            QLatin1String(entry(text).key),
                            colour(text),
                            QLatin1String(entry(background).group),
                            QLatin1String(entry(background).key),
                            colour(background),
                            behind,
                            because(background),
                            false};
    };
    // The body text stands right on the dialog's fill, so its pair takes dialog itself;
    // on(&Values::bgColor) would blend a see-through fill twice.
    return {
        pair(&Values::titleFontColor, &Values::titleBgColor, on(&Values::titleBgColor)),
        pair(&Values::titleErrorColor, &Values::titleBgColor, on(&Values::titleBgColor)),
        pair(&Values::fontColor, &Values::bgColor, dialog),
        pair(&Values::softKeyFontColor, &Values::softKeyBgColor, on(&Values::softKeyBgColor)),
        pair(&Values::softKeyFontActiveColor, &Values::softKeyBgActiveColor,
             on(&Values::softKeyBgActiveColor)),
    };
}

SkinFileCheck::Names names()
{
    return SkinFileCheck::namesOf("the dialog", DialogSettings::table(), MenuSettings::table());
}

// Nothing here returns early, so one run reports on all groups of settings. Within the width chain
// and the height chain only the first match is reported.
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
            // This value serves the report only; store() below is given the text as read.
            const int value = applyRule(row.rule, number);
            file.reportRule(row, number, value, ruleReason(row.rule, number, value));
        }
        // The row is named by its index, so the loop has to count in the table's own order.
        store(values, index, text);
    }

    const auto row = [&](int Values::*member) -> const Entry & { return *keys.find(member); };
    const auto line = [&](int Values::*member) { return file.lineOf(row(member)); };
    const int width = values.dlgWidth;
    const int windowWidth = DialogForms::windowWidth(width);

    // The order of these tests matters: a width of 0 is also below 10, and has to be reported as a
    // dialog that shows nothing, not as a narrow text field.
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
    // A dialog without width has nothing to lose at the side and was reported above. The sum
    // saturates because a plain one could wrap to a negative number for a huge PosX and pass as
    // being on the screen.
    if (windowWidth >= 1 && (posX < 0 || Saturating::add(posX, windowWidth) > ScreenWidth)) {
        // Counts the lost pixels, at most the dialog's whole width. For a window 200 wide, PosX =
        // -30 loses 30 and PosX = -500 loses 200. A negative PosX is counted on the left side
        // only.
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
    // Widths below 10 already have an error of their own, so the body text is not reported on top
    // of it.
    if (width >= 10) {
        // By the sum in the message, a Width of 40 with a widest glyph of 32 pixels leaves 40 - 32
        // - 10 = -2, which is reported.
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

    // Ties a setting to what a negative value of it does to the layout, so that one loop can word
    // all the errors. The key's name comes from the settings table.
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
    // Zero passes here: it only leaves a part out, while a negative value moves its neighbours
    // over each other.
    for (const Negative &negative : negatives) {
        if (values.*negative.member < 0) {
            file.error(line(negative.member), QStringLiteral("%1 = %2 is negative: %3")
                                                  .arg(QLatin1String(row(negative.member).key))
                                                  .arg(values.*negative.member)
                                                  .arg(QLatin1String(negative.what)));
        }
    }
    // Unlike the heights above, zero is an error too, since a field without height cannot show
    // what is typed.
    if (values.editHeight < 1) {
        file.error(line(&Values::editHeight),
                   QStringLiteral("Height = %1: the input form's text field "
                                  "has no height")
                       .arg(values.editHeight));
    }

    // One line of text is the least a dialog with text holds, so if this does not fit the screen,
    // longer texts do not either.
    const int message = DialogForms::messageHeight(values.titleHeight, 1, lineHeight,
                                                   values.verticalPadding, values.softKeyHeight);
    const int input =
        DialogForms::inputHeight(values.titleHeight, 1, lineHeight, values.verticalPadding,
                                 values.softKeyHeight, values.editHeight);
    const int heightLine = SkinFileCheck::firstLine(
        {line(&Values::titleHeight), line(&Values::verticalPadding), line(&Values::softKeyHeight),
         line(&Values::fontSize), line(&Values::editHeight)});
    // The input form is built from the same heights plus the field's, so it is only looked at when
    // the plain message fits; otherwise the same settings would be reported twice.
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

    QFont titleFont = DialogForms::initialFont(QFont::Black);
    // QFont ignores a pixel size of 0 or less, so this measurement relies on a stored size of at
    // least 1.
    titleFont.setPixelSize(values.titleFontSize);
    const int titleLine = lineHeightOf(titleFont);
    // A negative height was reported as an error above. A line exactly as high as the bar still
    // fits: 20 in 20 gives no warning, 21 does.
    if (values.titleHeight >= 0 && titleLine > values.titleHeight) {
        file.warn(
            SkinFileCheck::firstLine({line(&Values::titleFontSize), line(&Values::titleHeight)}),
            QStringLiteral("the title's font size %1 draws lines %2 pixels high, taller "
                           "than the title bar (%3): the title spills out of it")
                .arg(values.titleFontSize)
                .arg(titleLine)
                .arg(values.titleHeight));
    }
    // The soft keys are drawn in the body's face at their own size.
    const int softKeyLine = lineHeightOf(DialogForms::bodyFont(values.softKeyFontSize));
    // A bar of height 0 is not left out: every line is taller than it, so it gets this warning
    // though it is no error above.
    if (values.softKeyHeight >= 0 && softKeyLine > values.softKeyHeight) {
        file.warn(SkinFileCheck::firstLine(
                      {line(&Values::softKeyFontSize), line(&Values::softKeyHeight)}),
                  QStringLiteral("the soft keys' font size %1 draws lines %2 pixels high, taller "
                                 "than their bar (%3): the labels spill out of it")
                      .arg(values.softKeyFontSize)
                      .arg(softKeyLine)
                      .arg(values.softKeyHeight));
    }
    const int fieldLine = fieldLineHeight(values.editFontSize);
    // A field without height already has its error, so only one with some height is compared with
    // its line.
    if (values.editHeight >= 1 && fieldLine > values.editHeight) {
        file.warn(
            SkinFileCheck::firstLine({line(&Values::editFontSize), line(&Values::editHeight)}),
            QStringLiteral("the text field's font size %1 draws lines %2 pixels high, "
                           "taller than the field (%3): its text is cut")
                .arg(values.editFontSize)
                .arg(fieldLine)
                .arg(values.editHeight));
    }
    // The border runs along both sides, so past half the width the two meet. For a window 101 wide
    // the half is 50 in whole numbers, and a border of 51 is the first to warn.
    if (windowWidth >= 1 && values.borderSize > windowWidth / 2) {
        file.warn(line(&Values::borderSize), QStringLiteral("BorderSize = %1 is more than half the "
                                                            "dialog's width: the border covers it")
                                                 .arg(values.borderSize));
    }
    // By the whole-number division in the message, sizes 1 to 9 give a scale of 0 and are warned
    // about, while 10 to 19 all give 1.
    if (fontScaleOf(values.editFontSize) <= 0.0f) {
        file.warn(line(&Values::editFontSize),
                  QStringLiteral("FontSize = %1 gives the text field a font scale of %2 "
                                 "(FontSize / 10 in whole numbers), which the field takes as "
                                 "1: use 10 or more")
                      .arg(values.editFontSize)
                      .arg(double(fontScaleOf(values.editFontSize))));
    }

    // Each pair is handed over whatever its ratio, as no minimum is tested here.
    for (const ContrastPair &pair : contrastPairs(file))
        file.checkContrast(pair);
}

} // namespace DialogRules
