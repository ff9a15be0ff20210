#include "keypadpreedit.h"

#include <QTextCharFormat>

namespace jorvint::KeypadPreedit {

QList<QInputMethodEvent::Attribute> attributes(const QString &preedit)
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        const int length = int(preedit.size());
        attributes.append({QInputMethodEvent::TextFormat, 0, length,
                           QVariant::fromValue<QTextFormat>(underline)});
        attributes.append({QInputMethodEvent::Cursor, length, 1, QVariant()});
    }
    return attributes;
}

} // namespace jorvint::KeypadPreedit
