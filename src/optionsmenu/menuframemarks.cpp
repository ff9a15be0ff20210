#include "menuframemarks.h"

#include "devicepixels.h"
#include "screensize.h"

namespace jorvint::MenuFrameMarks {

bool Mark::operator==(const Mark &other) const
{
    return key == other.key && reach == other.reach && row.font == other.row.font
           && row.pen == other.row.pen && row.origin == other.row.origin && row.top == other.row.top
           && route == other.route && band == other.band && onBar == other.onBar
           && acrossBar == other.acrossBar
           && ((caption.constData() == other.caption.constData()
                && caption.size() == other.caption.size())
               || caption == other.caption);
}

bool Look::operator==(const Look &other) const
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

Look lookOf(const MenuFrame &frame, Qt::LayoutDirection direction)
{
    Look look;
    look.skin = frame.skin;
    look.itemFont = *frame.itemFont;
    look.pressedFont = *frame.pressedFont;
    look.bar = frame.cursorPicture().cacheKey();
    look.ratio = frame.ratio;
    look.direction = direction;
    look.items = frame.items;
    return look;
}

// The scroll bar, the cursor bar, then the rows by entry.
Marks marksOf(const MenuFrame &frame, const RowPlan &plan, int barTop)
{
    Marks marks;
    Mark scroll;
    scroll.key = Mark::ScrollBar;
    scroll.band = frame.scrollThumb();
    scroll.reach = frame.scrollTrack() | scroll.band;
    marks.append(scroll);
    Mark bar;
    bar.key = Mark::CursorBar;
    bar.row.top = barTop;
    bar.reach = frame.barReach(barTop);
    marks.append(bar);
    for (const PlannedRow &planned : plan) {
        Mark mark;
        mark.key = planned.row.index;
        mark.reach = planned.reach;
        mark.caption = frame.items->at(planned.row.index).caption;
        mark.row = planned.row;
        mark.route = int(planned.route);
        mark.band = planned.band;
        mark.onBar = planned.onBar;
        mark.acrossBar = planned.acrossBar;
        marks.append(mark);
    }
    return marks;
}

QRegion changes(const Marks &before, const Marks &now)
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

QRegion damage(const Marks &before, const Marks &now, qreal ratio)
{
    QRegion changed = changes(before, now);
    // Where logical pixels fall on fractions of device pixels, a pixel
    // more all round takes in the device pixels an edge shares.
    if (!DevicePixels::isWhole(ratio)) {
        QRegion padded;
        for (const QRect &area : changed)
            padded += area.adjusted(-1, -1, 1, 1);
        changed = padded;
    }
    changed &= QRect(0, 0, ScreenWidth, ScreenHeight);
    // Each part of a frame costs a pass over every row and box; past a
    // few parts (a scroll moves every caption) one rectangle round them
    // costs less than its parts, and holds the same pixels.
    if (changed.rectCount() > MaxFrameParts)
        changed = changed.boundingRect();
    return changed;
}

} // namespace jorvint::MenuFrameMarks
