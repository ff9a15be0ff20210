#include "references.h"
#include "rows.h"
#include "widgets.h"

#include <QTimer>

#include <ctime>

namespace Bench {

namespace {

// An open menu of ten entries on the default skin, eight rows of them drawn.
// The benchmark makes the ticks itself, and the frames do not sleep.
class OpenMenu
{
public:
    OpenMenu()
    {
        menu.fill();
        menu.showOptionMenu(0);
        showAndWait(&menu);
        menu.keyTimer->stop();
        menu.frameDelay = 0;
    }
    /// Why the figures do not stand for an open menu, or empty when they do.
    QString problem() const
    {
        return menu.isVisible() ? QString() : QStringLiteral("the menu closed while measured");
    }
    BenchMenu menu;
};

} // namespace

Row menuFrameRow(const Runner &runner)
{
    OpenMenu open;
    RowCopy rowCopy;
    QMenuPicture qmenu(menuCaptions(), open.menu.itemFont, open.menu.size());

    const Measurement measurement = runner.measure(
        QStringLiteral("menu-frame"),
        {{QStringLiteral("ours"), QStringLiteral("paint(0): draw and copy onto the screen"),
          [&] { open.menu.paint(0); }},
         {QStringLiteral("memcpy"), QStringLiteral("memcpy of 307,200 bytes by rows"),
          [&] { rowCopy.copy(); }},
         {QStringLiteral("qmenu"), QStringLiteral("QMenu of 10 actions, render()"),
          [&] { qmenu.render(); }},
         {QStringLiteral("nanosleep"), QStringLiteral("of which nanosleep(0) of delay(0)"), [] {
              timespec zero{};
              nanosleep(&zero, nullptr);
          }}});

    savePicture(runner, QStringLiteral("menu-frame-ours"), open.menu.grab());
    savePicture(runner, QStringLiteral("menu-frame-qmenu"), qmenu.picture());

    Row row;
    row.number = 2;
    row.name = QStringLiteral("Menu frame");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 3),
                   timeFigure(measurement, 1), timeFigure(measurement, 2)};
    row.goals = {ratioGoal(QStringLiteral("ours / memcpy"), measurement, 0, 1, Goal::AtMost, 3.0),
                 ratioGoal(QStringLiteral("QMenu / ours (times faster)"), measurement, 2, 0,
                           Goal::AtLeast, 5.0)};
    row.note = open.problem();
    return row;
}

Row menuMoveRow(const Runner &runner)
{
    OpenMenu open;
    // Held down, every tick moves the highlight one entry, wrapping at the end.
    open.menu.downHeld = true;
    const QString frames = QString::number(open.menu.navFrames + 1);

    const Measurement measurement = runner.measure(
        QStringLiteral("menu-move"),
        {{QStringLiteral("tick"),
          QStringLiteral("key tick moving the highlight (%1 frames)").arg(frames),
          [&] { open.menu.keyBoardProcess(); }},
         {QStringLiteral("frames"), QStringLiteral("%1 × paint(0)").arg(frames), [&] {
              for (int i = 0; i <= open.menu.navFrames; ++i)
                  open.menu.paint(0);
          }}});

    Row row;
    row.number = 3;
    row.name = QStringLiteral("Menu move");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1)};
    row.goals = {ratioGoal(QStringLiteral("tick / %1 frames").arg(frames), measurement, 0, 1,
                           Goal::AtMost, 3.0)};
    row.note = open.problem();
    return row;
}

} // namespace Bench
