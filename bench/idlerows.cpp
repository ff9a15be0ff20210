#include "process.h"
#include "rows.h"
#include "widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace Bench {

namespace {

// Counts the timer events of every object of the GUI thread but one.
class TimerEventCounter : public QObject
{
public:
    explicit TimerEventCounter(const QObject *ignored) : m_ignored(ignored)
    {
        qApp->installEventFilter(this);
    }
    ~TimerEventCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && watched != m_ignored)
            ++count;
        return false;
    }
    qint64 count = 0;

private:
    const QObject *m_ignored;
};

struct IdleReading
{
    double timerEvents = 0; // per second
    double wakeups = -1; // per second; negative when the kernel does not tell
    double cpuShare = 0;
};

// Leaves the event loop alone for @p seconds and reads what woke it. The
// timer that ends the wait is the bench's own: its event is not counted, and
// the one wakeup it makes is taken off.
IdleReading idleFor(int seconds)
{
    QEventLoop loop;
    QTimer stop;
    stop.setSingleShot(true);
    stop.setTimerType(Qt::PreciseTimer);
    stop.setInterval(seconds * 1000);
    QObject::connect(&stop, &QTimer::timeout, &loop, &QEventLoop::quit);
    TimerEventCounter counter(&stop);

    const qint64 switchesBefore = voluntaryContextSwitches();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    stop.start();
    loop.exec();
    const double wall = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    const qint64 switchesAfter = voluntaryContextSwitches();

    IdleReading reading;
    reading.timerEvents = double(counter.count) / wall;
    if (switchesBefore >= 0 && switchesAfter >= 0)
        reading.wakeups = double(std::max<qint64>(0, switchesAfter - switchesBefore - 1)) / wall;
    reading.cpuShare = cpu / wall;
    return reading;
}

Summary single(double value)
{
    return summarize({value});
}

Figure perSecondFigure(const QString &label, double value)
{
    Figure figure;
    figure.label = label;
    figure.unit = Unit::PerSecond;
    figure.value = value < 0 ? Summary() : single(value);
    return figure;
}

Figure shareFigure(const QString &label, double value)
{
    Figure figure;
    figure.label = label;
    figure.unit = Unit::Percent;
    figure.value = single(value);
    return figure;
}

Goal absoluteGoal(const QString &label, Unit unit, double value, double limit)
{
    Goal goal;
    goal.label = label;
    goal.unit = unit;
    goal.value = value < 0 ? Summary() : single(value);
    goal.kind = Goal::AtMost;
    goal.limit = limit;
    return goal;
}

// An open menu of the default skin, as a host leaves it: with the focus, its
// key timer and its delays as they are, and @p caption as its current entry.
class LeftMenu
{
public:
    explicit LeftMenu(const QString &caption = QString())
    {
        fillMenu(menu);
        if (!caption.isEmpty())
            menu.changeItem(0, caption, QString(), 0);
        menu.showOptionMenu(0);
        showAndWait(&menu);
        menu.activateWindow();
        menu.setFocus();
        QCoreApplication::processEvents();
    }
    ~LeftMenu() { menu.hideOptionMenu(); }
    /// Why the figures do not stand for an open menu, or empty when they do.
    QString problem() const
    {
        if (!menu.isVisible())
            return QStringLiteral("the menu closed while measured");
        if (!menu.keyTimer->isActive())
            return QStringLiteral("the menu's key timer was not running");
        return QString();
    }
    ProbeMenu menu;
};

QString wakeupNote()
{
    return QStringLiteral("wakeups: the GUI thread's voluntary context switches, less the one "
                          "that ends the wait; timer events: QTimerEvents to any object");
}

} // namespace

Row idleMenuRow(int seconds)
{
    IdleReading ours;
    QString problem;
    {
        LeftMenu left;
        ours = idleFor(seconds);
        problem = left.problem();
    }
    IdleReading qt;
    {
        // A plain window: a popup would take the keyboard and close on any other window.
        QMenu qmenu;
        qmenu.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        for (const QString &caption : menuCaptions())
            qmenu.addAction(caption);
        qmenu.setActiveAction(qmenu.actions().constFirst());
        showAndWait(&qmenu);
        qt = idleFor(seconds);
    }

    Row row;
    row.number = 15;
    row.name = QStringLiteral("Idle menu");
    row.figures = {
        perSecondFigure(QStringLiteral("timer events, ours, %1 s open").arg(seconds),
                        ours.timerEvents),
        perSecondFigure(QStringLiteral("timer events, QMenu, %1 s open").arg(seconds),
                        qt.timerEvents),
        perSecondFigure(QStringLiteral("wakeups, QMenu"), qt.wakeups),
        shareFigure(QStringLiteral("processor share, ours"), ours.cpuShare),
    };
    row.goals = {absoluteGoal(QStringLiteral("wakeups, ours (nothing held, short entry)"),
                              Unit::PerSecond, ours.wakeups, 0)};
    row.note = joined(problem, wakeupNote());
    return row;
}

Row marqueeIdleRow(int seconds)
{
    IdleReading reading;
    QString problem;
    {
        LeftMenu left(QStringLiteral("The message from Anna will be deleted from the phone"));
        reading = idleFor(seconds);
        problem = left.problem();
        if (problem.isEmpty() && left.menu.marqueeWidth == 0)
            problem = QStringLiteral("the entry fitted, so no marquee ran");
    }

    Row row;
    row.number = 16;
    row.name = QStringLiteral("Marquee menu");
    row.figures = {
        perSecondFigure(QStringLiteral("timer events, %1 s open").arg(seconds),
                        reading.timerEvents),
        perSecondFigure(QStringLiteral("wakeups"), reading.wakeups),
    };
    row.goals = {absoluteGoal(QStringLiteral("processor share, marquee scrolling"), Unit::Percent,
                              reading.cpuShare, 0.001)};
    row.note = joined(problem, wakeupNote());
    return row;
}

} // namespace Bench
