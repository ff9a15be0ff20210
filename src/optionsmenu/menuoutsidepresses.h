#ifndef JORVINT_MENUOUTSIDEPRESSES_H
#define JORVINT_MENUOUTSIDEPRESSES_H

#include <QObject>

class jOptionsMenu;

namespace jorvint {

/// While the menu is open, a press anywhere else in the application closes it
/// and goes no further, as a popup's does: the widget beneath never sees it.
class MenuOutsidePresses : public QObject
{
public:
    explicit MenuOutsidePresses(jOptionsMenu *menu) : m_menu(menu) { }

    /// Watches the application's presses while @p on.
    void watch(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOutside(QObject *watched) const;

    jOptionsMenu *m_menu;
};

} // namespace jorvint

#endif
