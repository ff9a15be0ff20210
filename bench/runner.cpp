/*
 * Measures the sides of a comparison either by the clock or by instruction count. A counting pass
 * under callgrind makes one dump per side; readInstructionCounts() turns the dumps into a table,
 * and a later timing pass that is given it in its Options attaches the counts to its results. The
 * two passes meet through the key "<row>/<side>", so both must build it alike.
 */
#include "runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <cmath>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define JORVINT_HAVE_CALLGRIND 1
#else
// Without the header, countInstructions() runs a side once but dumps nothing, and underValgrind()
// is always false.
#define JORVINT_HAVE_CALLGRIND 0
#endif

namespace Bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()> &run, int times)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < times; ++i)
        run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs per batch so that one batch lasts at least @p target seconds.
int batchSize(const std::function<void()> &run, double target)
{
    int times = 1;
    for (;;) {
        const double elapsed = secondsOf(run, times);
        // The cap of 4,194,304 runs ends the search for an operation too short to reach the
        // target.
        if (elapsed >= target || times >= (1 << 22))
            return times;
        // Aims 25 % past the target, growing at most 16-fold per try. With a target of 4 ms and
        // 0.1 ms per run, it tries 1, then 16 (1.6 ms), then 16 * 3.125 = 50 (5 ms) and stops. An
        // elapsed time of zero takes the full 16 instead of dividing by it.
        const double factor = elapsed > 0 ? 1.25 * target / elapsed : 16;
        times = int(std::min(double(1 << 22), std::ceil(times * std::min(factor, 16.0))));
    }
}

// Lets pending events through outside the timed part, so no round pays for
// what an earlier one queued.
void settle()
{
    QCoreApplication::processEvents();
    // Deferred deletions can stay queued after processEvents(), so they are delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Summary Measurement::time(int side) const
{
    return summarize(seconds.at(side));
}

Summary Measurement::ratio(int numerator, int denominator) const
{
    // Divides within each round before summarizing, so a slowdown that hits both sides of a round
    // largely cancels out.
    return summarize(quotients(seconds.at(numerator), seconds.at(denominator)));
}

double Measurement::instructionRatio(int numerator, int denominator) const
{
    if (instructions.at(numerator) <= 0 || instructions.at(denominator) <= 0)
        return -1;
    return instructions.at(numerator) / instructions.at(denominator);
}

Measurement Runner::measure(const QString &row, const QList<Side> &sides) const
{
    Measurement result;
    result.sides = sides;
    result.seconds.resize(sides.size());
    result.instructions.assign(sides.size(), -1);

    // The counts go to callgrind's dump files, so this result keeps no times and counts of -1.
    if (m_options.callgrind) {
        for (const Side &side : sides)
            countInstructions(row, side);
        return result;
    }

    std::vector<int> batches;
    for (const Side &side : sides) {
        side.run(); // warm caches, lazily built state and the code itself
        side.run();
        settle();
        // Each side gets its own batch size, so a fast side runs more often per round than a slow
        // one.
        batches.push_back(batchSize(side.run, m_options.batchSeconds));
    }
    for (int round = 0; round < m_options.rounds; ++round) {
        for (int i = 0; i < sides.size(); ++i) {
            settle();
            // Dividing by the batch size makes the samples of different sides comparable.
            result.seconds[i].push_back(secondsOf(sides[i].run, batches[i]) / batches[i]);
        }
    }
    for (int i = 0; i < sides.size(); ++i)
        result.instructions[i] = m_options.instructions.value(row + '/' + sides[i].key, -1);
    return result;
}

void Runner::countInstructions(const QString &row, const Side &side) const
{
    // An uncounted run first, so one-time set-up stays out of the count.
    side.run();
    settle();
#if JORVINT_HAVE_CALLGRIND
    const int runs = m_options.callgrindRuns;
    // For example "present/ours/8"; the reader needs the number of runs to get back to one.
    const QByteArray name = QStringLiteral("%1/%2/%3").arg(row, side.key).arg(runs).toUtf8();
    CALLGRIND_ZERO_STATS;
    // The toggle flips the state, so just these runs are counted only if collection is off on
    // entry.
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < runs; ++i)
        side.run();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.constData());
#endif
    settle();
}

QHash<QString, double> readInstructionCounts(const QString &folder)
{
    // Each dump names its trigger ("<row>/<side>/<runs>") and sums its events.
    static const QRegularExpression trigger(
        QStringLiteral("^desc: Trigger: Client Request: (.+)/(\\d+)$"));
    static const QRegularExpression total(QStringLiteral("^(?:summary|totals): (\\d+)"));
    QHash<QString, double> counts;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("callgrind.out.*")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QString key;
        int runs = 0;
        double instructions = -1;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            QRegularExpressionMatch match = trigger.match(line);
            if (match.hasMatch()) {
                // The pattern is greedy and splits at the last slash: "present/ours/8" gives the
                // key "present/ours" and 8 runs.
                key = match.captured(1);
                runs = match.captured(2).toInt();
                continue;
            }
            match = total.match(line);
            if (match.hasMatch())
                instructions = match.captured(1).toDouble();
        }
        // Skips dumps without a matching trigger or a total. 8000 instructions over 8 runs are
        // stored as 1000; if two files share a key, the one read later wins.
        if (!key.isEmpty() && runs > 0 && instructions >= 0)
            counts.insert(key, instructions / runs);
    }
    return counts;
}

bool underValgrind()
{
#if JORVINT_HAVE_CALLGRIND
    // True under any valgrind tool, not just callgrind.
    return RUNNING_ON_VALGRIND;
#else
    return false;
#endif
}

} // namespace Bench
