#include "process.h"

#include <QFile>

#include <malloc.h>
#include <sys/resource.h>

namespace Bench {

qint64 residentAnonymousBytes()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc have no size, so read them whole rather than up to atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("RssAnon:")) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 2)
                return fields.at(1).toLongLong() * 1024; // the kernel counts in kB
        }
    }
    return -1;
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
