#ifndef JORVINT_REGULARFILE_H
#define JORVINT_REGULARFILE_H

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace jorvint {

/// Reads a file that must be a plain file: the store's settings and the
/// tools' copies of a skin. Anything else under the name (a folder, a named
/// pipe, a device) is looked at, never read: it is not opened at all when
/// seen before the open, and opened without blocking, since a pipe put there
/// would wait for a writer.
namespace RegularFile {

struct Result
{
    enum State { Read, Missing, NotRegular, Unreadable };
    State state = Missing;
    /// What the file read holds, at most one byte past the limit asked for,
    /// so that a caller tells a file past it.
    QByteArray bytes;
    /// What the name is, for NotRegular (a stat() mode).
    mode_t mode = 0;
    /// The system's error, for Unreadable (ELOOP for a loop of links).
    int error = 0;
};

/// Reads @p path, at most @p limit + 1 bytes of it.
Result read(const QString &path, qsizetype limit);

} // namespace RegularFile

} // namespace jorvint

#endif
