#ifndef JORVINT_PHONE_QUITSIGNALS_H
#define JORVINT_PHONE_QUITSIGNALS_H

#include <QObject>

class QSocketNotifier;

/// Turns SIGINT and SIGTERM (Ctrl+C, a test runner, `timeout`) into a quit
/// through the event loop, so that the simulator cleans up as on Ctrl+Q. The
/// handler only writes the signal's number into a pipe; received() comes from
/// the pipe's notifier. A second signal while quitting ends the process at
/// once. One at a time; needs a QCoreApplication.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    /// Puts the handlers back as they were.
    ~QuitSignals() override;

    /// False when the pipe or the handlers could not be set up.
    bool isValid() const { return m_notifier != nullptr; }

signals:
    /// SIGINT or SIGTERM arrived.
    void received(int signal);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
};

#endif
