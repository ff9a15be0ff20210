#ifndef JORVINT_TOOLS_SKINFILES_H
#define JORVINT_TOOLS_SKINFILES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The settings files of a skin folder, read and written for the copy that the
/// tools run the widgets on: the menu writes its animation switch back into
/// its file, and a skin someone keeps must never take that write.
namespace SkinFiles {

/// The menu's file, as the store names it: "/Options.ini".
QString menuFile();
/// The dialog's file: "/ShowDlg.ini".
QString dialogFile();
/// Both, the menu's first.
const QStringList &names();

/// What a skin file holds for a copy.
struct Contents
{
    enum State { Missing, Unreadable, Read };
    /// Why a file that is there is Unreadable.
    enum Reason { NoReason, LinkLoop, NotRegular, OpenFailed };
    State state = Missing;
    Reason reason = NoReason;
    /// For a message: the loop ("Options.ini -> Loop.ini -> Options.ini"), the
    /// kind of file ("a named pipe"), or the system's error.
    QString detail;
    QByteArray bytes; ///< empty unless Read
};

/// Reads the skin file @p path as the widgets' store does. Only a regular file
/// is read, and it is opened without blocking, since opening a pipe under a
/// skin's name would wait for a writer; anything else that exists, and a loop
/// of symbolic links, is Unreadable. Reads at most one byte past the store's
/// limit: a copy that long reads as too large, as the original does.
Contents read(const QString &path);
/// Replaces @p path by @p bytes in one step, so that no reader sees half a
/// copy. False when that fails; the old file is then left as it was.
bool write(const QString &path, const QByteArray &bytes);

} // namespace SkinFiles

#endif
