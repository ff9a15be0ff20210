/*
 * An event filter turns a widget's mouse, wheel and hide events into receiver calls. Presses,
 * moves, releases and the wheel turns the receiver takes end here, so the widget's own handlers do
 * not see them. Parts and the window share the filter, but their events go on as usual. The window
 * is looked up at each Show, as its handle may not exist earlier or may have changed.
 */
#include "pointerinput.h"

#include "pointerevent.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace jorvint {

bool PointerInput::Receiver::wheelTurn(int)
{
    return false;
}

void PointerInput::Receiver::partPressed() { }

PointerInput::PointerInput(QWidget *widget, Receiver &receiver)
    : m_widget(widget), m_receiver(receiver)
{
    widget->installEventFilter(this);
}

void PointerInput::watchPart(QWidget *part)
{
    part->installEventFilter(this);
}

void PointerInput::watchWindow()
{
    QWindow *window = m_widget->window()->windowHandle();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool PointerInput::eventFilter(QObject *watched, QEvent *event)
{
    // Tested before the watched object, so a cancel ends the press whether it reaches the window,
    // the widget or a part.
    if (event->type() == QEvent::TouchCancel) {
        m_receiver.pointerCancel();
        return false;
    }
    // A window gets mouse presses before its widgets do: without this return, a left press
    // anywhere in it would count as one on a part.
    if (watched == m_window)
        return false;
    if (watched != m_widget) {
        // A press on a part may come without the focus the window system
        // would give it; the part handles the press itself.
        const bool press = event->type() == QEvent::MouseButtonPress
                           || event->type() == QEvent::MouseButtonDblClick;
        if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_receiver.partPressed();
        return false;
    }
    switch (event->type()) {
    // Qt sends the second press of a quick pair as a double click, so both count as presses.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_receiver.pointerPress(PointerEvent::position(mouse), mouse->button(),
                                PointerEvent::time(mouse));
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Moves without the left button are not reported, yet they are swallowed below like the
        // others.
        if (mouse->buttons() & Qt::LeftButton)
            m_receiver.pointerMove(PointerEvent::position(mouse), PointerEvent::time(mouse));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_receiver.pointerRelease(PointerEvent::position(mouse), mouse->button(),
                                  PointerEvent::time(mouse));
        break;
    }
    case QEvent::Wheel:
        if (!m_receiver.wheelTurn(static_cast<QWheelEvent *>(event)->angleDelta().y()))
            return false;
        break;
    case QEvent::Show:
        watchWindow();
        return false;
    case QEvent::Hide:
        m_receiver.pointerHidden();
        return false;
    default:
        return false;
    }
    event->accept();
    return true;
}

} // namespace jorvint
