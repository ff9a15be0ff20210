/*
 * Turns a pad or script key into the phone's key, finds the text it types and delivers the event
 * synchronously, so its handler has run when send() returns.
 */
#include "keydelivery.h"

#include "phonekeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace KeyDelivery {

int phoneKey(int key)
{
    const bool inTextField = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
    const int alias = PhoneKeys::aliasFor(key, inTextField);
    return alias != 0 ? alias : key;
}

QString keyText(int key)
{
    // Qt's codes for these keys equal their characters: Qt::Key_5 is 0x35, which gives "5".
    if (key == Qt::Key_Asterisk || key == Qt::Key_NumberSign
        || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key));
    return QString();
}

void send(QEvent::Type type, int key, const QString &text, QWidget *fallback)
{
    QWidget *receiver = QApplication::activePopupWidget();
    if (!receiver)
        receiver = QApplication::focusWidget();
    if (!receiver)
        receiver = fallback;
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &event);
}

} // namespace KeyDelivery
