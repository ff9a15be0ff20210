/*
 * Plays a list of timed steps against a dialog whose show call blocks in its own event loop. The
 * builder methods queue the steps; run() arms a single-shot timer and calls show, and
 * runNextStep() then fires inside that loop, runs one step and arms the timer for the next. With
 * steps of 50 and 20 ms, the second starts 20 ms after the first has finished, and the hang
 * timeout follows.
 */
#include "modalanswerer.h"

#include <QApplication>
#include <QKeyEvent>

namespace {
constexpr int HangTimeoutMs = 10000;
constexpr int ReadyPollMs = 5;
} // namespace

ModalAnswerer::ModalAnswerer(QWidget *dialog) : m_dialog(dialog)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::runNextStep);
}

ModalAnswerer &ModalAnswerer::press(int key, int delayMs, bool autoRepeat)
{
    return call([=] { sendKey(QEvent::KeyPress, key, autoRepeat); }, delayMs);
}

ModalAnswerer &ModalAnswerer::release(int key, int delayMs, bool autoRepeat)
{
    return call([=] { sendKey(QEvent::KeyRelease, key, autoRepeat); }, delayMs);
}

ModalAnswerer &ModalAnswerer::tap(int key, int delayMs)
{
    return call(
        [=] {
            sendKey(QEvent::KeyPress, key);
            sendKey(QEvent::KeyRelease, key);
        },
        delayMs);
}

ModalAnswerer &ModalAnswerer::call(const std::function<void()> &step, int delayMs)
{
    m_steps.append({delayMs, step});
    return *this;
}

// The dialog is held by a guarded pointer, so a step may delete it: the target is then null and
// sendKey() does nothing.
QWidget *ModalAnswerer::keyTarget() const
{
    if (!m_dialog)
        return nullptr;
    QWidget *focused = m_dialog->focusWidget();
    if (focused && focused != m_dialog && focused->isVisible())
        return focused;
    return m_dialog;
}

void ModalAnswerer::sendKey(QEvent::Type type, int key, bool autoRepeat) const
{
    QWidget *target = keyTarget();
    if (!target)
        return;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    // Through the application, so a key the field ignores travels on to the dialog.
    QApplication::sendEvent(target, &event);
}

bool ModalAnswerer::run(const std::function<bool()> &show)
{
    m_next = 0;
    m_hung = false;
    m_running = true;
    // Armed before show(), which does not return until the dialog is answered.
    m_timer.start(m_steps.isEmpty() ? HangTimeoutMs : m_steps.first().delayMs);
    const bool result = show();
    // Read before anything else can advance m_next, so stepsRun() keeps the count at the moment
    // show() returned.
    m_stepsRunAtReturn = m_next;
    m_running = false;
    m_timer.stop();
    return result;
}

ModalAnswerer &ModalAnswerer::holdUntil(const std::function<bool()> &ready)
{
    m_ready = ready;
    return *this;
}

void ModalAnswerer::runNextStep()
{
    if (!m_running)
        return;
    // The timer fired with no step left, so show() has outlasted the hang timeout; F2 is sent
    // once, as the timer is not armed again.
    if (m_next >= m_steps.size()) {
        m_hung = true;
        sendKey(QEvent::KeyPress, Qt::Key_F2);
        return;
    }
    // Polling begins after the step's own delay, and the step runs in the same call that first
    // sees true.
    if (m_ready) {
        if (!m_ready()) {
            m_timer.start(ReadyPollMs);
            return;
        }
        m_ready = nullptr;
    }
    // Copied, and m_next advanced, before the action runs, so an action that queues more steps
    // cannot invalidate the one being run.
    const Step step = m_steps.at(m_next++);
    step.action();
    // A step may run a nested Show() to its end; the next one is timed from here.
    if (m_running)
        m_timer.start(m_next < m_steps.size() ? m_steps.at(m_next).delayMs : HangTimeoutMs);
}
