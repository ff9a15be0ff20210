/*
 * Times opening one of the project's own menus against opening a QMenu and turns the timings into
 * one report row. All cases go to the runner in one call, and the figures, the per-round
 * differences and the goal then pick them out by position. The opening cases build and delete a
 * menu each time, while one longer-lived menu serves the parts measured alone.
 */
#include "references.h"
#include "rows.h"
#include "widgets.h"

#include "zconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace Bench {

namespace {

// A menu opened as a host opens one after the first: built, skin read,
// filled, opened and shown, then closed and deleted. Without the slide, the
// first frame reaches the screen through one repaint(), the copy the slide's
// last step makes.
void openMenu(bool slide)
{
    auto *menu = new ProbeMenu;
    fillMenu(*menu);
    if (!slide)
        menu->animationEnable = false;
    menu->showOptionMenu(0);
    if (!slide)
        menu->repaint();
    QCoreApplication::processEvents();
    menu->hideOptionMenu();
    delete menu;
}

} // namespace

// The indices below follow the order of the list given to measure(): 0 open, 1 open-slide, 2
// skin-read, 3 skin-read-disk, 4 frame-delay, 5 qmenu. Moving or inserting a case means changing
// them too.
Row menuOpenRow(const Runner &runner)
{
    ProbeMenu reader;
    // Must come first: the font, and later the frame delay, are taken from this object.
    reader.readSkinCfg();
    const QFont font = reader.itemFont;
    // The same read with the settings on the machine's disk, where the flush syncs.
    const QString settings = ZConfig::rootPath();
    QTemporaryDir onDisk(QDir::tempPath() + QStringLiteral("/jorvint-bench-XXXXXX"));
    // The root path is set for the whole class, so it is put back after the read; otherwise the
    // other cases would go on reading from the temporary directory.
    const auto readOnDisk = [&] {
        ZConfig::setRootPath(onDisk.path());
        reader.readSkinCfg();
        ZConfig::setRootPath(settings);
    };
    const Measurement measurement = runner.measure(
        QStringLiteral("menu-open"),
        {{QStringLiteral("open"),
          QStringLiteral("later menu: build, skin read, first frame, shown"),
          [] { openMenu(false); }},
         {QStringLiteral("open-slide"), QStringLiteral("the same with the skin's slide-in"),
          [] { openMenu(true); }},
         {QStringLiteral("skin-read"), QStringLiteral("of which readSkinCfg()"),
          [&] { reader.readSkinCfg(); }},
         {QStringLiteral("skin-read-disk"),
          QStringLiteral("readSkinCfg(), settings on disk (not in the above)"), readOnDisk},
         {QStringLiteral("frame-delay"),
          QStringLiteral("of which the first frame's delay(%1): a %1 ms sleep")
              .arg(reader.frameDelay),
          [&] { reader.delay(reader.frameDelay); }},
         {QStringLiteral("qmenu"),
          QStringLiteral("later QMenu: build, 10 actions, popup(), painted"),
          [&] { popUpQMenu(menuCaptions(), font); }}});

    Row row;
    row.number = 17;
    row.name = QStringLiteral("Menu opening");
    const auto &seconds = measurement.seconds;
    // Per round, like the runner's own ratios.
    std::vector<double> slides;
    std::vector<double> workRatios;
    // Rounds are paired by index. With 5 ms for open, 45 ms with the slide, a 2 ms delay and 1.5
    // ms for QMenu, the round gives a slide of 40 ms and a work ratio of (5 - 2) / 1.5 = 2.
    for (std::size_t i = 0; i < seconds.at(0).size(); ++i) {
        slides.push_back(seconds.at(1).at(i) - seconds.at(0).at(i));
        workRatios.push_back((seconds.at(0).at(i) - seconds.at(4).at(i)) / seconds.at(5).at(i));
    }
    Figure slide;
    slide.label = QStringLiteral("the slide-in's prescribed copies (difference)");
    slide.unit = Unit::Seconds;
    slide.value = summarize(slides);
    Figure work;
    work.label = QStringLiteral("ours less the frame's delay / QMenu's popup");
    work.unit = Unit::Times;
    work.value = summarize(workRatios);
    row.figures = {timeFigure(measurement, 0),
                   timeFigure(measurement, 1),
                   slide,
                   timeFigure(measurement, 2),
                   timeFigure(measurement, 4),
                   timeFigure(measurement, 3),
                   timeFigure(measurement, 5),
                   work};
    // Unlike the work figure above, the goal leaves the frame's delay in our time.
    row.goals = {ratioGoal(QStringLiteral("ours (slide apart) / QMenu's later popup"), measurement,
                           0, 5, Goal::AtMost, 3.0)};
    row.note = QStringLiteral("the rows' settings lie on a RAM disk; the read on disk shows "
                              "what syncing a write-back there adds");
    return row;
}

} // namespace Bench
