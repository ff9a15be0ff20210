#include "skinchecker.h"

#include "dialogrules.h"
#include "dialogsettings.h"
#include "menurules.h"
#include "menusettings.h"
#include "skinfilecheck.h"
#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace jorvint;

namespace {

QList<Finding> checkFile(const QString &file, const QByteArray &bytes,
                         const SkinFileCheck::Names &names, void (*checkValues)(SkinFileCheck &))
{
    if (bytes.size() > ZConfig::MaxFileSize) {
        return {Finding{file, 0, Finding::Error,
                        QStringLiteral("larger than %1 bytes: the widgets read it as empty, so "
                                       "every key takes its default")
                            .arg(ZConfig::MaxFileSize)}};
    }
    SkinFileCheck check(file, bytes, names);
    check.checkEncoding();
    check.checkNames();
    checkValues(check);
    return check.findings();
}

QList<Finding> checkPath(const QString &path, const QString &widget,
                         QList<Finding> (*check)(const QString &, const QByteArray &))
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {
            Finding{path, 0, Finding::Warning,
                    QStringLiteral("no such file: %1 runs on its built-in defaults").arg(widget)}};
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        return {Finding{
            path, 0, Finding::Error,
            QStringLiteral("cannot be read: %1 runs on its built-in defaults").arg(widget)}};
    }
    // One byte past the limit is enough to tell that the widgets skip it.
    const QByteArray bytes = file.read(ZConfig::MaxFileSize + 1);
    return check(path, bytes);
}

} // namespace

QList<Finding> SkinChecker::checkMenuFile(const QString &file, const QByteArray &bytes)
{
    return checkFile(file, bytes, MenuRules::names(), MenuRules::check);
}

QList<Finding> SkinChecker::checkDialogFile(const QString &file, const QByteArray &bytes)
{
    return checkFile(file, bytes, DialogRules::names(), DialogRules::check);
}

QList<Finding> SkinChecker::checkFolder(const QString &dir)
{
    const QFileInfo info(dir);
    if (!info.isDir())
        return {Finding{dir, 0, Finding::Error, QStringLiteral("not a folder")}};
    const QString base = QDir::cleanPath(dir);
    QList<Finding> findings = checkPath(base + QLatin1String(MenuSettings::FileName),
                                        MenuRules::names().widget, checkMenuFile);
    findings += checkPath(base + QLatin1String(DialogSettings::FileName),
                          DialogRules::names().widget, checkDialogFile);
    return findings;
}

bool SkinChecker::hasError(const QList<Finding> &findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding &finding) { return finding.severity == Finding::Error; });
}
