/*
 * Presents the menu and its entries to assistive tools, keeping a list of slots that runs parallel
 * to the menu's entries. A slot stays empty until item() is asked for it; then the item is made,
 * registered with the accessibility cache and remembered with its id. The notifications
 * entryAdded(), takeRemovedEntry() and entriesCleared() run after the menu's list has changed and
 * compare the two lengths, while syncCount() evens out what they did not see.
 */
#include "optionsmenuaccessible.h"

#include "joptionsmenu.h"
#include "menuaccessibility.h"
#include "menuitemaccessible.h"

#include <QCoreApplication>

#include <algorithm>

namespace jorvint {

OptionsMenuAccessible::OptionsMenuAccessible(jOptionsMenu *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu), m_items(MenuAccessibility::entryCount(menu))
{ }

OptionsMenuAccessible::~OptionsMenuAccessible()
{
    // The cache owns the items; by id, since at exit it may have deleted them first.
    for (const Slot &slot : std::as_const(m_items)) {
        // An id of 0 marks a slot whose item was never made.
        if (slot.id)
            QAccessible::deleteAccessibleInterface(slot.id);
    }
}

jOptionsMenu *OptionsMenuAccessible::menu() const
{
    return static_cast<jOptionsMenu *>(widget());
}

void OptionsMenuAccessible::syncCount() const
{
    // Only a change that bypassed the notifications leaves a difference.
    const int count = MenuAccessibility::entryCount(menu());
    // Surplus slots go from the end, so the items before them keep their index: with 5 slots and 3
    // entries, slots 4 and 3 are dropped.
    while (m_items.size() > count) {
        const Slot slot = m_items.takeLast();
        if (slot.id)
            QAccessible::deleteAccessibleInterface(slot.id);
    }
    while (m_items.size() < count)
        m_items.append(Slot());
}

MenuItemAccessible *OptionsMenuAccessible::item(int index) const
{
    if (!isValid())
        return nullptr;
    // Evened out before the range check, so that the check holds for the slots and the entries
    // alike.
    syncCount();
    if (index < 0 || index >= m_items.size())
        return nullptr;
    Slot &slot = m_items[index];
    if (!slot.item) {
        slot.item = new MenuItemAccessible(menu(), const_cast<OptionsMenuAccessible *>(this));
        slot.id = QAccessible::registerAccessibleInterface(slot.item);
    }
    return slot.item;
}

int OptionsMenuAccessible::indexOfItem(const MenuItemAccessible *item) const
{
    // Empty slots hold a null item, so a null argument would otherwise match the first of them.
    if (!item)
        return -1;
    const int count = std::min(int(m_items.size()), MenuAccessibility::entryCount(menu()));
    for (int i = 0; i < count; ++i) {
        if (m_items.at(i).item == item)
            return i;
    }
    return -1;
}

void OptionsMenuAccessible::entryAdded()
{
    // If syncCount() ran since the entry was added, its slot is already there and a second one
    // would shift the pairing. The new slot goes last, which fits an entry added at the end.
    if (m_items.size() < MenuAccessibility::entryCount(menu()))
        m_items.append(Slot());
}

MenuItemAccessible *OptionsMenuAccessible::takeRemovedEntry(int index)
{
    // Equal lengths mean that the slot has already been dropped, so taking another would remove a
    // remaining entry's item.
    if (m_items.size() <= MenuAccessibility::entryCount(menu()) || index < 0
        || index >= m_items.size())
        return nullptr;
    // Later slots move down with their entries: taking index 1 of 4 turns slots 2 and 3 into 1 and
    // 2. The slot goes even when it never had an item, and the result is then null.
    MenuItemAccessible *item = m_items.takeAt(index).item;
    if (item)
        item->markRemoved();
    return item;
}

void OptionsMenuAccessible::entriesCleared()
{
    syncCount();
}

QString OptionsMenuAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && isValid()) {
        const QString name = menu()->accessibleName();
        return name.isEmpty() ? QCoreApplication::translate("jOptionsMenu", "Options") : name;
    }
    return QAccessibleWidget::text(t);
}

int OptionsMenuAccessible::childCount() const
{
    return isValid() ? MenuAccessibility::entryCount(menu()) : 0;
}

QAccessibleInterface *OptionsMenuAccessible::child(int index) const
{
    return item(index);
}

int OptionsMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // An interface of another class casts to null, which gives -1.
    return indexOfItem(dynamic_cast<const MenuItemAccessible *>(child));
}

QAccessibleInterface *OptionsMenuAccessible::childAt(int x, int y) const
{
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        MenuItemAccessible *entry = item(i);
        // item() cannot be null here, since childCount() is 0 for an invalid menu and both use the
        // same entry count.
        if (!entry->state().invisible && entry->rect().contains(x, y))
            return entry;
    }
    return nullptr;
}

QAccessibleInterface *OptionsMenuAccessible::focusChild() const
{
    const int current = isValid() ? MenuAccessibility::currentEntry(menu()) : -1;
    return current >= 0 ? item(current) : nullptr;
}

} // namespace jorvint
