#include "softkeyaccessible.h"

#include "jshowdlg.h"
#include "showdlgaccessible.h"

SoftKeyAccessible::SoftKeyAccessible(jShowDlg *dialog, ShowDlgAccessible *parent,
                                     DialogAccessibility::SoftKey key)
    : m_dialog(dialog), m_parent(parent), m_key(key)
{ }

bool SoftKeyAccessible::isValid() const
{
    return m_dialog && !DialogAccessibility::label(m_dialog, m_key).isNull();
}

// Not an object of its own: events about it go by its id.
QObject *SoftKeyAccessible::object() const
{
    return nullptr;
}

QWindow *SoftKeyAccessible::window() const
{
    return m_dialog ? m_dialog->windowHandle() : nullptr;
}

QAccessibleInterface *SoftKeyAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *SoftKeyAccessible::parent() const
{
    return m_dialog ? m_parent : nullptr;
}

QAccessibleInterface *SoftKeyAccessible::child(int) const
{
    return nullptr;
}

int SoftKeyAccessible::childCount() const
{
    return 0;
}

int SoftKeyAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString SoftKeyAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return DialogAccessibility::label(m_dialog, m_key);
}

void SoftKeyAccessible::setText(QAccessible::Text, const QString &) { }

QRect SoftKeyAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect area = DialogAccessibility::softKeyRect(m_dialog, m_key);
    return QRect(m_dialog->mapToGlobal(area.topLeft()), area.size());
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
    state.pressed = DialogAccessibility::isPressed(m_dialog, m_key);
    if (!m_dialog->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

void *SoftKeyAccessible::interface_cast(QAccessible::InterfaceType type)
{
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
        DialogAccessibility::press(m_dialog, m_key);
}

QStringList SoftKeyAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (!isValid() || actionName != pressAction())
        return QStringList();
    return QStringList{m_key == DialogAccessibility::SoftKey::Left ? QStringLiteral("F9")
                                                                   : QStringLiteral("F11")};
}
