#include "skinfiles.h"

#include "dialogsettings.h"
#include "menusettings.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace jorvint;

namespace SkinFiles {

namespace {

// The links from @p path round to the first one seen twice, each as written in
// the link before it; empty when the chain ends or runs too long to show.
QString linkLoop(const QString &path)
{
    constexpr int MaxLinks = 40;
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList chain{QFileInfo(path).fileName()};
    QSet<QString> seen{current};
    for (int i = 0; i < MaxLinks; ++i) {
        char target[PATH_MAX];
        const ssize_t length =
            ::readlink(QFile::encodeName(current).constData(), target, sizeof target);
        if (length <= 0 || size_t(length) >= sizeof target)
            return QString();
        const QString text = QFile::decodeName(QByteArray(target, int(length)));
        chain.append(text);
        current = QDir::cleanPath(QDir::isAbsolutePath(text) ? text
                                                             : QFileInfo(current).absolutePath()
                                                                   + QLatin1Char('/') + text);
        if (seen.contains(current))
            return chain.join(QLatin1String(" -> "));
        seen.insert(current);
    }
    return QString();
}

Contents unreadable(Contents contents, const QString &path, int error)
{
    contents.state = Contents::Unreadable;
    if (error == ELOOP) {
        contents.reason = Contents::LinkLoop;
        contents.detail = linkLoop(path);
    } else {
        contents.reason = Contents::OpenFailed;
    }
    if (contents.detail.isEmpty())
        contents.detail = QString::fromLocal8Bit(std::strerror(error));
    return contents;
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

Contents notRegular(Contents contents, mode_t mode)
{
    contents.state = Contents::Unreadable;
    contents.reason = Contents::NotRegular;
    contents.detail = kindOf(mode);
    return contents;
}

} // namespace

QString menuFile()
{
    return QLatin1String(MenuSettings::FileName);
}

QString dialogFile()
{
    return QLatin1String(DialogSettings::FileName);
}

const QStringList &names()
{
    static const QStringList names = {menuFile(), dialogFile()};
    return names;
}

Contents read(const QString &path)
{
    Contents contents;
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    // Looked at before it is opened, so that a device is never opened at all.
    if (::stat(native.constData(), &info) != 0) {
        if (errno == ENOENT)
            return contents;
        return unreadable(contents, path, errno);
    }
    if (!S_ISREG(info.st_mode))
        return notRegular(contents, info.st_mode);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return unreadable(contents, path, errno);
    // The file may have been replaced since the look.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        return S_ISREG(info.st_mode) ? unreadable(contents, path, error)
                                     : notRegular(contents, info.st_mode);
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    contents.bytes = file.read(ZConfig::MaxFileSize + 1);
    contents.state = Contents::Read;
    return contents;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace SkinFiles
