#include "eventdelivery.h"

#include "widgetharness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest/qtesttouch.h>

#include <type_traits>

namespace {

// QPointingDevice in Qt 6, QTouchDevice in Qt 5.
using TouchDevice = std::remove_pointer_t<decltype(QTest::createTouchDevice())>;
using TouchSequence = decltype(QTest::touchEvent(static_cast<QWidget *>(nullptr),
                                                 static_cast<TouchDevice *>(nullptr), false));

} // namespace

// One touch, from its first point down to its last point up, goes to the
// window it began in, as a touch screen's driver keeps it.
struct EventDelivery::TouchSession
{
    TouchDevice *device = nullptr;
    // Shared, so that a touch sent from inside the delivery of another (a
    // dialog's Show() run from an event) cannot delete the one being sent.
    std::shared_ptr<TouchSequence> sequence;
    QPointer<QWidget> widget;
};

EventDelivery::EventDelivery() : m_touch(new TouchSession)
{
    m_touch->device = QTest::createTouchDevice();
}

EventDelivery::~EventDelivery() = default;

void EventDelivery::key(QEvent::Type type, int key, const QString &text, bool autoRepeat,
                        QWidget *postTo)
{
    if (postTo) {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(postTo, &event);
        return;
    }
    // The keyboard reaches only the window that has the focus.
    if (QWindow *window = QGuiApplication::focusWindow())
        qt_handleKeyEvent(window, type, key, Qt::NoModifier, text, autoRepeat, 1);
}

QWindow *EventDelivery::pointerWindow(const QPoint &global) const
{
    // A popup and a grab take the pointer wherever it is, as the window system
    // hands it to them; a press keeps it in its window until the buttons are up.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWidget *grabber = QWidget::mouseGrabber())
        return grabber->window()->windowHandle();
    if (m_buttons != Qt::NoButton && m_pressWindow && m_pressWindow->isVisible())
        return m_pressWindow;
    return QGuiApplication::topLevelAt(global);
}

void EventDelivery::sendMouse(QWindow *window, const QPoint &global, Qt::MouseButton button,
                              QEvent::Type type)
{
    m_lastPosition = global;
    if (!window)
        return;
    const QPointF local = window->mapFromGlobal(global);
    qt_handleMouseEvent(window, local, QPointF(global), m_buttons, button, type, Qt::NoModifier,
                        m_clock);
}

void EventDelivery::mousePress(const QPoint &global, Qt::MouseButton button, int gapMs)
{
    m_clock += gapMs;
    QWindow *window = pointerWindow(global);
    // A press outside every window of ours belongs to some other program.
    if (!window)
        return;
    if (m_buttons == Qt::NoButton)
        m_pressWindow = window;
    m_buttons |= button;
    sendMouse(window, global, button, QEvent::MouseButtonPress);
}

void EventDelivery::mouseMove(const QPoint &global, int gapMs)
{
    m_clock += gapMs;
    sendMouse(pointerWindow(global), global, Qt::NoButton, QEvent::MouseMove);
}

void EventDelivery::mouseRelease(const QPoint &global, Qt::MouseButton button, int gapMs)
{
    m_clock += gapMs;
    if (!(m_buttons & button))
        return;
    QWindow *window = pointerWindow(global);
    m_buttons &= ~Qt::MouseButtons(button);
    sendMouse(window, global, button, QEvent::MouseButtonRelease);
}

void EventDelivery::wheel(const QPoint &global, int angle)
{
    QWidget *widget = QApplication::activePopupWidget();
    if (!widget)
        widget = QApplication::widgetAt(global);
    if (!widget)
        return;
    m_lastPosition = global;
    QWheelEvent event(QPointF(widget->mapFromGlobal(global)), QPointF(global), QPoint(),
                      QPoint(0, angle), m_buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Spontaneous, so that Qt hands it on to the parents as it does a real one.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(widget, &event);
}

void EventDelivery::touchPress(int id, const QPoint &global)
{
    if (m_touchPoints.contains(id)) {
        touchMove(id, global);
        return;
    }
    if (m_touchPoints.isEmpty()) {
        QWidget *widget = QApplication::activePopupWidget();
        if (!widget) {
            widget = QApplication::widgetAt(global);
            widget = widget ? widget->window() : nullptr;
        }
        if (!widget)
            return;
        m_touch->widget = widget;
        m_touch->sequence.reset(new auto(QTest::touchEvent(widget, m_touch->device, false)));
    }
    commitTouch(id, global, TouchChange::Press);
}

void EventDelivery::touchMove(int id, const QPoint &global)
{
    if (m_touchPoints.contains(id))
        commitTouch(id, global, TouchChange::Move);
}

void EventDelivery::touchRelease(int id, const QPoint &global)
{
    if (m_touchPoints.contains(id))
        commitTouch(id, global, TouchChange::Release);
}

void EventDelivery::commitTouch(int id, const QPoint &global, TouchChange change)
{
    QWidget *widget = m_touch->widget;
    if (!widget || !m_touch->sequence) {
        // The window went away with the touch: nothing is left to send it to.
        m_touch->sequence.reset();
        m_touchPoints.clear();
        return;
    }
    const std::shared_ptr<TouchSequence> keep = m_touch->sequence;
    TouchSequence &sequence = *keep;
    const QPoint local = widget->mapFromGlobal(global);
    switch (change) {
    case TouchChange::Press:
        sequence.press(id, local, widget);
        m_touchPoints.insert(id, global);
        break;
    case TouchChange::Move:
        sequence.move(id, local, widget);
        m_touchPoints.insert(id, global);
        break;
    case TouchChange::Release:
        sequence.release(id, local, widget);
        m_touchPoints.remove(id);
        break;
    }
    // A touch event carries every point that is down.
    for (auto point = m_touchPoints.cbegin(); point != m_touchPoints.cend(); ++point) {
        if (point.key() != id)
            sequence.stationary(point.key());
    }
    {
        const WidgetHarness::OwnSleeps pause;
        sequence.commit(false);
    }
    QCoreApplication::processEvents();
    if (m_touchPoints.isEmpty())
        m_touch->sequence.reset();
}

void EventDelivery::releaseAll()
{
    while (!m_touchPoints.isEmpty())
        touchRelease(m_touchPoints.firstKey(), m_touchPoints.first());
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (m_buttons & button)
            mouseRelease(m_lastPosition, button, 40);
    }
}
