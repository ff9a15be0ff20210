#include "menuaccessibility.h"

#include "joptionsmenu.h"
#include "menuitemaccessible.h"
#include "menulayout.h"
#include "navigation.h"
#include "optionsmenuaccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// The menu's interface when it is ours (a host may install its own factory).
OptionsMenuAccessible *menuInterface(jOptionsMenu *menu)
{
    return dynamic_cast<OptionsMenuAccessible *>(QAccessible::queryAccessibleInterface(menu));
}

void send(jOptionsMenu *menu, QAccessible::Event type)
{
    QAccessibleEvent event(menu, type);
    QAccessible::updateAccessibility(&event);
}

void send(QAccessibleInterface *item, QAccessible::Event type)
{
    QAccessibleEvent event(item, type);
    QAccessible::updateAccessibility(&event);
}

void focusCurrent(jOptionsMenu *menu)
{
    const int current = MenuAccessibility::currentEntry(menu);
    if (current < 0)
        return;
    if (OptionsMenuAccessible *iface = menuInterface(menu)) {
        if (MenuItemAccessible *item = iface->item(current))
            send(item, QAccessible::Focus);
    }
}

void sendSelectKey(jOptionsMenu *menu, QEvent::Type type)
{
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &event);
}

} // namespace

void MenuAccessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&OptionsMenuAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}

void MenuAccessibility::opened(jOptionsMenu *menu)
{
    if (!QAccessible::isActive())
        return;
    if (OptionsMenuAccessible *iface = menuInterface(menu))
        iface->popupOpen = true;
    send(menu, QAccessible::PopupMenuStart);
    focusCurrent(menu);
}

void MenuAccessibility::closing(jOptionsMenu *menu)
{
    // Closing runs again on the focus loss that hiding brings, and on hosts'
    // calls while the menu is closed: one end per start.
    OptionsMenuAccessible *iface = menuInterface(menu);
    const bool wasOpen = iface ? iface->popupOpen : menu->isVisible();
    if (iface)
        iface->popupOpen = false;
    if (wasOpen && QAccessible::isActive())
        send(menu, QAccessible::PopupMenuEnd);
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
    if (MenuItemAccessible *item = iface->item(entryCount(menu) - 1))
        send(item, QAccessible::ObjectCreated);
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
        send(item, QAccessible::NameChanged);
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
    if (MenuItemAccessible *item = iface->takeRemovedEntry(index)) {
        const QAccessible::Id id = QAccessible::uniqueId(item);
        if (QAccessible::isActive())
            send(item, QAccessible::ObjectDestroyed);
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
    iface->entriesCleared();
    if (QAccessible::isActive())
        send(menu, QAccessible::ObjectReorder);
}

int MenuAccessibility::entryCount(const jOptionsMenu *menu)
{
    return int(menu->items.size());
}

QString MenuAccessibility::caption(const jOptionsMenu *menu, int index)
{
    if (index < 0 || index >= menu->items.size())
        return QString();
    return menu->items.at(index).caption;
}

int MenuAccessibility::entryState(const jOptionsMenu *menu, int index)
{
    if (index < 0 || index >= menu->items.size())
        return 0;
    return menu->items.at(index).state;
}

bool MenuAccessibility::isOpen(const jOptionsMenu *menu)
{
    return menu->shown && menu->isVisible();
}

int MenuAccessibility::currentEntry(const jOptionsMenu *menu)
{
    const int current = menu->currentIndex;
    if (!isOpen(menu) || current < 0 || current >= menu->items.size())
        return -1;
    return current;
}

QRect MenuAccessibility::rowRect(const jOptionsMenu *menu, int index)
{
    // As the rows are drawn at rest: entry topIndex at the top edge.
    const int top = MenuLayout::rowTop(index, menu->topIndex, menu->itemHeight, 0, 0);
    return QRect(0, top, menu->width(), qMax(0, menu->itemHeight));
}

void MenuAccessibility::press(jOptionsMenu *menu, int index)
{
    if (!isOpen(menu) || index < 0 || index >= menu->items.size()
        || menu->items.at(index).state != 0)
        return;
    if (index != menu->currentIndex) {
        // Where the direction keys would have left it.
        const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
        menu->marqueePause = reset.pause;
        menu->marqueeStep = reset.step;
        menu->marqueeOffset = reset.offset;
        menu->currentIndex = index;
        menu->topIndex = MenuNavigation::windowTop(index, menu->visibleRows);
        currentChanged(menu);
    }
    QPointer<jOptionsMenu> alive(menu);
    sendSelectKey(menu, QEvent::KeyPress);
    // The host's select() receiver may delete the menu.
    if (alive)
        sendSelectKey(menu, QEvent::KeyRelease);
}
