#ifndef JORVINT_MENURENDERER_H
#define JORVINT_MENURENDERER_H

#include "devicepixels.h"
#include "joptionsmenu.h"
#include "menucaptioncache.h"
#include "menurowcache.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>

class QFont;
class QPainter;
class QPixmap;

namespace jorvint {

/// What one frame of the menu shows: the menu's state and skin at that
/// moment, and how far the move being drawn has come.
struct MenuFrame
{
    /// The list; the frame draws only its first count entries.
    const QVector<option_item> *items = nullptr;
    int count = 0;
    int currentIndex = 0;
    int topIndex = 0;
    /// The view the scroll thumb shows, which follows a move at its end.
    int drawnTop = 0;
    int layoutCount = 0;
    int visibleRows = 0;
    int thumbLength = 0;

    /// The move: how far the bar and the rows are from their places, in
    /// which direction, and whether it goes down.
    int cursorShift = 0;
    int textShift = 0;
    int direction = 1;
    bool movingDown = false;
    int marqueeOffset = 0;
    int marqueeWidth = 0;
    /// The current entry is held down: drawn in the pressed font.
    bool selectPressed = false;
    /// A subclass asks the frame to end early.
    bool paintAbort = false;
    /// The device pixel ratio of the picture drawn on.
    qreal ratio = 1;

    int menuWidth = 0;
    int menuHeight = 0;
    int itemHeight = 0;
    int fontSize = 0;
    int scrollWidth = 0;
    QColor textColor;
    QColor activeTextColor;
    QColor inactiveTextColor;
    QColor scrollBgColor;
    QColor scrollColor;
    QColor cursorColor;
    QColor bgColor;
    QColor borderColor;
    bool cursor3d = false;
    const QFont *itemFont = nullptr;
    const QFont *pressedFont = nullptr;
    /// The cursor bar's picture; a null picture for a bar drawn row by row.
    const QPixmap *cursorPixmap = nullptr;

    /// The font the current entry is drawn and measured in.
    const QFont &currentFont() const { return selectPressed ? *pressedFont : *itemFont; }
};

/// Draws the menu's frames: the outline and fill, the cursor bar, the rows and
/// the scroll bar, each row's caption copied from a kept picture of its row
/// where that gives the same pixels, else drawn from its kept layout.
class MenuRenderer
{
public:
    /// Draws @p frame with @p painter, which paints on the menu's buffer.
    void draw(QPainter &painter, const MenuFrame &frame);
    /// Draws the cursor bar's picture @p bar in @p colour, shaded with @p threeD.
    static void drawBar(QPixmap &bar, const QColor &colour, bool threeD);

    /// The width of entry @p index's @p caption in @p font, the pressed font
    /// with @p pressed, from the kept measures.
    int captionWidth(int index, bool pressed, const QString &caption, const QFont &font);
    /// Measures and keeps pictures at device pixel ratio @p ratio from now on.
    void setPixelRatio(qreal ratio);
    /// Forgets every kept measure and picture: the list is gone.
    void clear();
    const MenuCaptionCache &captions() const { return m_captions; }

private:
    /// How a caption reaches the picture: copied in a kept picture of its
    /// row, drawn from its kept layout, or drawn by QPainter::drawText().
    enum class CaptionRoute { RowPicture, Layout, Direct };
    /// One row's caption as a frame draws it.
    struct CaptionRow
    {
        int index = 0;
        const QFont *font = nullptr;
        QPoint origin; // where its baseline starts
        int top = 0; // of the row
        QColor pen;
    };
    /// What the row-picture route measured of a caption: the pixels it
    /// inks (when known) and the band of the row a picture would cover.
    struct RowInk
    {
        bool known = false;
        QRect bounds;
        QRect band;
    };
    struct RowCopies;
    /// A row of a frame and how it reaches the picture.
    struct PlannedRow
    {
        CaptionRow row;
        CaptionRoute route = CaptionRoute::Direct;
        QRect band; // where a kept picture of it is copied
        bool onBar = false; // the row lies on the cursor bar
    };
    using RowPlan = QVarLengthArray<PlannedRow, 16>;

    RowPlan planRows(int textShift, int direction, int barTop);
    void drawBackground(const RowPlan &plan);
    void drawCursorBar(int y, const RowPlan &plan);
    void drawBarPicture(const QRect &area, const RowPlan &plan);
    void drawRows(const RowPlan &plan);
    void drawScrollBar();

    CaptionRoute captionRoute(const CaptionRow &row, const RowCopies *copies = nullptr,
                              RowInk *ink = nullptr, bool onBar = false);
    void drawCaption(QPainter &painter, CaptionRoute route, const CaptionRow &row,
                     const QPoint &origin);
    void copyRow(const CaptionRow &row, const QRect &band, bool onBar);
    /// The menu's own pixels, which its rows are drawn clipped to.
    QRect menuClip() const;
    QRect rowPictureArea() const;
    QRect barArea(int barTop) const;
    int fontSlot(const QFont *font) const;
    const QPixmap &cursorPicture() const { return *m_frame->cursorPixmap; }
    QPainter &painter() const { return *m_painter; }

    MenuCaptionCache m_captions;
    MenuRowCache m_rowPictures;
    /// The frame being drawn, its painter and the buffer's pixels it writes.
    const MenuFrame *m_frame = nullptr;
    QPainter *m_painter = nullptr;
    DevicePixels::Canvas m_pixels;
};

} // namespace jorvint

#endif
