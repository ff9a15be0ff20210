#ifndef JORVINT_TESTS_KEYPAD_H
#define JORVINT_TESTS_KEYPAD_H

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

/// Key events sent straight to a widget, as the phone's keypad sends them.
/// Header only, so that the soak and the fuzz targets, which link no test
/// fixture, use it too.
namespace Keypad {

/// Sends one press or release of @p key to @p widget and returns at once.
inline void send(QWidget *widget, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

/// A press of @p key, held until its release().
inline void press(QWidget *widget, int key)
{
    send(widget, QEvent::KeyPress, key);
}

inline void release(QWidget *widget, int key)
{
    send(widget, QEvent::KeyRelease, key);
}

/// A press of @p key and, right after it, its release.
inline void tap(QWidget *widget, int key)
{
    press(widget, key);
    release(widget, key);
}

} // namespace Keypad

#endif
