#include "dialogforms.h"

#include "saturating.h"
#include "screensize.h"
#include "settingsvalue.h"

#include <QApplication>

namespace DialogForms {

namespace {

int limitHeight(int height)
{
    return Saturating::bound(-MaxDialogHeight, height, MaxDialogHeight);
}

// Title bar, padding, the lines each followed by its gap, padding and soft-key bar.
int stackedHeight(int titleHeight, int lineCount, int lineHeight, int verticalPadding,
                  int softKeyHeight)
{
    using namespace Saturating;
    const int body = mul(lineCount, add(lineHeight, LineGap));
    return add(add(add(titleHeight, body), mul(2, verticalPadding)), softKeyHeight);
}

} // namespace

int messageHeight(int titleHeight, int lineCount, int lineHeight, int verticalPadding,
                  int softKeyHeight)
{
    const int stacked =
        stackedHeight(titleHeight, lineCount, lineHeight, verticalPadding, softKeyHeight);
    return limitHeight(Saturating::sub(stacked, LineGap));
}

int inputHeight(int titleHeight, int lineCount, int lineHeight, int verticalPadding,
                int softKeyHeight, int editHeight)
{
    const int stacked =
        stackedHeight(titleHeight, lineCount, lineHeight, verticalPadding, softKeyHeight);
    return limitHeight(Saturating::add(stacked, editHeight));
}

int editTop(int dlgHeight, int editHeight, int verticalPadding, int softKeyHeight)
{
    using namespace Saturating;
    return sub(sub(sub(dlgHeight, editHeight), verticalPadding), softKeyHeight);
}

int screenTop(int dlgHeight)
{
    return Saturating::sub(ScreenHeight, dlgHeight);
}

int windowWidth(int dlgWidth)
{
    return Saturating::bound(0, dlgWidth, ScreenWidth);
}

int textWidth(int dlgWidth, int widestGlyph)
{
    using namespace Saturating;
    return sub(sub(dlgWidth, widestGlyph), 10);
}

QFont initialFont(int weight)
{
    // A QFont with an empty family would let fontconfig pick any installed face.
    return QFont(QApplication::font().family(), 15, weight, false);
}

QFont bodyFont(int fontSize)
{
    QFont font = initialFont(QFont::Light);
    font.setPixelSize(fontSize);
    return font;
}

MessageForm messageForm(int type)
{
    switch (type) {
    case 0:
        return {true, Label::None, Label::Ok, true, true};
    case 1:
        return {true, Label::None, Label::Ok, false, true};
    case 2:
        return {true, Label::Cancel, Label::Ok, false, true};
    case 3:
        return {true, Label::None, Label::None, false, false};
    default:
        return {false, Label::None, Label::None, false, true};
    }
}

} // namespace DialogForms
