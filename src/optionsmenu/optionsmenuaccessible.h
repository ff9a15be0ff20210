#ifndef JORVINT_OPTIONSMENUACCESSIBLE_H
#define JORVINT_OPTIONSMENUACCESSIBLE_H

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVector>

class jOptionsMenu;

namespace jorvint {

class MenuItemAccessible;

/// The options menu as a screen reader sees it: a popup menu with one menu item
/// per entry. Each item keeps standing for its entry while entries before it
/// come and go, so a reader's references stay right.
class OptionsMenuAccessible : public QAccessibleWidget
{
public:
    explicit OptionsMenuAccessible(jOptionsMenu *menu);
    ~OptionsMenuAccessible() override;

    /// The item of entry @p index, created on first use; null outside the list.
    MenuItemAccessible *item(int index) const;
    /// Position of @p item among the entries, or -1.
    int indexOfItem(const MenuItemAccessible *item) const;

    /// Keep the items in step with the entries.
    void entryAdded();
    /// Takes the item of the removed entry out; it stays valid for its event,
    /// then the caller deletes it with QAccessible::deleteAccessibleInterface().
    MenuItemAccessible *takeRemovedEntry(int index);
    void entriesCleared();

    /// Whether PopupMenuStart went out without its PopupMenuEnd yet.
    bool popupOpen = false;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    jOptionsMenu *menu() const;
    void syncCount() const;

    struct Slot
    {
        MenuItemAccessible *item = nullptr;
        QAccessible::Id id = 0;
    };
    // One slot per entry, in order; empty until a reader asks for that item.
    mutable QVector<Slot> m_items;
};

} // namespace jorvint

#endif
