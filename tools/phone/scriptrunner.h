#ifndef JORVINT_PHONE_SCRIPTRUNNER_H
#define JORVINT_PHONE_SCRIPTRUNNER_H

#include "phonescript.h"
#include "screencomposer.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class HomeScreen;

/// Plays a key script on the home screen as a user would: key presses and
/// releases sent to the focused widget, taps and drags to the window under the
/// point as the window system sends them, each step once the screen has settled.
/// Everything runs from timers, so the script goes on inside the widgets' own
/// event loops (a dialog waiting in Show(), a slide-in). With a shot folder it
/// writes the composed screen after each step and a contact sheet at the end.
class ScriptRunner : public QObject
{
    Q_OBJECT
public:
    /// Frames kept from the slide-in of a frames: step.
    static constexpr int SlideFrames = 4;
    /// Longest wait for the screen to settle before a step goes ahead anyway.
    static constexpr int SettleTimeout = 15000;

    /// Plays @p script on @p home; writes PNG files into @p shotDir unless it is empty.
    ScriptRunner(HomeScreen *home, const PhoneScript &script, const QString &shotDir);

    /// Starts with a shot of the screen as it is; finished() follows the last step.
    void start();

signals:
    /// The script has run; @p exitCode is 0, or 1 when a shot could not be written.
    void finished(int exitCode);
    /// One line for the log, such as "shot build/demo/03-down.png".
    void reported(const QString &line);

private:
    void whenSettled(std::function<void()> then);
    void pollSettled();
    void nextStep();
    void runStep(const ScriptStep &step);
    void stepDone();
    void holdUntilMenuTick(int key);
    void sendKey(QEvent::Type type, int key, const QString &text = QString());
    void playPointer(const ScriptStep &step);
    void sendPointer(QEvent::Type type, const QPoint &screenPos, Qt::MouseButton button,
                     Qt::MouseButtons buttons);
    QWidget *windowAt(const QPoint &screenPos) const;
    int phoneKey(int key) const;
    void captureFrame();
    void keepSlideFrames(const QString &label);
    void shoot(const QString &label);
    void finish();

    HomeScreen *m_home;
    QList<ScriptStep> m_steps;
    QString m_shotDir;
    int m_index = -1;
    bool m_capturing = false;
    int m_exitCode = 0;

    QTimer m_poll;
    QElapsedTimer m_settleClock;
    std::function<void()> m_afterSettle;
    QTimer m_holdGuard;
    QMetaObject::Connection m_tick;
    int m_heldKey = 0;
    QTimer m_frameTimer;
    QList<QImage> m_frames;
    QList<Shot> m_shots;
    // The window a press went to gets the pointer's events until the release.
    QPointer<QWidget> m_pointerWindow;
    // The pointer events' own clock, in ms: a drag's speed is the script's,
    // whatever the machine's load.
    quint64 m_pointerTime = 0;
};

#endif
