#include "menuaccessible.h"

#include "joptionsmenu.h"
#include "joptionsmenu_p.h"
#include "widgetaccessibility.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace jorvint {

namespace {

// The menu's interface when it is ours (a host may install its own factory).
MenuAccessible *menuInterface(jOptionsMenu *menu)
{
    return dynamic_cast<MenuAccessible *>(QAccessible::queryAccessibleInterface(menu));
}

// The current entry while the menu is open, else -1.
int openCurrent(const jOptionsMenu *menu)
{
    const jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(menu);
    const int current = d->currentEntry();
    return d->isOpen() && d->entry(current) ? current : -1;
}

void focusCurrent(jOptionsMenu *menu)
{
    const int current = openCurrent(menu);
    if (current < 0)
        return;
    if (MenuAccessible *iface = menuInterface(menu)) {
        if (MenuItemAccessible *item = iface->item(current))
            WidgetAccessibility::send(item, QAccessible::Focus);
    }
}

// Runs entry @p index as the select key does: it becomes current as the
// direction keys would leave it, then the select key goes down and up.
// Nothing happens while the menu is closed or when the entry is greyed.
void pressEntry(jOptionsMenu *menu, int index)
{
    jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(menu);
    const option_item *item = d->entry(index);
    if (!d->isOpen() || !item || item->state != 0)
        return;
    if (index != d->currentEntry()) {
        d->makeCurrent(index);
        MenuAccessible::currentChanged(menu);
    }
    WidgetAccessibility::tapKey(menu, Qt::Key_Return);
}

} // namespace

MenuAccessible::MenuAccessible(jOptionsMenu *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
    , m_items(jOptionsMenuPrivate::get(menu)->entryCount())
{ }

MenuAccessible::~MenuAccessible()
{
    // The cache owns the items; by id, since at exit it may have deleted them first.
    for (const Slot &slot : std::as_const(m_items)) {
        if (slot.id)
            QAccessible::deleteAccessibleInterface(slot.id);
    }
}

void MenuAccessible::install()
{
    WidgetAccessibility::installFactory<jOptionsMenu, MenuAccessible>();
}

void MenuAccessible::opened(jOptionsMenu *menu)
{
    if (!QAccessible::isActive())
        return;
    if (MenuAccessible *iface = menuInterface(menu))
        iface->m_popupOpen = true;
    WidgetAccessibility::send(menu, QAccessible::PopupMenuStart);
    focusCurrent(menu);
}

void MenuAccessible::closing(jOptionsMenu *menu)
{
    // Closing runs again on the focus loss that hiding brings, and on hosts'
    // calls while the menu is closed: one end per start.
    MenuAccessible *iface = menuInterface(menu);
    const bool wasOpen = iface ? iface->m_popupOpen : menu->isVisible();
    if (iface)
        iface->m_popupOpen = false;
    if (wasOpen && QAccessible::isActive())
        WidgetAccessibility::send(menu, QAccessible::PopupMenuEnd);
}

void MenuAccessible::currentChanged(jOptionsMenu *menu)
{
    if (QAccessible::isActive())
        focusCurrent(menu);
}

void MenuAccessible::focusEntered(jOptionsMenu *menu)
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
void MenuAccessible::entryAdded(jOptionsMenu *menu)
{
    MenuAccessible *iface = menuInterface(menu);
    if (!iface)
        return;
    const int count = jOptionsMenuPrivate::get(menu)->entryCount();
    if (iface->m_items.size() < count)
        iface->m_items.append(Slot());
    if (!QAccessible::isActive())
        return;
    if (MenuItemAccessible *item = iface->item(count - 1))
        WidgetAccessibility::send(item, QAccessible::ObjectCreated);
    // Adding makes the first entry current again.
    if (jOptionsMenuPrivate::get(menu)->isOpen())
        focusCurrent(menu);
}

void MenuAccessible::entryChanged(jOptionsMenu *menu, int index, bool captionGiven, bool stateGiven)
{
    if (!QAccessible::isActive() || (!captionGiven && !stateGiven))
        return;
    MenuAccessible *iface = menuInterface(menu);
    MenuItemAccessible *item = iface ? iface->item(index) : nullptr;
    if (!item)
        return;
    if (captionGiven)
        WidgetAccessibility::send(item, QAccessible::NameChanged);
    if (stateGiven) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void MenuAccessible::entryRemoved(jOptionsMenu *menu, int index)
{
    MenuAccessible *iface = menuInterface(menu);
    if (!iface)
        return;
    QVector<Slot> &items = iface->m_items;
    // Only a removal the items have not followed yet leaves one slot too many.
    if (items.size() > jOptionsMenuPrivate::get(menu)->entryCount() && index >= 0
        && index < items.size()) {
        if (MenuItemAccessible *item = items.takeAt(index).item) {
            item->markRemoved();
            const QAccessible::Id id = QAccessible::uniqueId(item);
            if (QAccessible::isActive())
                WidgetAccessibility::send(item, QAccessible::ObjectDestroyed);
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    if (QAccessible::isActive() && jOptionsMenuPrivate::get(menu)->isOpen())
        focusCurrent(menu);
}

void MenuAccessible::cleared(jOptionsMenu *menu)
{
    MenuAccessible *iface = menuInterface(menu);
    if (!iface)
        return;
    iface->syncCount();
    if (QAccessible::isActive())
        WidgetAccessibility::send(menu, QAccessible::ObjectReorder);
}

jOptionsMenu *MenuAccessible::menu() const
{
    return static_cast<jOptionsMenu *>(widget());
}

void MenuAccessible::syncCount() const
{
    // Only a change that bypassed the notifications leaves a difference.
    const int count = jOptionsMenuPrivate::get(menu())->entryCount();
    while (m_items.size() > count) {
        const Slot slot = m_items.takeLast();
        if (slot.id)
            QAccessible::deleteAccessibleInterface(slot.id);
    }
    while (m_items.size() < count)
        m_items.append(Slot());
}

MenuItemAccessible *MenuAccessible::item(int index) const
{
    if (!isValid())
        return nullptr;
    syncCount();
    if (index < 0 || index >= m_items.size())
        return nullptr;
    Slot &slot = m_items[index];
    if (!slot.item) {
        slot.item = new MenuItemAccessible(menu(), const_cast<MenuAccessible *>(this));
        slot.id = QAccessible::registerAccessibleInterface(slot.item);
    }
    return slot.item;
}

int MenuAccessible::indexOfItem(const MenuItemAccessible *item) const
{
    if (!item)
        return -1;
    const int count = std::min(int(m_items.size()), jOptionsMenuPrivate::get(menu())->entryCount());
    for (int i = 0; i < count; ++i) {
        if (m_items.at(i).item == item)
            return i;
    }
    return -1;
}

QString MenuAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && isValid()) {
        const QString name = menu()->accessibleName();
        return name.isEmpty() ? QCoreApplication::translate("jOptionsMenu", "Options") : name;
    }
    return QAccessibleWidget::text(t);
}

int MenuAccessible::childCount() const
{
    return isValid() ? jOptionsMenuPrivate::get(menu())->entryCount() : 0;
}

QAccessibleInterface *MenuAccessible::child(int index) const
{
    return item(index);
}

int MenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return indexOfItem(dynamic_cast<const MenuItemAccessible *>(child));
}

QAccessibleInterface *MenuAccessible::childAt(int x, int y) const
{
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        MenuItemAccessible *entry = item(i);
        if (!entry->state().invisible && entry->rect().contains(x, y))
            return entry;
    }
    return nullptr;
}

QAccessibleInterface *MenuAccessible::focusChild() const
{
    const int current = isValid() ? openCurrent(menu()) : -1;
    return current >= 0 ? item(current) : nullptr;
}

MenuItemAccessible::MenuItemAccessible(jOptionsMenu *menu, MenuAccessible *parent)
    : AccessibleWidgetPart(menu, parent)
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

jOptionsMenu *MenuItemAccessible::menu() const
{
    return static_cast<jOptionsMenu *>(widget());
}

int MenuItemAccessible::entryIndex() const
{
    if (!widget() || m_removed)
        return -1;
    return static_cast<const MenuAccessible *>(parent())->indexOfItem(this);
}

bool MenuItemAccessible::isValid() const
{
    return widget() && (m_removed || entryIndex() >= 0);
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    const int index = entryIndex();
    if (t != QAccessible::Name || index < 0)
        return QString();
    const option_item *item = jOptionsMenuPrivate::get(menu())->entry(index);
    return item ? item->caption : QString();
}

QRect MenuItemAccessible::rect() const
{
    const int index = entryIndex();
    if (index < 0)
        return QRect();
    return onScreen(jOptionsMenuPrivate::get(menu())->rowRect(index));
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
    const jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(menu());
    const option_item *item = d->entry(index);
    const bool inView = rowInView(d->rowRect(index), menu()->height());
    return stateOf(item ? item->state : 0, openCurrent(menu()) == index, d->isOpen(), inView);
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
    const option_item *item = index >= 0 ? jOptionsMenuPrivate::get(menu())->entry(index) : nullptr;
    if (!item || item->state != 0)
        return QStringList();
    return QStringList{pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    const int index = entryIndex();
    if (index >= 0 && actionName == pressAction())
        pressEntry(menu(), index);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !actionNames().isEmpty())
        return QStringList{QStringLiteral("Return")};
    return QStringList();
}

} // namespace jorvint
