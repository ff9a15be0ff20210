#include "menurenderer.h"

#include "menulayout.h"
#include "menupixels.h"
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

QRegion MenuRenderer::draw(QPainter &painter, const MenuFrame &frame)
{
    m_frame = &frame;
    m_painter = &painter;
    const int barTop =
        MenuLayout::cursorTop(frame.currentIndex, frame.topIndex, frame.skin.itemHeight,
                              frame.cursorShift, frame.direction);
    const RowPlan plan = m_planner.plan(frame, barTop, painter.layoutDirection());
    m_pixels = DevicePixels::canvasOf(painter);
    MenuFrameMarks::LastFrame now;
    now.valid = true;
    now.look = MenuFrameMarks::lookOf(frame, painter.layoutDirection());
    now.marks = MenuFrameMarks::marksOf(frame, plan, barTop);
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
        changed = MenuFrameMarks::damage(m_last.marks, now.marks, frame.ratio);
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
    painter().setClipRegion(QRegion(m_frame->menuClip()) - QRegion(mirroredScrollTrack()));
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
    painter().setClipRect(m_frame->menuClip() & area);
    drawRows(plan, barTop);
    if (whole)
        painter().setClipping(false);
    else
        painter().setClipRect(area);
    drawScrollBar();
    painter().setClipping(false);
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
        for (const QRect &part : QRegion(m_frame->barReach(y)) - m_frame->menuClip())
            replace(canvas, part, Qt::transparent);
    }
    const QPixmap &bar = m_frame->cursorPicture();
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
            fill(canvas, QRect(1, int(runStart), width, int(row - runStart)) & m_frame->menuClip(),
                 runColour);
            runStart = row;
        }
        if (row == runStart)
            runColour = colour;
    }
}

// An opaque bar is a plain copy of its picture; where a row is copied onto
// it with the bar under its caption, the row's picture brings that part.
void MenuRenderer::drawBarPicture(const QRect &area, const RowPlan &plan)
{
    const QPixmap &bar = m_frame->cursorPicture();
    // The bar reaches a pixel past the menu's right edge, which a slide-in
    // would show.
    QRect rest = area & m_area & m_frame->menuClip();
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
            m_planner.drawCaption(painter(), *m_frame, planned.route, planned.row,
                                  planned.row.origin);
    }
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
    const QRect onBar = band & m_frame->barArea(barTop);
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
            picturePainter.drawPixmap(QPoint(1, barAt) - band.topLeft(), m_frame->cursorPicture());
        } else {
            picturePainter.fillRect(QRect(QPoint(0, 0), key.size), background);
            if (key.outlineRows & MenuRowCache::OutlineAbove)
                picturePainter.fillRect(0, 0, key.size.width(), 1, m_frame->skin.borderColor);
            if (key.outlineRows & MenuRowCache::OutlineBelow)
                picturePainter.fillRect(0, key.size.height() - 1, key.size.width(), 1,
                                        m_frame->skin.borderColor);
        }
        picturePainter.setPen(pen);
        const CaptionRoute route = m_planner.textRoute(*m_frame, row, painter().layoutDirection());
        m_planner.drawCaption(picturePainter, *m_frame, route, row, key.text);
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
    const QRect menu = m_frame->menuClip();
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
    const QRect menu = DevicePixels::rect(m_frame->menuClip(), ratio);
    const QRect track = DevicePixels::rect(m_frame->scrollTrack(), ratio);
    if (menu.isEmpty() || track.isEmpty())
        return QRect();
    const QRect turned(menu.left() + menu.right() - track.right(), track.top(), track.width(),
                       track.height());
    return DevicePixels::logicalCover(turned, ratio);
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
