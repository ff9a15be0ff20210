#ifndef JORVINT_ZCONFIG_H
#define JORVINT_ZCONFIG_H

#include "jorvint_export.h"

#include <QString>

#include <memory>

class ZConfigPrivate;

/// Settings store on one INI-style file: "[Group]" lines, "key = value" lines,
/// full-line comments starting with ';' or '#'. Writes change only the lines of
/// the keys written; every other byte of the file is kept.
///
/// A name is a file under rootPath(), with or without a leading "/"; a name that
/// is empty, ends in "/" or "/." or has a ".." component names no file: that
/// store reads as empty and never writes. A file that cannot be read (missing, a folder,
/// unreadable, over 1 MiB) reads as empty. Where a key appears twice in a group,
/// the first one counts and is the one rewritten.
class JORVINT_EXPORT ZConfig
{
public:
    /// Opens the store on @p fileName. The file is read at once; @p create is
    /// accepted for compatibility: a missing file is created by the first flush()
    /// that has something to write.
    ZConfig(const QString &fileName, bool create = true);
    /// Closes the store. Unflushed writes are flushed first.
    ~ZConfig();

    ZConfig(const ZConfig &) = delete;
    ZConfig &operator=(const ZConfig &) = delete;

    /// The stored text of @p key in @p group, or @p def when either is absent.
    QString readEntry(const QString &group, const QString &key,
                      const QString &def = QString()) const;
    /// Replaces the value of @p key in @p group (white space around it trimmed);
    /// readEntry() sees it at once, the file on flush(). A write that cannot be
    /// stored as one line that reads back the same (an empty key, line breaks,
    /// '=' in the key, a lone surrogate), or that would grow the file past
    /// MaxFileSize, is ignored. Writing the value already stored changes nothing.
    void writeEntry(const QString &group, const QString &key, const QString &value);
    /// Writes this store's changes into the file atomically, under a lock file
    /// (the file's name + ".lock"; one left by a writer that died is broken), on
    /// top of the file's current contents; a symlinked file is written through.
    /// Does nothing when nothing was written. Returns false when the file could
    /// not be replaced (it is then left intact, and the changes stay pending):
    /// the lock stayed taken for 3 seconds, the folder is not writable, the
    /// file exists but cannot be read, or the result would pass MaxFileSize.
    bool flush();

    /// The file this store reads and writes; empty for a name that names no file.
    QString filePath() const;

    /// Sets the folder that settings names resolve into, for the whole
    /// process. Empty (the default) means the application's writable config folder.
    static void setRootPath(const QString &path);
    /// The folder set by setRootPath(), or the default when none was set.
    static QString rootPath();

    /// Largest settings file that is read; a larger one reads as empty.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

private:
    const std::unique_ptr<ZConfigPrivate> d;
};

#endif
