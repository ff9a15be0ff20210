#ifndef JORVINT_BENCH_RUNNER_H
#define JORVINT_BENCH_RUNNER_H

#include "stats.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace Bench {

/// One side of a comparison: the operation, run once per call.
struct Side
{
    QString key; // names its instruction count: "<row>/<key>"
    QString label; // what the table says it is
    std::function<void()> run;
};

/// How the sides of one comparison did.
struct Measurement
{
    QList<Side> sides;
    /// Seconds of one run of each side, one sample per round: seconds[side][round].
    std::vector<std::vector<double>> seconds;
    /// Instructions of one run of each side, or a negative number when not counted.
    std::vector<double> instructions;

    Summary time(int side) const;
    /// Per round, the time of @p numerator over the time of @p denominator.
    Summary ratio(int numerator, int denominator) const;
    /// The same ratio in instructions, or a negative number when not counted.
    double instructionRatio(int numerator, int denominator) const;
};

struct Options
{
    int rounds = 41;
    double batchSeconds = 0.004;
    /// Count instructions under callgrind instead of timing.
    bool callgrind = false;
    int callgrindRuns = 8;
    /// Instructions of one run, by "<row>/<side>", from an earlier callgrind pass.
    QHash<QString, double> instructions;
    /// Where the rows that draw save what each side drew, to compare by eye; empty for nowhere.
    QString picturesFolder;
};

/// Runs the sides of a comparison in interleaved rounds (A B A B ...), each
/// round a batch of runs long enough for the clock, or, under callgrind,
/// counts the instructions of a few runs of each side.
class Runner
{
public:
    explicit Runner(const Options &options) : m_options(options) { }

    Measurement measure(const QString &row, const QList<Side> &sides) const;
    bool countingInstructions() const { return m_options.callgrind; }
    const Options &options() const { return m_options; }

private:
    void countInstructions(const QString &row, const Side &side) const;
    Options m_options;
};

/// Reads the instruction counts that a callgrind pass dumped into @p folder.
QHash<QString, double> readInstructionCounts(const QString &folder);
/// Whether this process runs under valgrind.
bool underValgrind();

} // namespace Bench

#endif
