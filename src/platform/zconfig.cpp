/*
 * Keeps the file name it was given and answers each read with the caller's own default, which the
 * Settings readers then convert like any other text.
 */
#include "zconfig.h"

// Placeholder until the store is written.
ZConfig::ZConfig(const QString &fileName, bool) : m_path(fileName) { }
ZConfig::~ZConfig() = default;
QString ZConfig::readEntry(const QString &, const QString &, const QString &def) const
{
    return def;
}
void ZConfig::writeEntry(const QString &, const QString &, const QString &) { }
bool ZConfig::flush()
{
    return true;
}
QString ZConfig::filePath() const
{
    return m_path;
}
void ZConfig::setRootPath(const QString &) { }
QString ZConfig::rootPath()
{
    return QString();
}
