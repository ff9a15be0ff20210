#include "zconfig.h"

#include "regularfile.h"
#include "zconfig_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace jorvint;

namespace {

// A flush holds the lock for a read and a write of at most 1 MiB. A lock older
// than this is taken to be left by a writer that hung; one whose owner process
// is gone QLockFile breaks at once.
constexpr int StaleLockMs = 15000;
constexpr int LockWaitMs = 3000;
constexpr int MaxSymlinkDepth = 40;

struct RootPath
{
    QMutex mutex;
    QString path;
};

RootPath &rootPathStorage()
{
    static RootPath root;
    return root;
}

enum class FileState { Read, Missing, Unreadable };

FileState readSettingsFile(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    const RegularFile::Result file = RegularFile::read(path, ZConfig::MaxFileSize);
    switch (file.state) {
    case RegularFile::Result::Missing:
        return FileState::Missing;
    case RegularFile::Result::Read:
        if (file.bytes.size() > ZConfig::MaxFileSize)
            return FileState::Unreadable;
        *bytes = file.bytes;
        return FileState::Read;
    case RegularFile::Result::NotRegular:
    case RegularFile::Result::Unreadable:
        break;
    }
    return FileState::Unreadable;
}

// The settings file for @p name under the root; empty for a name that could
// reach outside the root or names a folder.
QString resolveName(const QString &name)
{
    QString root = ZConfig::rootPath();
    const QStringList parts = name.split(QLatin1Char('/'));
    const QString &last = parts.constLast();
    if (root.isEmpty() || last.isEmpty() || last == QLatin1String(".")
        || parts.contains(QLatin1String("..")))
        return QString();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    QString path = root;
    for (const QString &part : parts) {
        if (!part.isEmpty() && part != QLatin1String("."))
            path += QLatin1Char('/') + part;
    }
    return path;
}

QString folderOf(const QString &path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The file a write replaces: the final target of a symlink, so that the link
// stays a link. Empty for a link loop.
QString writeTarget(const QString &path)
{
    QString target = path;
    for (int depth = 0; depth < MaxSymlinkDepth; ++depth) {
        const QByteArray native = QFile::encodeName(target);
        struct stat info;
        if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        QByteArray link(int(qMax<qsizetype>(info.st_size, 255) + 1), Qt::Uninitialized);
        const ssize_t length = ::readlink(native.constData(), link.data(), size_t(link.size()));
        if (length <= 0 || length >= link.size())
            return QString();
        link.resize(int(length));
        const QString next = QFile::decodeName(link);
        target =
            next.startsWith(QLatin1Char('/')) ? next : folderOf(target) + QLatin1Char('/') + next;
    }
    return QString();
}

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    // A temporary file beside the target, synced and renamed over it on commit;
    // on any failure it is removed and the old file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() ignores a failure of its own final flush (disk full, file size
    // limit) and would rename a truncated file into place: flush first.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

} // namespace

ZConfig::ZConfig(const QString &fileName, bool) : d(new ZConfigPrivate)
{
    d->path = resolveName(fileName);
    QByteArray bytes;
    if (!d->path.isEmpty() && readSettingsFile(d->path, &bytes) == FileState::Read)
        d->document = IniDocument(bytes);
}

ZConfig::~ZConfig()
{
    if (!d->changes.isEmpty())
        flush();
}

QString ZConfig::readEntry(const QString &group, const QString &key, const QString &def) const
{
    return d->document.value(group, key, def);
}

void ZConfig::writeEntry(const QString &group, const QString &key, const QString &value)
{
    const bool present = d->document.contains(group, key);
    const QString before = d->document.value(group, key);
    // A file grown past the read limit would read back as empty: every key
    // lost. Such a write is refused and the store keeps what it had.
    if (!d->document.setValue(group, key, value, MaxFileSize))
        return;
    // The value already stored is no change: a reader that writes back what
    // it read leaves the file, its folder and the lock alone.
    if (present && d->document.value(group, key) == before)
        return;
    const QPair<QString, QString> name(group, key);
    const auto pending = d->changeIndex.constFind(name);
    if (pending != d->changeIndex.constEnd()) {
        d->changes[*pending].value = value;
        return;
    }
    d->changeIndex.insert(name, d->changes.size());
    d->changes.append(ZConfigPrivate::Change{group, key, value});
}

bool ZConfig::flush()
{
    if (d->changes.isEmpty())
        return true;
    if (d->path.isEmpty())
        return false;
    const QString target = writeTarget(d->path);
    if (target.isEmpty() || !QDir().mkpath(folderOf(target)))
        return false;

    QLockFile lock(target + QLatin1String(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    if (!lock.tryLock(LockWaitMs))
        return false;

    // Only this store's changes go on top of what is there now, so another
    // store's write since we opened is kept. A file that is there but cannot be
    // read is never replaced: that would lose its contents.
    QByteArray current;
    if (readSettingsFile(target, &current) == FileState::Unreadable)
        return false;
    // One parse of the file, then each change edits its own line.
    IniDocument document(current);
    for (const ZConfigPrivate::Change &change : qAsConst(d->changes))
        document.setValue(change.group, change.key, change.value);
    if (document.size() > MaxFileSize)
        return false;
    if (document.toBytes() != current && !replaceFile(target, document.toBytes()))
        return false;

    d->document = std::move(document);
    d->changes.clear();
    d->changeIndex.clear();
    return true;
}

QString ZConfig::filePath() const
{
    return d->path;
}

void ZConfig::setRootPath(const QString &path)
{
    RootPath &root = rootPathStorage();
    QMutexLocker locker(&root.mutex);
    root.path = path;
}

QString ZConfig::rootPath()
{
    RootPath &root = rootPathStorage();
    {
        QMutexLocker locker(&root.mutex);
        if (!root.path.isEmpty())
            return root.path;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}
