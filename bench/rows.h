#ifndef JORVINT_BENCH_ROWS_H
#define JORVINT_BENCH_ROWS_H

#include "report.h"
#include "runner.h"

class QPixmap;
class QWidget;

namespace Bench {

/// Settings of the memory row, which runs long cycles.
struct MemoryPlan
{
    int cycles = 10000;
};

// Each builds one row of the table; under callgrind the timed rows only count
// instructions and the rows that measure wall time or memory are skipped.
Row presentRow(const Runner &runner);
Row menuFrameRow(const Runner &runner);
Row menuMoveRow(const Runner &runner);
Row menuMarqueeRow(const Runner &runner);
Row dialogPictureRow(const Runner &runner);
Row wrappingRow(const Runner &runner);
Row waitingRow(int rounds);
Row memoryRow(const MemoryPlan &plan);
Row storeRow(const Runner &runner);
/// Wakeups of an open menu left alone, beside Qt's menu.
Row idleMenuRow(int seconds);
/// Processor share of an open menu whose marquee scrolls.
Row marqueeIdleRow(int seconds);
/// A later menu's opening, beside Qt's later popup.
Row menuOpenRow(const Runner &runner);
/// A move deep in a menu of 100,000 entries, beside the same move in ten.
Row menuScalingRow(const Runner &runner);
/// Present and a menu frame on a real X server, beside memcpy and Qt's menu.
Row xServerRow(const Runner &runner);

/// The device pixel ratio this run draws at: the screen's (QT_SCALE_FACTOR).
qreal benchRatio();
/// @p name as the table names a row run at benchRatio(): "Present 2×".
QString atRatio(const QString &name);
/// The instruction count key of a row run at benchRatio(), distinct from the
/// key of the same row at ratio 1.
QString ratioKey(const QString &key);
/// @p atOne at device pixel ratio 1, @p atTwo at 2: a goal that the ratio tightens.
double byRatio(double atOne, double atTwo);
/// @p bytes as the labels print it: "307,200".
QString byteCount(int bytes);

/// Shows @p widget and handles events until its window is on screen, so that
/// copies onto it reach the screen from the first one on.
void showAndWait(QWidget *widget);

/// Saves @p picture as "<name>.png" in the runner's pictures folder, if it has one.
void savePicture(const Runner &runner, const QString &name, const QPixmap &picture);

/// The time of one run of @p side of @p measurement, with its instructions.
Figure timeFigure(const Measurement &measurement, int side);
/// The per-round ratio of two sides' times, judged against @p limit.
Goal ratioGoal(const QString &label, const Measurement &measurement, int numerator, int denominator,
               Goal::Kind kind, double limit);

} // namespace Bench

#endif
