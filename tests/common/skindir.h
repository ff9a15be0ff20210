#ifndef JORVINT_TESTS_SKINDIR_H
#define JORVINT_TESTS_SKINDIR_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// A temporary settings root: writes the files a test gives it and points the
/// settings store at it for as long as it lives.
class SkinDir
{
public:
    SkinDir();
    ~SkinDir();

    /// Writes @p contents to the settings file @p name ("/Options.ini", say),
    /// creating its folder.
    void write(const QString &name, const QByteArray &contents) const;
    /// The bytes of the settings file @p name, or a null array when it is missing.
    QByteArray read(const QString &name) const;
    /// The full path of the settings file @p name.
    QString filePath(const QString &name) const;
    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QString m_previousRoot;
};

#endif
