#ifndef JORVINT_DIALOGFORMS_H
#define JORVINT_DIALOGFORMS_H

#include "screensize.h"

#include <QFont>

namespace jorvint {

/// Layout and labels of the dialog's show forms, as plain values.
namespace DialogForms {

/// Space below every body line.
constexpr int LineGap = 4;
/// Margin left and right of the input form's text field.
constexpr int EditMargin = 5;
/// Largest height the height formulas give, so that no skin value overflows
/// them; shownHeight() then limits the dialog to the screen.
constexpr int MaxDialogHeight = 2048;

/// Height of a message form: title bar, padding, @p lineCount lines with the
/// gap after the last taken back, padding, soft-key bar. Limited to
/// +-MaxDialogHeight.
int messageHeight(int titleHeight, int lineCount, int lineHeight, int verticalPadding,
                  int softKeyHeight);
/// Height of the input form: as messageHeight(), with the last gap kept and the
/// text field's height @p editHeight added. Limited to +-MaxDialogHeight.
int inputHeight(int titleHeight, int lineCount, int lineHeight, int verticalPadding,
                int softKeyHeight, int editHeight);
/// The dialog's height for a form @p height tall (messageHeight() or
/// inputHeight()): at most the screen's, so that its title bar and soft keys
/// stay on the screen; a body that does not fit shows the lines that do.
int shownHeight(int height);
/// Body lines a message form of @p dlgHeight has room for: the inverse of
/// messageHeight(), so n for its height of n lines; 0 when none fits.
int messageLineCapacity(int dlgHeight, int titleHeight, int lineHeight, int verticalPadding,
                        int softKeyHeight);
/// Body lines the input form of @p dlgHeight has room for above its text
/// field of @p editHeight: the inverse of inputHeight(); 0 when none fits.
int inputLineCapacity(int dlgHeight, int titleHeight, int lineHeight, int verticalPadding,
                      int softKeyHeight, int editHeight);
/// The first body line shown after scrolling @p lines (negative: up) from
/// @p topLine, when @p capacity of @p lineCount lines fit: kept so that no
/// room is left below the last line, and never below 0.
int scrolledTopLine(int topLine, int lines, int lineCount, int capacity);

/// The body lines a drag of @p dy pixels up (negative: down) moves, to the
/// nearest whole line of @p lineStep pixels: positive brings later lines up.
int draggedLines(int dy, int lineStep);

/// Top of the text field in dialog coordinates: it ends @p verticalPadding
/// above the soft-key bar.
int editTop(int dlgHeight, int editHeight, int verticalPadding, int softKeyHeight);
/// Top of the dialog on the screen: its bottom edge on the screen's bottom edge.
int screenTop(int dlgHeight);
/// Width of the dialog's window: @p dlgWidth limited to 0..ScreenWidth, since
/// every pixel the dialog draws comes from a picture one screen wide.
int windowWidth(int dlgWidth);

/// Room for a body line: @p dlgWidth less the body font's widest glyph
/// @p widestGlyph (so a word broken inside keeps its overflowing character
/// within the dialog) and 10 pixels. May be zero or negative.
int textWidth(int dlgWidth, int widestGlyph);

/// A font as the dialog's three start: the platform's default family at point
/// size 15 with @p weight, not italic. readSkinCfg() then sets their pixel sizes.
QFont initialFont(int weight);
/// The body font for the skin's MainRegion/FontSize @p fontSize (after its
/// rule): the light initial font at that pixel size, as the dialog builds it.
QFont bodyFont(int fontSize);

/// The soft keys: the left and the right half of the bar at the dialog's foot.
enum class SoftKey { None, Left, Right };
/// The soft key whose box holds the point (@p x, @p y) of a dialog @p dlgWidth
/// x @p dlgHeight with a bar @p softKeyHeight high; None elsewhere.
SoftKey softKeyAt(int x, int y, int dlgWidth, int dlgHeight, int softKeyHeight);

/// Where a soft-key label of a message form comes from.
enum class Label { None, Ok, Cancel };

/// What a message form of one type sets up.
struct MessageForm
{
    bool setsLabels; ///< false: labels and pressed flags stay as they were
    Label left;
    Label right;
    bool errorTitle;
    bool waits; ///< false: Show() returns at once and leaves the dialog up
};

/// The form of @p type: 0 error, 1 message, 2 confirmation, 3 notice; any other
/// type keeps the labels of the previous show and waits.
MessageForm messageForm(int type);

} // namespace DialogForms

} // namespace jorvint

#endif
