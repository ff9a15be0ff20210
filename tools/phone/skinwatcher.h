#ifndef JORVINT_PHONE_SKINWATCHER_H
#define JORVINT_PHONE_SKINWATCHER_H

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

/// Keeps a private copy of a skin folder as the widgets' settings root. The
/// menu writes its animation switch back into its settings file, and that must
/// never reach a skin someone keeps (say one under skins/ in the repository):
/// it lands in the copy. The original is watched; an edit is copied over and
/// reported, so the widgets can reload at once.
class SkinWatcher : public QObject
{
    Q_OBJECT
public:
    /// The settings files that are copied and watched.
    static const QStringList &fileNames();

    /// Copies the skin in @p sourceDir, or starts an empty settings root (the
    /// widgets' built-in defaults) when @p sourceDir is empty.
    explicit SkinWatcher(const QString &sourceDir, QObject *parent = nullptr);

    /// False when the source is not a readable folder or the copy failed.
    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    /// The folder to hand to ZConfig::setRootPath().
    QString settingsRoot() const { return m_root.path(); }
    QString sourceDir() const { return m_source; }

signals:
    /// The files of fileNames() ("/Options.ini", ...) whose copy changed.
    void skinChanged(const QStringList &files);

private:
    void watchSource();
    void sync();
    bool copyFile(const QString &name, bool *changed);

    QString m_source;
    QTemporaryDir m_root;
    QFileSystemWatcher m_watcher;
    // Editors write a file in several steps (or replace it); settle first.
    QTimer m_settle;
    // What was last copied from the source, so the menu's own write to the copy
    // is never taken for an edit of the skin.
    QHash<QString, QByteArray> m_copied;
    QString m_error;
};

#endif
