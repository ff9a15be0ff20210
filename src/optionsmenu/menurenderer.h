#ifndef JORVINT_MENURENDERER_H
#define JORVINT_MENURENDERER_H

#include "devicepixels.h"
#include "menucaptioncache.h"
#include "menumarqueestrip.h"
#include "menurowcache.h"
#include "menustate.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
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
    /// The menu is laid out right to left: the frame is the mirror image of
    /// the left-to-right one, its captions aligned at the right.
    bool rightToLeft = false;
};

/// Draws the menu's frames: the outline and fill, the cursor bar, the rows and
/// the scroll bar, each row's caption copied from a kept picture of its row
/// where that gives the same pixels, else drawn from its kept layout. A frame
/// draws only the parts of the picture where it differs from the frame drawn
/// before it, which the buffer still holds: the buffer is the whole frame
/// after each draw(), the same pixels as when it is drawn whole.
class MenuRenderer
{
public:
    /// Draws @p frame with @p painter, which paints on the menu's buffer;
    /// returns the part of the picture (logical pixels) it changed.
    QRegion draw(QPainter &painter, const MenuFrame &frame);
    /// The next frame is drawn whole: the buffer no longer holds the last one.
    void forgetLastFrame() { m_last.valid = false; }
    /// Draws (and reports) every frame whole; for comparisons.
    void setWholeFrames(bool whole) { m_wholeFrames = whole; }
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
    /// row, copied from the marquee's strip, drawn from its kept layout, or
    /// drawn by QPainter::drawText().
    enum class CaptionRoute { RowPicture, Strip, Layout, Direct };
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
        /// Where the ink is not known: the rows of the picture it may reach.
        bool rowsKnown = false;
        int top = 0, bottom = 0;
    };
    /// One part of a frame, what it looks like and the pixels it may touch:
    /// a row (its entry's index), the cursor bar or the scroll bar.
    struct Mark
    {
        enum : int { ScrollBar = -2, CursorBar = -1 };
        int key = 0;
        QRect reach;
        /// A row's caption and how it is drawn; the cursor bar's top in row.top.
        QString caption;
        CaptionRow row;
        int route = 0;
        QRect band;
        bool onBar = false;
        bool acrossBar = false;
        bool operator==(const Mark &other) const;
    };
    /// What a whole frame looks like, beyond its parts: where any of it
    /// differs, the frame is drawn whole.
    struct Look
    {
        MenuSettings::Values skin;
        QFont itemFont, pressedFont;
        qint64 bar = 0;
        qreal ratio = 1;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        const QVector<option_item> *items = nullptr;
        bool operator==(const Look &other) const;
    };
    using Marks = QVarLengthArray<Mark, 24>;
    struct LastFrame
    {
        bool valid = false;
        Look look;
        Marks marks;
    };
    struct RowCopies;
    /// A row of a frame and how it reaches the picture.
    struct PlannedRow
    {
        CaptionRow row;
        CaptionRoute route = CaptionRoute::Direct;
        QRect band; // where a kept picture of it is copied
        bool onBar = false; // the row lies on the cursor bar
        bool acrossBar = false; // the bar covers a part of its rows
        QRect reach; // the pixels it may touch
    };
    using RowPlan = QVarLengthArray<PlannedRow, 16>;

    RowPlan planRows(int textShift, int direction, int barTop);
    Look lookOf() const;
    Marks marksOf(const RowPlan &plan, int barTop) const;
    static QRegion changes(const Marks &before, const Marks &now);
    void drawArea(const QRect &area, const RowPlan &plan, int barTop, bool whole);
    RowInk inkOf(const CaptionRow &row);
    QRect barReach(int barTop) const;
    QRect scrollThumb() const;
    void drawBackground(const RowPlan &plan);
    void drawCursorBar(int y, const RowPlan &plan);
    void drawBarPicture(const QRect &area, const RowPlan &plan);
    void drawRows(const RowPlan &plan, int barTop);
    void drawScrollBar();
    void drawMirrored(const RowPlan &plan, int barTop);
    void mirrorMenu();
    QRect mirroredScrollTrack() const;
    int captionX(int index, const QFont *font, int shift);

    CaptionRoute captionRoute(const CaptionRow &row, const RowCopies *copies = nullptr,
                              RowInk *ink = nullptr, bool onBar = false, bool *acrossBar = nullptr);
    void drawCaption(QPainter &painter, CaptionRoute route, const CaptionRow &row,
                     const QPoint &origin);
    void copyRow(const PlannedRow &planned, int barTop);
    QPixmap rowPicture(const CaptionRow &row, const QRect &band, bool onBar, int barAt);
    void copyPart(const QPixmap &picture, const QRect &band, const QRect &part);
    bool holdStrip(const CaptionRow &row, const RowCopies &copies, const RowInk &ink, int barTop,
                   QRect *band);
    void copyStrip(const PlannedRow &planned);
    const QVector<quint32> &barRows();
    /// The menu's own pixels, which its rows are drawn clipped to.
    QRect menuClip() const;
    QRect rowPictureArea() const;
    QRect barArea(int barTop) const;
    int fontSlot(const QFont *font) const;
    const QPixmap &cursorPicture() const { return *m_frame->cursorPixmap; }
    QPainter &painter() const { return *m_painter; }

    MenuCaptionCache m_captions;
    MenuRowCache m_rowPictures;
    MenuRowCache m_glidePictures;
    MenuMarqueeStrip m_strip;
    /// The bar's pixel in each row of device pixels, empty where a row is not
    /// one colour; of the bar picture whose cache key is m_barRowsOf.
    QVector<quint32> m_barRows;
    qint64 m_barRowsOf = 0;
    /// The frame being drawn, its painter and the buffer's pixels it writes.
    const MenuFrame *m_frame = nullptr;
    QPainter *m_painter = nullptr;
    DevicePixels::Canvas m_pixels;
    /// The part of the picture being drawn now.
    QRect m_area;
    LastFrame m_last;
    bool m_wholeFrames = false;
};

} // namespace jorvint

#endif
