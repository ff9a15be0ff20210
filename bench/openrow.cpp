#include "references.h"
#include "rows.h"
#include "widgets.h"

#include <QCoreApplication>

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

Row menuOpenRow(const Runner &runner)
{
    ProbeMenu reader;
    reader.readSkinCfg();
    const QFont font = reader.itemFont;
    const Measurement measurement = runner.measure(
        QStringLiteral("menu-open"),
        {{QStringLiteral("open"),
          QStringLiteral("later menu: build, skin read, first frame, shown"),
          [] { openMenu(false); }},
         {QStringLiteral("open-slide"), QStringLiteral("the same with the skin's slide-in"),
          [] { openMenu(true); }},
         {QStringLiteral("skin-read"), QStringLiteral("of which readSkinCfg()"),
          [&] { reader.readSkinCfg(); }},
         {QStringLiteral("qmenu"),
          QStringLiteral("later QMenu: build, 10 actions, popup(), painted"),
          [&] { popUpQMenu(menuCaptions(), font); }}});

    Row row;
    row.number = 17;
    row.name = QStringLiteral("Menu opening");
    Figure slide;
    slide.label = QStringLiteral("the slide-in's prescribed copies (difference)");
    slide.unit = Unit::Seconds;
    std::vector<double> differences;
    for (std::size_t i = 0; i < measurement.seconds.at(1).size(); ++i)
        differences.push_back(measurement.seconds.at(1).at(i) - measurement.seconds.at(0).at(i));
    slide.value = summarize(differences);
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1), slide,
                   timeFigure(measurement, 2), timeFigure(measurement, 3)};
    row.goals = {ratioGoal(QStringLiteral("ours (slide apart) / QMenu's later popup"), measurement,
                           0, 3, Goal::AtMost, 3.0)};
    row.note = QStringLiteral("the settings folder lies under the system's temporary folder; "
                              "every readSkinCfg() writes its animation switch back through a "
                              "flush");
    return row;
}

} // namespace Bench
