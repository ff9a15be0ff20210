#ifndef JORVINT_MENURENDERER_H
#define JORVINT_MENURENDERER_H

#include "devicepixels.h"
#include "menucaptioncache.h"
#include "menurowcache.h"
#include "menustate.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>

class QFont;
class QPainter;
class QPixmap;

namespace jorvint {

/// One frame of the menu: the menu as it stands, and how far the move being
/// drawn has come.
struct MenuFrame : MenuState
{
    /// How far the bar and the rows are from their places, and the move's direction.
    int cursorShift = 0, textShift = 0, direction = 1;
    bool movingDown = false;
    /// The device pixel ratio of the picture drawn on.
    qreal ratio = 1;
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
