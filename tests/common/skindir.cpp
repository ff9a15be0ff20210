/*
 * Gives a test its own settings folder by swapping the store's root for a temporary one on
 * construction and putting the saved root back on destruction, so overlapping objects must be
 * destroyed in reverse order.
 */
#include "skindir.h"

#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SkinDir::SkinDir() : m_previousRoot(ZConfig::rootPath())
{
    ZConfig::setRootPath(m_dir.path());
}

SkinDir::~SkinDir()
{
    ZConfig::setRootPath(m_previousRoot);
}

QString SkinDir::filePath(const QString &name) const
{
    // "Options.ini" and "/Options.ini" give the same path.
    return m_dir.path() + (name.startsWith(QLatin1Char('/')) ? name : QLatin1Char('/') + name);
}

void SkinDir::write(const QString &name, const QByteArray &contents) const
{
    QFile file(filePath(name));
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("SkinDir: cannot write %s", qPrintable(file.fileName()));
    file.write(contents);
}

QByteArray SkinDir::read(const QString &name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
