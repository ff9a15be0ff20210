#ifndef JORVINT_TESTS_MODALANSWERER_H
#define JORVINT_TESTS_MODALANSWERER_H

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Answers a modal dialog the way a user does: while the dialog's Show() waits,
/// timers send it key events (to its focused text field when one has the focus,
/// so keys the field leaves alone reach the dialog as they would from a keypad)
/// and run checks. Records what Show() returned and how many steps had run then.
///
///     ModalAnswerer answerer(&dialog);
///     answerer.tap(Qt::Key_F11, 50);
///     QCOMPARE(answerer.run([&] { return dialog.Show("T", "Body", 1); }), true);
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QWidget *dialog);

    /// Steps run one after the other, each @p delayMs after the one before it.
    ModalAnswerer &press(int key, int delayMs = 0, bool autoRepeat = false);
    ModalAnswerer &release(int key, int delayMs = 0, bool autoRepeat = false);
    /// A press and, right after it, a release.
    ModalAnswerer &tap(int key, int delayMs = 0);
    /// Runs @p step (a check, a nested Show(), a deletion, ...).
    ModalAnswerer &call(const std::function<void()> &step, int delayMs = 0);

    /// Holds the steps back, a few milliseconds at a time, until @p ready
    /// first returns true; from then on they run whatever it would say (a
    /// soft key's press hides the field): for steps that must find the dialog
    /// at rest, not in its slide-in, which a loaded machine draws out.
    ModalAnswerer &holdUntil(const std::function<bool()> &ready);
    /// Starts the steps, calls @p show and returns what it returned. Steps that
    /// have not run when it returns never run. A Show() still waiting 10 s after
    /// the last step is answered with F2 and marked hung().
    bool run(const std::function<bool()> &show);

    /// Steps that had run when Show() returned.
    int stepsRun() const { return m_stepsRunAtReturn; }
    int stepCount() const { return m_steps.size(); }
    bool hung() const { return m_hung; }

    /// Where a key goes now: the dialog's focused child when it is shown, else the dialog.
    QWidget *keyTarget() const;
    /// Sends one key event to keyTarget(), as a keypad would.
    void sendKey(QEvent::Type type, int key, bool autoRepeat = false) const;

private:
    struct Step
    {
        int delayMs;
        std::function<void()> action;
    };

    void runNextStep();

    QPointer<QWidget> m_dialog;
    QList<Step> m_steps;
    QTimer m_timer;
    std::function<bool()> m_ready;
    int m_next = 0;
    int m_stepsRunAtReturn = 0;
    bool m_running = false;
    bool m_hung = false;
};

#endif
