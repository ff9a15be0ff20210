/*
 * Answers a screen reader's questions about one menu entry by looking them up afresh: name,
 * rectangle, state and actions each take the entry's present index from the parent and then read
 * the menu through MenuAccessibility. The only thing kept here is whether the entry was removed.
 * An index of -1 leads to empty text, an empty rectangle, an invalid state and no actions, so an
 * item can outlast its entry.
 */
#include "menuitemaccessible.h"

#include "joptionsmenu.h"
#include "menuaccessibility.h"
#include "optionsmenuaccessible.h"

namespace jorvint {

MenuItemAccessible::MenuItemAccessible(jOptionsMenu *menu, OptionsMenuAccessible *parent)
    : AccessibleWidgetPart(menu, parent)
{ }

// A current entry that cannot run is still focused and selected while the menu is open, though not
// focusable. One scrolled out of view keeps its focus and is also invisible and offscreen.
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
    // QRect::bottom() is top + height - 1: a row 20 high at top -19 has bottom 0 and still shows
    // one line, at -20 it has none.
    return !row.isEmpty() && row.top() < viewHeight && row.bottom() >= 0;
}

jOptionsMenu *MenuItemAccessible::menu() const
{
    return static_cast<jOptionsMenu *>(widget());
}

int MenuItemAccessible::entryIndex() const
{
    if (!widget() || m_removed)
        return -1;
    return static_cast<const OptionsMenuAccessible *>(parent())->indexOfItem(this);
}

bool MenuItemAccessible::isValid() const
{
    // True for a removed item even though state() already reports it invalid, as entryIndex() is
    // then -1.
    return widget() && (m_removed || entryIndex() >= 0);
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    const int index = entryIndex();
    if (t != QAccessible::Name || index < 0)
        return QString();
    return MenuAccessibility::caption(menu(), index);
}

QRect MenuItemAccessible::rect() const
{
    const int index = entryIndex();
    if (index < 0)
        return QRect();
    return onScreen(MenuAccessibility::rowRect(menu(), index));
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
    const bool inView = rowInView(MenuAccessibility::rowRect(menu(), index), menu()->height());
    return stateOf(MenuAccessibility::entryState(menu(), index),
                   MenuAccessibility::currentEntry(menu()) == index,
                   MenuAccessibility::isOpen(menu()), inView);
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void *: the action base lies at another address
    // than the object's first base.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    const int index = entryIndex();
    if (index < 0 || MenuAccessibility::entryState(menu(), index) != 0)
        return QStringList();
    return QStringList{pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    const int index = entryIndex();
    if (index >= 0 && actionName == pressAction())
        MenuAccessibility::press(menu(), index);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString &actionName) const
{
    // Asking actionNames() leaves an entry that is gone or cannot run without a key.
    if (actionName == pressAction() && !actionNames().isEmpty())
        return QStringList{QStringLiteral("Return")};
    return QStringList();
}

} // namespace jorvint
