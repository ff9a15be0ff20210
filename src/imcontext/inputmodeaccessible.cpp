/*
 * Describes the keypad mode from live state: the name comes from the engine, the window and
 * rectangle from the current focus, at each call.
 */
#include "inputmodeaccessible.h"

#include "keypadengine.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWindow>

namespace jorvint {

InputModeAccessible::InputModeAccessible(const KeypadEngine *engine) : m_engine(engine) { }

QWindow *InputModeAccessible::window() const
{
    return QGuiApplication::focusWindow();
}

bool InputModeAccessible::isValid() const
{
    // Holds without a focused window too, so announce() still sends its events then.
    return true;
}

QString InputModeAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? MultiTap::modeName(m_engine->mode()) : QString();
}

// Where the item being typed in lies on the screen.
QRect InputModeAccessible::rect() const
{
    QWindow *focused = window();
    if (!focused)
        return QRect();
    const QInputMethod *method = QGuiApplication::inputMethod();
    // toAlignedRect() rounds outwards to whole pixels: an item from 10.4 to 20.6 covers 10 to 21.
    const QRect item =
        method->inputItemTransform().mapRect(method->inputItemRectangle()).toAlignedRect();
    return QRect(focused->mapToGlobal(item.topLeft()), item.size());
}

} // namespace jorvint
