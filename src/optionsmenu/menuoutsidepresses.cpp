#include "menuoutsidepresses.h"

#include "joptionsmenu.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace jorvint {

void MenuOutsidePresses::watch(bool on)
{
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool MenuOutsidePresses::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        break;
    default:
        return false;
    }
    if (!m_menu->isVisible() || !isOutside(watched))
        return false;
    m_menu->hideOptionMenu();
    return true;
}

// Presses reach the windows first, then their widgets.
bool MenuOutsidePresses::isOutside(QObject *watched) const
{
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() != m_menu;
    if (watched->isWindowType())
        return watched != static_cast<QObject *>(m_menu->windowHandle());
    return false;
}

} // namespace jorvint
