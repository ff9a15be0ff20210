/*
 * Watches one folder through a non-blocking inotify descriptor and turns the queued kernel events
 * into short texts. The constructor starts the watch, and changes() drains whatever has queued up
 * since.
 */
#include "folderwatch.h"

#include <QFile>

#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Opening and reading are left out of the mask, so a test's own reads add nothing.
constexpr uint32_t Changes = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM
                             | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// Both halves of a move map to "rename", so renaming a to b inside the folder gives "rename a" and
// "rename b".
QString whatOf(uint32_t mask)
{
    if (mask & IN_CREATE)
        return QStringLiteral("create");
    if (mask & IN_DELETE)
        return QStringLiteral("delete");
    if (mask & IN_MODIFY)
        return QStringLiteral("modify");
    if (mask & IN_ATTRIB)
        return QStringLiteral("attrib");
    if (mask & (IN_MOVED_FROM | IN_MOVED_TO))
        return QStringLiteral("rename");
    return QStringLiteral("folder");
}

} // namespace

FolderWatch::FolderWatch(const QString &path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), Changes);
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList FolderWatch::changes()
{
    QStringList changes;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        // An empty queue ends the loop here, as read() then fails with EAGAIN instead of blocking.
        if (length <= 0)
            return changes;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            changes.append((whatOf(event->mask) + QLatin1Char(' ') + name).trimmed());
            // Records vary in length: a 16-byte header with a name field of 16 bytes moves the
            // offset by 32.
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}
