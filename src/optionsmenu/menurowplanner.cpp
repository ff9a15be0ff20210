#include "menurowplanner.h"

#include "devicepixels.h"
#include "glyphfallback.h"
#include "menucaptioncache.h"
#include "menulayout.h"
#include "menumarqueestrip.h"
#include "menupixels.h"
#include "menurowcache.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace jorvint {

using namespace MenuPixels;

// The part of one frame where rows may be copied from kept pictures, and the
// ink drawn so far that a copy would wipe out.
struct MenuRowPlanner::RowCopies
{
    QRect area;
    // The area and the menu's outline above and below it, which captions of
    // the first and the last rows reach into.
    QRect rows;
    // What the rows are drawn clipped to: ink beyond it never shows.
    QRect clip;
    QRect bar;
    // The bar is an opaque picture that a row lying on it may be copied with.
    bool barUnderRows = false;
    // Every row of the bar is its one colour: a row it covers in part is a
    // row on the bar there and a plain row elsewhere.
    bool barFlat = false;
    QVarLengthArray<QRect, 16> inked;
    bool inkAnywhere = false;

    bool active() const { return !area.isEmpty() && !inkAnywhere; }
    // A band on the plain background, clear of the bar and of earlier ink,
    // (@p onBar) a band the bar covers exactly, or (@p acrossBar) one whose
    // width a flat bar spans; with the caption's ink wholly inside it.
    bool allows(const QRect &band, const QRect &ink, bool onBar, bool acrossBar) const
    {
        if (!active() || band.isEmpty())
            return false;
        if (onBar       ? !barUnderRows || !bar.contains(band)
            : acrossBar ? !barFlat || bar.left() > band.left() || bar.right() < band.right()
                        : band.intersects(bar))
            return false;
        const QRect shown = ink & clip;
        if (!shown.isEmpty() && !band.contains(shown))
            return false;
        return std::none_of(inked.begin(), inked.end(),
                            [&band](const QRect &drawn) { return drawn.intersects(band); });
    }
};

MenuRowPlanner::MenuRowPlanner(MenuCaptionCache &captions, MenuMarqueeStrip &strip)
    : m_captions(captions), m_strip(strip)
{ }

// Decided in the order the rows are drawn: a row copied from its kept picture
// where that gives the same pixels, its caption drawn otherwise, whose ink no
// later copy may wipe out.
RowPlan MenuRowPlanner::plan(const MenuFrame &frame, int barTop, Qt::LayoutDirection direction)
{
    m_frame = &frame;
    m_direction = direction;
    RowPlan plan;
    const int count = frame.count;
    RowCopies copies;
    copies.area = frame.rowPictureArea();
    if (!copies.area.isEmpty())
        copies.rows = QRect(copies.area.left(), 0, copies.area.width(), frame.skin.menuHeight)
                      & QRect(0, 0, ScreenWidth, ScreenHeight);
    copies.clip = frame.menuClip();
    copies.bar = frame.barArea(barTop);
    copies.barUnderRows = opaque(frame.skin.cursorColor) && DevicePixels::isWhole(frame.ratio);
    copies.barFlat = copies.barUnderRows && !frame.skin.cursor3d;
    // Text further than this from the picture cannot reach it.
    const int reach = 4 * MenuSettings::fontPixelSize(frame.skin.fontSize) + 64;
    const int first = std::max(0, MenuLayout::firstRow(frame.topIndex, frame.movingDown));
    const int last = Saturating::add(frame.topIndex, frame.visibleRows);
    // What a frame shows is what the caption cache keeps, whatever the list's length.
    m_captions.keepOnly(first, last, frame.currentIndex);
    for (int i = first; i <= last && i < count && !frame.paintAbort; ++i) {
        const option_item &item = frame.items->at(i);
        const int top = MenuLayout::rowTop(i, frame.topIndex, frame.skin.itemHeight,
                                           frame.direction, frame.textShift);
        const int base = MenuLayout::baseline(top, frame.skin.fontSize, frame.skin.itemHeight);
        QColor pen = frame.skin.textColor;
        const QFont *font = frame.itemFont;
        int shift = 0;
        if (i == frame.currentIndex) {
            pen = frame.skin.activeTextColor;
            font = &frame.currentFont();
            // marqueeWidth is 0 for a caption that fits (or the caption's width
            // above a menu width below 0): only a caption that does not fit moves.
            if (frame.marqueeWidth > frame.skin.menuWidth)
                shift = frame.marqueeOffset;
        }
        if (item.state == 1 || item.state == -1) {
            pen = frame.skin.inactiveTextColor;
            font = frame.itemFont;
        }
        if (base < -reach || base > ScreenHeight + reach)
            continue;
        PlannedRow planned;
        CaptionRow &row = planned.row;
        row.index = i;
        row.font = font;
        row.origin =
            QPoint(frame.rightToLeft ? captionX(i, font, shift) : Saturating::add(5, shift), base);
        row.top = top;
        row.pen = pen;
        // A caption the marquee moves would make a new picture every tick.
        const bool scrolls = i == frame.currentIndex && frame.marqueeWidth > frame.skin.menuWidth;
        planned.onBar = top == barTop && !scrolls;
        RowInk ink = inkOf(row);
        planned.route =
            captionRoute(row, copies, ink, planned.onBar, scrolls ? nullptr : &planned.acrossBar);
        planned.band = ink.band;
        if (scrolls && top == barTop && frame.cursorShift == 0 && frame.textShift == 0
            && holdStrip(row, copies, ink, barTop, &planned.band))
            planned.route = CaptionRoute::Strip;
        // Smoothing on the picture may ink a pixel past what the caption
        // inks on a clear one.
        const QRect inked = ink.bounds.adjusted(-1, -1, 1, 1) & copies.clip;
        // A strip is copied into the row's band, and nowhere else.
        if (planned.route == CaptionRoute::Strip)
            planned.reach = planned.band;
        else if (!ink.known && ink.rowsKnown)
            planned.reach = QRect(copies.clip.left(), ink.top - 1, copies.clip.width(),
                                  ink.bottom - ink.top + 2)
                            & copies.clip;
        else if (!ink.known)
            planned.reach = copies.clip;
        else if (planned.route == CaptionRoute::RowPicture)
            planned.reach = inked | planned.band;
        else
            planned.reach = inked;
        if (planned.route != CaptionRoute::RowPicture && planned.route != CaptionRoute::Strip
            && copies.active()) {
            if (!ink.known)
                copies.inkAnywhere = true;
            else if (!ink.bounds.isEmpty())
                copies.inked.append(ink.bounds);
        }
        plan.append(planned);
    }
    m_frame = nullptr;
    return plan;
}

CaptionRoute MenuRowPlanner::textRoute(const MenuFrame &frame, const CaptionRow &row,
                                       Qt::LayoutDirection direction)
{
    const QString &caption = frame.items->at(row.index).caption;
    if (m_captions.hasLayout(row.index, frame.fontSlot(row.font), caption, *row.font, direction))
        return CaptionRoute::Layout;
    return CaptionRoute::Direct;
}

void MenuRowPlanner::drawCaption(QPainter &painter, const MenuFrame &frame, CaptionRoute route,
                                 const CaptionRow &row, const QPoint &origin)
{
    const QString &caption = frame.items->at(row.index).caption;
    if (route == CaptionRoute::Layout) {
        m_captions.drawLayout(painter, row.index, frame.fontSlot(row.font), caption, *row.font,
                              origin.x(), origin.y());
        return;
    }
    painter.setFont(*row.font);
    GlyphFallback::drawText(painter, origin, caption);
}

// With active @p copies the caption's ink is measured into @p ink, and the row
// is copied where its band allows; with @p acrossBar also where the bar covers
// a part of it, which it is then set to. Else only the text routes are open.
CaptionRoute MenuRowPlanner::captionRoute(const CaptionRow &row, const RowCopies &copies,
                                          RowInk &ink, bool onBar, bool *acrossBar)
{
    if (copies.active() && ink.known) {
        const QRect &rows = copies.rows;
        if (row.top >= -ScreenHeight && row.top <= ScreenHeight)
            ink.band = QRect(rows.left(), row.top, rows.width(), m_frame->skin.itemHeight) & rows;
        // Past the caption's ink (and the pixel smoothing may add) a band
        // holds nothing but what lies under it, which the frame draws: a
        // kept picture ends there.
        if (!ink.band.isEmpty() && !ink.bounds.isEmpty()
            && ink.bounds.right() + 2 < ink.band.right())
            ink.band.setRight(std::max(ink.band.left(), ink.bounds.right() + 2));
        const bool across = !onBar && acrossBar && ink.band.intersects(copies.bar);
        if (row.pen.isValid() && copies.allows(ink.band, ink.bounds, onBar, across)
            && MenuRowCache::fits(ink.band.size())) {
            if (acrossBar)
                *acrossBar = across;
            return CaptionRoute::RowPicture;
        }
        // Ink that shows nowhere (a pixel of smoothing round it included)
        // is never drawn: no layout to make for it.
        if ((ink.bounds.adjusted(-1, -1, 1, 1) & copies.clip).isEmpty())
            return CaptionRoute::Direct;
    }
    return textRoute(*m_frame, row, m_direction);
}

// The pixels @p row's caption inks, from the kept measure of it.
MenuRowPlanner::RowInk MenuRowPlanner::inkOf(const CaptionRow &row)
{
    RowInk ink;
    if (!nearPicture(row.origin))
        return ink;
    const MenuCaptionCache::Drawer draw = [this, &row](QPainter &scratch, const QPoint &origin) {
        drawCaption(scratch, *m_frame, textRoute(*m_frame, row, m_direction), row, origin);
    };
    const QString &caption = m_frame->items->at(row.index).caption;
    const int slot = m_frame->fontSlot(row.font);
    ink.known =
        m_captions.inkBounds(row.index, slot, caption, *row.font, m_direction, draw, &ink.bounds);
    if (ink.known) {
        ink.bounds.translate(row.origin);
    } else if (m_captions.glyphRows(row.index, slot, caption, *row.font, m_direction, &ink.top,
                                    &ink.bottom)) {
        ink.rowsKnown = true;
        ink.top = Saturating::add(ink.top, row.origin.y());
        ink.bottom = Saturating::add(ink.bottom, row.origin.y());
    }
    return ink;
}

// The marquee's row at rest on an opaque bar whose rows are each one colour,
// beside the outline's opaque left column: its strip, made to hold what
// shows, stands for drawing the caption where its ink stays in the row's
// band and no row drawn before it inked there. Sets @p band to the row's
// pixels in the menu.
bool MenuRowPlanner::holdStrip(const CaptionRow &row, const RowCopies &copies, const RowInk &ink,
                               int barTop, QRect *band)
{
    if (!copies.active() || !copies.barUnderRows || !opaque(m_frame->skin.borderColor)
        || !row.pen.isValid() || row.top != barTop)
        return false;
    const QRect clip = copies.clip;
    const QRect bar = m_frame->barArea(barTop);
    if (clip.left() != 0 || bar.left() != 1 || bar.right() < clip.right() || bar.top() != row.top)
        return false;
    const QRect rows = QRect(clip.left(), row.top, clip.width(), m_frame->skin.itemHeight) & clip;
    if (rows.isEmpty() || !bar.contains(rows.adjusted(1, 0, 0, 0)))
        return false;
    // The caption's ink, as far as it shows, lies in the row's band.
    if (ink.known) {
        const QRect shown = ink.bounds & clip;
        if (!shown.isEmpty() && (shown.top() < rows.top() || shown.bottom() > rows.bottom()))
            return false;
    } else {
        // Far along a long caption the frame does not look for its ink; the
        // rows its glyphs may reach do not depend on how far it has moved.
        int top = ink.top, bottom = ink.bottom;
        const QString &caption = m_frame->items->at(row.index).caption;
        if (!ink.rowsKnown
            && !m_captions.glyphRows(row.index, m_frame->fontSlot(row.font), caption, *row.font,
                                     m_direction, &top, &bottom))
            return false;
        if (!ink.rowsKnown) {
            top = Saturating::add(top, row.origin.y());
            bottom = Saturating::add(bottom, row.origin.y());
        }
        if (top < rows.top() || bottom > rows.bottom() + 1)
            return false;
    }
    if (std::any_of(copies.inked.begin(), copies.inked.end(),
                    [&rows](const QRect &drawn) { return drawn.intersects(rows); }))
        return false;
    const QVector<quint32> &underlay = barRows();
    if (underlay.isEmpty())
        return false;
    MenuMarqueeStrip::Key key;
    key.caption = m_frame->items->at(row.index).caption;
    key.font = *row.font;
    key.pen = quint64(row.pen.rgba64());
    key.direction = m_direction;
    key.ratio = m_frame->ratio;
    key.barRows = underlay;
    key.outline = m_frame->skin.borderColor.rgba();
    key.height = DevicePixels::logicalSize(m_frame->cursorPicture()).height();
    key.baseline = row.origin.y() - row.top;
    const int x = row.origin.x();
    const bool held = m_strip.hold(
        key, clip.left() - x, clip.right() - x,
        [this, &row](QPainter &strip, const QPoint &origin) {
            strip.setPen(row.pen);
            drawCaption(strip, *m_frame, textRoute(*m_frame, row, m_direction), row, origin);
        });
    if (held)
        *band = rows;
    return held;
}

const QVector<quint32> &MenuRowPlanner::barRows()
{
    const QPixmap &bar = m_frame->cursorPicture();
    if (m_barRowsOf == bar.cacheKey())
        return m_barRows;
    m_barRowsOf = bar.cacheKey();
    m_barRows.clear();
    QImage held;
    const QImage *pixels = DevicePixels::pixelsOf(bar, held);
    if (!pixels || !DevicePixels::copiesAsBits(pixels->format()))
        return m_barRows;
    QVector<quint32> rows;
    for (int y = 0; y < pixels->height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(pixels->constScanLine(y));
        if (pixels->width() < 1 || std::any_of(line, line + pixels->width(), [line](quint32 pixel) {
                return pixel != line[0];
            }))
            return m_barRows;
        rows.append(line[0]);
    }
    m_barRows = rows;
    return m_barRows;
}

// Where a caption starts in a right-to-left frame: its right end the
// left-to-right margin from the menu's right edge, and the marquee's shift
// turned the other way.
int MenuRowPlanner::captionX(int index, const QFont *font, int shift)
{
    const int width =
        m_captions.width(index, m_frame->fontSlot(font), m_frame->items->at(index).caption, *font);
    return Saturating::sub(Saturating::sub(Saturating::sub(m_frame->skin.menuWidth, 5), width),
                           shift);
}

} // namespace jorvint
