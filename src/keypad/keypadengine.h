#ifndef JORVINT_KEYPADENGINE_H
#define JORVINT_KEYPADENGINE_H

#include "multitap.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace jorvint {

class KeypadSettings;
class KeypadTarget;

/// Multi-tap typing with a phone keypad into one field at a time: which key
/// shows which letter, when the letter is typed, the modes of '#' and the
/// digit a held key types. The field reports its keys and shows what the
/// engine composes (KeypadTarget).
class KeypadEngine : public QObject
{
    Q_OBJECT
public:
    /// What the field takes, and so what the keys do there.
    enum class Purpose {
        Text, ///< letters by multi-tap, '#' steps the mode, '*' the symbols
        Address, ///< as Text, with the 1 key stepping through ". @ - _ / :" and 1
        Phone, ///< digits, '*' and '#' as the field types them; a held 0 types '+'
        Number ///< every key as the field types it
    };

    /// Keys given to press() and release() besides the digits '0' ... '9'.
    enum Key { Asterisk = '*', NumberSign = '#' };

    /// Types into @p target with @p settings, both outliving the engine.
    KeypadEngine(KeypadTarget *target, const KeypadSettings *settings, QObject *parent = nullptr);

    MultiTap::Mode mode() const { return m_mode; }
    /// Sets the mode; a letter still being chosen is typed first.
    void setMode(MultiTap::Mode mode);
    Purpose purpose() const { return m_purpose; }
    /// Sets the purpose; a letter still being chosen is typed first.
    void setPurpose(Purpose purpose);

    /// Handles a press of a digit key, '*' or '#'. False leaves the key to the
    /// field, after typing the letter being chosen: another key, or one the
    /// purpose types as it is. @p scanCode tells the physical key, 0 if unknown.
    bool press(int key, bool autoRepeat, quint32 scanCode = 0);
    /// Notes the release of a key; the commit delay runs from it. The same
    /// physical key is the same key, whatever its release is called (Shift
    /// let go first makes a '#' come up as a '3').
    void release(int key, bool autoRepeat, quint32 scanCode = 0);
    /// The clear key: removes the letter being chosen. False when there is none.
    bool backspace();

    /// Whether a letter is being chosen.
    bool composing() const { return m_pendingKey != 0; }
    /// The letter being chosen, as the field shows it; empty for none.
    QString pending() const { return m_shown; }
    /// Types the letter being chosen, if any (nothing when it no longer fits).
    void commit();
    /// Removes the letter being chosen without typing it.
    void drop();

Q_SIGNALS:
    void modeChanged();

private:
    bool pressLetterKey(int key, bool autoRepeat);
    bool pressPhoneKey(int key, bool autoRepeat);
    void typeAtOnce(const QString &text);
    bool startCycle(int key);
    void showPending();
    void typeHeldKey();
    void clearPending();
    QString casedPick(int presses) const;
    bool fits(const QString &text) const;

    KeypadTarget *const m_target;
    const KeypadSettings *const m_settings;
    MultiTap::Mode m_mode = MultiTap::Mode::Sentence;
    Purpose m_purpose = Purpose::Text;
    // The key whose character is pending (0: none), the characters it steps
    // through, how far it has stepped (1 is the first) and what is shown.
    int m_pendingKey = 0;
    QStringList m_cycle;
    int m_presses = 0;
    QString m_shown;
    // The key held down now, whose repeats are ignored, and whether its press
    // stepped a pending character on rather than starting a new one.
    int m_downKey = 0;
    quint32 m_downScanCode = 0;
    bool m_downStepped = false;
    QTimer m_commitTimer;
    QTimer m_holdTimer;
};

} // namespace jorvint

#endif
