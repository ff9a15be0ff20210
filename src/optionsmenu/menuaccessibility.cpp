#include "menuaccessibility.h"

#include "joptionsmenu.h"
#include "joptionsmenu_p.h"
#include "menuitemaccessible.h"
#include "menulayout.h"
#include "menunavigation.h"
#include "optionsmenuaccessible.h"
#include "widgetaccessibility.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

namespace jorvint {

namespace {

// The menu's interface when it is ours (a host may install its own factory).
OptionsMenuAccessible *menuInterface(jOptionsMenu *menu)
{
    // The cast yields null both for a foreign interface and for no interface at all, so callers
    // have to test the result.
    return dynamic_cast<OptionsMenuAccessible *>(QAccessible::queryAccessibleInterface(menu));
}

void focusCurrent(jOptionsMenu *menu)
{
    // currentEntry() gives -1 for a closed menu, so no Focus is sent for a popup that is not
    // showing.
    const int current = MenuAccessibility::currentEntry(menu);
    if (current < 0)
        return;
    if (OptionsMenuAccessible *iface = menuInterface(menu)) {
        if (MenuItemAccessible *item = iface->item(current))
            WidgetAccessibility::send(item, QAccessible::Focus);
    }
}

} // namespace

void MenuAccessibility::install()
{
    WidgetAccessibility::installFactory<jOptionsMenu, OptionsMenuAccessible>();
}

void MenuAccessibility::opened(jOptionsMenu *menu)
{
    if (!QAccessible::isActive())
        return;
    // Set only while accessibility is active, so a menu that opened without a reader gets no
    // PopupMenuEnd from closing() later.
    if (OptionsMenuAccessible *iface = menuInterface(menu))
        iface->popupOpen = true;
    WidgetAccessibility::send(menu, QAccessible::PopupMenuStart);
    focusCurrent(menu);
}

void MenuAccessibility::closing(jOptionsMenu *menu)
{
    // Closing runs again on the focus loss that hiding brings, and on hosts'
    // calls while the menu is closed: one end per start.
    OptionsMenuAccessible *iface = menuInterface(menu);
    // A host's own interface has no popupOpen to consult, so visibility stands in for it.
    const bool wasOpen = iface ? iface->popupOpen : menu->isVisible();
    // Cleared before the event goes out and even when accessibility is inactive, so a repeated or
    // nested call finds the popup already ended.
    if (iface)
        iface->popupOpen = false;
    if (wasOpen && QAccessible::isActive())
        WidgetAccessibility::send(menu, QAccessible::PopupMenuEnd);
}

void MenuAccessibility::currentChanged(jOptionsMenu *menu)
{
    if (QAccessible::isActive())
        focusCurrent(menu);
}

void MenuAccessibility::focusEntered(jOptionsMenu *menu)
{
    if (!QAccessible::isActive())
        return;
    QPointer<jOptionsMenu> alive(menu);
    // The zero timer runs once control is back in the event loop, after Qt's own focus report.
    // Focus may have moved on by then, hence the second hasFocus() test.
    QTimer::singleShot(0, menu, [alive] {
        if (alive && alive->hasFocus())
            focusCurrent(alive);
    });
}

// The structure changes keep the items in step whether or not a reader listens:
// one may start listening later and must not find items standing for the
// wrong entries.
void MenuAccessibility::entryAdded(jOptionsMenu *menu)
{
    OptionsMenuAccessible *iface = menuInterface(menu);
    if (!iface)
        return;
    iface->entryAdded();
    if (!QAccessible::isActive())
        return;
    // The new entry is the last one: with 4 entries after the append, its index is 3.
    if (MenuItemAccessible *item = iface->item(entryCount(menu) - 1))
        WidgetAccessibility::send(item, QAccessible::ObjectCreated);
    // Adding makes the first entry current again.
    if (isOpen(menu))
        focusCurrent(menu);
}

void MenuAccessibility::entryChanged(jOptionsMenu *menu, int index, bool captionGiven,
                                     bool stateGiven)
{
    if (!QAccessible::isActive() || (!captionGiven && !stateGiven))
        return;
    OptionsMenuAccessible *iface = menuInterface(menu);
    MenuItemAccessible *item = iface ? iface->item(index) : nullptr;
    if (!item)
        return;
    if (captionGiven)
        WidgetAccessibility::send(item, QAccessible::NameChanged);
    // The event's state marks which flags changed, not their new values, so disabled is true here
    // for greying and for enabling alike.
    if (stateGiven) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void MenuAccessibility::entryRemoved(jOptionsMenu *menu, int index)
{
    OptionsMenuAccessible *iface = menuInterface(menu);
    if (!iface)
        return;
    // Taking the item out leaves it to be deleted here. The event must precede
    // deleteAccessibleInterface(), which destroys the item, and nothing may use the pointer
    // afterwards.
    if (MenuItemAccessible *item = iface->takeRemovedEntry(index)) {
        const QAccessible::Id id = QAccessible::uniqueId(item);
        if (QAccessible::isActive())
            WidgetAccessibility::send(item, QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(id);
    }
    if (QAccessible::isActive() && isOpen(menu))
        focusCurrent(menu);
}

void MenuAccessibility::cleared(jOptionsMenu *menu)
{
    OptionsMenuAccessible *iface = menuInterface(menu);
    if (!iface)
        return;
    // The items go before ObjectReorder is sent, so a reader that responds by listing the children
    // does not meet stale ones.
    iface->entriesCleared();
    if (QAccessible::isActive())
        WidgetAccessibility::send(menu, QAccessible::ObjectReorder);
}

int MenuAccessibility::entryCount(const jOptionsMenu *menu)
{
    return jOptionsMenuPrivate::get(menu)->entryCount();
}

QString MenuAccessibility::caption(const jOptionsMenu *menu, int index)
{
    const option_item *item = jOptionsMenuPrivate::get(menu)->entry(index);
    return item ? item->caption : QString();
}

// A missing entry reads as 0, the same value as a runnable one, so callers must check the index
// first.
int MenuAccessibility::entryState(const jOptionsMenu *menu, int index)
{
    const option_item *item = jOptionsMenuPrivate::get(menu)->entry(index);
    return item ? item->state : 0;
}

bool MenuAccessibility::isOpen(const jOptionsMenu *menu)
{
    return jOptionsMenuPrivate::get(menu)->isOpen();
}

int MenuAccessibility::currentEntry(const jOptionsMenu *menu)
{
    const jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(menu);
    const int current = d->currentEntry();
    return d->isOpen() && d->entry(current) ? current : -1;
}

QRect MenuAccessibility::rowRect(const jOptionsMenu *menu, int index)
{
    return jOptionsMenuPrivate::get(menu)->rowRect(index);
}

void MenuAccessibility::press(jOptionsMenu *menu, int index)
{
    jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(menu);
    const option_item *item = d->entry(index);
    if (!d->isOpen() || !item || item->state != 0)
        return;
    // The select key acts on the current entry, so the move and its Focus event come before the
    // tap. Pressing the entry that is already current skips both.
    if (index != d->currentEntry()) {
        d->makeCurrent(index);
        currentChanged(menu);
    }
    WidgetAccessibility::tapKey(menu, Qt::Key_Return);
}

} // namespace jorvint
