#include "references.h"
#include "rows.h"
#include "widgets.h"

#include <QMenu>
#include <QTimer>

#include <cmath>
#include <ctime>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace Bench {

namespace {

// An open menu of ten entries on the default skin, eight rows of them drawn.
// The benchmark makes the ticks itself, and the frames do not sleep.
class OpenMenu
{
public:
    explicit OpenMenu(Qt::FocusPolicy focus = Qt::StrongFocus, int entries = 10)
    {
        menu.readSkinCfg();
        addEntries(menu, entries);
        menu.setFocusPolicy(focus);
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
    ProbeMenu menu;
};

// The kernel lets a zero sleep last its timer slack (50 µs by default), which
// would swamp a frame. The menu still makes the call; while a row measures, the
// thread's slack is 1 ns, so the call costs what the call itself costs.
class TightSleeps
{
public:
    TightSleeps()
    {
#ifdef __linux__
        const int previous = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
        if (previous > 0 && prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0) == 0)
            m_previous = previous;
#endif
    }
    ~TightSleeps()
    {
#ifdef __linux__
        if (m_previous > 0)
            prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(m_previous), 0, 0, 0);
#endif
    }
    TightSleeps(const TightSleeps &) = delete;
    TightSleeps &operator=(const TightSleeps &) = delete;

    bool active() const
    {
        return m_previous > 0;
    }

private:
    int m_previous = 0;
};

QString microseconds(double seconds)
{
    return QString::number(seconds * 1e6, 'g', 3);
}

// The table's line on what the frames' sleeps cost, @p sleep measured as they
// are made.
QString sleepNote(const TightSleeps &sleeps, const Summary &sleep)
{
    const QString cost = sleep.valid ? microseconds(sleep.median) + QStringLiteral(" µs")
                                     : QStringLiteral("an unmeasured time");
    if (!sleeps.active())
        return QStringLiteral("frame sleeps: the timer slack could not be set, so nanosleep(0) "
                              "costs %1")
            .arg(cost);
    return QStringLiteral("frame sleeps: timer slack 1 ns, so nanosleep(0) costs %1").arg(cost);
}

void zeroSleep()
{
    timespec zero{};
    nanosleep(&zero, nullptr);
}

// A caption of @p length characters, words of a message repeated.
QString longCaption(int length)
{
    const QString words = QStringLiteral("The message from Anna will be deleted. ");
    QString caption;
    caption.reserve(length + words.size());
    while (caption.size() < length)
        caption += words;
    caption.truncate(length);
    return caption;
}

// An open menu whose current entry is @p length characters long, with its
// marquee running from the first tick on: every tick moves it and draws.
class MarqueeMenu
{
public:
    explicit MarqueeMenu(int length)
    {
        fillMenu(menu);
        menu.changeItem(0, longCaption(length), QString(), 0);
        // Two of them are open at once: neither takes the focus, whose loss
        // would close it; the ticks are the bench's own.
        menu.setFocusPolicy(Qt::NoFocus);
        menu.showOptionMenu(0);
        showAndWait(&menu);
        menu.keyTimer->stop();
        menu.frameDelay = 0;
        menu.marqueePause = 0;
        // The caption is laid out once, by the first frame, not by the ticks measured.
        menu.paint(0);
    }
    QString problem() const
    {
        if (!menu.isVisible())
            return QStringLiteral("a menu closed while measured");
        return menu.marqueeWidth > 0 ? QString()
                                     : QStringLiteral("a caption fitted, so no marquee ran");
    }
    ProbeMenu menu;
};

// Seconds of one key move of a menu on the sample skin @p skin, held down,
// with the skin's own frame delays and the kernel's own timer slack.
Figure skinMoveFigure(const Runner &runner, const QString &skin)
{
    const SampleSkin sample(skin);
    ProbeMenu menu;
    fillMenu(menu);
    menu.setFocusPolicy(Qt::NoFocus);
    menu.showOptionMenu(0);
    showAndWait(&menu);
    menu.keyTimer->stop();
    menu.downHeld = true;
    const QString frames = QString::number(menu.navFrames + 1);
    const Measurement measurement =
        runner.measure(QStringLiteral("menu-move-") + skin,
                       {{QStringLiteral("tick"),
                         QStringLiteral("one key move, %1 skin's delays (%2 frames × %3 ms)")
                             .arg(skin, frames)
                             .arg(menu.frameDelay),
                         [&] { menu.keyBoardProcess(); }}});
    Figure figure = timeFigure(measurement, 0);
    if (!sample.isValid() || !menu.isVisible())
        figure.value = Summary();
    return figure;
}

QString milliseconds(const Figure &figure)
{
    return figure.value.valid ? QString::number(figure.value.median * 1e3, 'f', 1)
                              : QStringLiteral("(unmeasured)");
}

} // namespace

Row menuMarqueeRow(const Runner &runner)
{
    const TightSleeps sleeps;
    MarqueeMenu shorter(10000);
    MarqueeMenu longer(1000000);
    // The bytes of the one row a marquee tick changes: the menu's width, one row high.
    ByteCopy oneRow(
        pictureBytes(QSize(shorter.menu.width(), shorter.menu.itemHeight), benchRatio()));

    const Measurement measurement = runner.measure(
        QStringLiteral("menu-marquee"),
        {{QStringLiteral("10k"), QStringLiteral("marquee tick, caption of 10,000 characters"),
          [&] { shorter.menu.keyBoardProcess(); }},
         {QStringLiteral("1m"), QStringLiteral("marquee tick, caption of 1,000,000 characters"),
          [&] { longer.menu.keyBoardProcess(); }},
         {QStringLiteral("memcpy-row"),
          QStringLiteral("memcpy of one row's %1 bytes in one call").arg(byteCount(oneRow.bytes())),
          [&] { oneRow.copy(); }}});

    Row row;
    row.number = 8;
    row.name = QStringLiteral("Menu marquee");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1),
                   timeFigure(measurement, 2)};
    row.goals = {ratioGoal(QStringLiteral("1,000,000 / 10,000 characters"), measurement, 1, 0,
                           Goal::AtMost, 2.0),
                 ratioGoal(QStringLiteral("tick / memcpy of one row"), measurement, 0, 2,
                           Goal::AtMost, 3.0)};
    row.note = joined(joined(shorter.problem(), longer.problem()),
                      QStringLiteral("a tick draws and presents the whole menu to move one row"));
    return row;
}

Row menuFrameRow(const Runner &runner)
{
    const TightSleeps sleeps;
    const qreal ratio = benchRatio();
    OpenMenu open;
    // With the animation off a move is one frame; held down, every tick moves one entry.
    open.menu.navFrames = 0;
    open.menu.downHeld = true;
    ByteCopy frameBytes(pictureBytes(open.menu.size(), ratio));
    QMenuPicture qmenu(menuCaptions(), open.menu.itemFont, open.menu.size(), ratio);

    const Measurement measurement = runner.measure(
        ratioKey(QStringLiteral("menu-frame")),
        {{QStringLiteral("ours"), QStringLiteral("paint(0): draw and copy onto the screen"),
          [&] { open.menu.paint(0); }},
         {QStringLiteral("move"), QStringLiteral("one-entry move, animation off (one frame)"),
          [&] { open.menu.keyBoardProcess(); }},
         {QStringLiteral("memcpy-frame"),
          QStringLiteral("memcpy of a frame's %1 bytes in one call")
              .arg(byteCount(frameBytes.bytes())),
          [&] { frameBytes.copy(); }},
         {QStringLiteral("qmenu"), QStringLiteral("QMenu of 10 actions, full render()"),
          [&] { qmenu.render(); }},
         {QStringLiteral("nanosleep"), QStringLiteral("of which nanosleep(0) of delay(0)"),
          zeroSleep}});

    savePicture(runner, QStringLiteral("menu-frame-ours"), open.menu.grab());
    savePicture(runner, QStringLiteral("menu-frame-qmenu"), qmenu.picture());

    Row row;
    row.number = 2;
    row.name = atRatio(QStringLiteral("Menu frame"));
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1),
                   timeFigure(measurement, 4), timeFigure(measurement, 2),
                   timeFigure(measurement, 3)};
    row.goals = {ratioGoal(QStringLiteral("paint(0) / memcpy of the same bytes"), measurement, 0, 2,
                           Goal::AtMost, 2.5),
                 ratioGoal(QStringLiteral("QMenu full render / one-entry move (times)"),
                           measurement, 3, 1, Goal::AtLeast, byRatio(10, 7))};
    row.note = joined(sleepNote(sleeps, measurement.time(4)), open.problem());
    return row;
}

Row menuMoveRow(const Runner &runner)
{
    const qreal ratio = benchRatio();
    // What a user's key move costs: measured before the slack is tightened.
    QList<Figure> skinMoves;
    if (ratio == 1)
        skinMoves = {skinMoveFigure(runner, QStringLiteral("default")),
                     skinMoveFigure(runner, QStringLiteral("dark"))};

    // Shown before ours opens, whose loss of the focus to it would close ours.
    QRegion repainted;
    {
        ProbeMenu skinRead;
        skinRead.readSkinCfg();
        repainted = repaintedOnHighlightMove(menuCaptions(), skinRead.itemFont,
                                             QSize(skinRead.menuWidth, skinRead.maxHeight));
    }

    const TightSleeps sleeps;
    OpenMenu open;
    // Held down, every tick moves the highlight one entry, wrapping at the end.
    open.menu.downHeld = true;
    const QString frames = QString::number(open.menu.navFrames + 1);
    QMenuPicture qmenu(menuCaptions(), open.menu.itemFont, open.menu.size(), ratio);
    const QRegion rendered = qmenu.highlightRegion(0, 1);

    const Measurement measurement = runner.measure(
        ratioKey(QStringLiteral("menu-move")),
        {{QStringLiteral("tick"),
          QStringLiteral("animated move: key tick, all %1 frames").arg(frames),
          [&] { open.menu.keyBoardProcess(); }},
         {QStringLiteral("frames"),
          QStringLiteral("%1 × paint(0) of an unchanged menu").arg(frames),
          [&] {
              for (int i = 0; i <= open.menu.navFrames; ++i)
                  open.menu.paint(0);
          }},
         {QStringLiteral("qmenu-move"), QStringLiteral("QMenu highlight move: its 2 rows' region"),
          [&] { qmenu.moveHighlight(); }},
         {QStringLiteral("qmenu"), QStringLiteral("QMenu of 10 actions, full render()"),
          [&] { qmenu.render(); }},
         {QStringLiteral("nanosleep"), QStringLiteral("of which nanosleep(0), once a frame"),
          zeroSleep}});

    Row row;
    row.number = 3;
    row.name = atRatio(QStringLiteral("Menu move"));
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1),
                   timeFigure(measurement, 2), timeFigure(measurement, 3)};
    row.figures += skinMoves;
    row.goals = {ratioGoal(QStringLiteral("animated move / QMenu highlight move"), measurement, 0,
                           2, Goal::AtMost, 1.0)};
    QString note = sleepNote(sleeps, measurement.time(4));
    if (!skinMoves.isEmpty())
        note = joined(QStringLiteral("the rows above make frames without their delays; with the "
                                     "skins' own delays one key move holds the GUI thread %1 ms "
                                     "(default) and %2 ms (dark)")
                          .arg(milliseconds(skinMoves.at(0)), milliseconds(skinMoves.at(1))),
                      note);
    // The region Qt's menu is drawn in, beside what a shown one repainted.
    note =
        joined(note, repainted == rendered
                         ? QStringLiteral("QMenu's move renders %1, the region a shown QMenu "
                                          "repainted for the same move")
                               .arg(regionText(rendered))
                         : QStringLiteral("QMenu's move renders %1, but a shown QMenu repainted %2")
                               .arg(regionText(rendered), regionText(repainted)));
    row.note = joined(note, open.problem());
    return row;
}

Row menuScalingRow(const Runner &runner)
{
    const TightSleeps sleeps;
    OpenMenu few(Qt::NoFocus);
    OpenMenu many(Qt::NoFocus, 100000);
    // Both start with the current entry on the last row in view, so that a
    // move down and the move back each scroll the list by one in both.
    const auto placeCurrent = [](ProbeMenu &menu, int index) {
        menu.currentIndex = index;
        menu.topIndex = std::max(0, index - menu.visibleRows + 1);
        menu.drawnTop = menu.topIndex;
        menu.paint(0);
    };
    placeCurrent(few.menu, few.menu.visibleRows - 1);
    placeCurrent(many.menu, 50000);
    const auto downAndBack = [](ProbeMenu &menu) {
        menu.downHeld = true;
        menu.keyBoardProcess();
        menu.downHeld = false;
        menu.upHeld = true;
        menu.keyBoardProcess();
        menu.upHeld = false;
    };

    const Measurement measurement = runner.measure(
        QStringLiteral("menu-scaling"),
        {{QStringLiteral("10"), QStringLiteral("a move down and back, 10 entries"),
          [&] { downAndBack(few.menu); }},
         {QStringLiteral("100k"), QStringLiteral("the same at entry 50,000 of 100,000"),
          [&] { downAndBack(many.menu); }}});

    Row row;
    row.number = 18;
    row.name = QStringLiteral("Menu of 100,000");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1)};
    row.goals = {
        ratioGoal(QStringLiteral("100,000 / 10 entries"), measurement, 1, 0, Goal::AtMost, 2.0)};
    QString note;
    if (many.menu.currentIndex != 50000 || few.menu.currentIndex != few.menu.visibleRows - 1)
        note = QStringLiteral("a menu did not come back to its entry");
    row.note = joined(note, joined(few.problem(), many.problem()));
    return row;
}

Row xServerRow(const Runner &runner)
{
    const TightSleeps sleeps;
    // Our frame and Qt's own menu, both shown on the X server and repainted
    // there. Neither takes the focus, whose loss would close ours, and Qt's is
    // a plain window, not a popup that would close when another one shows.
    OpenMenu open(Qt::NoFocus);
    QMenu qmenu;
    qmenu.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    qmenu.setFocusPolicy(Qt::NoFocus);
    qmenu.setFont(open.menu.itemFont);
    for (const QString &caption : menuCaptions())
        qmenu.addAction(caption);
    qmenu.setActiveAction(qmenu.actions().constFirst());
    qmenu.resize(open.menu.size());
    qmenu.move(open.menu.width() + 8, 0);
    showAndWait(&qmenu);
    PresentWidget present;
    ByteCopy memcpyOnce(pictureBytes(QSize(240, 320), 1));

    const Measurement measurement = runner.measure(
        QStringLiteral("x-server"),
        {{QStringLiteral("present"), QStringLiteral("copy onto a shown widget, flushed to X"),
          [&] { present.copy(); }},
         {QStringLiteral("memcpy-once"),
          QStringLiteral("memcpy of the %1 bytes in one call").arg(byteCount(memcpyOnce.bytes())),
          [&] { memcpyOnce.copy(); }},
         {QStringLiteral("ours"), QStringLiteral("menu paint(0), flushed to X"),
          [&] { open.menu.paint(0); }},
         {QStringLiteral("qmenu"), QStringLiteral("QMenu of 10 actions, repaint(), flushed to X"),
          [&] { qmenu.repaint(); }}});

    const auto ratioFigure = [&](const QString &label, int numerator, int denominator) {
        Figure figure;
        figure.label = label;
        figure.unit = Unit::Times;
        figure.value = measurement.ratio(numerator, denominator);
        return figure;
    };
    Row row;
    row.number = 13;
    row.name = QStringLiteral("X server");
    row.figures = {timeFigure(measurement, 0),
                   timeFigure(measurement, 1),
                   ratioFigure(QStringLiteral("present / memcpy"), 0, 1),
                   timeFigure(measurement, 2),
                   timeFigure(measurement, 3),
                   ratioFigure(QStringLiteral("QMenu / ours (times faster)"), 3, 2)};
    row.note = joined(QStringLiteral("Xvfb with MIT-SHM, the xcb platform"),
                      joined(open.problem(), present.problem()));
    return row;
}

} // namespace Bench
