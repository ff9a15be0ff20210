#ifndef JORVINT_MENUFRAMEMARKS_H
#define JORVINT_MENUFRAMEMARKS_H

#include "menuframe.h"
#include "menurowplanner.h"
#include "menusettings.h"

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

namespace jorvint {

/// What a frame of the menu looks like, part by part, and where two frames
/// differ: the part of the picture a frame drawn over the one before it
/// must draw again.
namespace MenuFrameMarks {

/// Past this many changed parts a frame is drawn as the one rectangle round
/// them, which costs less than its parts.
constexpr int MaxFrameParts = 4;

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
/// A frame's parts in the order of their keys.
using Marks = QVarLengthArray<Mark, 24>;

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

/// The last frame drawn, as far as the next one needs it.
struct LastFrame
{
    bool valid = false;
    Look look;
    Marks marks;
};

/// The look of @p frame, drawn by a painter laid out in @p direction.
Look lookOf(const MenuFrame &frame, Qt::LayoutDirection direction);
/// The parts of @p frame, its rows planned as @p plan and its cursor bar at @p barTop.
Marks marksOf(const MenuFrame &frame, const RowPlan &plan, int barTop);
/// Where the parts of two frames differ, or one frame has a part the other
/// lacks: the pixels either may touch there.
QRegion changes(const Marks &before, const Marks &now);
/// The part of the 240 x 320 picture to draw again for @p now over @p before,
/// at device pixel ratio @p ratio: changes() widened to whole device pixels,
/// in at most MaxFrameParts rectangles.
QRegion damage(const Marks &before, const Marks &now, qreal ratio);

} // namespace MenuFrameMarks

} // namespace jorvint

#endif
