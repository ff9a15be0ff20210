#include "skinfiles.h"

#include "dialogsettings.h"
#include "menusettings.h"
#include "zconfig.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace jorvint;

namespace SkinFiles {

QString menuFile()
{
    return QLatin1String(MenuSettings::FileName);
}

QString dialogFile()
{
    return QLatin1String(DialogSettings::FileName);
}

const QStringList &names()
{
    static const QStringList names = {menuFile(), dialogFile()};
    return names;
}

Contents read(const QString &path)
{
    Contents contents;
    const QFileInfo info(path);
    if (!info.exists())
        return contents;
    contents.state = Contents::Unreadable;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return contents;
    contents.bytes = file.read(ZConfig::MaxFileSize + 1);
    contents.state = Contents::Read;
    return contents;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace SkinFiles
