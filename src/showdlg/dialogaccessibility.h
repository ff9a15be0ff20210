#ifndef JORVINT_DIALOGACCESSIBILITY_H
#define JORVINT_DIALOGACCESSIBILITY_H

#include <QRect>
#include <QString>

class QWidget;
class jShowDlg;

namespace jorvint {

/// The dialog's side of its accessible interfaces: registers them, sends the
/// events a screen reader speaks when a dialog comes up and is answered, and is
/// the one place that reads the dialog's members for them or acts on the dialog.
class DialogAccessibility
{
public:
    enum class SoftKey { Left, Right };

    /// Registers the interface factory; only the first call does anything.
    static void install();

    /// A show is laying out @p text: it becomes the dialog's description, and
    /// the name of the input form's field.
    static void bodyChanged(jShowDlg *dialog, const QString &text);
    /// The dialog has risen: Alert for a message form, then DialogStart when
    /// Show() is going to wait for an answer.
    static void shown(jShowDlg *dialog);
    /// The wait has ended with an answer: DialogEnd after a DialogStart.
    static void answered(jShowDlg *dialog);

    /// What the interfaces read.
    static QString title(const jShowDlg *dialog);
    static QString body(const jShowDlg *dialog);
    /// Error form (an alert) rather than another form (a dialog).
    static bool isAlert(const jShowDlg *dialog);
    /// The input form's field while that form is up, else null.
    static QWidget *field(const jShowDlg *dialog);
    /// The key's label; null when the key does nothing.
    static QString label(const jShowDlg *dialog, SoftKey key);
    static bool isPressed(const jShowDlg *dialog, SoftKey key);
    /// Areas in the dialog's coordinates.
    static QRect bodyRect(const jShowDlg *dialog);
    static QRect softKeyRect(const jShowDlg *dialog, SoftKey key);

    /// Answers as the soft key does: it goes down and up. Nothing happens while
    /// the dialog is hidden or the key has no label.
    static void press(jShowDlg *dialog, SoftKey key);
};

} // namespace jorvint

#endif
