/*
 * Mirrors a fixed set of settings files from a source folder into a temporary folder and keeps the
 * mirror current. The constructor copies them once; after that, file and folder notifications
 * restart one timer, whose timeout runs sync(). That renews the watches, copies what differs and
 * emits one signal naming the changed files. m_copied, the bytes last taken from the source,
 * decides what counts as a change.
 */
#include "skinwatcher.h"

#include "skinfiles.h"

#include <QFile>
#include <QFileInfo>

const QStringList &SkinWatcher::fileNames()
{
    return SkinFiles::names();
}

SkinWatcher::SkinWatcher(const QString &sourceDir, QObject *parent) : QObject(parent)
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("cannot create a temporary settings folder: %1")
                      .arg(m_root.errorString());
        return;
    }
    // No source is valid: the root stays an empty folder, and neither the timer nor the watcher is
    // connected.
    if (sourceDir.isEmpty())
        return;
    const QFileInfo info(sourceDir);
    if (!info.isDir() || !info.isReadable()) {
        m_error = QStringLiteral("%1 is not a readable folder").arg(sourceDir);
        return;
    }
    m_source = info.absoluteFilePath();
    for (const QString &name : fileNames()) {
        bool copied = false;
        if (!copyFile(name, &copied)) {
            m_error = QStringLiteral("cannot copy %1%2 into %3").arg(m_source, name, m_root.path());
            return;
        }
    }
    m_settle.setSingleShot(true);
    // Each notification restarts the 150 ms, so writes at 0, 50 and 100 ms lead to one sync at
    // about 250 ms.
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, &SkinWatcher::sync);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
    watchSource();
}

void SkinWatcher::watchSource()
{
    // A file replaced by rename drops out of the watch: add whatever exists again.
    QStringList paths = {m_source};
    for (const QString &name : fileNames()) {
        if (QFileInfo::exists(m_source + name))
            paths.append(m_source + name);
    }
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString &path : paths) {
        if (!watched.contains(path))
            m_watcher.addPath(path);
    }
}

bool SkinWatcher::copyFile(const QString &name, bool *changed)
{
    *changed = false;
    const SkinFiles::Contents contents = SkinFiles::read(m_source + name);
    // A missing file is not a failure, but an unreadable one is, and it leaves the previous copy
    // and its m_copied entry in place.
    if (contents.state == SkinFiles::Contents::Unreadable)
        return false;
    const bool present = contents.state == SkinFiles::Contents::Read;
    // Compared with the last copy, not with the copy's file, which the menu writes to.
    if (m_copied.contains(name) == present && m_copied.value(name) == contents.bytes)
        return true;

    if (present) {
        if (!SkinFiles::write(m_root.path() + name, contents.bytes))
            return false;
        m_copied.insert(name, contents.bytes);
    } else {
        QFile::remove(m_root.path() + name);
        m_copied.remove(name);
    }
    *changed = true;
    return true;
}

void SkinWatcher::sync()
{
    // Watches are renewed before the copying, so an edit made while the files are being read still
    // raises a notification.
    watchSource();
    QStringList changed;
    for (const QString &name : fileNames()) {
        bool fileChanged = false;
        if (copyFile(name, &fileChanged) && fileChanged)
            changed.append(name);
    }
    if (!changed.isEmpty())
        emit skinChanged(changed);
}
