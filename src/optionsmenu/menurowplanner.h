#ifndef JORVINT_MENUROWPLANNER_H
#define JORVINT_MENUROWPLANNER_H

#include "menuframe.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>
#include <QVector>

class QFont;
class QPainter;

namespace jorvint {

class MenuCaptionCache;
class MenuMarqueeStrip;

/// How a caption reaches the picture: copied in a kept picture of its row,
/// copied from the marquee's strip, drawn from its kept layout, or drawn by
/// QPainter::drawText().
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

/// Decides how each row of a frame reaches the picture: copied from a kept
/// picture of its row or from the marquee's strip where that gives the same
/// pixels as drawing its caption, drawn otherwise. Measures captions into
/// the caption cache and makes the marquee's strip as it goes.
class MenuRowPlanner
{
public:
    MenuRowPlanner(MenuCaptionCache &captions, MenuMarqueeStrip &strip);

    /// The rows of @p frame, with the cursor bar at @p barTop, drawn in the
    /// order of the plan by a painter laid out in @p direction.
    RowPlan plan(const MenuFrame &frame, int barTop, Qt::LayoutDirection direction);
    /// The route of @p row's caption drawn as text: its kept layout where it
    /// has one, else drawText().
    CaptionRoute textRoute(const MenuFrame &frame, const CaptionRow &row,
                           Qt::LayoutDirection direction);
    /// Draws @p row's caption with its baseline starting at @p origin, by a
    /// text @p route.
    void drawCaption(QPainter &painter, const MenuFrame &frame, CaptionRoute route,
                     const CaptionRow &row, const QPoint &origin);

private:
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
    struct RowCopies;

    CaptionRoute captionRoute(const CaptionRow &row, const RowCopies &copies, RowInk &ink,
                              bool onBar, bool *acrossBar);
    RowInk inkOf(const CaptionRow &row);
    bool holdStrip(const CaptionRow &row, const RowCopies &copies, const RowInk &ink, int barTop,
                   QRect *band);
    const QVector<quint32> &barRows();
    int captionX(int index, const QFont *font, int shift);

    MenuCaptionCache &m_captions;
    MenuMarqueeStrip &m_strip;
    /// The bar's pixel in each row of device pixels, empty where a row is not
    /// one colour; of the bar picture whose cache key is m_barRowsOf.
    QVector<quint32> m_barRows;
    qint64 m_barRowsOf = 0;
    /// The frame being planned and the layout direction it is drawn in.
    const MenuFrame *m_frame = nullptr;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

} // namespace jorvint

#endif
