#include "menuitemaccessible.h"

#include "joptionsmenu.h"
#include "menuaccessibility.h"
#include "optionsmenuaccessible.h"

#include <QWidget>

MenuItemAccessible::MenuItemAccessible(jOptionsMenu *menu, OptionsMenuAccessible *parent)
    : m_menu(menu), m_parent(parent)
{ }

QAccessible::State MenuItemAccessible::stateOf(int entryState, bool current, bool open, bool inView)
{
    QAccessible::State state;
    const bool runnable = entryState == 0;
    state.disabled = !runnable;
    state.focusable = runnable;
    state.selectable = runnable;
    if (current && open) {
        state.focused = true;
        state.selected = true;
    }
    if (!open || !inView) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

bool MenuItemAccessible::rowInView(const QRect &row, int viewHeight)
{
    return !row.isEmpty() && row.top() < viewHeight && row.bottom() >= 0;
}

int MenuItemAccessible::entryIndex() const
{
    if (!m_menu || m_removed)
        return -1;
    return m_parent->indexOfItem(this);
}

bool MenuItemAccessible::isValid() const
{
    return m_menu && (m_removed || entryIndex() >= 0);
}

// Not an object of its own: events about it go by its id.
QObject *MenuItemAccessible::object() const
{
    return nullptr;
}

QWindow *MenuItemAccessible::window() const
{
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface *MenuItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *MenuItemAccessible::parent() const
{
    return m_menu ? m_parent : nullptr;
}

QAccessibleInterface *MenuItemAccessible::child(int) const
{
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    const int index = entryIndex();
    if (t != QAccessible::Name || index < 0)
        return QString();
    return MenuAccessibility::caption(m_menu, index);
}

void MenuItemAccessible::setText(QAccessible::Text, const QString &) { }

QRect MenuItemAccessible::rect() const
{
    const int index = entryIndex();
    if (index < 0)
        return QRect();
    const QRect row = MenuAccessibility::rowRect(m_menu, index);
    return QRect(m_menu->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::Role MenuItemAccessible::role() const
{
    return QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const
{
    const int index = entryIndex();
    if (index < 0) {
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    const bool inView = rowInView(MenuAccessibility::rowRect(m_menu, index), m_menu->height());
    return stateOf(MenuAccessibility::entryState(m_menu, index),
                   MenuAccessibility::currentEntry(m_menu) == index,
                   MenuAccessibility::isOpen(m_menu), inView);
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    const int index = entryIndex();
    if (index < 0 || MenuAccessibility::entryState(m_menu, index) != 0)
        return QStringList();
    return QStringList{pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    const int index = entryIndex();
    if (index >= 0 && actionName == pressAction())
        MenuAccessibility::press(m_menu, index);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !actionNames().isEmpty())
        return QStringList{QStringLiteral("Return")};
    return QStringList();
}
