#include "process.h"

#include <QFile>

#include <malloc.h>
#include <sys/resource.h>

namespace Bench {

namespace {

// The number after @p key in the status file @p path, or -1.
qint64 statusField(const QString &path, const QByteArray &key)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc have no size, so read them whole rather than up to atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key)) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 2)
                return fields.at(1).toLongLong();
        }
    }
    return -1;
}

} // namespace

qint64 residentAnonymousBytes()
{
    malloc_trim(0);
    const qint64 kilobytes = statusField(QStringLiteral("/proc/self/status"), "RssAnon:");
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

qint64 voluntaryContextSwitches()
{
    return statusField(QStringLiteral("/proc/thread-self/status"), "voluntary_ctxt_switches:");
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void fixLargeAllocationThreshold()
{
    // Setting the threshold also stops glibc from raising it after a free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

} // namespace Bench
