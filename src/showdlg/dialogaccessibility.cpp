#include "dialogaccessibility.h"

#include "dialogforms.h"
#include "jshowdlg.h"
#include "saturating.h"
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
    if (dialog->hasLineEdit && dialog->lineEdit->accessibleName() != text)
        dialog->lineEdit->setAccessibleName(text);
}

void DialogAccessibility::shown(jShowDlg *dialog)
{
    if (!QAccessible::isActive())
        return;
    if (!dialog->hasLineEdit)
        send(dialog, QAccessible::Alert);
    ShowDlgAccessible *iface = dialogInterface(dialog);
    if (dialog->running) {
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
    return dialog->title;
}

QString DialogAccessibility::body(const jShowDlg *dialog)
{
    return dialog->accessibleDescription();
}

bool DialogAccessibility::isAlert(const jShowDlg *dialog)
{
    return dialog->errorTitle && !dialog->hasLineEdit;
}

QWidget *DialogAccessibility::field(const jShowDlg *dialog)
{
    return dialog->hasLineEdit ? dialog->lineEdit : nullptr;
}

QString DialogAccessibility::label(const jShowDlg *dialog, SoftKey key)
{
    return key == SoftKey::Left ? dialog->leftSoftKey : dialog->rightSoftKey;
}

bool DialogAccessibility::isPressed(const jShowDlg *dialog, SoftKey key)
{
    return key == SoftKey::Left ? dialog->leftPressed : dialog->rightPressed;
}

QRect DialogAccessibility::bodyRect(const jShowDlg *dialog)
{
    const int top = Saturating::add(dialog->titleHeight, dialog->verticalPadding);
    const int lineStep = Saturating::add(dialog->lineHeight, DialogForms::LineGap);
    const int height =
        Saturating::sub(Saturating::mul(int(dialog->lines.size()), lineStep), DialogForms::LineGap);
    return QRect(0, top, qMax(0, dialog->dlgWidth), qMax(0, height));
}

QRect DialogAccessibility::softKeyRect(const jShowDlg *dialog, SoftKey key)
{
    const int half = qMax(0, dialog->dlgWidth / 2);
    const int top = Saturating::sub(dialog->dlgHeight, dialog->softKeyHeight);
    return QRect(key == SoftKey::Left ? 0 : half, top, half, qMax(0, dialog->softKeyHeight));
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
