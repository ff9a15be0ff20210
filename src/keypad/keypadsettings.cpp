#include "keypadsettings.h"

#include "multitap.h"

#include <QtGlobal>

#include <algorithm>

namespace jorvint {

KeypadSettings::KeypadSettings() : m_letters(MultiTap::latinLetters()) { }

bool KeypadSettings::setLetters(const QStringList &keys)
{
    if (keys.size() != MultiTap::KeyCount)
        return false;
    m_letters = keys;
    return true;
}

void KeypadSettings::setCommitDelay(int ms)
{
    m_commitDelay = std::clamp(ms, MinCommitDelay, MaxCommitDelay);
}

QStringList KeypadSettings::readEnvironment()
{
    QStringList refused;
    if (qEnvironmentVariableIsSet("JORVINT_KEYPAD_DELAY")) {
        const QString text = qEnvironmentVariable("JORVINT_KEYPAD_DELAY").trimmed();
        bool number = false;
        // Read wide, so that a huge value is bounded rather than refused.
        const qlonglong ms = text.toLongLong(&number);
        if (number)
            setCommitDelay(int(std::clamp<qlonglong>(ms, MinCommitDelay, MaxCommitDelay)));
        else
            refused.append(
                QStringLiteral("JORVINT_KEYPAD_DELAY is not a number of milliseconds: \"%1\"")
                    .arg(text));
    }
    if (qEnvironmentVariableIsSet("JORVINT_KEYPAD_LETTERS")) {
        // UTF-8 whatever the locale, and no trimming: key 0's characters are
        // usually a space.
        const QStringList keys = QString::fromUtf8(qgetenv("JORVINT_KEYPAD_LETTERS")).split(u';');
        if (!setLetters(keys))
            refused.append(
                QStringLiteral("JORVINT_KEYPAD_LETTERS has %1 keys parted by ';', not %2")
                    .arg(keys.size())
                    .arg(MultiTap::KeyCount));
    }
    return refused;
}

} // namespace jorvint
