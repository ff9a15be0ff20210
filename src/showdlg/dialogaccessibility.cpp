#include "dialogaccessibility.h"

#include "jshowdlg.h"
#include "jshowdlg_p.h"
#include "showdlgaccessible.h"
#include "zlineedit.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

ShowDlgAccessible *dialogInterface(jShowDlg *dialog)
{
    return dynamic_cast<ShowDlgAccessible *>(QAccessible::queryAccessibleInterface(dialog));
}

void send(jShowDlg *dialog, QAccessible::Event type)
{
    QAccessibleEvent event(dialog, type);
    QAccessible::updateAccessibility(&event);
}

void sendKey(jShowDlg *dialog, QEvent::Type type, DialogAccessibility::SoftKey key)
{
    QKeyEvent event(type, key == DialogAccessibility::SoftKey::Left ? Qt::Key_F9 : Qt::Key_F11,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(dialog, &event);
}

} // namespace

void DialogAccessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ShowDlgAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}

void DialogAccessibility::bodyChanged(jShowDlg *dialog, const QString &text)
{
    // Kept whether or not a reader listens: one may start while the dialog is up.
    if (dialog->accessibleDescription() != text)
        dialog->setAccessibleDescription(text);
    QWidget *field = DialogAccessibility::field(dialog);
    if (field && field->accessibleName() != text)
        field->setAccessibleName(text);
}

void DialogAccessibility::shown(jShowDlg *dialog)
{
    if (!QAccessible::isActive())
        return;
    const jShowDlgPrivate::ReaderView view = jShowDlgPrivate::get(dialog)->readerView();
    if (!view.field)
        send(dialog, QAccessible::Alert);
    ShowDlgAccessible *iface = dialogInterface(dialog);
    if (view.running) {
        if (iface)
            iface->dialogStarted = true;
        send(dialog, QAccessible::DialogStart);
    }
}

void DialogAccessibility::answered(jShowDlg *dialog)
{
    ShowDlgAccessible *iface = dialogInterface(dialog);
    if (!iface || !iface->dialogStarted)
        return;
    iface->dialogStarted = false;
    if (QAccessible::isActive())
        send(dialog, QAccessible::DialogEnd);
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
    if (!dialog->isVisible() || label(dialog, key).isNull())
        return;
    QPointer<jShowDlg> alive(dialog);
    sendKey(dialog, QEvent::KeyPress, key);
    if (alive)
        sendKey(dialog, QEvent::KeyRelease, key);
}
