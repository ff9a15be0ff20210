#include "menupointer.h"

#include "saturating.h"

#include <algorithm>
#include <cstdlib>

namespace jorvint {

namespace MenuPointer {

namespace {

// How far a flick coasts: the distance the release speed covers in this time.
constexpr std::int64_t CoastTime = 150;
// Events of the same millisecond would otherwise pile up without bound.
constexpr std::size_t MaxSamples = 32;

// Whether @p later lies at most @p window after @p earlier, for any clock values.
bool within(std::int64_t later, std::int64_t earlier, std::int64_t window)
{
    return later >= earlier
           && std::uint64_t(later) - std::uint64_t(earlier) <= std::uint64_t(window);
}

} // namespace

int rowAt(int y, int top, int itemHeight, int height, int count)
{
    if (y < 0 || y >= height || itemHeight < 1)
        return -1;
    const std::int64_t index = std::int64_t(top) + y / itemHeight;
    return index >= 0 && index < count ? int(index) : -1;
}

int topShowing(int index, int top, int visibleRows)
{
    const int rows = std::max(visibleRows, 1);
    if (index < top)
        return index;
    if (std::int64_t(index) > std::int64_t(top) + rows - 1)
        return Saturating::add(Saturating::sub(index, rows), 1);
    return top;
}

int lastTop(int count, int visibleRows)
{
    return std::max(0, Saturating::sub(count, std::max(visibleRows, 1)));
}

int dragTop(int startTop, int dy, int itemHeight, int lastTop)
{
    std::int64_t top = startTop;
    if (itemHeight >= 1) {
        // The finger going up brings later rows into view.
        const std::int64_t distance = std::abs(std::int64_t(dy));
        const std::int64_t rows = (distance + itemHeight / 2) / itemHeight;
        top += dy < 0 ? rows : -rows;
    }
    return int(std::clamp<std::int64_t>(top, 0, std::max(lastTop, 0)));
}

void addSample(std::vector<Sample> &samples, Sample sample)
{
    // A clock that went back (events from another source) starts afresh.
    if (!samples.empty() && sample.time < samples.back().time)
        samples.clear();
    samples.push_back(sample);
    const auto stale = std::find_if(samples.begin(), samples.end(), [&sample](const Sample &s) {
        return within(sample.time, s.time, FlickWindow);
    });
    samples.erase(samples.begin(), stale);
    if (samples.size() > MaxSamples)
        samples.erase(samples.begin(), samples.end() - MaxSamples);
}

int flickRows(const std::vector<Sample> &samples, Sample release, int itemHeight)
{
    if (itemHeight < 1)
        return 0;
    const auto first = std::find_if(samples.begin(), samples.end(), [&release](const Sample &s) {
        return within(release.time, s.time, FlickWindow);
    });
    if (first == samples.end())
        return 0;
    const std::int64_t elapsed =
        std::int64_t(std::uint64_t(release.time) - std::uint64_t(first->time));
    if (elapsed <= 0)
        return 0;
    const std::int64_t dy = std::int64_t(release.y) - first->y;
    const std::int64_t speed = std::abs(dy) * 1000 / elapsed;
    if (speed < MinFlickSpeed)
        return 0;
    const std::int64_t rows =
        std::clamp<std::int64_t>(speed * CoastTime / 1000 / itemHeight, 1, MaxFlickRows);
    return int(dy < 0 ? rows : -rows);
}

int reachableRows(int rows, int top, int lastTop)
{
    const std::int64_t room = rows > 0 ? std::max<std::int64_t>(std::int64_t(lastTop) - top, 0)
                                       : std::max<std::int64_t>(top, 0);
    const std::int64_t reach = std::min<std::int64_t>(std::abs(std::int64_t(rows)), room);
    return int(rows > 0 ? reach : -reach);
}

WheelSteps wheelSteps(int pending, int delta)
{
    const std::int64_t total = std::int64_t(pending) + delta;
    // Turning the wheel away from the user (a positive delta) moves up.
    const std::int64_t notches = -(total / WheelNotch);
    WheelSteps result;
    result.steps = int(std::clamp<std::int64_t>(notches, -MaxWheelSteps, MaxWheelSteps));
    result.remainder = int(total % WheelNotch);
    return result;
}

} // namespace MenuPointer

} // namespace jorvint
