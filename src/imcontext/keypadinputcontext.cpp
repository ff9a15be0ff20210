#include "keypadinputcontext.h"

#include "inputmodeaccessible.h"
#include "keypadhints.h"
#include "keypadpreedit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWindow>

#include <cstdlib>

namespace jorvint {

namespace {

// What a ZLineEdit with its own keypad entry on carries: its keys stay its own.
constexpr char KeypadMark[] = "jorvintKeypadEntry";

// A modifier pressed on its own (Shift on the way to '#' or '*') is not a key
// that ends the letter being chosen.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
           || key == Qt::Key_Alt || key == Qt::Key_AltGr;
}

// The key as a physical one where the platform says which: a '#' typed with
// Shift comes up as a '3' when Shift is let go first.
quint64 physicalKey(const QKeyEvent *event)
{
    if (event->nativeScanCode() != 0)
        return quint64(1) << 32 | event->nativeScanCode();
    return quint32(event->key());
}

} // namespace

KeypadInputContext::KeypadInputContext() : m_engine(this, &m_settings)
{
    for (const QString &refused : m_settings.readEnvironment())
        qWarning("jorvint keypad: %s: ignored", qPrintable(refused));
    connect(&m_engine, &KeypadEngine::modeChanged, this, &KeypadInputContext::keepMode);
    connect(&m_engine, &KeypadEngine::modeChanged, this, &KeypadInputContext::announceMode);
    // Keys are taken as they reach a window, which they do on every platform;
    // the platform's own filtering of key events is not there on all.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

KeypadInputContext::~KeypadInputContext()
{
    // By id, since at exit the cache may have deleted the part first.
    if (m_modePart)
        QAccessible::deleteAccessibleInterface(m_modePartId);
}

bool KeypadInputContext::isValid() const
{
    return true;
}

bool KeypadInputContext::hasCapability(Capability capability) const
{
    return capability == HiddenTextCapability;
}

void KeypadInputContext::reset()
{
    m_engine.commit();
}

void KeypadInputContext::commit()
{
    m_engine.commit();
}

void KeypadInputContext::update(Qt::InputMethodQueries queries)
{
    if (m_sending)
        return;
    if (queries & (Qt::ImEnabled | Qt::ImHints))
        followFocusObject();
    if (m_engine.composing() && cursorPlace() != m_pendingPlace)
        m_engine.commit();
}

void KeypadInputContext::invokeAction(QInputMethod::Action action, int cursorPosition)
{
    Q_UNUSED(action);
    Q_UNUSED(cursorPosition);
    m_engine.commit();
}

void KeypadInputContext::setFocusObject(QObject *object)
{
    if (object != m_focus) {
        // Still into the field the letter was chosen in.
        m_engine.commit();
        m_keysDown.clear();
        m_focus = object;
        m_typing = false;
        m_hints = 0;
    }
    followFocusObject();
}

void KeypadInputContext::followFocusObject()
{
    bool typing = false;
    int hints = 0;
    if (m_focus) {
        QInputMethodQueryEvent event(Qt::ImEnabled | Qt::ImHints);
        QCoreApplication::sendEvent(m_focus, &event);
        hints = event.value(Qt::ImHints).toInt();
        typing = event.value(Qt::ImEnabled).toBool() && !m_focus->property(KeypadMark).toBool();
    }
    if (typing == m_typing && hints == m_hints)
        return;
    m_engine.commit();
    m_typing = typing;
    m_hints = hints;
    const auto flags = Qt::InputMethodHints(hints);
    m_engine.setPurpose(KeypadHints::purpose(flags));
    const auto kept = m_modes.constFind(m_focus.data());
    m_following = true;
    m_engine.setMode(kept != m_modes.constEnd() ? *kept : KeypadHints::startMode(flags));
    m_following = false;
}

void KeypadInputContext::keepMode()
{
    QObject *field = m_focus.data();
    if (!field || !m_typing || m_following)
        return;
    if (!m_modes.contains(field))
        connect(field, &QObject::destroyed, this, [this, field] { m_modes.remove(field); });
    m_modes.insert(field, m_engine.mode());
}

// A reader speaks a notification wherever it shows: only while an item
// takes letters from the keys, where the mode means something.
void KeypadInputContext::announceMode()
{
    const KeypadEngine::Purpose purpose = m_engine.purpose();
    if (!QAccessible::isActive() || !m_typing || !m_focus
        || m_focus != QGuiApplication::focusObject()
        || (purpose != KeypadEngine::Purpose::Text && purpose != KeypadEngine::Purpose::Address))
        return;
    if (!m_modePart) {
        m_modePart = new InputModeAccessible(&m_engine);
        m_modePartId = QAccessible::registerAccessibleInterface(m_modePart);
    }
    m_modePart->announce();
}

bool KeypadInputContext::eventFilter(QObject *watched, QEvent *event)
{
    // Each key once, as it reaches the window; not again as the window passes
    // it on to the item with the focus. Spontaneous or not: a screen reader's
    // bridge holds each key back for the reader and posts it to the window again.
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType())
        return false;
    followFocusObject();
    if (!m_typing)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return type == QEvent::KeyPress ? takePress(key) : takeRelease(key);
}

bool KeypadInputContext::takePress(const QKeyEvent *event)
{
    const int key = event->key();
    if (isModifierKey(key))
        return false;
    const Qt::KeyboardModifiers chord =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    bool taken = false;
    if (chord != Qt::NoModifier)
        m_engine.commit();
    else if (key == Qt::Key_Backspace)
        taken = m_engine.backspace();
    else
        taken = m_engine.press(key, event->isAutoRepeat(), event->nativeScanCode());
    if (taken)
        m_keysDown.insert(physicalKey(event));
    return taken;
}

bool KeypadInputContext::takeRelease(const QKeyEvent *event)
{
    const quint64 physical = physicalKey(event);
    if (!m_keysDown.contains(physical))
        return false;
    // X11 repeats a held key as press and release pairs.
    if (!event->isAutoRepeat())
        m_keysDown.remove(physical);
    m_engine.release(event->key(), event->isAutoRepeat(), event->nativeScanCode());
    return true;
}

QVariant KeypadInputContext::query(Qt::InputMethodQuery query) const
{
    if (!m_focus)
        return QVariant();
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(m_focus, &event);
    return event.value(query);
}

QVariant KeypadInputContext::cursorPlace() const
{
    // Within the whole text where the field says, else within its paragraph.
    const QVariant absolute = query(Qt::ImAbsolutePosition);
    return absolute.isValid() ? absolute : query(Qt::ImCursorPosition);
}

QString KeypadInputContext::textBeforeCursor() const
{
    const QString text = query(Qt::ImSurroundingText).toString();
    const QVariant cursor = query(Qt::ImCursorPosition);
    const QVariant anchor = query(Qt::ImAnchorPosition);
    int end = cursor.isValid() ? cursor.toInt() : int(text.size());
    // A selection goes as the first character arrives, so what precedes it counts.
    if (anchor.isValid())
        end = std::min(end, anchor.toInt());
    return text.left(std::max(0, end));
}

int KeypadInputContext::room() const
{
    const QVariant maximum = query(Qt::ImMaximumTextLength);
    if (!maximum.isValid() || maximum.toInt() <= 0)
        return -1;
    const int length = int(query(Qt::ImSurroundingText).toString().size());
    const QVariant cursor = query(Qt::ImCursorPosition);
    const QVariant anchor = query(Qt::ImAnchorPosition);
    const int selected =
        cursor.isValid() && anchor.isValid() ? std::abs(cursor.toInt() - anchor.toInt()) : 0;
    return std::max(0, maximum.toInt() - (length - selected));
}

void KeypadInputContext::compose(const QString &preedit, const QString &commit)
{
    QObject *field = m_focus.data();
    if (!field)
        return;
    QInputMethodEvent event(preedit, KeypadPreedit::attributes(preedit));
    event.setCommitString(commit);
    m_sending = true;
    QCoreApplication::sendEvent(field, &event);
    m_sending = false;
    m_pendingPlace = preedit.isEmpty() ? QVariant() : cursorPlace();
}

} // namespace jorvint
