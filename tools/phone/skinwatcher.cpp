#include "skinwatcher.h"

#include <zconfig.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

const QStringList &SkinWatcher::fileNames()
{
    static const QStringList names = {QStringLiteral("/Options.ini"),
                                      QStringLiteral("/ShowDlg.ini")};
    return names;
}

SkinWatcher::SkinWatcher(const QString &sourceDir, QObject *parent) : QObject(parent)
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("cannot create a temporary settings folder: %1")
                      .arg(m_root.errorString());
        return;
    }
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
    QByteArray contents;
    QFile source(m_source + name);
    const bool present = source.exists();
    if (present) {
        if (!source.open(QIODevice::ReadOnly))
            return false;
        // One byte past the store's limit still reads as "too large", as the original would.
        contents = source.read(ZConfig::MaxFileSize + 1);
    }
    // Compared with the last copy, not with the copy's file, which the menu writes to.
    if (m_copied.contains(name) == present && m_copied.value(name) == contents)
        return true;

    if (present) {
        QSaveFile copy(m_root.path() + name);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(contents) != contents.size()
            || !copy.commit())
            return false;
        m_copied.insert(name, contents);
    } else {
        QFile::remove(m_root.path() + name);
        m_copied.remove(name);
    }
    *changed = true;
    return true;
}

void SkinWatcher::sync()
{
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
