#ifndef JORVINT_SKIN_SKINCHECKER_H
#define JORVINT_SKIN_SKINCHECKER_H

#include "finding.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// Reads skin files as the widgets do and reports, line by line, what the
/// widgets will silently replace, clamp or ignore. Errors are what leaves the
/// screen, breaks the layout or changes what the file says (text that is not
/// UTF-8, a file the widgets read as empty); everything else is a warning.
class SkinChecker
{
public:
    /// The options menu's file "Options.ini", given as its bytes; @p file names
    /// it in the findings.
    static QList<Finding> checkMenuFile(const QString &file, const QByteArray &bytes);
    /// The dialog's file "ShowDlg.ini", given as its bytes.
    static QList<Finding> checkDialogFile(const QString &file, const QByteArray &bytes);
    /// Both files of the skin folder @p dir. A missing file is a warning (the
    /// widgets then run on their defaults); one they cannot read is an error.
    static QList<Finding> checkFolder(const QString &dir);

    /// True when one of @p findings is an error.
    static bool hasError(const QList<Finding> &findings);
};

#endif
