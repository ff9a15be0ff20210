/*
 * Gives the table's rows their shared helpers. Some read the application's device pixel ratio, so
 * they need a live QApplication, and derive a row's name, instruction key and limit from it.
 * Others bring a widget on screen, save a picture, or turn sides of one Measurement, picked by
 * index, into figures and goals.
 */
#include "rows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace Bench {

qreal benchRatio()
{
    return qApp->devicePixelRatio();
}

double byRatio(double atOne, double atTwo)
{
    // A ratio between the two, such as 1.5, still gets atOne.
    return benchRatio() >= 2 ? atTwo : atOne;
}

QString atRatio(const QString &name)
{
    const qreal ratio = benchRatio();
    return ratio == 1 ? name : name + QStringLiteral(" %1×").arg(ratio);
}

QString ratioKey(const QString &key)
{
    const qreal ratio = benchRatio();
    return ratio == 1 ? key : key + QStringLiteral("@%1").arg(ratio);
}

void showAndWait(QWidget *widget)
{
    widget->show();
    QElapsedTimer clock;
    clock.start();
    // Exposure arrives as an event, so the wait has to run the loop; after 5 seconds it ends even
    // without one.
    while (clock.elapsed() < 5000
           && !(widget->windowHandle() && widget->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

void savePicture(const Runner &runner, const QString &name, const QPixmap &picture)
{
    const QString folder = runner.options().picturesFolder;
    if (!folder.isEmpty() && !runner.countingInstructions())
        picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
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
    // The store row passes 1 and 0, so its limit of 2.0 bounds the large file's write time over
    // the small one's.
    goal.value = measurement.ratio(numerator, denominator);
    goal.instructionRatio = measurement.instructionRatio(numerator, denominator);
    goal.kind = kind;
    goal.limit = limit;
    return goal;
}

} // namespace Bench
