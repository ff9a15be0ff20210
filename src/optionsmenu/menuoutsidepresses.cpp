#include "menuoutsidepresses.h"

#include "joptionsmenu.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWindow>

namespace jorvint {

namespace {

// Where a press lands in the window it was sent to; false for no point.
bool pressPoint(const QEvent *event, QPointF *point)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        *point = static_cast<const QMouseEvent *>(event)->position();
#else
        *point = static_cast<const QMouseEvent *>(event)->localPos();
#endif
        return true;
    case QEvent::TabletPress:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        *point = static_cast<const QTabletEvent *>(event)->position();
#else
        *point = static_cast<const QTabletEvent *>(event)->posF();
#endif
        return true;
    case QEvent::TouchBegin: {
        const auto *touch = static_cast<const QTouchEvent *>(event);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        if (touch->points().isEmpty())
            return false;
        *point = touch->points().first().position();
#else
        if (touch->touchPoints().isEmpty())
            return false;
        *point = touch->touchPoints().first().pos();
#endif
        return true;
    }
    default:
        return false;
    }
}

} // namespace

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
    if (!m_menu->isVisible() || !isOutside(watched, event))
        return false;
    m_menu->hideOptionMenu();
    return true;
}

// Presses reach the windows first, then their widgets. A menu that is a
// child shares its window with the host: there the widget under the press
// decides, before Qt hands the focus to it.
bool MenuOutsidePresses::isOutside(QObject *watched, const QEvent *event) const
{
    if (watched->isWidgetType())
        return !isMenuOrInside(static_cast<QWidget *>(watched));
    if (!watched->isWindowType())
        return false;
    QWidget *window = m_menu->window();
    if (watched != static_cast<QObject *>(window->windowHandle()))
        return true;
    QPointF point;
    if (window == m_menu || !pressPoint(event, &point))
        return false;
    QWidget *hit = window->childAt(point.toPoint());
    return !isMenuOrInside(hit ? hit : window);
}

bool MenuOutsidePresses::isMenuOrInside(const QWidget *widget) const
{
    return widget == m_menu || m_menu->isAncestorOf(widget);
}

} // namespace jorvint
