#include "dialogforms.h"

#include "saturating.h"
#include "screensize.h"

#include <QApplication>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace jorvint {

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

// Lines of @p lineHeight and their gaps that @p room holds.
int linesIn(int room, int lineHeight)
{
    const int step = Saturating::add(lineHeight, LineGap);
    if (room <= 0)
        return 0;
    // Without a positive step the formulas give no height to invert: no limit.
    if (step <= 0)
        return INT_MAX;
    return room / step;
}

// What the title bar, the paddings and the soft-key bar leave of @p dlgHeight.
int bodyRoom(int dlgHeight, int titleHeight, int verticalPadding, int softKeyHeight)
{
    using namespace Saturating;
    return sub(sub(sub(dlgHeight, titleHeight), mul(2, verticalPadding)), softKeyHeight);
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

int shownHeight(int height)
{
    return std::min(height, ScreenHeight);
}

int messageLineCapacity(int dlgHeight, int titleHeight, int lineHeight, int verticalPadding,
                        int softKeyHeight)
{
    // The last line's gap is not part of the height.
    const int room =
        Saturating::add(bodyRoom(dlgHeight, titleHeight, verticalPadding, softKeyHeight), LineGap);
    return linesIn(room, lineHeight);
}

int inputLineCapacity(int dlgHeight, int titleHeight, int lineHeight, int verticalPadding,
                      int softKeyHeight, int editHeight)
{
    const int room = Saturating::sub(
        bodyRoom(dlgHeight, titleHeight, verticalPadding, softKeyHeight), editHeight);
    return linesIn(room, lineHeight);
}

int scrolledTopLine(int topLine, int lines, int lineCount, int capacity)
{
    const int last = std::max(0, Saturating::sub(lineCount, capacity));
    return Saturating::bound(0, Saturating::add(topLine, lines), last);
}

int draggedLines(int dy, int lineStep)
{
    if (lineStep < 1)
        return 0;
    const std::int64_t distance = dy < 0 ? -std::int64_t(dy) : std::int64_t(dy);
    const std::int64_t lines = (distance + lineStep / 2) / lineStep;
    return int(dy < 0 ? -lines : lines);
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

SoftKey softKeyAt(int x, int y, int dlgWidth, int dlgHeight, int softKeyHeight)
{
    // The boxes as the dialog draws them: each half the width, the bar's height.
    const int half = dlgWidth / 2;
    const std::int64_t top = std::int64_t(dlgHeight) - softKeyHeight;
    if (half < 1 || softKeyHeight < 1 || y < top || y >= dlgHeight || x < 0)
        return SoftKey::None;
    if (x < half)
        return SoftKey::Left;
    if (std::int64_t(x) < 2 * std::int64_t(half))
        return SoftKey::Right;
    return SoftKey::None;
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

} // namespace jorvint
