/*
 * Collects measured rows, sorted by number, and gives them out as a text table and as JSON, with
 * counts of the goals met and missed. The table side rounds readings and picks a unit that suits
 * their size, while the JSON side keeps the raw numbers. rowFromJson() turns such a JSON row back
 * into a Row, which can then be added like one measured here. The keys and unit names written and
 * those read back must therefore stay the same.
 */
#include "report.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Bench {

namespace {

// Fixed-point text with at least the given significant digits where decimals allow it. The floor
// of log10 is the place of the first digit: 12.345 gives 1, so 3 - 1 - 1 = 1 decimal and "12.3";
// 0.01234 gives -2, so 4 decimals and "0.0123". Whole digits are never rounded away: 1234 stays
// "1234".
QString number(double value, int significant = 3)
{
    // The logarithm of zero is minus infinity, so zero must be caught before it.
    if (value == 0)
        return QStringLiteral("0");
    const int digits = std::max(0, significant - 1 - int(std::floor(std::log10(std::fabs(value)))));
    // At most 6 decimals, so 0.00000012 prints as "0.000000"; callers scale small values up first.
    return QString::number(value, 'f', std::min(digits, 6));
}

QString secondsText(double seconds, int significant)
{
    // A difference of two times may be negative; its size picks the unit.
    const double size = std::fabs(seconds);
    // The sign survives the scaling: 0.0025 becomes "2.50 ms" and -0.0000042 becomes "-4.20 µs".
    // Zero falls through to "0 ns".
    if (size >= 1)
        return number(seconds, significant) + QStringLiteral(" s");
    if (size >= 1e-3)
        return number(seconds * 1e3, significant) + QStringLiteral(" ms");
    if (size >= 1e-6)
        return number(seconds * 1e6, significant) + QStringLiteral(" µs");
    return number(seconds * 1e9, significant) + QStringLiteral(" ns");
}

// Shares are printed to two significant digits at most.
QString valueText(double value, Unit unit, int significant = 3)
{
    switch (unit) {
    case Unit::Seconds:
        return secondsText(value, significant);
    case Unit::Times:
        return number(value, significant) + QStringLiteral("×");
    // Shares are held as fractions: 0.0423 becomes 4.23 and, at two digits, "4.2 %".
    case Unit::Percent:
        return number(value * 100, std::min(significant, 2)) + QStringLiteral(" %");
    // Held in bytes; a megabyte here is 1,000,000 of them, not 1,048,576.
    case Unit::Megabytes:
        return number(value / 1e6, significant) + QStringLiteral(" MB");
    case Unit::PerSecond:
        return number(value, significant) + QStringLiteral("/s");
    }
    return QString();
}

QString medianText(const Summary &value, Unit unit)
{
    return value.valid ? valueText(value.median, unit) : QStringLiteral("-");
}

QString rangeText(const Summary &value, Unit unit)
{
    if (!value.valid || (value.p10 == value.median && value.p90 == value.median))
        return QString(); // nothing measured, or a single reading
    return valueText(value.p10, unit) + QStringLiteral(" – ") + valueText(value.p90, unit);
}

// A negative count means none was taken and leaves the column blank. Others are rounded to a whole
// number and grouped, as in 1,234,567.
QString countText(double instructions)
{
    if (instructions < 0)
        return QString();
    return QLocale(QLocale::English).toString(qint64(std::llround(instructions)));
}

// A limit as it was set: 1.35×, 2.5×, 10×, 0.1 %.
QString limitText(double limit, Unit unit)
{
    // The 'g' format drops trailing zeros, which number() would keep: 10 stays "10" rather than
    // "10.0". From 1000 on it switches to exponent form.
    const auto shortest = [](double value) { return QString::number(value, 'g', 3); };
    switch (unit) {
    case Unit::Seconds:
        return secondsText(limit, 3);
    case Unit::Times:
        return shortest(limit) + QStringLiteral("×");
    case Unit::Percent:
        return shortest(limit * 100) + QStringLiteral(" %");
    case Unit::Megabytes:
        return shortest(limit / 1e6) + QStringLiteral(" MB");
    case Unit::PerSecond:
        return shortest(limit) + QStringLiteral("/s");
    }
    return QString();
}

QString goalText(const Goal &goal)
{
    const QString sign = goal.kind == Goal::AtMost ? QStringLiteral("≤ ") : QStringLiteral("≥ ");
    return sign + limitText(goal.limit, goal.unit);
}

// These names go into the JSON and are matched again by unitFromName(). They tell how the number
// is stored, not how the table shows it: a percentage is a fraction and megabytes are bytes.
QString unitName(Unit unit)
{
    switch (unit) {
    case Unit::Seconds:
        return QStringLiteral("s");
    case Unit::Times:
        return QStringLiteral("ratio");
    case Unit::Percent:
        return QStringLiteral("fraction");
    case Unit::Megabytes:
        return QStringLiteral("bytes");
    case Unit::PerSecond:
        return QStringLiteral("per-second");
    }
    return QString();
}

// A figure's or a goal's label, unit and reading.
QJsonObject measuredJson(const QString &label, Unit unit, const Summary &summary)
{
    QJsonObject object;
    object.insert(QStringLiteral("label"), label);
    object.insert(QStringLiteral("unit"), unitName(unit));
    // Without a reading the three keys are left out, and summaryFromJson() takes the absence of
    // "median" as the mark of an invalid summary.
    if (summary.valid) {
        object.insert(QStringLiteral("median"), summary.median);
        object.insert(QStringLiteral("p10"), summary.p10);
        object.insert(QStringLiteral("p90"), summary.p90);
    }
    return object;
}

// Pads by characters, not bytes, so "µ" and "≤" keep the columns straight.
QString cell(const QString &text, int width)
{
    // Longer text is not cut; it pushes the columns after it to the right.
    return text.leftJustified(width, QLatin1Char(' '));
}

// Column widths in characters. They add up to 133, which is where the result column starts;
// NameWidth is also the indent of a row's note.
constexpr int NameWidth = 20;
constexpr int LabelWidth = 56;
constexpr int ValueWidth = 11;
constexpr int RangeWidth = 23;
constexpr int CountWidth = 14;
constexpr int GoalWidth = 9;

QString tableLine(const QString &name, const QString &label, const QString &value,
                  const QString &range, const QString &count, const QString &goal,
                  const QString &result)
{
    QString line = cell(name, NameWidth) + cell(label, LabelWidth) + cell(value, ValueWidth)
                   + cell(range, RangeWidth) + cell(count, CountWidth) + cell(goal, GoalWidth)
                   + result;
    // Empty columns are padded too, so a figure's line, which has no goal or result, would end in
    // blanks.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

} // namespace

// Finds the first row with a higher number and inserts before it, so rows of equal number keep the
// order they came in: with 1, 1, 17 present, another 1 goes in at index 2. The search relies on
// the rows being sorted already, which holds as long as they are added through here.
void Report::add(const Row &row)
{
    // Rows measured in other processes come in after the others.
    const auto after =
        std::upper_bound(m_rows.begin(), m_rows.end(), row.number,
                         [](int number, const Row &other) { return number < other.number; });
    m_rows.insert(after, row);
}

// The median alone decides, not the spread, and a median equal to the limit passes for both kinds.
// A goal without a measurement does not pass.
bool Goal::passed() const
{
    if (!measured())
        return false;
    return kind == AtMost ? value.median <= limit : value.median >= limit;
}

int Report::passed() const
{
    int count = 0;
    for (const Row &row : m_rows)
        for (const Goal &goal : row.goals)
            count += goal.passed() ? 1 : 0;
    return count;
}

// Counts all goals and takes off those passed, so an unmeasured goal is a failure and the two
// counts add up to the number of goals.
int Report::failed() const
{
    int count = 0;
    for (const Row &row : m_rows)
        count += int(row.goals.size());
    return count - passed();
}

void Report::print(QTextStream &out) const
{
    out << "jorvint benchmarks on " << m_machine.value(QStringLiteral("cpu")).toString() << ", "
        << m_machine.value(QStringLiteral("cores")).toInt() << " cores, Qt "
        << m_machine.value(QStringLiteral("qt")).toString() << " ("
        << m_machine.value(QStringLiteral("platform")).toString() << ")\n";
    out << tableLine(QStringLiteral("Row"), QStringLiteral("Figure"), QStringLiteral("median"),
                     QStringLiteral("p10 – p90"), QStringLiteral("instructions"),
                     QStringLiteral("goal"), QStringLiteral("result"))
        << '\n';
    for (const Row &row : m_rows) {
        // The first line printed for the row carries the name, which is then cleared. For a row
        // without figures that is the first goal's line.
        QString name = QStringLiteral("%1 %2").arg(row.number).arg(row.name);
        for (const Figure &figure : row.figures) {
            out << tableLine(name, figure.label, medianText(figure.value, figure.unit),
                             rangeText(figure.value, figure.unit), countText(figure.instructions),
                             QString(), QString())
                << '\n';
            name.clear();
        }
        for (const Goal &goal : row.goals) {
            // A goal shows the ratio of instruction counts in the column where figures show the
            // count itself. Negative means there is none.
            const QString count =
                goal.instructionRatio < 0 ? QString() : valueText(goal.instructionRatio, goal.unit);
            out << tableLine(name, goal.label, medianText(goal.value, goal.unit),
                             rangeText(goal.value, goal.unit), count, goalText(goal),
                             goal.passed() ? QStringLiteral("PASS") : QStringLiteral("MISS"))
                << '\n';
            name.clear();
        }
        if (!row.note.isEmpty())
            out << QString(NameWidth, QLatin1Char(' ')) << "(" << row.note << ")\n";
    }
    out << passed() << " passed, " << failed() << " failed\n";
}

QJsonObject Report::toJson() const
{
    QJsonArray rows;
    for (const Row &row : m_rows) {
        QJsonArray figures;
        for (const Figure &figure : row.figures) {
            QJsonObject object = measuredJson(figure.label, figure.unit, figure.value);
            // The -1 that stands for "no count" is not written; rowFromJson() puts it back as the
            // default for a missing key. The goals' instruction ratio works the same way.
            if (figure.instructions >= 0)
                object.insert(QStringLiteral("instructions"), figure.instructions);
            figures.append(object);
        }
        QJsonArray goals;
        for (const Goal &goal : row.goals) {
            QJsonObject object = measuredJson(goal.label, goal.unit, goal.value);
            if (goal.instructionRatio >= 0)
                object.insert(QStringLiteral("instructionRatio"), goal.instructionRatio);
            object.insert(QStringLiteral("goal"),
                          goal.kind == Goal::AtMost ? QStringLiteral("<=") : QStringLiteral(">="));
            object.insert(QStringLiteral("limit"), goal.limit);
            // For readers of the JSON: rowFromJson() does not read it, and passed() works it out
            // again from median, kind and limit.
            object.insert(QStringLiteral("result"),
                          goal.passed() ? QStringLiteral("PASS") : QStringLiteral("MISS"));
            goals.append(object);
        }
        QJsonObject object;
        object.insert(QStringLiteral("number"), row.number);
        object.insert(QStringLiteral("name"), row.name);
        object.insert(QStringLiteral("figures"), figures);
        object.insert(QStringLiteral("goals"), goals);
        if (!row.note.isEmpty())
            object.insert(QStringLiteral("note"), row.note);
        rows.append(object);
    }
    QJsonObject object;
    object.insert(QStringLiteral("machine"), m_machine);
    object.insert(QStringLiteral("rows"), rows);
    object.insert(QStringLiteral("passed"), passed());
    object.insert(QStringLiteral("failed"), failed());
    return object;
}

namespace {

// Searches the units by their unitName(), so the names are spelt in one place. A new unit must
// also be added to this list, or it would read back as seconds, as an unknown name does.
Unit unitFromName(const QString &name)
{
    for (const Unit unit :
         {Unit::Seconds, Unit::Times, Unit::Percent, Unit::Megabytes, Unit::PerSecond}) {
        if (unitName(unit) == name)
            return unit;
    }
    return Unit::Seconds;
}

Summary summaryFromJson(const QJsonObject &object)
{
    Summary summary;
    // Missing numbers read as 0, so this flag is what tells a real zero from no reading.
    summary.valid = object.contains(QStringLiteral("median"));
    summary.median = object.value(QStringLiteral("median")).toDouble();
    summary.p10 = object.value(QStringLiteral("p10")).toDouble();
    summary.p90 = object.value(QStringLiteral("p90")).toDouble();
    return summary;
}

} // namespace

// The inverse of one entry of the "rows" array that toJson() writes. Missing keys do not stop it:
// the number becomes 0, the texts empty and the lists empty.
Row rowFromJson(const QJsonObject &object)
{
    Row row;
    row.number = object.value(QStringLiteral("number")).toInt();
    row.name = object.value(QStringLiteral("name")).toString();
    row.note = object.value(QStringLiteral("note")).toString();
    for (const QJsonValue &value : object.value(QStringLiteral("figures")).toArray()) {
        const QJsonObject figureObject = value.toObject();
        Figure figure;
        figure.label = figureObject.value(QStringLiteral("label")).toString();
        figure.unit = unitFromName(figureObject.value(QStringLiteral("unit")).toString());
        figure.value = summaryFromJson(figureObject);
        // The default of -1 matters: a missing count read as 0 would be printed as a count of
        // zero.
        figure.instructions = figureObject.value(QStringLiteral("instructions")).toDouble(-1);
        row.figures.append(figure);
    }
    for (const QJsonValue &value : object.value(QStringLiteral("goals")).toArray()) {
        const QJsonObject goalObject = value.toObject();
        Goal goal;
        goal.label = goalObject.value(QStringLiteral("label")).toString();
        goal.unit = unitFromName(goalObject.value(QStringLiteral("unit")).toString());
        goal.value = summaryFromJson(goalObject);
        goal.instructionRatio = goalObject.value(QStringLiteral("instructionRatio")).toDouble(-1);
        // Anything but ">=" is read as an upper limit, a missing key included.
        goal.kind = goalObject.value(QStringLiteral("goal")).toString() == QLatin1String(">=")
                        ? Goal::AtLeast
                        : Goal::AtMost;
        goal.limit = goalObject.value(QStringLiteral("limit")).toDouble();
        row.goals.append(goal);
    }
    return row;
}

// Describes the machine under the keys that print() looks up for its heading; "kernel" is not in
// the heading. The CPU stays "unknown CPU" when /proc/cpuinfo cannot be opened or has no "model
// name" line.
QJsonObject describeMachine()
{
    QString cpu = QStringLiteral("unknown CPU");
    QFile info(QStringLiteral("/proc/cpuinfo"));
    // Files under /proc have no size, so read them whole rather than up to atEnd().
    if (info.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QList<QByteArray> lines = info.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("model name")) {
                // Keeps what follows the colon, without the blanks around it. The first match is
                // enough, since the file repeats the entry for each logical processor.
                cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
                break;
            }
        }
    }
    QJsonObject machine;
    machine.insert(QStringLiteral("cpu"), cpu);
    machine.insert(QStringLiteral("cores"), QThread::idealThreadCount());
    machine.insert(QStringLiteral("qt"), QString::fromLatin1(qVersion()));
    machine.insert(QStringLiteral("platform"), QGuiApplication::platformName());
    machine.insert(QStringLiteral("kernel"),
                   QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
    return machine;
}

} // namespace Bench
