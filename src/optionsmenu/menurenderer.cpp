#include "menurenderer.h"

#include "glyphfallback.h"
#include "menulayout.h"
#include "menupixels.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>
#include <cstdint>

namespace jorvint {

using MenuLayout::Box;

using namespace MenuPixels;

namespace {
constexpr int MaxFrameParts = 4;
}

// The part of one frame where rows may be copied from kept pictures, and the
// ink drawn so far that a copy would wipe out.
struct MenuRenderer::RowCopies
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

void MenuRenderer::drawBar(QPixmap &bar, const QColor &colour, bool threeD)
{
    if (bar.isNull())
        return;
    QPainter painter(&bar);
    const QSize size = DevicePixels::logicalSize(bar);
    const int width = size.width();
    const int height = size.height();
    painter.fillRect(0, 0, width, height, colour);
    if (!threeD)
        return;
    painter.fillRect(0, 0, width, 1, barRowColour(colour, height, 0, true));
    for (int row = height / 2; row < height; ++row)
        painter.fillRect(0, row, width, 1, barRowColour(colour, height, row, true));
}

bool MenuRenderer::Mark::operator==(const Mark &other) const
{
    return key == other.key && reach == other.reach && row.font == other.row.font
           && row.pen == other.row.pen && row.origin == other.row.origin && row.top == other.row.top
           && route == other.route && band == other.band && onBar == other.onBar
           && acrossBar == other.acrossBar
           && ((caption.constData() == other.caption.constData()
                && caption.size() == other.caption.size())
               || caption == other.caption);
}

bool MenuRenderer::Look::operator==(const Look &other) const
{
    const MenuSettings::Values &a = skin, &b = other.skin;
    return a.menuWidth == b.menuWidth && a.menuHeight == b.menuHeight
           && a.itemHeight == b.itemHeight && a.scrollWidth == b.scrollWidth
           && a.fontSize == b.fontSize && a.cursor3d == b.cursor3d && a.bgColor == b.bgColor
           && a.borderColor == b.borderColor && a.scrollBgColor == b.scrollBgColor
           && a.scrollColor == b.scrollColor && a.cursorColor == b.cursorColor
           && a.textColor == b.textColor && a.activeTextColor == b.activeTextColor
           && a.inactiveTextColor == b.inactiveTextColor && itemFont == other.itemFont
           && pressedFont == other.pressedFont && bar == other.bar && ratio == other.ratio
           && direction == other.direction && items == other.items;
}

QRegion MenuRenderer::draw(QPainter &painter, const MenuFrame &frame)
{
    m_frame = &frame;
    m_painter = &painter;
    const int barTop =
        MenuLayout::cursorTop(frame.currentIndex, frame.topIndex, frame.skin.itemHeight,
                              frame.cursorShift, frame.direction);
    const RowPlan plan = planRows(frame.textShift, frame.direction, barTop);
    m_pixels = DevicePixels::canvasOf(painter);
    LastFrame now;
    now.valid = true;
    now.look = lookOf();
    now.marks = marksOf(plan, barTop);
    const QRect picture(0, 0, ScreenWidth, ScreenHeight);
    QRegion changed;
    if (frame.rightToLeft) {
        changed = picture;
        drawMirrored(plan, barTop);
        // The marks are the left-to-right frame's: the next frame is drawn whole.
        now.valid = false;
    } else if (m_wholeFrames || !m_last.valid || !(m_last.look == now.look)) {
        changed = picture;
        drawArea(picture, plan, barTop, true);
    } else {
        changed = changes(m_last.marks, now.marks);
        // Where logical pixels fall on fractions of device pixels, a pixel
        // more all round takes in the device pixels an edge shares.
        if (!DevicePixels::isWhole(frame.ratio)) {
            QRegion padded;
            for (const QRect &area : changed)
                padded += area.adjusted(-1, -1, 1, 1);
            changed = padded;
        }
        changed &= picture;
        // Each part of a frame costs a pass over every row and box; past a
        // few parts (a scroll moves every caption) one rectangle round them
        // costs less than its parts, and holds the same pixels.
        if (changed.rectCount() > MaxFrameParts)
            changed = changed.boundingRect();
        for (const QRect &area : changed)
            drawArea(area, plan, barTop, false);
    }
    m_last = std::move(now);
    m_frame = nullptr;
    m_painter = nullptr;
    return changed;
}

// A right-to-left frame, drawn whole: everything but the captions is drawn
// as left to right and turned over; the captions, whose letters must not
// turn, come after, kept off the scroll bar they would otherwise lie under.
void MenuRenderer::drawMirrored(const RowPlan &plan, int barTop)
{
    m_area = QRect(0, 0, ScreenWidth, ScreenHeight);
    drawBackground(plan);
    drawCursorBar(barTop, plan);
    drawScrollBar();
    mirrorMenu();
    painter().setClipRegion(QRegion(menuClip()) - QRegion(mirroredScrollTrack()));
    drawRows(plan, barTop);
    painter().setClipping(false);
}

// Draws the part @p area of the frame, which (unless @p whole) holds the
// last frame: everything of the frame that reaches it, and nothing beyond it.
void MenuRenderer::drawArea(const QRect &area, const RowPlan &plan, int barTop, bool whole)
{
    m_area = area;
    if (!whole)
        painter().setClipRect(area);
    drawBackground(plan);
    drawCursorBar(barTop, plan);
    // The widget shows only the menu's area, but the slide-in copies the whole
    // buffer from off the left edge: a caption wider than the menu would show
    // past the menu's right edge while it moves in.
    painter().setClipRect(menuClip() & area);
    drawRows(plan, barTop);
    if (whole)
        painter().setClipping(false);
    else
        painter().setClipRect(area);
    drawScrollBar();
    painter().setClipping(false);
}

MenuRenderer::Look MenuRenderer::lookOf() const
{
    Look look;
    look.skin = m_frame->skin;
    look.itemFont = *m_frame->itemFont;
    look.pressedFont = *m_frame->pressedFont;
    look.bar = cursorPicture().cacheKey();
    look.ratio = m_frame->ratio;
    look.direction = painter().layoutDirection();
    look.items = m_frame->items;
    return look;
}

// The parts of a frame in the order of their keys: the scroll bar, the
// cursor bar, then the rows by entry.
MenuRenderer::Marks MenuRenderer::marksOf(const RowPlan &plan, int barTop) const
{
    Marks marks;
    Mark scroll;
    scroll.key = Mark::ScrollBar;
    scroll.band = scrollThumb();
    scroll.reach =
        clipped(MenuLayout::scrollTrack(m_frame->skin.menuWidth, m_frame->skin.scrollWidth,
                                        m_frame->skin.menuHeight))
        | scroll.band;
    marks.append(scroll);
    Mark bar;
    bar.key = Mark::CursorBar;
    bar.row.top = barTop;
    bar.reach = barReach(barTop);
    marks.append(bar);
    for (const PlannedRow &planned : plan) {
        Mark mark;
        mark.key = planned.row.index;
        mark.reach = planned.reach;
        mark.caption = m_frame->items->at(planned.row.index).caption;
        mark.row = planned.row;
        mark.route = int(planned.route);
        mark.band = planned.band;
        mark.onBar = planned.onBar;
        mark.acrossBar = planned.acrossBar;
        marks.append(mark);
    }
    return marks;
}

// Where two frames' parts differ, or one frame has a part the other lacks:
// the pixels either may touch there.
QRegion MenuRenderer::changes(const Marks &before, const Marks &now)
{
    QVarLengthArray<QRect, 32> parts;
    int i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            parts.append(before[i++].reach);
        } else if (i == before.size() || now[j].key < before[i].key) {
            parts.append(now[j++].reach);
        } else {
            if (!(before[i] == now[j])) {
                parts.append(before[i].reach);
                parts.append(now[j].reach);
            }
            ++i;
            ++j;
        }
    }
    // So many parts are drawn as the rectangle round them: no region needed.
    if (parts.size() > 2 * MaxFrameParts) {
        QRect bounds;
        for (const QRect &part : parts)
            bounds |= part;
        return bounds;
    }
    QRegion changed;
    for (const QRect &part : parts)
        changed += part;
    return changed;
}

// The menu's outline and fill. The bands that rows are copied into hold a
// background of their own, so the fill leaves them out.
void MenuRenderer::drawBackground(const RowPlan &plan)
{
    const Canvas canvas{painter(), m_pixels, m_area};
    const Box menu{0, 0, m_frame->skin.menuWidth, m_frame->skin.menuHeight};
    QVarLengthArray<QRect, 16> bands;
    for (const PlannedRow &planned : plan) {
        if (planned.route == CaptionRoute::RowPicture || planned.route == CaptionRoute::Strip)
            bands.append(planned.band);
    }
    if (bands.isEmpty()) {
        drawOutlinedBox(canvas, menu, m_frame->skin.borderColor, m_frame->skin.bgColor, true);
        return;
    }
    // Bands start at the inside's left edge, end past their caption's ink
    // and never overlap.
    std::sort(bands.begin(), bands.end(),
              [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    const QRect inside = clipped(Box{1, 1, Saturating::sub(m_frame->skin.menuWidth, 2),
                                     Saturating::sub(m_frame->skin.menuHeight, 2)});
    int top = inside.top();
    for (const QRect &band : bands) {
        if (band.top() > top)
            fill(canvas, QRect(inside.left(), top, inside.width(), band.top() - top),
                 m_frame->skin.bgColor);
        const QRect right(band.right() + 1, band.top(), inside.right() - band.right(),
                          band.height());
        fill(canvas, right & inside, m_frame->skin.bgColor);
        top = std::max(top, band.bottom() + 1);
    }
    if (top <= inside.bottom())
        fill(canvas, QRect(inside.left(), top, inside.width(), inside.bottom() + 1 - top),
             m_frame->skin.bgColor);
    drawOutline(canvas, menu, m_frame->skin.borderColor, true);
}

void MenuRenderer::drawCursorBar(int y, const RowPlan &plan)
{
    const Canvas canvas{painter(), m_pixels, m_area};
    // The bar reaches a pixel past the menu's right edge, where no fill
    // lies under it: a see-through bar is drawn there on a clear picture,
    // not over the last frame's.
    if (!opaque(m_frame->skin.cursorColor)) {
        for (const QRect &part : QRegion(barReach(y)) - menuClip())
            replace(canvas, part, Qt::transparent);
    }
    const QPixmap &bar = cursorPicture();
    const QSize kept = DevicePixels::logicalSize(bar);
    // At a fractional ratio the bar's rows are filled where the rows of the
    // menu fall, which a picture drawn at a fraction of a pixel would miss.
    if (!bar.isNull() && DevicePixels::isWhole(m_frame->ratio)) {
        if (y < ScreenHeight && std::int64_t(y) + kept.height() > 0)
            drawBarPicture(QRect(QPoint(1, y), kept), plan);
        return;
    }
    const int itemHeight = bar.isNull() ? m_frame->skin.itemHeight : kept.height();
    if (bar.isNull() && itemHeight <= ScreenHeight)
        return;
    // A bar taller than the screen: only its rows inside the picture, each run
    // of one colour in one fill.
    const int width =
        bar.isNull() ? Saturating::bound(0, m_frame->skin.menuWidth, ScreenWidth) : kept.width();
    const std::int64_t first = std::max<std::int64_t>(y, 0);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(y) + itemHeight, ScreenHeight);
    std::int64_t runStart = first;
    QColor runColour;
    for (std::int64_t row = first; row <= last; ++row) {
        const QColor colour = row < last ? barRowColour(m_frame->skin.cursorColor, itemHeight,
                                                        int(row - y), m_frame->skin.cursor3d)
                                         : QColor();
        if (row > runStart && (row == last || colour != runColour)) {
            fill(canvas, QRect(1, int(runStart), width, int(row - runStart)) & menuClip(),
                 runColour);
            runStart = row;
        }
        if (row == runStart)
            runColour = colour;
    }
}

// How each row of a frame reaches the picture, decided in the order they are
// drawn: a row copied from its kept picture where that gives the same pixels,
// its caption drawn otherwise, whose ink no later copy may wipe out.
MenuRenderer::RowPlan MenuRenderer::planRows(int textShift, int direction, int barTop)
{
    RowPlan plan;
    const int count = m_frame->count;
    RowCopies copies;
    copies.area = rowPictureArea();
    if (!copies.area.isEmpty())
        copies.rows = QRect(copies.area.left(), 0, copies.area.width(), m_frame->skin.menuHeight)
                      & QRect(0, 0, ScreenWidth, ScreenHeight);
    copies.clip = menuClip();
    copies.bar = barArea(barTop);
    copies.barUnderRows =
        opaque(m_frame->skin.cursorColor) && DevicePixels::isWhole(m_frame->ratio);
    copies.barFlat = copies.barUnderRows && !m_frame->skin.cursor3d;
    // Text further than this from the picture cannot reach it.
    const int reach = 4 * MenuSettings::fontPixelSize(m_frame->skin.fontSize) + 64;
    const int first = std::max(0, MenuLayout::firstRow(m_frame->topIndex, m_frame->movingDown));
    const int last = Saturating::add(m_frame->topIndex, m_frame->visibleRows);
    // What a frame shows is what the caption cache keeps, whatever the list's length.
    m_captions.keepOnly(first, last, m_frame->currentIndex);
    for (int i = first; i <= last && i < count && !m_frame->paintAbort; ++i) {
        const option_item &item = m_frame->items->at(i);
        const int top = MenuLayout::rowTop(i, m_frame->topIndex, m_frame->skin.itemHeight,
                                           direction, textShift);
        const int base =
            MenuLayout::baseline(top, m_frame->skin.fontSize, m_frame->skin.itemHeight);
        QColor pen = m_frame->skin.textColor;
        const QFont *font = m_frame->itemFont;
        int shift = 0;
        if (i == m_frame->currentIndex) {
            pen = m_frame->skin.activeTextColor;
            font = &m_frame->currentFont();
            // marqueeWidth is 0 for a caption that fits (or the caption's width
            // above a menu width below 0): only a caption that does not fit moves.
            if (m_frame->marqueeWidth > m_frame->skin.menuWidth)
                shift = m_frame->marqueeOffset;
        }
        if (item.state == 1 || item.state == -1) {
            pen = m_frame->skin.inactiveTextColor;
            font = m_frame->itemFont;
        }
        if (base < -reach || base > ScreenHeight + reach)
            continue;
        PlannedRow planned;
        CaptionRow &row = planned.row;
        row.index = i;
        row.font = font;
        row.origin = QPoint(
            m_frame->rightToLeft ? captionX(i, font, shift) : Saturating::add(5, shift), base);
        row.top = top;
        row.pen = pen;
        // A caption the marquee moves would make a new picture every tick.
        const bool scrolls =
            i == m_frame->currentIndex && m_frame->marqueeWidth > m_frame->skin.menuWidth;
        planned.onBar = top == barTop && !scrolls;
        RowInk ink = inkOf(row);
        planned.route =
            captionRoute(row, &copies, &ink, planned.onBar, scrolls ? nullptr : &planned.acrossBar);
        planned.band = ink.band;
        if (scrolls && top == barTop && m_frame->cursorShift == 0 && m_frame->textShift == 0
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
    return plan;
}

// An opaque bar is a plain copy of its picture; where a row is copied onto
// it with the bar under its caption, the row's picture brings that part.
void MenuRenderer::drawBarPicture(const QRect &area, const RowPlan &plan)
{
    const QPixmap &bar = cursorPicture();
    // The bar reaches a pixel past the menu's right edge, which a slide-in
    // would show.
    QRect rest = area & m_area & menuClip();
    const bool plain = opaque(m_frame->skin.cursorColor);
    for (const PlannedRow &planned : plan) {
        const QRect &band = planned.band;
        const bool copied = (planned.onBar && planned.route == CaptionRoute::RowPicture)
                            || planned.route == CaptionRoute::Strip;
        if (plain && copied && band.left() <= area.left() && band.top() <= area.top()
            && band.bottom() >= area.bottom())
            rest.setLeft(band.right() + 1);
    }
    if (rest.isEmpty())
        return;
    QImage held;
    const QImage *barPixels = plain ? DevicePixels::pixelsOf(bar, held) : nullptr;
    if (barPixels && DevicePixels::copyInside(m_pixels, rest, *barPixels, area.topLeft()))
        return;
    const qreal scale = bar.devicePixelRatio();
    const QRect from = rest.translated(-area.topLeft());
    painter().drawPixmap(QRectF(rest), bar,
                         QRectF(QPointF(from.topLeft()) * scale, QSizeF(from.size()) * scale));
}

void MenuRenderer::drawRows(const RowPlan &plan, int barTop)
{
    for (const PlannedRow &planned : plan) {
        if (!planned.reach.intersects(m_area))
            continue;
        painter().setPen(planned.row.pen);
        if (planned.route == CaptionRoute::RowPicture)
            copyRow(planned, barTop);
        else if (planned.route == CaptionRoute::Strip)
            copyStrip(planned);
        else
            drawCaption(painter(), planned.route, planned.row, planned.row.origin);
    }
}

// Without active @p copies only the text routes are open: the kept layout
// where the caption has one, else drawText(). With them the caption's ink is
// measured into @p ink, and the row is copied where its band allows; with
// @p acrossBar also where the bar covers a part of it, which it is then set to.
MenuRenderer::CaptionRoute MenuRenderer::captionRoute(const CaptionRow &row,
                                                      const RowCopies *copies, RowInk *ink,
                                                      bool onBar, bool *acrossBar)
{
    const QString &caption = m_frame->items->at(row.index).caption;
    const int slot = fontSlot(row.font);
    const Qt::LayoutDirection direction = painter().layoutDirection();
    if (copies && ink && copies->active()) {
        if (ink->known) {
            const QRect &rows = copies->rows;
            if (row.top >= -ScreenHeight && row.top <= ScreenHeight)
                ink->band =
                    QRect(rows.left(), row.top, rows.width(), m_frame->skin.itemHeight) & rows;
            // Past the caption's ink (and the pixel smoothing may add) a band
            // holds nothing but what lies under it, which the frame draws: a
            // kept picture ends there.
            if (!ink->band.isEmpty() && !ink->bounds.isEmpty()
                && ink->bounds.right() + 2 < ink->band.right())
                ink->band.setRight(std::max(ink->band.left(), ink->bounds.right() + 2));
            const bool across = !onBar && acrossBar && ink->band.intersects(copies->bar);
            if (row.pen.isValid() && copies->allows(ink->band, ink->bounds, onBar, across)
                && MenuRowCache::fits(ink->band.size())) {
                if (acrossBar)
                    *acrossBar = across;
                return CaptionRoute::RowPicture;
            }
            // Ink that shows nowhere (a pixel of smoothing round it included)
            // is never drawn: no layout to make for it.
            if ((ink->bounds.adjusted(-1, -1, 1, 1) & copies->clip).isEmpty())
                return CaptionRoute::Direct;
        }
    }
    if (m_captions.hasLayout(row.index, slot, caption, *row.font, direction))
        return CaptionRoute::Layout;
    return CaptionRoute::Direct;
}

// The pixels @p row's caption inks, from the kept measure of it.
MenuRenderer::RowInk MenuRenderer::inkOf(const CaptionRow &row)
{
    RowInk ink;
    if (!nearPicture(row.origin))
        return ink;
    const MenuCaptionCache::Drawer draw = [this, &row](QPainter &scratch, const QPoint &origin) {
        drawCaption(scratch, captionRoute(row), row, origin);
    };
    const QString &caption = m_frame->items->at(row.index).caption;
    const Qt::LayoutDirection direction = painter().layoutDirection();
    ink.known = m_captions.inkBounds(row.index, fontSlot(row.font), caption, *row.font, direction,
                                     draw, &ink.bounds);
    if (ink.known) {
        ink.bounds.translate(row.origin);
    } else if (m_captions.glyphRows(row.index, fontSlot(row.font), caption, *row.font, direction,
                                    &ink.top, &ink.bottom)) {
        ink.rowsKnown = true;
        ink.top = Saturating::add(ink.top, row.origin.y());
        ink.bottom = Saturating::add(ink.bottom, row.origin.y());
    }
    return ink;
}

void MenuRenderer::drawCaption(QPainter &painter, CaptionRoute route, const CaptionRow &row,
                               const QPoint &origin)
{
    const QString &caption = m_frame->items->at(row.index).caption;
    if (route == CaptionRoute::Layout) {
        m_captions.drawLayout(painter, row.index, fontSlot(row.font), caption, *row.font,
                              origin.x(), origin.y());
        return;
    }
    painter.setFont(*row.font);
    GlyphFallback::drawText(painter, origin, caption);
}

// A row crossed by the flat bar is the picture of it on the bar where the
// bar lies, and its plain picture elsewhere.
void MenuRenderer::copyRow(const PlannedRow &planned, int barTop)
{
    const QRect &band = planned.band;
    if (!planned.acrossBar) {
        copyPart(rowPicture(planned.row, band, planned.onBar, planned.row.top), band, band);
        return;
    }
    const QRect onBar = band & barArea(barTop);
    copyPart(rowPicture(planned.row, band, true, band.top()), band, onBar);
    const QPixmap plain = rowPicture(planned.row, band, false, 0);
    for (const QRect &part : QRegion(band) - QRegion(onBar))
        copyPart(plain, band, part);
}

// The kept picture of @p row in @p band, on the bar drawn from @p barAt or
// on the plain background.
QPixmap MenuRenderer::rowPicture(const CaptionRow &row, const QRect &band, bool onBar, int barAt)
{
    const QColor pen = row.pen;
    const QColor background = onBar ? m_frame->skin.cursorColor : m_frame->skin.bgColor;
    MenuRowCache::Key key;
    key.caption = m_frame->items->at(row.index).caption;
    key.font = *row.font;
    key.pen = quint64(pen.rgba64());
    key.background = quint64(background.rgba64());
    // The bar's rows are its colour and, with the 3-D look, its shading; it
    // covers the outline. Off the bar a band may hold the outline's top or
    // bottom row.
    key.underlay = onBar ? (m_frame->skin.cursor3d ? MenuRowCache::ShadedBar : MenuRowCache::Bar)
                         : MenuRowCache::Plain;
    const int outlineBelow = Saturating::sub(m_frame->skin.menuHeight, 1);
    if (!onBar && band.top() == 0)
        key.outlineRows |= MenuRowCache::OutlineAbove;
    if (!onBar && band.bottom() == outlineBelow)
        key.outlineRows |= MenuRowCache::OutlineBelow;
    if (key.outlineRows != 0)
        key.outline = quint64(m_frame->skin.borderColor.rgba64());
    key.direction = m_painter->layoutDirection();
    key.size = band.size();
    key.text = row.origin - band.topLeft();
    key.ratio = m_frame->ratio;
    for (MenuRowCache *cache : {&m_rowPictures, &m_glidePictures}) {
        const QPixmap found = cache->kept(key);
        if (!found.isNull())
            return found;
    }
    // The frames between two rests have pictures of their own (a row with
    // the bar over a part of it, rows cut by the menu's edges): kept apart,
    // they do not push out the pictures of the rows at rest.
    const bool between = m_frame->cursorShift != 0 || m_frame->textShift != 0;
    MenuRowCache &cache = between ? m_glidePictures : m_rowPictures;
    return cache.picture(key, [&](QPainter &picturePainter) {
        if (onBar) {
            picturePainter.drawPixmap(QPoint(1, barAt) - band.topLeft(), cursorPicture());
        } else {
            picturePainter.fillRect(QRect(QPoint(0, 0), key.size), background);
            if (key.outlineRows & MenuRowCache::OutlineAbove)
                picturePainter.fillRect(0, 0, key.size.width(), 1, m_frame->skin.borderColor);
            if (key.outlineRows & MenuRowCache::OutlineBelow)
                picturePainter.fillRect(0, key.size.height() - 1, key.size.width(), 1,
                                        m_frame->skin.borderColor);
        }
        picturePainter.setPen(pen);
        drawCaption(picturePainter, captionRoute(row), row, key.text);
    });
}

// Copies the part @p part of @p band from @p picture, the band's picture.
void MenuRenderer::copyPart(const QPixmap &picture, const QRect &band, const QRect &part)
{
    const QRect target = part & m_area;
    if (target.isEmpty())
        return;
    // The picture is opaque: a plain copy, no blending, as rows of bytes
    // where the buffer takes them.
    QImage held;
    const QImage *picturePixels = DevicePixels::pixelsOf(picture, held);
    // The band lies inside the menu, which is all the painter's clip holds.
    if (picturePixels && DevicePixels::copyInside(m_pixels, target, *picturePixels, band.topLeft()))
        return;
    QPainter &painter = *m_painter;
    const qreal scale = picture.devicePixelRatio();
    const QRect from = target.translated(-band.topLeft());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRectF(target), picture,
                       QRectF(QPointF(from.topLeft()) * scale, QSizeF(from.size()) * scale));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The marquee's row at rest on an opaque bar whose rows are each one colour,
// beside the outline's opaque left column: its strip, made to hold what
// shows, stands for drawing the caption where its ink stays in the row's
// band and no row drawn before it inked there. Sets @p band to the row's
// pixels in the menu.
bool MenuRenderer::holdStrip(const CaptionRow &row, const RowCopies &copies, const RowInk &ink,
                             int barTop, QRect *band)
{
    if (!copies.active() || !copies.barUnderRows || !opaque(m_frame->skin.borderColor)
        || !row.pen.isValid() || row.top != barTop)
        return false;
    const QRect clip = copies.clip;
    const QRect bar = barArea(barTop);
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
            && !m_captions.glyphRows(row.index, fontSlot(row.font), caption, *row.font,
                                     painter().layoutDirection(), &top, &bottom))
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
    key.direction = painter().layoutDirection();
    key.ratio = m_frame->ratio;
    key.barRows = underlay;
    key.outline = m_frame->skin.borderColor.rgba();
    key.height = DevicePixels::logicalSize(cursorPicture()).height();
    key.baseline = row.origin.y() - row.top;
    const int x = row.origin.x();
    const bool held = m_strip.hold(key, clip.left() - x, clip.right() - x,
                                   [this, &row](QPainter &strip, const QPoint &origin) {
                                       strip.setPen(row.pen);
                                       drawCaption(strip, captionRoute(row), row, origin);
                                   });
    if (held)
        *band = rows;
    return held;
}

// The part of the marquee's strip that shows: its column over the outline
// from the strip drawn on the outline's colour, the rest from the one on the bar.
void MenuRenderer::copyStrip(const PlannedRow &planned)
{
    const QRect target = planned.band & m_area;
    const QPoint offset(planned.row.origin.x() + m_strip.first(), planned.row.top);
    const QRect outline(planned.band.left(), planned.band.top(), 1, planned.band.height());
    copyPart(m_strip.onOutline(), QRect(offset, QSize()), target & outline);
    copyPart(m_strip.onBar(), QRect(offset, QSize()),
             target & QRect(outline.right() + 1, target.top(), ScreenWidth, target.height()));
}

const QVector<quint32> &MenuRenderer::barRows()
{
    const QPixmap &bar = cursorPicture();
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

QRect MenuRenderer::menuClip() const
{
    return clipped(Box{0, 0, m_frame->skin.menuWidth, m_frame->skin.menuHeight});
}

// Where the background is a plain opaque fill that row pictures may stand in
// for; empty when rows are to be drawn directly.
QRect MenuRenderer::rowPictureArea() const
{
    // A row's picture holds its caption where a left-to-right frame has it.
    if (m_frame->rightToLeft || !MenuCaptionCache::enabled() || !opaque(m_frame->skin.bgColor)
        || cursorPicture().isNull() || m_frame->skin.itemHeight < 1
        || m_frame->skin.itemHeight > ScreenHeight || !DevicePixels::isWhole(m_frame->ratio))
        return QRect();
    return clipped(Box{1, 1, Saturating::sub(m_frame->skin.menuWidth, 2),
                       Saturating::sub(m_frame->skin.menuHeight, 2)});
}

// The pixels the cursor bar at @p barTop covers in the picture.
QRect MenuRenderer::barArea(int barTop) const
{
    if (cursorPicture().isNull() || barTop < -ScreenHeight || barTop > ScreenHeight)
        return QRect();
    return QRect(QPoint(1, barTop), DevicePixels::logicalSize(cursorPicture()))
           & QRect(0, 0, ScreenWidth, ScreenHeight);
}

// The pixels the cursor bar at @p barTop covers, also one drawn row by row.
QRect MenuRenderer::barReach(int barTop) const
{
    const QPixmap &bar = cursorPicture();
    const QSize kept = DevicePixels::logicalSize(bar);
    const int height = bar.isNull() ? m_frame->skin.itemHeight : kept.height();
    if (bar.isNull() && height <= ScreenHeight)
        return QRect();
    const int width =
        bar.isNull() ? Saturating::bound(0, m_frame->skin.menuWidth, ScreenWidth) : kept.width();
    const std::int64_t top = std::max<std::int64_t>(barTop, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(barTop) + height, ScreenHeight);
    if (top >= bottom || width < 1)
        return QRect();
    return QRect(1, int(top), width, int(bottom - top)) & QRect(0, 0, ScreenWidth, ScreenHeight);
}

QRect MenuRenderer::scrollThumb() const
{
    const int position =
        MenuLayout::thumbPosition(m_frame->skin.menuHeight, m_frame->thumbLength, m_frame->drawnTop,
                                  m_frame->layoutCount, m_frame->visibleRows);
    return clipped(MenuLayout::scrollThumb(m_frame->skin.menuWidth, m_frame->skin.scrollWidth,
                                           position, m_frame->thumbLength));
}

int MenuRenderer::fontSlot(const QFont *font) const
{
    return font == m_frame->pressedFont ? 1 : 0;
}

void MenuRenderer::drawScrollBar()
{
    const Canvas canvas{painter(), m_pixels, m_area};
    const int position =
        MenuLayout::thumbPosition(m_frame->skin.menuHeight, m_frame->thumbLength, m_frame->drawnTop,
                                  m_frame->layoutCount, m_frame->visibleRows);
    drawOutlinedBox(canvas,
                    MenuLayout::scrollTrack(m_frame->skin.menuWidth, m_frame->skin.scrollWidth,
                                            m_frame->skin.menuHeight),
                    m_frame->skin.scrollBgColor, m_frame->skin.bgColor);
    fillBox(canvas,
            MenuLayout::scrollThumb(m_frame->skin.menuWidth, m_frame->skin.scrollWidth, position,
                                    m_frame->thumbLength),
            m_frame->skin.scrollColor);
}

// Turns the menu's pixels over from left to right, in device pixels, so that
// the mirror image is exact at every ratio.
void MenuRenderer::mirrorMenu()
{
    const QRect menu = menuClip();
    if (menu.isEmpty())
        return;
    QImage *image = m_pixels.image;
    if (image && image->depth() == 32) {
        const QRect device =
            DevicePixels::rect(menu, m_pixels.ratio).translated(m_pixels.origin) & image->rect();
        for (int y = device.top(); y <= device.bottom(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image->scanLine(y));
            std::reverse(line + device.left(), line + device.right() + 1);
        }
        return;
    }
    // A picture whose pixels cannot be reached: turned over through a copy.
    QPainter &p = painter();
    auto *pixmap = dynamic_cast<QPixmap *>(p.device());
    if (!pixmap)
        return;
    const qreal ratio = pixmap->devicePixelRatio();
    const QRect device = DevicePixels::rect(menu, ratio);
    QImage turned = pixmap->copy(device).toImage().mirrored(true, false);
    turned.setDevicePixelRatio(ratio);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(menu.topLeft()), turned);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The logical pixels that hold any device pixel of the scroll track once the
// menu is turned over: captions drawn after the turn never reach into it.
QRect MenuRenderer::mirroredScrollTrack() const
{
    const qreal ratio = m_frame->ratio;
    const QRect menu = DevicePixels::rect(menuClip(), ratio);
    const QRect track = DevicePixels::rect(
        clipped(MenuLayout::scrollTrack(m_frame->skin.menuWidth, m_frame->skin.scrollWidth,
                                        m_frame->skin.menuHeight)),
        ratio);
    if (menu.isEmpty() || track.isEmpty())
        return QRect();
    const QRect turned(menu.left() + menu.right() - track.right(), track.top(), track.width(),
                       track.height());
    return DevicePixels::logicalCover(turned, ratio);
}

// Where a caption starts in a right-to-left frame: its right end the
// left-to-right margin from the menu's right edge, and the marquee's shift
// turned the other way.
int MenuRenderer::captionX(int index, const QFont *font, int shift)
{
    const int width =
        m_captions.width(index, fontSlot(font), m_frame->items->at(index).caption, *font);
    return Saturating::sub(Saturating::sub(Saturating::sub(m_frame->skin.menuWidth, 5), width),
                           shift);
}

int MenuRenderer::captionWidth(int index, bool pressed, const QString &caption, const QFont &font)
{
    return m_captions.width(index, pressed ? 1 : 0, caption, font);
}

void MenuRenderer::setPixelRatio(qreal ratio)
{
    m_captions.setPixelRatio(ratio);
    m_rowPictures.clear();
    m_glidePictures.clear();
    m_strip.clear();
    // The buffer is made again at the new ratio, blank.
    m_last.valid = false;
}

void MenuRenderer::clear()
{
    m_captions.clear();
    m_rowPictures.clear();
    m_glidePictures.clear();
    m_strip.clear();
    m_last.valid = false;
}

} // namespace jorvint
