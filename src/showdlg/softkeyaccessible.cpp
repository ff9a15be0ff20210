#include "softkeyaccessible.h"

#include "jshowdlg.h"
#include "showdlgaccessible.h"

namespace jorvint {

SoftKeyAccessible::SoftKeyAccessible(jShowDlg *dialog, ShowDlgAccessible *parent,
                                     DialogAccessibility::SoftKey key)
    : AccessibleWidgetPart(dialog, parent), m_key(key)
{ }

jShowDlg *SoftKeyAccessible::dialog() const
{
    return static_cast<jShowDlg *>(widget());
}

bool SoftKeyAccessible::isValid() const
{
    // Null, not empty, means no key: a key with an empty label is still valid.
    return dialog() && !DialogAccessibility::label(dialog(), m_key).isNull();
}

QString SoftKeyAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return DialogAccessibility::label(dialog(), m_key);
}

QRect SoftKeyAccessible::rect() const
{
    if (!isValid())
        return QRect();
    return onScreen(DialogAccessibility::softKeyRect(dialog(), m_key));
}

QAccessible::Role SoftKeyAccessible::role() const
{
    return QAccessible::PushButton;
}

QAccessible::State SoftKeyAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.pressed = DialogAccessibility::isPressed(dialog(), m_key);
    if (!dialog()->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

void *SoftKeyAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller casts the void pointer back to QAccessibleActionInterface, so it must hold the
    // address of that base, which can differ from the address of the whole object.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList SoftKeyAccessible::actionNames() const
{
    return isValid() ? QStringList{pressAction()} : QStringList();
}

void SoftKeyAccessible::doAction(const QString &actionName)
{
    if (isValid() && actionName == pressAction())
        DialogAccessibility::press(dialog(), m_key);
}

QStringList SoftKeyAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (!isValid() || actionName != pressAction())
        return QStringList();
    return QStringList{m_key == DialogAccessibility::SoftKey::Left ? QStringLiteral("F9")
                                                                   : QStringLiteral("F11")};
}

} // namespace jorvint
