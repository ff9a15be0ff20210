#include "scriptrunner.h"

#include "homescreen.h"
#include "keydelivery.h"
#include "phonekeys.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// Time for the consequences of a key (an entry queued to run, a window asked
// to activate) to begin before the screen is checked.
constexpr int StepGap = 40;
constexpr int PollInterval = 10;

// A tap's press lasts this long; a drag moves this far every this many ms,
// and holds still at its end before the release, so nothing flicks.
constexpr int TapLength = 60;
constexpr int DragStep = 4;
constexpr int MaxDragMoves = 100;
constexpr int DragMoveInterval = 16;
constexpr int DragPause = 300;
// Apart by more than a double click's interval.
constexpr int GestureGap = 1000;

QString fileSlug(const QString &label)
{
    if (label == QLatin1String("*"))
        return QStringLiteral("asterisk");
    if (label == QLatin1String("#"))
        return QStringLiteral("hash");
    if (label == QLatin1String("["))
        return QStringLiteral("left-soft");
    if (label == QLatin1String("]"))
        return QStringLiteral("right-soft");
    QString slug = label.toLower();
    slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    slug.remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    return slug.left(40).isEmpty() ? QStringLiteral("step") : slug.left(40);
}

} // namespace

ScriptRunner::ScriptRunner(HomeScreen *home, const PhoneScript &script, const QString &shotDir)
    : m_home(home), m_steps(script.steps()), m_shotDir(shotDir)
{
    m_poll.setInterval(PollInterval);
    connect(&m_poll, &QTimer::timeout, this, &ScriptRunner::pollSettled);
    m_frameTimer.setInterval(0);
    connect(&m_frameTimer, &QTimer::timeout, this, &ScriptRunner::captureFrame);
    m_holdGuard.setSingleShot(true);
    connect(&m_holdGuard, &QTimer::timeout, this, [this] {
        // No tick came (the menu closed meanwhile, say): let the key go anyway.
        disconnect(m_tick);
        sendKey(QEvent::KeyRelease, m_heldKey, KeyDelivery::keyText(m_heldKey));
        stepDone();
    });
}

void ScriptRunner::start()
{
    if (!m_shotDir.isEmpty() && !QDir().mkpath(m_shotDir)) {
        emit reported(QStringLiteral("error cannot create %1").arg(m_shotDir));
        m_exitCode = 1;
    }
    whenSettled([this] {
        shoot(QStringLiteral("start"));
        nextStep();
    });
}

void ScriptRunner::whenSettled(std::function<void()> then)
{
    m_afterSettle = std::move(then);
    m_settleClock.start();
    m_poll.start();
}

void ScriptRunner::pollSettled()
{
    const bool settled = m_home->isSettled();
    if (!settled && m_settleClock.elapsed() < SettleTimeout)
        return;
    if (!settled) {
        emit reported(QStringLiteral("warning step %1: the screen did not settle in %2 ms")
                          .arg(m_index + 1)
                          .arg(SettleTimeout));
    }
    m_poll.stop();
    // The next step may settle again and replace m_afterSettle.
    const std::function<void()> then = std::move(m_afterSettle);
    m_afterSettle = nullptr;
    then();
}

void ScriptRunner::nextStep()
{
    ++m_index;
    if (m_index >= m_steps.size()) {
        finish();
        return;
    }
    runStep(m_steps.at(m_index));
}

void ScriptRunner::runStep(const ScriptStep &step)
{
    switch (step.kind) {
    case ScriptStep::Frames:
        m_frames.clear();
        m_capturing = true;
        m_frameTimer.start();
        Q_FALLTHROUGH();
    case ScriptStep::Key: {
        const int key = phoneKey(step.key);
        sendKey(QEvent::KeyPress, key, KeyDelivery::keyText(key));
        // The key timer runs only while the open menu has the keyboard.
        const QTimer *tick = m_home->menuKeyTimer();
        if (PhoneKeys::isHeldMove(key) && tick && tick->isActive()) {
            holdUntilMenuTick(key);
            return;
        }
        sendKey(QEvent::KeyRelease, key, KeyDelivery::keyText(key));
        stepDone();
        return;
    }
    case ScriptStep::Hold: {
        const int key = phoneKey(step.key);
        sendKey(QEvent::KeyPress, key, KeyDelivery::keyText(key));
        QTimer::singleShot(step.ms, this, [this, key] {
            sendKey(QEvent::KeyRelease, key, KeyDelivery::keyText(key));
            stepDone();
        });
        return;
    }
    case ScriptStep::Wait:
        QTimer::singleShot(step.ms, this, &ScriptRunner::stepDone);
        return;
    case ScriptStep::Click:
    case ScriptStep::Drag:
        playPointer(step);
        stepDone();
        return;
    case ScriptStep::Type:
        for (const QChar c : step.text) {
            // Today's key code of a printable ASCII character is its upper-case code.
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            sendKey(QEvent::KeyPress, key, QString(c));
            sendKey(QEvent::KeyRelease, key, QString(c));
        }
        stepDone();
        return;
    }
}

void ScriptRunner::holdUntilMenuTick(int key)
{
    // The menu moves on its key timer's ticks, not on the press: a press and a
    // release between two ticks make no move. Release right after the first
    // tick that saw the key down (this slot runs after the menu's own), so
    // each move key makes exactly one step, however loaded the machine.
    m_heldKey = key;
    m_tick = connect(m_home->menuKeyTimer(), &QTimer::timeout, this, [this] {
        disconnect(m_tick);
        m_holdGuard.stop();
        sendKey(QEvent::KeyRelease, m_heldKey, KeyDelivery::keyText(m_heldKey));
        stepDone();
    });
    m_holdGuard.start(SettleTimeout);
}

void ScriptRunner::stepDone()
{
    QTimer::singleShot(StepGap, this, [this] {
        whenSettled([this] {
            const QString label = m_steps.at(m_index).label;
            if (m_capturing)
                keepSlideFrames(label);
            shoot(label);
            nextStep();
        });
    });
}

int ScriptRunner::phoneKey(int key) const
{
    // The same aliases as the keyboard's, so a script may name either key.
    return KeyDelivery::phoneKey(key);
}

void ScriptRunner::sendKey(QEvent::Type type, int key, const QString &text)
{
    KeyDelivery::send(type, key, text, m_home->keyTarget());
}

void ScriptRunner::playPointer(const ScriptStep &step)
{
    sendPointer(QEvent::MouseButtonPress, step.from, Qt::LeftButton, Qt::LeftButton);
    if (step.kind == ScriptStep::Drag) {
        const QPoint delta = step.to - step.from;
        const int moves = std::clamp(std::max(std::abs(delta.x()), std::abs(delta.y())) / DragStep,
                                     1, MaxDragMoves);
        for (int i = 1; i <= moves; ++i) {
            m_pointerTime += DragMoveInterval;
            const QPoint point(step.from.x() + delta.x() * i / moves,
                               step.from.y() + delta.y() * i / moves);
            sendPointer(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
        }
        m_pointerTime += DragPause;
    } else {
        m_pointerTime += TapLength;
    }
    sendPointer(QEvent::MouseButtonRelease, step.to, Qt::LeftButton, Qt::NoButton);
    m_pointerTime += GestureGap;
}

void ScriptRunner::sendPointer(QEvent::Type type, const QPoint &screenPos, Qt::MouseButton button,
                               Qt::MouseButtons buttons)
{
    QWidget *window = m_pointerWindow ? m_pointerWindow.data() : windowAt(screenPos);
    if (type == QEvent::MouseButtonPress)
        m_pointerWindow = window;
    else if (type == QEvent::MouseButtonRelease)
        m_pointerWindow = nullptr;
    if (!window || !window->windowHandle())
        return;
    // To the window, not its widget: Qt picks the widget under the point and
    // keeps the pressed one, as for the window system's events. The point is
    // on the phone's screen, wherever that lies in its window.
    const QPointF local = m_home->isWindow() ? QPointF(window->mapFromGlobal(screenPos))
                                             : QPointF(m_home->mapTo(window, screenPos));
    const QPointF global =
        m_home->isWindow() ? QPointF(screenPos) : QPointF(m_home->mapToGlobal(screenPos));
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    event.setTimestamp(m_pointerTime);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// The top window under @p screenPos, as the home screen stacks them.
QWidget *ScriptRunner::windowAt(const QPoint &screenPos) const
{
    if (!m_home->isWindow())
        return m_home->window();
    const QList<QWidget *> layers = m_home->layers();
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        if ((*it)->isVisible() && (*it)->geometry().contains(screenPos))
            return *it;
    }
    return nullptr;
}

void ScriptRunner::captureFrame()
{
    const QImage frame = m_home->picture();
    if (m_frames.isEmpty() || m_frames.last() != frame)
        m_frames.append(frame);
}

void ScriptRunner::keepSlideFrames(const QString &label)
{
    m_frameTimer.stop();
    m_capturing = false;
    // The settled screen is the step's own shot; keep frames on the way to it.
    const QImage settled = m_home->picture();
    while (!m_frames.isEmpty() && m_frames.last() == settled)
        m_frames.removeLast();
    const int count = int(m_frames.size());
    const int kept = std::min(count, int(SlideFrames));
    for (int k = 1; k <= kept; ++k) {
        const int index = k * count / (kept + 1);
        m_shots.append(
            {m_frames.at(index), QStringLiteral("%1, slide %2/%3").arg(label).arg(k).arg(kept)});
        if (!m_shotDir.isEmpty()) {
            const QString path =
                QDir(m_shotDir).filePath(QStringLiteral("%1-%2-slide-%3.png")
                                             .arg(m_shots.size(), 2, 10, QLatin1Char('0'))
                                             .arg(fileSlug(label))
                                             .arg(k));
            if (m_frames.at(index).save(path))
                emit reported(QStringLiteral("shot %1").arg(path));
            else
                m_exitCode = 1;
        }
    }
    m_frames.clear();
}

void ScriptRunner::shoot(const QString &label)
{
    const QImage screen = m_home->picture();
    m_shots.append({screen, label});
    if (m_shotDir.isEmpty())
        return;
    const QString path = QDir(m_shotDir).filePath(QStringLiteral("%1-%2.png")
                                                      .arg(m_shots.size(), 2, 10, QLatin1Char('0'))
                                                      .arg(fileSlug(label)));
    if (screen.save(path)) {
        emit reported(QStringLiteral("shot %1").arg(path));
    } else {
        emit reported(QStringLiteral("error cannot write %1").arg(path));
        m_exitCode = 1;
    }
}

void ScriptRunner::finish()
{
    if (!m_shotDir.isEmpty()) {
        const QString path = QDir(m_shotDir).filePath(QStringLiteral("contact-sheet.png"));
        const QImage sheet = ScreenComposer::contactSheet(
            m_shots, QStringLiteral("jorvint-phone: %1 steps, %2 pictures")
                         .arg(m_steps.size())
                         .arg(m_shots.size()));
        if (sheet.save(path)) {
            emit reported(QStringLiteral("sheet %1").arg(path));
        } else {
            emit reported(QStringLiteral("error cannot write %1").arg(path));
            m_exitCode = 1;
        }
    }
    emit finished(m_exitCode);
}
