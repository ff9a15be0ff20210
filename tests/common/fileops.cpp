/*
 * Wraps POSIX calls for test set-up, passing paths in the file system's encoding and reporting
 * failure through the return value, not errno.
 */
#include "fileops.h"

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace FileOps {

bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData())
           == 0;
}

QString linkText(const QString &link)
{
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    // readlink() adds no terminator, so its length bounds the bytes taken from the buffer.
    return length < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(length)));
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace FileOps
