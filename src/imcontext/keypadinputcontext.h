#ifndef JORVINT_KEYPADINPUTCONTEXT_H
#define JORVINT_KEYPADINPUTCONTEXT_H

#include "keypadengine.h"
#include "keypadsettings.h"
#include "keypadtarget.h"

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <qpa/qplatforminputcontext.h>

class QKeyEvent;

namespace jorvint {

class InputModeAccessible;

/// The keypad for every text field of a Qt program: the digit keys, '*' and
/// '#' that reach a window whose focus object accepts input methods compose
/// letters there as pre-edit text, as ZLineEdit's keypad entry does. Any other
/// key, and every key of a field that does not accept input methods or has
/// keypad entry of its own, reaches the field as it came. Where the keys type
/// letters, a new mode is told to screen readers as a notification.
class KeypadInputContext : public QPlatformInputContext, private KeypadTarget
{
    Q_OBJECT
public:
    /// Reads its settings from the environment (KeypadSettings::readEnvironment()).
    KeypadInputContext();
    ~KeypadInputContext() override;

    bool isValid() const override;
    /// Hidden text too: a password field shows the letter being chosen until it is typed.
    bool hasCapability(Capability capability) const override;
    /// Types the letter being chosen: the field is about to change.
    void reset() override;
    /// Types the letter being chosen.
    void commit() override;
    /// Follows the focus object's hints, and types the letter being chosen once
    /// the cursor has moved away from it.
    void update(Qt::InputMethodQueries queries) override;
    /// A click on the letter being chosen types it.
    void invokeAction(QInputMethod::Action action, int cursorPosition) override;
    /// Types the letter being chosen into the object that had the focus.
    void setFocusObject(QObject *object) override;

    /// The engine, for a look at its state.
    const KeypadEngine &engine() const { return m_engine; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString textBeforeCursor() const override;
    int room() const override;
    void compose(const QString &preedit, const QString &commit) override;

    bool takePress(const QKeyEvent *event);
    bool takeRelease(const QKeyEvent *event);
    void followFocusObject();
    QVariant query(Qt::InputMethodQuery query) const;
    QVariant cursorPlace() const;
    void keepMode();
    void announceMode();

    KeypadSettings m_settings;
    KeypadEngine m_engine;
    QPointer<QObject> m_focus;
    // Whether the keys of the focus object are the keypad's, and the hints
    // that said how.
    bool m_typing = false;
    int m_hints = 0;
    // The presses taken whose releases are still to come.
    QSet<quint64> m_keysDown;
    // Each field's mode, once '#' changed it.
    QHash<QObject *, MultiTap::Mode> m_modes;
    // Where the cursor stood when the letter being chosen was shown.
    QVariant m_pendingPlace;
    bool m_sending = false;
    bool m_following = false;
    // The mode's notification, made once a reader listens; the cache owns it.
    InputModeAccessible *m_modePart = nullptr;
    QAccessible::Id m_modePartId = 0;
};

} // namespace jorvint

#endif
