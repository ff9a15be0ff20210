#include "rows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace Bench {

void showAndWait(QWidget *widget)
{
    widget->show();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000
           && !(widget->windowHandle() && widget->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

Figure timeFigure(const Measurement &measurement, int side)
{
    Figure figure;
    figure.label = measurement.sides.at(side).label;
    figure.unit = Unit::Seconds;
    figure.value = measurement.time(side);
    figure.instructions = measurement.instructions.at(side);
    return figure;
}

Goal ratioGoal(const QString &label, const Measurement &measurement, int numerator, int denominator,
               Goal::Kind kind, double limit)
{
    Goal goal;
    goal.label = label;
    goal.unit = Unit::Times;
    goal.value = measurement.ratio(numerator, denominator);
    goal.instructionRatio = measurement.instructionRatio(numerator, denominator);
    goal.kind = kind;
    goal.limit = limit;
    return goal;
}

} // namespace Bench
