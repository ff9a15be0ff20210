#ifndef JORVINT_MENUACCESSIBLE_H
#define JORVINT_MENUACCESSIBLE_H

#include "accessiblewidgetpart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVector>

class jOptionsMenu;

namespace jorvint {

class MenuItemAccessible;

/// The options menu as a screen reader sees it: a popup menu with one menu item
/// per entry. Each item keeps standing for its entry while entries before it
/// come and go, so a reader's references stay right. Its static members are
/// the menu's side: they register the interfaces and send the events a screen
/// reader speaks where the menu's state changes.
class MenuAccessible : public QAccessibleWidget
{
public:
    explicit MenuAccessible(jOptionsMenu *menu);
    ~MenuAccessible() override;

    /// Registers the interface factory; only the first call does anything.
    static void install();
    /// The menu has been shown: PopupMenuStart and Focus on the current entry.
    static void opened(jOptionsMenu *menu);
    /// The menu is about to hide: PopupMenuEnd, once per opening.
    static void closing(jOptionsMenu *menu);
    /// A step of the keys has made a new entry current (the same one after a
    /// wrap in a list of one): Focus on it.
    static void currentChanged(jOptionsMenu *menu);
    /// The menu has taken the keyboard focus. Qt reports the menu itself as
    /// focused right after this; the current entry is reported once that is done.
    static void focusEntered(jOptionsMenu *menu);
    /// An entry has been appended.
    static void entryAdded(jOptionsMenu *menu);
    /// changeItem() has run on @p index with a new caption (@p captionGiven)
    /// and/or a new state (@p stateGiven).
    static void entryChanged(jOptionsMenu *menu, int index, bool captionGiven, bool stateGiven);
    /// The entry that was at @p index has been removed.
    static void entryRemoved(jOptionsMenu *menu, int index);
    /// Every entry has been removed.
    static void cleared(jOptionsMenu *menu);

    /// The item of entry @p index, created on first use; null outside the list.
    MenuItemAccessible *item(int index) const;
    /// Position of @p item among the entries, or -1.
    int indexOfItem(const MenuItemAccessible *item) const;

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
    // Whether PopupMenuStart went out without its PopupMenuEnd yet.
    bool m_popupOpen = false;
};

/// One entry of the options menu as a screen reader sees it: a menu item named
/// by its caption, with a "press" action that runs it as the select key does.
/// Owned by the accessibility cache; the menu's interface creates and deletes it.
class MenuItemAccessible : public AccessibleWidgetPart, public QAccessibleActionInterface
{
public:
    MenuItemAccessible(jOptionsMenu *menu, MenuAccessible *parent);

    /// The states of an entry in state @p entryState (0, 1 or -1): @p current
    /// and @p open give focused and selected, @p inView whether its row shows.
    static QAccessible::State stateOf(int entryState, bool current, bool open, bool inView);
    /// Whether a row at @p row (menu coordinates) shows in a view @p viewHeight high.
    static bool rowInView(const QRect &row, int viewHeight);

    /// The entry this item stands for, or -1 once it has gone.
    int entryIndex() const;
    /// Its entry has been removed: the item stays valid for the event that
    /// reports this, then it is deleted.
    void markRemoved() { m_removed = true; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    jOptionsMenu *menu() const;

    bool m_removed = false;
};

} // namespace jorvint

#endif
