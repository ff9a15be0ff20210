/*
 * Builds the table's first row by timing three sides through the runner: a widget's copy, a memcpy
 * row by row and a single memcpy. The figures and ratios below pick sides by index, so the order
 * of the list given to measure() must match them. Only the ratio to the row-wise memcpy is judged
 * as a goal.
 */
#include "references.h"
#include "rows.h"
#include "widgets.h"

#include <QLocale>

namespace Bench {

QString byteCount(int bytes)
{
    return QLocale(QLocale::English).toString(bytes);
}

Row presentRow(const Runner &runner)
{
    const qreal ratio = benchRatio();
    PresentWidget present;
    RowCopy rowCopy(ratio);
    const QString bytes = byteCount(rowCopy.bytes());

    // The lambdas capture present and rowCopy by reference, so both must outlive the measurement.
    const Measurement measurement = runner.measure(
        ratioKey(QStringLiteral("present")),
        {{QStringLiteral("ours"), QStringLiteral("copy onto a shown widget"),
          [&] { present.copy(); }},
         {QStringLiteral("memcpy"), QStringLiteral("memcpy of %1 bytes by rows").arg(bytes),
          [&] { rowCopy.copy(); }},
         {QStringLiteral("memcpy-once"),
          QStringLiteral("memcpy of the %1 bytes in one call").arg(bytes),
          [&] { rowCopy.copyAtOnce(); }}});

    Row row;
    row.number = 1;
    row.name = atRatio(QStringLiteral("Present"));
    Figure once = timeFigure(measurement, 2);
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1), once};
    Figure againstOnce;
    againstOnce.label = QStringLiteral("ours / memcpy in one call");
    againstOnce.unit = Unit::Times;
    // This figure's instructions stay at -1, which leaves its count column blank.
    againstOnce.value = measurement.ratio(0, 2);
    row.figures.append(againstOnce);
    // Side 0 over side 1: a ratio of 1.2 passes and 1.4 misses.
    row.goals = {ratioGoal(QStringLiteral("ours / memcpy"), measurement, 0, 1, Goal::AtMost, 1.3)};
    row.note = joined(present.problem(),
                      QStringLiteral("the widget's rows lie end to end in both pictures, so ours "
                                     "copies them in runs of a few kilobytes; callgrind counts "
                                     "each byte of the one long memcpy, which moves them with "
                                     "rep movsb"));
    return row;
}

} // namespace Bench
