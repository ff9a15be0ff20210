#ifndef JORVINT_BENCH_PROCESS_H
#define JORVINT_BENCH_PROCESS_H

#include <QtGlobal>

namespace Bench {

/// Resident anonymous memory of this process in bytes (heap and anonymous
/// mappings, not the mapped libraries), after handing free heap back to the
/// system; -1 when the kernel does not tell.
qint64 residentAnonymousBytes();
/// Processor time (user and system) this process has used, in seconds.
double cpuSeconds();
/// Times the calling thread has gone to sleep waiting (voluntary context
/// switches): each is a wakeup later; -1 when the kernel does not tell.
qint64 voluntaryContextSwitches();
/// Makes every large allocation a mapping of its own, so a freed buffer leaves
/// the resident figure at once and a new one shows in it at once.
void fixLargeAllocationThreshold();

} // namespace Bench

#endif
