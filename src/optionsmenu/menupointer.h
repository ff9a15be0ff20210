#ifndef JORVINT_MENUPOINTER_H
#define JORVINT_MENUPOINTER_H

#include <cstdint>
#include <vector>

namespace jorvint {

/// What a finger, a stylus or a mouse does to the options menu, on plain
/// values: the row under a point, a drag in whole rows, a flick and the wheel.
namespace MenuPointer {

/// Longest a press may lie back and still count for a flick's speed, in ms.
constexpr int FlickWindow = 100;
/// Slowest release, in pixels a second, that keeps the rows moving.
constexpr int MinFlickSpeed = 400;
/// Most rows a flick keeps moving.
constexpr int MaxFlickRows = 10;
/// Pause between two rows of a flick, in ms.
constexpr int FlickStepInterval = 40;
/// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;
/// Most entries one wheel event steps.
constexpr int MaxWheelSteps = 10;

/// The entry under the point @p y pixels below the menu's top edge when the
/// entry @p top is the first visible one; -1 above or below the menu's
/// @p height and past the last of @p count entries.
int rowAt(int y, int top, int itemHeight, int height, int count);

/// The first visible entry once the pointer has made @p index current: the
/// view stays while that row lies whole in it; a row cut off at the bottom
/// comes up onto the bottom row, as the keys bring it.
int topShowing(int index, int top, int visibleRows);

/// The first visible entry of a list of @p count scrolled to its end.
int lastTop(int count, int visibleRows);

/// The first visible entry while a drag that began with @p startTop in view
/// has moved @p dy pixels down: the rows follow the finger, to the nearest
/// whole row, from 0 to @p lastTop.
int dragTop(int startTop, int dy, int itemHeight, int lastTop);

/// Where the pointer was, and when (milliseconds on the events' clock).
struct Sample
{
    std::int64_t time = 0;
    int y = 0;
};

/// Adds @p sample to the recent @p samples (oldest first) and drops those
/// that can no longer count for a flick.
void addSample(std::vector<Sample> &samples, Sample sample);

/// The rows a drag keeps moving after its release at @p release, from its
/// speed over the last FlickWindow milliseconds of @p samples (oldest
/// first): positive towards the list's end (the finger went up), 0 for a
/// slow or a paused drag and for events without usable times.
int flickRows(const std::vector<Sample> &samples, Sample release, int itemHeight);

/// The part of a flick of @p rows (positive towards the list's end) that the
/// list can still move from the first visible entry @p top, between 0 and
/// @p lastTop: 0 when it can move no row that way.
int reachableRows(int rows, int top, int lastTop);

/// The entries a wheel turn steps and the part of a notch left over.
struct WheelSteps
{
    int steps = 0; ///< positive down, as the down key
    int remainder = 0;
};

/// Steps for a turn of @p delta after @p pending left over from the last:
/// one entry a notch, turning away from the user moves up; at most
/// MaxWheelSteps.
WheelSteps wheelSteps(int pending, int delta);

} // namespace MenuPointer

} // namespace jorvint

#endif
