#ifndef JORVINT_TESTS_POINTER_H
#define JORVINT_TESTS_POINTER_H

#include <QCoreApplication>
#include <QMetaType>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

/// A finger or a mouse on a widget, as Qt delivers it. Header only, like the
/// keypad's helper.
namespace Pointer {

/// How the events come.
enum class Source {
    Mouse, ///< QTest's mouse events, sent to the widget
    Window, ///< QTest's mouse events, sent to the widget's window as the window system does
    Touch, ///< touch points of a touch screen, which Qt turns into mouse events
    Sent, ///< mouse events sent straight to the widget, as a host or a script sends them
};

/// The touch screen of the process, registered once.
inline auto *touchScreen()
{
    static auto *device = QTest::createTouchDevice();
    return device;
}

inline QWindow *windowOf(QWidget *widget)
{
    return widget->window()->windowHandle();
}

inline QPoint inWindow(QWidget *widget, const QPoint &pos)
{
    return widget->mapTo(widget->window(), pos);
}

/// A mouse event of the left button sent to @p widget, @p delay ms on QTest's clock.
inline void send(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
                 int delay)
{
    QTest::lastMouseTimestamp += qMax(1, delay);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    event.setTimestamp(QTest::lastMouseTimestamp);
    QCoreApplication::sendEvent(widget, &event);
}

/// Presses the left button, or a finger, at @p pos in @p widget, @p delay ms
/// after the pointer's last event.
inline void press(QWidget *widget, const QPoint &pos, Source source, int delay = -1)
{
    switch (source) {
    case Source::Mouse:
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pos, delay);
        break;
    case Source::Window:
        QTest::mousePress(windowOf(widget), Qt::LeftButton, Qt::NoModifier, inWindow(widget, pos),
                          delay);
        break;
    case Source::Touch:
        if (delay > 0)
            QTest::qWait(delay);
        QTest::touchEvent(widget, touchScreen()).press(0, pos, widget);
        break;
    case Source::Sent:
        send(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, delay);
        break;
    }
}

/// Moves the pressed button, or the finger, to @p pos.
inline void move(QWidget *widget, const QPoint &pos, Source source, int delay = -1)
{
    switch (source) {
    case Source::Mouse:
    case Source::Sent:
        // QTest's widget moves carry no buttons on Qt 5: a drag as Qt 6 sends it.
        send(widget, QEvent::MouseMove, pos, Qt::LeftButton, delay);
        break;
    case Source::Window:
        QTest::mouseMove(windowOf(widget), inWindow(widget, pos), delay);
        break;
    case Source::Touch:
        if (delay > 0)
            QTest::qWait(delay);
        QTest::touchEvent(widget, touchScreen()).move(0, pos, widget);
        break;
    }
}

inline void release(QWidget *widget, const QPoint &pos, Source source, int delay = -1)
{
    switch (source) {
    case Source::Mouse:
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos, delay);
        break;
    case Source::Window:
        QTest::mouseRelease(windowOf(widget), Qt::LeftButton, Qt::NoModifier, inWindow(widget, pos),
                            delay);
        break;
    case Source::Touch:
        // Touch points carry the time they are sent at.
        if (delay > 0)
            QTest::qWait(delay);
        QTest::touchEvent(widget, touchScreen()).release(0, pos, widget);
        break;
    case Source::Sent:
        send(widget, QEvent::MouseButtonRelease, pos, Qt::NoButton, delay);
        break;
    }
}

/// The window system cancels the touch in progress on @p widget's window (a
/// palm, a system gesture), as Qt gets it from the window system.
inline void cancelTouch(QWidget *widget)
{
    QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(
        windowOf(widget), touchScreen());
    QCoreApplication::processEvents();
}

/// A press and, right after it, the release at the same point.
inline void tap(QWidget *widget, const QPoint &pos, Source source)
{
    press(widget, pos, source);
    release(widget, pos, source);
}

} // namespace Pointer

Q_DECLARE_METATYPE(Pointer::Source)

#endif
