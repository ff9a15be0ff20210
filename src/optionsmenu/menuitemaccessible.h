#ifndef JORVINT_MENUITEMACCESSIBLE_H
#define JORVINT_MENUITEMACCESSIBLE_H

#include "accessiblewidgetpart.h"

class jOptionsMenu;

namespace jorvint {

class OptionsMenuAccessible;

/// One entry of the options menu as a screen reader sees it: a menu item named
/// by its caption, with a "press" action that runs it as the select key does.
/// Owned by the accessibility cache; the menu's interface creates and deletes it.
class MenuItemAccessible : public AccessibleWidgetPart, public QAccessibleActionInterface
{
public:
    MenuItemAccessible(jOptionsMenu *menu, OptionsMenuAccessible *parent);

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
