#ifndef JORVINT_FUZZ_EVENTDELIVERY_H
#define JORVINT_FUZZ_EVENTDELIVERY_H

#include <QEvent>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

/// Delivers input as a window system and Qt deliver it: keys from the
/// keyboard to the focus window (or posted straight to a widget, as a host
/// does with the keypad's codes), the mouse to the window under it (the open
/// popup, the mouse grabber or, while a button is down, the window that took
/// the press), wheel steps to the widget under the pointer, touch points
/// through a registered touch screen to the window where the touch began.
/// Qt then picks the widget, synthesises double clicks, and mouse events for
/// touch no widget takes.
class EventDelivery
{
public:
    /// Registers the touch screen; construct after the application.
    EventDelivery();
    ~EventDelivery();

    /// A key from the keyboard, or posted to @p postTo when it is set.
    void key(QEvent::Type type, int key, const QString &text, bool autoRepeat, QWidget *postTo);

    /// Each after @p gapMs on the events' clock, which decides double clicks.
    void mousePress(const QPoint &global, Qt::MouseButton button, int gapMs);
    void mouseMove(const QPoint &global, int gapMs);
    void mouseRelease(const QPoint &global, Qt::MouseButton button, int gapMs);
    /// A turn of the wheel by @p angle eighths of a degree (120 a notch),
    /// positive away from the user.
    void wheel(const QPoint &global, int angle);

    /// A touch point @p id going down, moving or coming up at @p global; a
    /// move or release of a point that is not down does nothing.
    void touchPress(int id, const QPoint &global);
    void touchMove(int id, const QPoint &global);
    void touchRelease(int id, const QPoint &global);
    bool touchDown(int id) const { return m_touchPoints.contains(id); }

    /// Lets go of every button and touch point still down.
    void releaseAll();

private:
    struct TouchSession;

    QWindow *pointerWindow(const QPoint &global) const;
    void sendMouse(QWindow *window, const QPoint &global, Qt::MouseButton button,
                   QEvent::Type type);
    enum class TouchChange { Press, Move, Release };
    void commitTouch(int id, const QPoint &global, TouchChange change);

    Qt::MouseButtons m_buttons;
    QPointer<QWindow> m_pressWindow;
    QPoint m_lastPosition;
    int m_clock = 0;
    std::unique_ptr<TouchSession> m_touch;
    QMap<int, QPoint> m_touchPoints;
};

#endif
