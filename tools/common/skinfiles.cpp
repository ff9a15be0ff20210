/*
 * Names the two skin files, reads them into a Contents and writes them back. Reading goes through
 * RegularFile with a size limit, and its outcome is turned into a state, a reason and a detail
 * text that can be shown. The helpers supply that detail: the kind of a non-regular file, the
 * chain of a link loop, or the system's error text.
 */
#include "skinfiles.h"

#include "dialogsettings.h"
#include "menusettings.h"
#include "regularfile.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <climits>
#include <cstring>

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
        // readlink adds no terminating zero and cuts long targets silently, so a completely filled
        // buffer counts as a failure. A path that isn't a link ends here too, with -1.
        if (length <= 0 || size_t(length) >= sizeof target)
            return QString();
        const QString text = QFile::decodeName(QByteArray(target, int(length)));
        chain.append(text);
        // A relative target is resolved against the folder of the link holding it. Cleaning gives
        // each path one spelling, which the lookup in the seen set relies on. With a -> b and b ->
        // a, the second step returns to the first path and the result is "a -> b -> a".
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
    // Also covers a loop that linkLoop couldn't trace, so the reason stays LinkLoop while the
    // detail falls back to the system's text.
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
    RegularFile::Result file = RegularFile::read(path, ZConfig::MaxFileSize);
    switch (file.state) {
    case RegularFile::Result::Missing:
        // A missing file isn't reported as unreadable: the Contents is returned just as it was
        // constructed.
        break;
    case RegularFile::Result::NotRegular:
        return notRegular(contents, file.mode);
    case RegularFile::Result::Unreadable:
        return unreadable(contents, path, file.error);
    case RegularFile::Result::Read:
        contents.bytes = std::move(file.bytes);
        contents.state = Contents::Read;
        break;
    }
    return contents;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit. A failed open
    // or short write skips the commit, so the previous file stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace SkinFiles
