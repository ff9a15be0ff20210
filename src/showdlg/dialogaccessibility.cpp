/*
 * Tells screen readers when a dialog opens, changes its text or is answered, and answers their
 * questions about it. Apart from the body text, which bodyChanged() stores as the widget's
 * accessible description, answers come from a ReaderView fetched anew on each call. shown() and
 * answered() pair up through the dialogStarted flag on the dialog's accessible interface.
 */
#include "dialogaccessibility.h"

#include "jshowdlg.h"
#include "jshowdlg_p.h"
#include "showdlgaccessible.h"
#include "widgetaccessibility.h"
#include "zlineedit.h"

#include <QAccessible>

namespace jorvint {

namespace {

ShowDlgAccessible *dialogInterface(jShowDlg *dialog)
{
    // Null when the dialog has no interface or one of another type, so callers check before
    // touching the flag.
    return dynamic_cast<ShowDlgAccessible *>(QAccessible::queryAccessibleInterface(dialog));
}

} // namespace

void DialogAccessibility::install()
{
    WidgetAccessibility::installFactory<jShowDlg, ShowDlgAccessible>();
}

void DialogAccessibility::bodyChanged(jShowDlg *dialog, const QString &text)
{
    // Kept whether or not a reader listens: one may start while the dialog is up.
    if (dialog->accessibleDescription() != text)
        dialog->setAccessibleDescription(text);
    QWidget *field = DialogAccessibility::field(dialog);
    // Setting a name notifies readers even when it is the same, hence the comparison first.
    if (field && field->accessibleName() != text)
        field->setAccessibleName(text);
}

void DialogAccessibility::shown(jShowDlg *dialog)
{
    if (!QAccessible::isActive())
        return;
    const jShowDlgPrivate::ReaderView view = jShowDlgPrivate::get(dialog)->readerView();
    // With an input field present no alert is sent.
    if (!view.field)
        WidgetAccessibility::send(dialog, QAccessible::Alert);
    ShowDlgAccessible *iface = dialogInterface(dialog);
    if (view.running) {
        if (iface)
            iface->dialogStarted = true;
        WidgetAccessibility::send(dialog, QAccessible::DialogStart);
    }
}

void DialogAccessibility::answered(jShowDlg *dialog)
{
    ShowDlgAccessible *iface = dialogInterface(dialog);
    // An end goes out only after a recorded start, so a second call for the same answer sends
    // nothing.
    if (!iface || !iface->dialogStarted)
        return;
    // Cleared even if the reader has stopped meanwhile; otherwise the stale flag would let a later
    // answer send an end without its start.
    iface->dialogStarted = false;
    if (QAccessible::isActive())
        WidgetAccessibility::send(dialog, QAccessible::DialogEnd);
}

QString DialogAccessibility::title(const jShowDlg *dialog)
{
    return jShowDlgPrivate::get(dialog)->readerView().title;
}

QString DialogAccessibility::body(const jShowDlg *dialog)
{
    return dialog->accessibleDescription();
}

bool DialogAccessibility::isAlert(const jShowDlg *dialog)
{
    return jShowDlgPrivate::get(dialog)->readerView().alert;
}

QWidget *DialogAccessibility::field(const jShowDlg *dialog)
{
    return jShowDlgPrivate::get(dialog)->readerView().field;
}

QString DialogAccessibility::label(const jShowDlg *dialog, SoftKey key)
{
    const jShowDlgPrivate::ReaderView view = jShowDlgPrivate::get(dialog)->readerView();
    return key == SoftKey::Left ? view.leftSoftKey : view.rightSoftKey;
}

bool DialogAccessibility::isPressed(const jShowDlg *dialog, SoftKey key)
{
    const jShowDlgPrivate::ReaderView view = jShowDlgPrivate::get(dialog)->readerView();
    return key == SoftKey::Left ? view.leftPressed : view.rightPressed;
}

QRect DialogAccessibility::bodyRect(const jShowDlg *dialog)
{
    return jShowDlgPrivate::get(dialog)->readerView().body;
}

QRect DialogAccessibility::softKeyRect(const jShowDlg *dialog, SoftKey key)
{
    const jShowDlgPrivate::ReaderView view = jShowDlgPrivate::get(dialog)->readerView();
    return key == SoftKey::Left ? view.leftKey : view.rightKey;
}

void DialogAccessibility::press(jShowDlg *dialog, SoftKey key)
{
    // A null label means there is no key to press; an empty but non-null one still passes.
    if (!dialog->isVisible() || label(dialog, key).isNull())
        return;
    WidgetAccessibility::tapKey(dialog, key == SoftKey::Left ? Qt::Key_F9 : Qt::Key_F11);
}

} // namespace jorvint
