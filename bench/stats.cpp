/*
 * Reduces raw benchmark samples to a median with a p10-p90 spread, and two series to their
 * quotients. summarize() sorts its own copy first, because quantile() relies on ascending order.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>

namespace Bench {

double quantile(const std::vector<double> &sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    // Four samples at 0.5 give position 1.5, so the second and third count half each.
    const double position = fraction * double(sorted.size() - 1);
    const auto below = std::size_t(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - double(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

Summary summarize(std::vector<double> samples)
{
    Summary summary;
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    summary.median = quantile(samples, 0.5);
    summary.p10 = quantile(samples, 0.1);
    summary.p90 = quantile(samples, 0.9);
    summary.valid = true;
    return summary;
}

std::vector<double> quotients(const std::vector<double> &numerators,
                              const std::vector<double> &denominators)
{
    std::vector<double> result;
    const std::size_t count = std::min(numerators.size(), denominators.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A skipped pair leaves no gap, so later results move down and no longer share their
        // inputs' index.
        if (denominators[i] > 0)
            result.push_back(numerators[i] / denominators[i]);
    }
    return result;
}

} // namespace Bench
