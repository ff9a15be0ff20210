/*
 * Builds rows 4, 5 and 6 of the benchmark table: how fast a dialog is drawn, how fast its text is
 * wrapped, and how much processor time it takes while waiting. The first two hand a list of cases,
 * ours and Qt's, to the runner and read the times back by position, so the order of the cases and
 * the indices in figures and goals must change together. The third takes its own clock readings
 * inside Show and compares them with a busy event loop.
 */
#include "process.h"
#include "references.h"
#include "rows.h"
#include "widgets.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QTimer>

namespace Bench {

namespace {

// The confirmation on screen, drawn with both soft keys: shown as a notice
// (which returns at once and stays up), then given the two labels.
class ShownConfirmation
{
public:
    ShownConfirmation()
    {
        // Set before lng_Cancel and lng_Ok are read for the soft keys below.
        setSoftKeyLabels();
        dialog.Show(confirmationTitle(), confirmationBody(), 3);
        dialog.initSoftKey(lng_Cancel, lng_Ok);
        showAndWait(&dialog);
    }
    // Empty when the figures stand. Asked after the measurement, so a dialog that closed meanwhile
    // is caught too.
    QString problem() const
    {
        if (!dialog.isVisible())
            return QStringLiteral("the dialog was not on screen");
        // The row times one known picture; wrapped differently, the same body would be another
        // drawing job.
        if (dialog.lines.size() != 3)
            return QStringLiteral("the body wrapped into %1 lines, not 3").arg(dialog.lines.size());
        return QString();
    }
    BenchDialog dialog;
};

struct WaitSample
{
    double cpu = 0;
    double wall = 0;
    // Zero when nothing was timed, instead of a division by zero.
    double share() const { return wall > 0 ? cpu / wall : 0; }
};

// Processor time of one second inside a waiting Show: measured from a timer
// once the slide-in is long over, answered by a key after the second.
WaitSample waitingShow(BenchDialog &dialog)
{
    WaitSample sample;
    double cpuStart = 0;
    QElapsedTimer clock;
    // Both timers are set before Show, which returns only once the dialog is answered, so they
    // fire inside its wait. The locals captured by reference are still alive then.
    QTimer::singleShot(300, &dialog, [&] {
        cpuStart = cpuSeconds();
        clock.start();
    });
    QTimer::singleShot(1300, &dialog, [&] {
        sample.cpu = cpuSeconds() - cpuStart;
        // The measured length, not the nominal 1300 - 300 = 1000 ms, so a late timer does not bend
        // the share.
        sample.wall = clock.nsecsElapsed() / 1e9;
        answerRight(&dialog);
    });
    dialog.Show(confirmationTitle(), confirmationBody(), 2);
    return sample;
}

// The yardstick for waitingShow: the same two readings around a loop that keeps polling for
// events.
WaitSample spinningSecond()
{
    WaitSample sample;
    const double cpuStart = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    spinEventLoop(1000);
    sample.cpu = cpuSeconds() - cpuStart;
    sample.wall = clock.nsecsElapsed() / 1e9;
    return sample;
}

} // namespace

Row dialogPictureRow(const Runner &runner)
{
    ShownConfirmation shown;
    // Takes the dialog's font, so both sides draw the same texts in the same type.
    QMessageBoxPicture box(confirmationTitle(), confirmationBody(), shown.dialog.textFont);

    const Measurement measurement = runner.measure(
        QStringLiteral("dialog-picture"),
        {{QStringLiteral("ours"), QStringLiteral("paint(): draw and copy onto the screen"),
          [&] { shown.dialog.paint(); }},
         {QStringLiteral("qmessagebox"),
          QStringLiteral("QMessageBox, same texts, 2 buttons, render()"), [&] { box.render(); }}});

    savePicture(runner, QStringLiteral("dialog-picture-ours"), shown.dialog.grab());
    savePicture(runner, QStringLiteral("dialog-picture-qmessagebox"), box.picture());

    Row row;
    row.number = 4;
    row.name = QStringLiteral("Dialog picture");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1)};
    // Case 1 over case 0: 300 µs for QMessageBox and 100 µs for ours would make 3, which meets the
    // goal of 2.
    row.goals = {ratioGoal(QStringLiteral("QMessageBox / ours (times faster)"), measurement, 1, 0,
                           Goal::AtLeast, 2.0)};
    row.note = shown.problem();
    return row;
}

Row wrappingRow(const Runner &runner)
{
    BenchDialog dialog;
    const QString shortText = latinText(2000);
    const QString longText = latinText(20000);
    // The width the dialog's own wrapping leaves for a line.
    const int width = dialog.dlgWidth - QFontMetrics(dialog.textFont).maxWidth() - 10;
    const QFont font = dialog.textFont;

    const Measurement measurement = runner.measure(
        QStringLiteral("wrapping"),
        {{QStringLiteral("ours-2000"), QStringLiteral("setText, 2,000 characters"),
          [&] { dialog.setText(shortText); }},
         {QStringLiteral("qt-2000"), QStringLiteral("QTextLayout, 2,000 characters"),
          [&] { layoutLines(shortText, font, width); }},
         {QStringLiteral("ours-20000"), QStringLiteral("setText, 20,000 characters"),
          [&] { dialog.setText(longText); }},
         {QStringLiteral("qt-20000"), QStringLiteral("QTextLayout, 20,000 characters"),
          [&] { layoutLines(longText, font, width); }}});

    Row row;
    row.number = 5;
    row.name = QStringLiteral("Wrapping");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1),
                   timeFigure(measurement, 2), timeFigure(measurement, 3)};
    // The last goal checks growth: 20 µs and 210 µs would give 10.5 and pass, while wrapping that
    // grew with the square of the length would come near 100.
    row.goals = {ratioGoal(QStringLiteral("QTextLayout / ours, 2,000 (times faster)"), measurement,
                           1, 0, Goal::AtLeast, 20.0),
                 ratioGoal(QStringLiteral("QTextLayout / ours, 20,000 (times faster)"), measurement,
                           3, 2, Goal::AtLeast, 20.0),
                 ratioGoal(QStringLiteral("ours 20,000 / ours 2,000 (linear: 10)"), measurement, 2,
                           0, Goal::AtMost, 11.0)};
    if (!runner.countingInstructions()) {
        // The lines left over belong to whichever text was measured last, so the long one is set
        // again before counting.
        dialog.setText(longText);
        const int ours = int(dialog.lines.size());
        const int qt = layoutLines(longText, font, width);
        row.note = QStringLiteral("20,000 characters make %1 lines here, %2 with QTextLayout")
                       .arg(ours)
                       .arg(qt);
    }
    return row;
}

Row waitingRow(int rounds)
{
    setSoftKeyLabels();
    BenchDialog dialog;
    std::vector<double> waiting;
    std::vector<double> spinning;
    for (int round = 0; round < rounds; ++round) {
        // Waiting and spinning alternate, so a change in the machine's load touches both lists,
        // and equal positions come from the same round.
        waiting.push_back(waitingShow(dialog).share());
        spinning.push_back(spinningSecond().share());
    }

    Row row;
    row.number = 6;
    row.name = QStringLiteral("Waiting dialog");
    Figure wait;
    wait.label = QStringLiteral("processor share of a waiting Show");
    wait.unit = Unit::Percent;
    wait.value = summarize(waiting);
    Figure spin;
    spin.label = QStringLiteral("processor share of a processEvents() loop");
    spin.unit = Unit::Percent;
    spin.value = summarize(spinning);
    row.figures = {wait, spin};
    Goal goal;
    goal.label = QStringLiteral("waiting / spinning");
    goal.unit = Unit::Percent;
    goal.value = summarize(quotients(waiting, spinning));
    goal.kind = Goal::AtMost;
    // A waiting share of 0.004 against a spinning share of 0.98 gives about 0.0041, inside this
    // one percent.
    goal.limit = 0.01;
    row.goals = {goal};
    return row;
}

} // namespace Bench
