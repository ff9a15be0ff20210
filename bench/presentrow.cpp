/*
 * Times putting a picture onto a shown widget beside one memcpy of a 240 by 320 picture at the
 * bench's device pixel ratio. Both cases run in one measurement, and the goal divides case 0 by
 * case 1.
 */
#include "references.h"
#include "rows.h"
#include "widgets.h"

#include <QLocale>

namespace Bench {

// English digit grouping whatever the system's locale, so 307200 (240 × 320 × 4) reads 307,200 in
// the report.
QString byteCount(int bytes)
{
    return QLocale(QLocale::English).toString(bytes);
}

Row presentRow(const Runner &runner)
{
    const qreal ratio = benchRatio();
    PresentWidget present;
    // Allocated and filled before measuring, so the timed case holds the copy alone.
    ByteCopy memcpyOnce(pictureBytes(QSize(240, 320), ratio));

    const Measurement measurement = runner.measure(
        ratioKey(QStringLiteral("present")),
        {{QStringLiteral("ours"), QStringLiteral("copy onto a shown widget"),
          [&] { present.copy(); }},
         {QStringLiteral("memcpy-once"),
          QStringLiteral("memcpy of the %1 bytes in one call").arg(byteCount(memcpyOnce.bytes())),
          [&] { memcpyOnce.copy(); }}});

    Row row;
    row.number = 1;
    row.name = atRatio(QStringLiteral("Present"));
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1)};
    row.goals = {ratioGoal(QStringLiteral("ours / memcpy of the same bytes"), measurement, 0, 1,
                           Goal::AtMost, byRatio(1.35, 1.15))};
    row.note = joined(present.problem(),
                      QStringLiteral("both move the same bytes; callgrind counts each byte of "
                                     "the one long memcpy, which moves them with rep movsb"));
    return row;
}

} // namespace Bench
