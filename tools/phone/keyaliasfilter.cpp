#include "keyaliasfilter.h"

#include "phonekeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

KeyAliasFilter::KeyAliasFilter(QObject *parent) : QObject(parent) { }

bool KeyAliasFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The translated event is not spontaneous, so it passes through here unchanged.
    if (!event->spontaneous())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Keys reach the window first and its focus widget next: ask which widget types.
    const bool inTextField = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
    const int phoneKey = PhoneKeys::aliasFor(key->key(), inTextField);
    if (phoneKey == 0)
        return false;
    QKeyEvent translated(key->type(), phoneKey, key->modifiers(), QString(), key->isAutoRepeat(),
                         ushort(key->count()));
    QApplication::sendEvent(watched, &translated);
    return true;
}
