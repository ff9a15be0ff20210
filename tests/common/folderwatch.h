#ifndef JORVINT_TESTS_FOLDERWATCH_H
#define JORVINT_TESTS_FOLDERWATCH_H

#include <QString>
#include <QStringList>

/// Records what happens to the entries of one folder (inotify): a file
/// created, written, removed, renamed or given new attributes. Reading a file
/// is not a change.
class FolderWatch
{
public:
    explicit FolderWatch(const QString &path);
    ~FolderWatch();

    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool isValid() const { return m_watch >= 0; }
    /// The changes since the last call, one "what name" each ("create Options.ini.lock").
    QStringList changes();

private:
    int m_fd = -1;
    int m_watch = -1;
};

#endif
