#include "process.h"
#include "rows.h"
#include "widgets.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

namespace Bench {

namespace {

void settleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One open, move and run of the menu: the highlight moves one entry in one
// tick, then the current entry runs and the menu closes.
void menuCycle(ProbeMenu &menu)
{
    menu.showOptionMenu(0);
    menu.keyTimer->stop();
    menu.downHeld = true;
    menu.keyBoardProcess();
    menu.downHeld = false;
    menu.runFunction();
}

void dialogCycle(BenchDialog &dialog, WaitAnswerer &answerer)
{
    answerer.arm();
    dialog.Show(confirmationTitle(), confirmationBody(), 2);
}

// Builds, shows and answers a menu and a dialog once, so that what Qt sets
// up only once (fonts, glyph caches, the platform's windows) is not counted
// for the widgets measured after it.
void warmUp()
{
    ProbeMenu menu;
    fillMenu(menu);
    menu.frameDelay = 0;
    menuCycle(menu);
    BenchDialog dialog;
    WaitAnswerer answerer(&dialog);
    dialogCycle(dialog, answerer);
    settleEvents();
}

// One reading, or none when the kernel did not give the figure. A difference
// may be negative: memory handed back is measured too.
Summary reading(std::optional<double> bytes)
{
    return bytes ? summarize({*bytes}) : Summary();
}

Figure bytesFigure(const QString &label, std::optional<double> bytes)
{
    Figure figure;
    figure.label = label;
    figure.unit = Unit::Megabytes;
    figure.value = reading(bytes);
    return figure;
}

Goal bytesGoal(const QString &label, std::optional<double> bytes, double limit)
{
    Goal goal;
    goal.label = label;
    goal.unit = Unit::Megabytes;
    goal.value = reading(bytes);
    goal.kind = Goal::AtMost;
    goal.limit = limit;
    return goal;
}

} // namespace

Row memoryRow(const MemoryPlan &plan)
{
    // Only here: the timed rows run with the allocator as a host has it.
    fixLargeAllocationThreshold();
    setSoftKeyLabels();
    warmUp();

    const qint64 beforeMenu = residentAnonymousBytes();
    auto menu = std::make_unique<ProbeMenu>();
    fillMenu(*menu);
    menu->showOptionMenu(0);
    showAndWait(menu.get());
    menu->keyTimer->stop();
    const qint64 withMenu = residentAnonymousBytes();

    auto dialog = std::make_unique<BenchDialog>();
    WaitAnswerer answerer(dialog.get());
    qint64 inWait = -1;
    // Measured while the dialog waits for its answer, on screen.
    QTimer::singleShot(200, dialog.get(), [&] {
        inWait = residentAnonymousBytes();
        answerRight(dialog.get());
    });
    dialog->Show(confirmationTitle(), confirmationBody(), 2);
    const bool answered = inWait >= 0;

    menu->runFunction();
    menu->frameDelay = 0; // the sleeps between frames hold no memory
    settleEvents();
    const qint64 beforeCycles = residentAnonymousBytes();
    for (int cycle = 0; cycle < plan.cycles; ++cycle) {
        menuCycle(*menu);
        dialogCycle(*dialog, answerer);
    }
    settleEvents();
    const qint64 afterCycles = residentAnonymousBytes();

    Row row;
    row.number = 7;
    row.name = atRatio(QStringLiteral("Memory"));
    // A widget's pictures grow with the square of the ratio.
    const double ratio = benchRatio();
    const double perWidget = 1.5e6 * ratio * ratio;
    const auto known = [&](qint64 bytes) {
        return beforeMenu >= 0 ? std::optional<double>(double(bytes)) : std::nullopt;
    };
    const std::optional<double> dialogBytes =
        answered ? known(inWait - withMenu) : std::optional<double>();
    row.figures = {bytesFigure(QStringLiteral("resident anonymous memory before the menu"),
                               known(beforeMenu))};
    row.goals = {
        bytesGoal(QStringLiteral("added by one menu, shown"), known(withMenu - beforeMenu),
                  perWidget),
        bytesGoal(QStringLiteral("added by one dialog, shown and waiting"), dialogBytes, perWidget),
        bytesGoal(QStringLiteral("growth after %1 menu and dialog cycles")
                      .arg(QLocale(QLocale::English).toString(plan.cycles)),
                  known(afterCycles - beforeCycles), 1e6),
    };
    if (beforeMenu < 0)
        row.note = QStringLiteral("the kernel gives no RssAnon figure");
    return row;
}

} // namespace Bench
