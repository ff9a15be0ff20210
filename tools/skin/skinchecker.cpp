/*
 * Checks a skin folder and gathers what is wrong with its two files into one list of findings. For
 * each file the path is read first, and a file that is missing or cannot be read ends there with a
 * single finding. Otherwise its bytes go through the shared encoding and name checks and then the
 * rules of the widget that owns the file. The byte-level entry points can also be called directly,
 * without a folder on disk.
 */
#include "skinchecker.h"

#include "dialogrules.h"
#include "menurules.h"
#include "skinfilecheck.h"
#include "skinfiles.h"
#include "zconfig.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace jorvint;

namespace {

QList<Finding> checkFile(const QString &file, const QByteArray &bytes,
                         const SkinFileCheck::Names &names, void (*checkValues)(SkinFileCheck &))
{
    // Tested before parsing, and returned alone: findings on single keys would mislead when the
    // widgets use none of them. A file of exactly the limit is still checked.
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

// Turns the state of the path into findings, or passes the bytes on to the given check. The flag
// for writing back changes only the wording for a link loop.
QList<Finding> checkPath(const QString &path, const QString &widget, bool writesBack,
                         QList<Finding> (*check)(const QString &, const QByteArray &))
{
    const SkinFiles::Contents contents = SkinFiles::read(path);
    const QString defaults = QStringLiteral("%1 runs on its built-in defaults").arg(widget);
    const auto error = [&](const QString &message) {
        return QList<Finding>{Finding{path, 0, Finding::Error, message}};
    };
    switch (contents.state) {
    case SkinFiles::Contents::Missing:
        // Only a warning, because the widget still works without its file; a strict check does
        // count it.
        return {Finding{path, 0, Finding::Warning, QStringLiteral("no such file: ") + defaults}};
    case SkinFiles::Contents::Read:
        return check(path, contents.bytes);
    case SkinFiles::Contents::Unreadable:
        break;
    }
    // Reached only for an unreadable file, since the other two states have returned.
    switch (contents.reason) {
    case SkinFiles::Contents::LinkLoop:
        return error(QStringLiteral("a loop of symbolic links (%1): it cannot be read%2, so %3")
                         .arg(contents.detail,
                              QLatin1String(writesBack ? " or written through" : ""), defaults));
    case SkinFiles::Contents::NotRegular:
        return error(QStringLiteral("not a regular file (%1): it is never read, so %2")
                         .arg(contents.detail, defaults));
    default:
        return error(QStringLiteral("cannot be read (%1): %2").arg(contents.detail, defaults));
    }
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
    // Cleaning drops a trailing slash, so "skin/" and "skin" give the same paths in the findings.
    // The file names are appended without a separator.
    const QString base = QDir::cleanPath(dir);
    // Only the menu writes to its file (the animation switch).
    QList<Finding> findings =
        checkPath(base + SkinFiles::menuFile(), MenuRules::names().widget, true, checkMenuFile);
    findings += checkPath(base + SkinFiles::dialogFile(), DialogRules::names().widget, false,
                          checkDialogFile);
    return findings;
}

bool SkinChecker::hasError(const QList<Finding> &findings)
{
    // An empty list gives false, and so does one with only warnings and notes.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding &finding) { return finding.severity == Finding::Error; });
}
