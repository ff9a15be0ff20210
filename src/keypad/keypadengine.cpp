#include "keypadengine.h"

#include "keypadsettings.h"
#include "keypadtarget.h"

#include <algorithm>

namespace jorvint {

namespace {

// What the 1 key steps through in an e-mail or web address, before its digit.
const char16_t AddressSymbols[] = u".@-_/:";

bool isDigitKey(int key)
{
    return key >= '0' && key <= '9';
}

} // namespace

KeypadEngine::KeypadEngine(KeypadTarget *target, const KeypadSettings *settings, QObject *parent)
    : QObject(parent), m_target(target), m_settings(settings)
{
    m_commitTimer.setSingleShot(true);
    m_holdTimer.setSingleShot(true);
    connect(&m_commitTimer, &QTimer::timeout, this, &KeypadEngine::commit);
    connect(&m_holdTimer, &QTimer::timeout, this, &KeypadEngine::typeHeldKey);
}

void KeypadEngine::setMode(MultiTap::Mode mode)
{
    commit();
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void KeypadEngine::setPurpose(Purpose purpose)
{
    commit();
    m_purpose = purpose;
}

bool KeypadEngine::press(int key, bool autoRepeat, quint32 scanCode)
{
    if (!autoRepeat && key != m_downKey)
        m_downScanCode = scanCode;
    if (!isDigitKey(key) && key != Asterisk && key != NumberSign) {
        commit();
        return false;
    }
    switch (m_purpose) {
    case Purpose::Number:
        commit();
        return false;
    case Purpose::Phone:
        return pressPhoneKey(key, autoRepeat);
    case Purpose::Text:
    case Purpose::Address:
        break;
    }
    return pressLetterKey(key, autoRepeat);
}

bool KeypadEngine::pressLetterKey(int key, bool autoRepeat)
{
    // A held key steps nothing: X11 repeats it as press and release pairs
    // marked as repeats, other systems as presses alone.
    if (autoRepeat || key == m_downKey)
        return true;

    if (key == NumberSign) {
        setMode(MultiTap::nextMode(m_mode));
    } else if (m_mode == MultiTap::Mode::Digits) {
        commit();
        typeAtOnce(QString(QChar(key)));
    } else {
        const bool stepping = key == m_pendingKey;
        if (!stepping) {
            commit();
            // A full field shows nothing that it would then drop.
            if (!startCycle(key)) {
                m_downKey = key;
                return true;
            }
        }
        m_commitTimer.stop();
        m_presses = m_presses % int(m_cycle.size()) + 1;
        showPending();
        m_downStepped = stepping;
        if (isDigitKey(key))
            m_holdTimer.start(KeypadSettings::HoldDelay);
    }
    m_downKey = key;
    return true;
}

bool KeypadEngine::pressPhoneKey(int key, bool autoRepeat)
{
    if (key != '0') {
        commit();
        return false;
    }
    if (autoRepeat || key == m_downKey)
        return true;
    // The 0 waits for its release: held, it becomes the '+' of a number.
    commit();
    m_downKey = key;
    m_downStepped = false;
    const QString zero = QStringLiteral("0");
    if (!fits(zero))
        return true;
    m_pendingKey = key;
    m_cycle = QStringList{zero};
    m_presses = 1;
    showPending();
    m_holdTimer.start(KeypadSettings::HoldDelay);
    return true;
}

void KeypadEngine::release(int key, bool autoRepeat, quint32 scanCode)
{
    if (m_downKey != 0 && scanCode != 0 && scanCode == m_downScanCode)
        key = m_downKey;
    if (autoRepeat || key != m_downKey)
        return;
    m_downKey = 0;
    m_holdTimer.stop();
    if (m_pendingKey == 0)
        return;
    if (m_purpose == Purpose::Phone)
        commit();
    else // The delay runs from the release: a letter never goes while its key is down.
        m_commitTimer.start(m_settings->commitDelay());
}

bool KeypadEngine::backspace()
{
    if (m_pendingKey == 0)
        return false;
    drop();
    return true;
}

void KeypadEngine::typeAtOnce(const QString &text)
{
    if (fits(text))
        m_target->compose(QString(), text);
}

bool KeypadEngine::startCycle(int key)
{
    QStringList cycle;
    if (!isDigitKey(key)) {
        cycle = MultiTap::characters(MultiTap::starSymbols());
    } else if (m_purpose == Purpose::Address && key == '1') {
        cycle = MultiTap::digitCycle(QString::fromUtf16(AddressSymbols), 1);
    } else {
        const int digit = key - '0';
        cycle = MultiTap::digitCycle(m_settings->letters().at(digit), digit);
    }
    // Only what fits: a character outside the BMP is never cut in half.
    cycle.erase(std::remove_if(cycle.begin(), cycle.end(),
                               [this](const QString &character) { return !fits(character); }),
                cycle.end());
    if (cycle.isEmpty())
        return false;
    m_pendingKey = key;
    m_cycle = cycle;
    m_presses = 0;
    return true;
}

QString KeypadEngine::casedPick(int presses) const
{
    return MultiTap::cased(MultiTap::pick(m_cycle, presses), m_mode, m_target->textBeforeCursor());
}

bool KeypadEngine::fits(const QString &text) const
{
    const int room = m_target->room();
    return room < 0 || text.size() <= room;
}

void KeypadEngine::showPending()
{
    m_shown = casedPick(m_presses);
    m_target->compose(m_shown, QString());
}

void KeypadEngine::commit()
{
    m_holdTimer.stop();
    m_commitTimer.stop();
    m_downKey = 0;
    if (m_pendingKey == 0)
        return;
    const QString text = m_shown;
    clearPending();
    // The field may have filled up since the letter was shown.
    m_target->compose(QString(), fits(text) ? text : QString());
}

void KeypadEngine::drop()
{
    m_holdTimer.stop();
    m_commitTimer.stop();
    m_downKey = 0;
    if (m_pendingKey == 0)
        return;
    clearPending();
    m_target->compose(QString(), QString());
}

void KeypadEngine::typeHeldKey()
{
    if (m_pendingKey == 0)
        return;
    QString text;
    if (m_purpose == Purpose::Phone) {
        text = QStringLiteral("+");
    } else {
        // A hold is a press of its own: what the taps before it chose stays.
        if (m_downStepped)
            text = casedPick(m_presses == 1 ? int(m_cycle.size()) : m_presses - 1);
        const QString digit = QChar(m_pendingKey);
        if (fits(text + digit))
            text += digit;
    }
    m_commitTimer.stop();
    clearPending();
    // m_downKey stays until the release, so the key's repeats type nothing more.
    m_target->compose(QString(), text);
}

void KeypadEngine::clearPending()
{
    m_pendingKey = 0;
    m_presses = 0;
    m_cycle.clear();
    m_shown.clear();
}

} // namespace jorvint
