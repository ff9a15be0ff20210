#ifndef JORVINT_BENCH_STATS_H
#define JORVINT_BENCH_STATS_H

#include <vector>

namespace Bench {

/// Median and the 10th and 90th percentiles of a set of samples.
struct Summary
{
    double median = 0;
    double p10 = 0;
    double p90 = 0;
    bool valid = false;
};

/// The @p fraction quantile (0..1) of @p sorted, interpolated between neighbours.
double quantile(const std::vector<double> &sorted, double fraction);
/// Median and p10-p90 of @p samples; invalid when there are none.
Summary summarize(std::vector<double> samples);
/// The element-wise quotients @p numerators[i] / @p denominators[i].
std::vector<double> quotients(const std::vector<double> &numerators,
                              const std::vector<double> &denominators);

} // namespace Bench

#endif
