/*
 * Carries a signal out of its handler as one byte in a pipe, which the event loop then reads. The
 * state is at file scope because a handler is given no object, and an open read end also marks
 * that an instance is active.
 */
#include "quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM};

int pipeEnds[2] = {-1, -1};
struct sigaction previous[2];

// Only what is safe in a signal handler: the default action back for the
// next signal, and one write() into the pipe.
void onSignal(int signal)
{
    // The handler may interrupt code that has yet to look at errno.
    const int savedErrno = errno;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    for (const int each : Signals)
        ::sigaction(each, &fallback, nullptr);
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

void closePipe()
{
    for (int &end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // O_NONBLOCK lets the loop in readSignals() end on an empty pipe and keeps the handler from
    // waiting on a full one.
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep Qt's own I/O going.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i) {
        // When SIGTERM fails, SIGINT gets its earlier action back and the notifier stays null.
        if (::sigaction(Signals[i], &action, &previous[i]) != 0) {
            for (int j = 0; j < i; ++j)
                ::sigaction(Signals[j], &previous[j], nullptr);
            closePipe();
            return;
        }
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);
}

QuitSignals::~QuitSignals()
{
    // Without a notifier the pipe may belong to another instance, so it is left alone.
    if (!m_notifier)
        return;
    // The handlers go first, so that none writes to a closed pipe; the notifier goes before the
    // descriptor it watches.
    for (int i = 0; i < 2; ++i)
        ::sigaction(Signals[i], &previous[i], nullptr);
    delete m_notifier;
    closePipe();
}

void QuitSignals::readSignals()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1)
        emit received(number);
}
