#ifndef JORVINT_TESTS_FILEOPS_H
#define JORVINT_TESTS_FILEOPS_H

#include <QString>

#include <sys/types.h>

/// File system steps that Qt has no call for, to set up a broken skin folder.
namespace FileOps {

/// Makes @p link a symbolic link to @p target (taken as written, so relative
/// targets stay relative).
bool makeLink(const QString &target, const QString &link);
/// The target written in the link @p link, or a null string.
QString linkText(const QString &link);
/// chmod(): @p mode exactly, with no umask.
bool setMode(const QString &path, mode_t mode);
/// Makes @p path a named pipe, which blocks whoever opens it for reading.
bool makeFifo(const QString &path);

} // namespace FileOps

#endif
