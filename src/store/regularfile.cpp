#include "regularfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jorvint::RegularFile {

namespace {

Result unreadable(int error)
{
    Result result;
    result.state = Result::Unreadable;
    result.error = error;
    return result;
}

Result notRegular(mode_t mode)
{
    Result result;
    result.state = Result::NotRegular;
    result.mode = mode;
    return result;
}

// Up to @p limit bytes of @p fd; false on a read error, with errno set.
bool readUpTo(int fd, qsizetype limit, qsizetype sizeHint, QByteArray *bytes)
{
    QByteArray buffer(int(qMin<qsizetype>(qMax<qsizetype>(sizeHint, 0) + 1, limit)),
                      Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == buffer.size()) {
            if (total == limit)
                break;
            buffer.resize(int(qMin<qsizetype>(total * 2, limit)));
        }
        const ssize_t count = ::read(fd, buffer.data() + total, size_t(buffer.size() - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            break;
        total += count;
    }
    buffer.resize(int(total));
    *bytes = buffer;
    return true;
}

} // namespace

Result read(const QString &path, qsizetype limit)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::stat(native.constData(), &info) != 0)
        return errno == ENOENT ? Result() : unreadable(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? Result() : unreadable(errno);
    // The name may have been given to another file since the look.
    Result result;
    if (::fstat(fd, &info) != 0) {
        result = unreadable(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result = notRegular(info.st_mode);
    } else if (!readUpTo(fd, limit + 1, qsizetype(info.st_size), &result.bytes)) {
        result = unreadable(errno);
    } else {
        result.state = Result::Read;
    }
    ::close(fd);
    return result;
}

} // namespace jorvint::RegularFile
