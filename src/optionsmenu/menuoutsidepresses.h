#ifndef JORVINT_MENUOUTSIDEPRESSES_H
#define JORVINT_MENUOUTSIDEPRESSES_H

#include <QObject>

class QWidget;

class jOptionsMenu;

namespace jorvint {

/// While the menu is open, a press anywhere else in the application closes it
/// and goes no further, as a popup's does: the widget beneath never sees it.
/// That holds in the menu's own window too when the menu is a child there.
class MenuOutsidePresses : public QObject
{
public:
    explicit MenuOutsidePresses(jOptionsMenu *menu) : m_menu(menu) { }

    /// Watches the application's presses while @p on.
    void watch(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOutside(QObject *watched, const QEvent *event) const;
    bool isMenuOrInside(const QWidget *widget) const;

    jOptionsMenu *m_menu;
};

} // namespace jorvint

#endif
