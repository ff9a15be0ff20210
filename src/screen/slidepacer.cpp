#include "slidepacer.h"

#include "saturating.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace jorvint {

SlidePacer::SlidePacer(QWidget *widget, int copies, int durationMs)
    : m_widget(widget)
    , m_copies(copies)
    , m_durationMs(Saturating::bound(0, durationMs, MaxDurationMs))
{
    if (m_durationMs > 0 && m_copies > 1 && m_widget) {
        m_widget->installEventFilter(this);
        // A handler run during a wait may delete the widget: nothing to pace then.
        connect(m_widget, &QObject::destroyed, this, [this] { end(); });
    }
    m_clock.start();
}

SlidePacer::~SlidePacer()
{
    if (m_widget)
        m_widget->removeEventFilter(this);
}

qint64 SlidePacer::dueMs(int index, int copies, int durationMs)
{
    if (copies < 2 || index <= 0)
        return 0;
    return qint64(std::min(index, copies - 1)) * durationMs / (copies - 1);
}

void SlidePacer::waitAfter(int done)
{
    if (m_ended || m_durationMs <= 0 || done + 1 >= m_copies || !m_widget)
        return;
    const qint64 left = dueMs(done + 1, m_copies, m_durationMs) - m_clock.elapsed();
    if (left <= 0)
        return;
    // A loop of its own, not processEvents(): QCoreApplication::exit() ends
    // every loop running and makes a new one return at once, so a quit ends
    // the pacing instead of waiting it out.
    QEventLoop loop;
    bool due = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        due = true;
        loop.quit();
    });
    timer.start(int(left));
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
    if (!due)
        end();
}

bool SlidePacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Hide)
        end();
    return false;
}

void SlidePacer::end()
{
    m_ended = true;
    if (m_loop)
        m_loop->quit();
}

} // namespace jorvint
