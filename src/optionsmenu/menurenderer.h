#ifndef JORVINT_MENURENDERER_H
#define JORVINT_MENURENDERER_H

#include "devicepixels.h"
#include "menucaptioncache.h"
#include "menuframe.h"
#include "menuframemarks.h"
#include "menumarqueestrip.h"
#include "menurowcache.h"
#include "menurowplanner.h"

#include <QColor>
#include <QRect>
#include <QRegion>
#include <QString>

class QFont;
class QPainter;
class QPixmap;

namespace jorvint {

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
    void drawArea(const QRect &area, const RowPlan &plan, int barTop, bool whole);
    void drawBackground(const RowPlan &plan);
    void drawCursorBar(int y, const RowPlan &plan);
    void drawBarPicture(const QRect &area, const RowPlan &plan);
    void drawRows(const RowPlan &plan, int barTop);
    void drawScrollBar();
    void drawMirrored(const RowPlan &plan, int barTop);
    void mirrorMenu();
    QRect mirroredScrollTrack() const;

    void copyRow(const PlannedRow &planned, int barTop);
    QPixmap rowPicture(const CaptionRow &row, const QRect &band, bool onBar, int barAt);
    void copyPart(const QPixmap &picture, const QRect &band, const QRect &part);
    void copyStrip(const PlannedRow &planned);
    QPainter &painter() const { return *m_painter; }

    MenuCaptionCache m_captions;
    MenuRowCache m_rowPictures;
    MenuRowCache m_glidePictures;
    MenuMarqueeStrip m_strip;
    MenuRowPlanner m_planner{m_captions, m_strip};
    /// The frame being drawn, its painter and the buffer's pixels it writes.
    const MenuFrame *m_frame = nullptr;
    QPainter *m_painter = nullptr;
    DevicePixels::Canvas m_pixels;
    /// The part of the picture being drawn now.
    QRect m_area;
    MenuFrameMarks::LastFrame m_last;
    bool m_wholeFrames = false;
};

} // namespace jorvint

#endif
