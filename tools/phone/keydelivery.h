#ifndef JORVINT_PHONE_KEYDELIVERY_H
#define JORVINT_PHONE_KEYDELIVERY_H

#include <QEvent>

class QWidget;

/// Key presses and releases made inside the simulator (its script, its drawn
/// keypad), delivered as the keyboard's would be.
namespace KeyDelivery {

/// The phone key that @p key is, through the keyboard's aliases: "[" is the
/// left soft key, Backspace is F2 outside a text field, and so on.
int phoneKey(int key);

/// The text the key @p key types, for the digits, * and #; else empty.
QString keyText(int key);

/// Sends @p type of @p key, typing @p text, where the keyboard's keys go: an
/// open popup, else the focused widget, else @p fallback.
void send(QEvent::Type type, int key, const QString &text, QWidget *fallback);

} // namespace KeyDelivery

#endif
