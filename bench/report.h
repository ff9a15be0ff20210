#ifndef JORVINT_BENCH_REPORT_H
#define JORVINT_BENCH_REPORT_H

#include "stats.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QTextStream;

namespace Bench {

/// How a figure is printed.
enum class Unit { Seconds, Times, Percent, Megabytes, PerSecond };

/// One measured figure of a row: a side's time, a memory amount.
struct Figure
{
    QString label;
    Unit unit = Unit::Seconds;
    Summary value;
    double instructions = -1; // of one run; negative when not counted
};

/// A figure with a limit it must stay within.
struct Goal
{
    enum Kind { AtMost, AtLeast };

    QString label;
    Unit unit = Unit::Times;
    Summary value;
    double instructionRatio = -1; // the same figure in instructions; negative when not counted
    Kind kind = AtMost;
    double limit = 0;

    bool measured() const { return value.valid; }
    /// Judged on the median; a goal that could not be measured is missed.
    bool passed() const;
};

struct Row
{
    int number = 0;
    QString name;
    QList<Figure> figures;
    QList<Goal> goals;
    QString note; // why a figure is missing, or what to read into it
};

/// The table and its JSON form.
class Report
{
public:
    void setMachine(const QJsonObject &machine) { m_machine = machine; }
    /// Adds @p row in the order of the row numbers, after the rows of its own number.
    void add(const Row &row);

    int passed() const;
    int failed() const;
    void print(QTextStream &out) const;
    QJsonObject toJson() const;

private:
    QJsonObject m_machine;
    QList<Row> m_rows;
};

/// A row as Report::toJson() wrote it, read back (rows measured in another process).
Row rowFromJson(const QJsonObject &object);

/// What the table says about where it ran: CPU, cores, Qt, platform, kernel.
QJsonObject describeMachine();

} // namespace Bench

#endif
