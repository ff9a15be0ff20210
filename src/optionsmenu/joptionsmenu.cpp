#include "joptionsmenu.h"
#include "joptionsmenu_p.h"

#include "devicepixels.h"
#include "glyphfallback.h"
#include "legacykey.h"
#include "menuaccessibility.h"
#include "menulayout.h"
#include "menunavigation.h"
#include "menusettings.h"
#include "pointerevent.h"
#include "saturating.h"
#include "screensize.h"
#include "settings.h"
#include "slidepacer.h"
#include "zconfig.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QVarLengthArray>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <time.h>

using namespace jorvint;

using MenuLayout::Box;

namespace {

// The part of @p box inside the picture; the arithmetic is wide so that
// boxes from any skin clip instead of overflowing.
QRect clipped(const Box &box)
{
    if (box.width < 1 || box.height < 1)
        return QRect();
    const std::int64_t left = std::max<std::int64_t>(box.x, 0);
    const std::int64_t top = std::max<std::int64_t>(box.y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(box.x) + box.width, ScreenWidth);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(box.y) + box.height, ScreenHeight);
    if (left >= right || top >= bottom)
        return QRect();
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

// The painter of a frame and its picture's pixels.
struct Canvas
{
    QPainter &painter;
    const DevicePixels::Canvas &pixels;
};

void fill(const Canvas &canvas, const QRect &area, const QColor &colour)
{
    // Straight into the picture's pixels where it can be: a painter's fill of
    // a column one pixel wide costs a call for every row.
    if (!DevicePixels::fill(canvas.pixels, area, colour))
        canvas.painter.fillRect(area, colour);
}

void fillBox(const Canvas &canvas, const Box &box, const QColor &colour)
{
    const QRect area = clipped(box);
    if (!area.isEmpty())
        fill(canvas, area, colour);
}

// The outline of a rectangle on its own edge pixels: it does not grow the
// rectangle by a pixel to the right and below.
void drawOutline(const Canvas &canvas, const Box &box, const QColor &outline)
{
    if (box.width < 1 || box.height < 1)
        return;
    const int right = Saturating::sub(Saturating::add(box.x, box.width), 1);
    const int bottom = Saturating::sub(Saturating::add(box.y, box.height), 1);
    fillBox(canvas, Box{box.x, box.y, box.width, 1}, outline);
    fillBox(canvas, Box{box.x, bottom, box.width, 1}, outline);
    fillBox(canvas, Box{box.x, box.y, 1, box.height}, outline);
    fillBox(canvas, Box{right, box.y, 1, box.height}, outline);
}

// A rectangle whose outline lies on its own edge pixels, filled inside.
void drawOutlinedBox(const Canvas &canvas, const Box &box, const QColor &outline,
                     const QColor &fill)
{
    if (box.width < 1 || box.height < 1)
        return;
    fillBox(
        canvas,
        Box{Saturating::add(box.x, 1), Saturating::add(box.y, 1), box.width - 2, box.height - 2},
        fill);
    drawOutline(canvas, box, outline);
}

QColor barRowColour(const QColor &base, int height, int row, bool threeD)
{
    const MenuLayout::BarRow shade =
        MenuLayout::barRow(base.red(), base.green(), base.blue(), height, row, threeD);
    return shade.plain ? base : QColor(shade.red, shade.green, shade.blue);
}

bool opaque(const QColor &colour)
{
    return colour.isValid() && colour.alpha() == 255;
}

// Farther than this from the picture nothing is looked at closely.
bool nearPicture(const QPoint &point)
{
    return point.x() >= -ScreenWidth && point.x() <= 2 * ScreenWidth && point.y() >= -ScreenHeight
           && point.y() <= 2 * ScreenHeight;
}

// While the menu is open, a press anywhere else in the application closes it
// and goes no further, as a popup's does: the widget beneath never sees it.
class OutsidePressFilter : public QObject
{
public:
    explicit OutsidePressFilter(jOptionsMenu *menu) : m_menu(menu) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            break;
        default:
            return false;
        }
        if (!m_menu->isVisible() || !isOutside(watched))
            return false;
        m_menu->hideOptionMenu();
        return true;
    }

private:
    // Presses reach the windows first, then their widgets.
    bool isOutside(QObject *watched) const
    {
        if (watched->isWidgetType())
            return static_cast<QWidget *>(watched)->window() != m_menu;
        if (watched->isWindowType())
            return watched != static_cast<QObject *>(m_menu->windowHandle());
        return false;
    }

    jOptionsMenu *m_menu;
};

} // namespace

// The menu's own pointer events, taken before the widget's handlers: the
// installed class keeps the handlers it has always had.
class jOptionsMenuPrivate::PointerInput : public QObject
{
public:
    explicit PointerInput(jOptionsMenuPrivate *menu) : m_menu(menu) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_menu->pointerPress(PointerEvent::position(mouse), mouse->button(),
                                 PointerEvent::time(mouse));
            break;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton)
                m_menu->pointerMove(PointerEvent::position(mouse), PointerEvent::time(mouse));
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_menu->pointerRelease(PointerEvent::position(mouse), mouse->button(),
                                   PointerEvent::time(mouse));
            break;
        }
        case QEvent::Wheel:
            m_menu->wheelTurn(static_cast<QWheelEvent *>(event)->angleDelta().y());
            break;
        case QEvent::Hide:
            m_menu->watchOutsidePresses(false);
            m_menu->resetPointer();
            return false;
        default:
            return false;
        }
        event->accept();
        return true;
    }

private:
    jOptionsMenuPrivate *m_menu;
};

// The part of one frame where rows may be copied from kept pictures, and the
// ink drawn so far that a copy would wipe out.
struct jOptionsMenuPrivate::RowCopies
{
    QRect area;
    // The area and the menu's outline above and below it, which captions of
    // the first and the last rows reach into.
    QRect rows;
    // What the rows are drawn clipped to: ink beyond it never shows.
    QRect clip;
    QRect bar;
    // The bar is an opaque picture that a row lying on it may be copied with.
    bool barUnderRows = false;
    QVarLengthArray<QRect, 16> inked;
    bool inkAnywhere = false;

    bool active() const { return !area.isEmpty() && !inkAnywhere; }
    // A band on the plain background, clear of the bar and of earlier ink, or
    // (@p onBar) a band the bar covers exactly; with the caption's ink wholly
    // inside it.
    bool allows(const QRect &band, const QRect &ink, bool onBar) const
    {
        if (!active() || band.isEmpty())
            return false;
        if (onBar ? !barUnderRows || !bar.contains(band) : band.intersects(bar))
            return false;
        const QRect shown = ink & clip;
        if (!shown.isEmpty() && !band.contains(shown))
            return false;
        return std::none_of(inked.begin(), inked.end(),
                            [&band](const QRect &drawn) { return drawn.intersects(band); });
    }
};

jOptionsMenu::jOptionsMenu()
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , buffer(nullptr)
    , fontSize(0)
    , keyTimer(nullptr)
    , shown(true)
    , navFrames(0)
    , frameDelay(0)
    , keyInterval(0)
    , animationSteps(0)
    , animationDelay(0)
    , animationKeyDelay(0)
    , animationEnable(false)
    , cursor3d(false)
    , vibrateType(false)
    , vibrateDuration(0)
    , vibrateLevel(0)
    , vibrateLaunchDuration(0)
    , vibrateLaunchLevel(0)
    , scrollWidth(0)
    , menuWidth(0)
    , menuHeight(0)
    , maxHeight(0)
    , layoutCount(0)
    , visibleRows(0)
    , topIndex(0)
    , drawnTop(0)
    , thumbLength(0)
    , currentIndex(0)
    , itemCount(0)
    , marqueeOffset(0)
    , marqueeStep(-1)
    , marqueeWidth(0)
    , marqueePause(10)
    , itemHeight(0)
    , paintAbort(false)
    , upHeld(false)
    , downHeld(false)
    , selectPressed(false)
    , d(new jOptionsMenuPrivate(this))
{
    setObjectName(QStringLiteral("jOptionsMenu"));
    MenuAccessibility::install();

    // Until a skin is read the menu runs on the skin defaults, so that a host
    // that skips readSkinCfg() still gets a sane menu; colours stay unset.
    const MenuSettings::Values defaults = MenuSettings::defaults();
    menuWidth = defaults.menuWidth;
    menuHeight = defaults.menuHeight;
    maxHeight = defaults.maxHeight;
    animationEnable = defaults.animationEnable;
    animationSteps = defaults.animationSteps;
    animationDelay = defaults.animationDelay;
    animationKeyDelay = defaults.animationKeyDelay;
    scrollWidth = defaults.scrollWidth;
    itemHeight = defaults.itemHeight;
    fontSize = defaults.fontSize;
    d->slideDuration = defaults.slideDuration;
    d->applyTiming();

    const QString family = QApplication::font().family();
    itemFont = QFont(family, 15, QFont::Light, false);
    pressedFont = QFont(family, 15, QFont::Black, false);

    // Everything on screen comes from copies of the buffer; the parts no copy
    // has reached show what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    // The key timer runs while the menu has focus, so the menu must take it
    // when its window is activated.
    setFocusPolicy(Qt::StrongFocus);
    resize(ScreenWidth, ScreenHeight);

    // Until it is shown the menu draws at the ratio of the screen it would open on.
    d->ratio = DevicePixels::sane(devicePixelRatioF());
    buffer =
        new QPixmap(DevicePixels::transparentPixmap(QSize(ScreenWidth, ScreenHeight), d->ratio));

    keyTimer = new QTimer(this);
    connect(keyTimer, &QTimer::timeout, this, &jOptionsMenu::keyBoardProcess);

    painter.begin(buffer);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBackground(palette().brush(QPalette::Window));
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
}

jOptionsMenuPrivate::jOptionsMenuPrivate(jOptionsMenu *menu)
    : q(menu)
    , surface(menu)
    , pointerInput(new PointerInput(this))
    , outsidePresses(new OutsidePressFilter(menu))
{
    menu->installEventFilter(pointerInput.get());
    QObject::connect(&flickTimer, &QTimer::timeout, menu, [this] { flickStep(); });
}

jOptionsMenuPrivate::~jOptionsMenuPrivate() = default;

jOptionsMenuPrivate *jOptionsMenuPrivate::get(jOptionsMenu *menu)
{
    return menu->d.get();
}

const jOptionsMenuPrivate *jOptionsMenuPrivate::get(const jOptionsMenu *menu)
{
    return menu->d.get();
}

int jOptionsMenuPrivate::entryCount() const
{
    return int(q->items.size());
}

const option_item *jOptionsMenuPrivate::entry(int index) const
{
    return index >= 0 && index < q->items.size() ? &q->items.at(index) : nullptr;
}

bool jOptionsMenuPrivate::isOpen() const
{
    return q->shown && q->isVisible();
}

int jOptionsMenuPrivate::currentEntry() const
{
    return q->currentIndex;
}

QRect jOptionsMenuPrivate::rowRect(int index) const
{
    const int top = MenuLayout::rowTop(index, q->topIndex, q->itemHeight, 0, 0);
    return QRect(0, top, q->width(), std::max(0, q->itemHeight));
}

void jOptionsMenuPrivate::makeCurrent(int index)
{
    const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
    q->marqueePause = reset.pause;
    q->marqueeStep = reset.step;
    q->marqueeOffset = reset.offset;
    q->currentIndex = index;
    q->topIndex = MenuNavigation::windowTop(index, q->visibleRows);
    updateMarqueeWidth();
}

jOptionsMenu::~jOptionsMenu()
{
    items.clear();
    // The painter must end before the pixmap it paints on goes.
    painter.end();
    delete buffer;
    buffer = nullptr;
}

void jOptionsMenu::readSkinCfg()
{
    ZConfig config(QLatin1String(MenuSettings::FileName), true);
    const MenuSettings::Values values = MenuSettings::read(config);
    menuWidth = values.menuWidth;
    menuHeight = values.menuHeight;
    maxHeight = values.maxHeight;
    bgColor = values.bgColor;
    borderColor = values.borderColor;
    animationEnable = values.animationEnable;
    animationSteps = values.animationSteps;
    animationDelay = values.animationDelay;
    animationKeyDelay = values.animationKeyDelay;
    vibrateType = values.vibrateType;
    vibrateDuration = values.vibrateDuration;
    vibrateLevel = values.vibrateLevel;
    vibrateLaunchDuration = values.vibrateLaunchDuration;
    vibrateLaunchLevel = values.vibrateLaunchLevel;
    scrollBgColor = values.scrollBgColor;
    scrollColor = values.scrollColor;
    scrollWidth = values.scrollWidth;
    itemHeight = values.itemHeight;
    cursorColor = values.cursorColor;
    cursor3d = values.cursor3d;
    fontSize = values.fontSize;
    textColor = values.textColor;
    activeTextColor = values.activeTextColor;
    inactiveTextColor = values.inactiveTextColor;
    d->slideDuration = values.slideDuration;

    itemFont.setPixelSize(MenuSettings::fontPixelSize(fontSize));
    pressedFont.setPixelSize(MenuSettings::fontPixelSize(fontSize));

    // Only the part of the bar that can reach the picture is kept: it starts
    // at x = 1, and a bar taller than the screen is drawn row by row instead.
    const int barWidth = Saturating::bound(0, menuWidth, ScreenWidth);
    const int barHeight = itemHeight <= ScreenHeight ? std::max(itemHeight, 0) : 0;
    cursorPixmap = DevicePixels::transparentPixmap(QSize(barWidth, barHeight), d->ratio);
    d->updateMarqueeWidth();

    // The switch goes back through the store just read: one parse of the file.
    d->applyTiming();
    d->writeAnimationSwitch(config);
    config.flush();
}

void jOptionsMenu::animEnable()
{
    d->applyTiming();
    ZConfig config(QLatin1String(MenuSettings::FileName), true);
    d->writeAnimationSwitch(config);
    config.flush();
}

void jOptionsMenuPrivate::writeAnimationSwitch(ZConfig &config) const
{
    config.writeEntry(QStringLiteral("Setting"), QStringLiteral("AnimationEnable"),
                      MenuSettings::flagText(q->animationEnable));
}

void jOptionsMenuPrivate::applyTiming()
{
    const MenuSettings::Timing timing = MenuSettings::timing(
        q->animationEnable, q->animationSteps, q->animationDelay, q->animationKeyDelay);
    q->navFrames = timing.navFrames;
    q->frameDelay = timing.frameDelay;
    q->keyInterval = timing.keyInterval;
}

void jOptionsMenu::addItem(QString caption, QString action, int state)
{
    items.append(option_item{caption, action, state});
    ++itemCount;
    set_paints();
    MenuAccessibility::entryAdded(this);
}

void jOptionsMenu::changeItem(int index, QString caption, QString action, int state)
{
    if (index < 0 || index >= items.size())
        return;
    option_item &item = items[index];
    if (!caption.isNull())
        item.caption = caption;
    if (!action.isNull())
        item.action = action;
    if (state != 0)
        item.state = state;
    if (index == currentIndex)
        d->updateMarqueeWidth();
    MenuAccessibility::entryChanged(this, index, !caption.isNull(), state != 0);
}

void jOptionsMenu::delItem(int index)
{
    if (index < 0 || index >= items.size())
        return;
    items.remove(index);
    --itemCount;
    set_paints();
    MenuAccessibility::entryRemoved(this, index);
}

void jOptionsMenu::clear()
{
    items.clear();
    itemCount = 0;
    d->captions.clear();
    d->rowPictures.clear();
    d->updateMarqueeWidth();
    MenuAccessibility::cleared(this);
}

void jOptionsMenu::showOptionMenu(int bottomOffset)
{
    if (items.isEmpty())
        return;
    menuHeight = MenuLayout::menuHeight(itemHeight, layoutCount, maxHeight);
    const Box area =
        MenuLayout::onScreen(MenuLayout::placement(menuWidth, menuHeight, bottomOffset));
    resize(area.width, area.height);
    move(area.x, area.y);
    d->adoptPixelRatio();
    set_paints();
    paint(0);
    shown = true;
    show();
    MenuAccessibility::opened(this);
    if (animationEnable)
        d->slideIn();
}

void jOptionsMenuPrivate::slideIn()
{
    QPointer<jOptionsMenu> self(q);
    const std::vector<int> positions = MenuLayout::slideInPositions(q->menuWidth);
    SlidePacer pacer(q, int(positions.size()), slideDuration);
    // A handler may open the menu again, sliding it in inside this slide.
    const bool outerSlide = pacedSlide;
    pacedSlide = outerSlide || (pacer.durationMs() > 0 && positions.size() > 1);
    for (int i = 0; i < int(positions.size()); ++i) {
        surface.copy(positions.at(i), 0, *q->buffer);
        QApplication::processEvents();
        // A handler run between two steps may have deleted the menu.
        if (!self)
            return;
        pacer.waitAfter(i);
        if (!self)
            return;
    }
    pacedSlide = outerSlide;
    // The refresh that focus asked for during a paced slide would have cut it short.
    if (!pacedSlide && refreshAfterSlide) {
        refreshAfterSlide = false;
        q->repaint();
    }
}

void jOptionsMenuPrivate::refreshAfterFocusIn()
{
    if (pacedSlide)
        refreshAfterSlide = true;
    else
        q->repaint();
}

void jOptionsMenu::hideOptionMenu()
{
    selectPressed = false;
    const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
    marqueePause = reset.pause;
    marqueeStep = reset.step;
    shown = false;
    downHeld = false;
    upHeld = false;
    marqueeOffset = reset.offset;
    topIndex = 0;
    currentIndex = 0;
    d->updateMarqueeWidth();
    keyTimer->stop();
    MenuAccessibility::closing(this);
    hide();
}

void jOptionsMenu::runFunction()
{
    // The menu closes once the receivers return: a window one of them opens
    // is not beneath the menu, and a press on it must reach it.
    d->watchOutsidePresses(false);
    if (currentIndex >= 0 && currentIndex < items.size()) {
        QPointer<jOptionsMenu> self(this);
        emit select(QString(items.at(currentIndex).action));
        // The host's slot may have deleted the menu.
        if (!self)
            return;
    }
    hideOptionMenu();
}

int jOptionsMenuPrivate::storedCount() const
{
    return std::max(0, std::min(q->layoutCount, int(q->items.size())));
}

void jOptionsMenu::set_paints()
{
    currentIndex = 0;
    const MenuLayout::Rows rows = MenuLayout::rows(menuHeight, itemHeight, itemCount);
    visibleRows = rows.visibleRows;
    topIndex = 0;
    drawnTop = 0;
    layoutCount = itemCount;
    thumbLength = rows.thumbLength;
    d->updateMarqueeWidth();
    drawCursor();
}

void jOptionsMenu::drawCursor()
{
    if (cursorPixmap.isNull())
        return;
    QPainter bar(&cursorPixmap);
    const QSize size = DevicePixels::logicalSize(cursorPixmap);
    const int width = size.width();
    const int height = size.height();
    bar.fillRect(0, 0, width, height, cursorColor);
    if (!cursor3d)
        return;
    bar.fillRect(0, 0, width, 1, barRowColour(cursorColor, height, 0, true));
    for (int row = height / 2; row < height; ++row)
        bar.fillRect(0, row, width, 1, barRowColour(cursorColor, height, row, true));
}

void jOptionsMenu::paint(int frames)
{
    if (frames < 0)
        frames = 0;
    // Subclasses may have set the current entry, the fonts or the select key
    // directly since the last change this class made.
    d->updateMarqueeWidth();
    const MenuLayout::FramePlan plan = MenuLayout::framePlan(frames, itemHeight, d->movingDown());
    for (int index = 0;; ++index) {
        const int offset = MenuLayout::frameOffset(index, frames, itemHeight);
        const bool scrolled = drawnTop != topIndex;
        d->drawFrame(scrolled ? 0 : offset, scrolled ? offset : 0, plan.direction);
        repaint();
        // The view moves on with the frame before the last, so the last one
        // shows the scroll thumb at rest.
        if (index >= frames - 1)
            drawnTop = topIndex;
        delay(frameDelay);
        if (index >= frames || paintAbort)
            return;
    }
}

void jOptionsMenuPrivate::drawFrame(int cursorShift, int textShift, int direction)
{
    QPainter &painter = q->painter;
    const int barTop =
        MenuLayout::cursorTop(q->currentIndex, q->topIndex, q->itemHeight, cursorShift, direction);
    const RowPlan plan = planRows(textShift, direction, barTop);
    pixels = DevicePixels::canvasOf(painter);
    drawBackground(plan);
    drawCursorBar(barTop, plan);
    // The widget shows only the menu's area, but the slide-in copies the whole
    // buffer from off the left edge: a caption wider than the menu would show
    // past the menu's right edge while it moves in.
    painter.setClipRect(menuClip());
    drawRows(plan);
    painter.setClipping(false);
    drawScrollBar();
}

// The menu's outline and fill. The bands that rows are copied into hold a
// background of their own, so the fill leaves them out.
void jOptionsMenuPrivate::drawBackground(const RowPlan &plan)
{
    const Canvas canvas{q->painter, pixels};
    const Box menu{0, 0, q->menuWidth, q->menuHeight};
    QVarLengthArray<QRect, 16> bands;
    for (const PlannedRow &planned : plan) {
        if (planned.route == CaptionRoute::RowPicture)
            bands.append(planned.band);
    }
    if (bands.isEmpty()) {
        drawOutlinedBox(canvas, menu, q->borderColor, q->bgColor);
        return;
    }
    // Bands run across the whole inside of the menu and never overlap.
    std::sort(bands.begin(), bands.end(),
              [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    const QRect inside =
        clipped(Box{1, 1, Saturating::sub(q->menuWidth, 2), Saturating::sub(q->menuHeight, 2)});
    int top = inside.top();
    for (const QRect &band : bands) {
        if (band.top() > top)
            fill(canvas, QRect(inside.left(), top, inside.width(), band.top() - top), q->bgColor);
        top = std::max(top, band.bottom() + 1);
    }
    if (top <= inside.bottom())
        fill(canvas, QRect(inside.left(), top, inside.width(), inside.bottom() + 1 - top),
             q->bgColor);
    drawOutline(canvas, menu, q->borderColor);
}

void jOptionsMenuPrivate::drawCursorBar(int y, const RowPlan &plan)
{
    const Canvas canvas{q->painter, pixels};
    const QPixmap &bar = q->cursorPixmap;
    const QSize kept = DevicePixels::logicalSize(bar);
    // At a fractional ratio the bar's rows are filled where the rows of the
    // menu fall, which a picture drawn at a fraction of a pixel would miss.
    if (!bar.isNull() && DevicePixels::isWhole(ratio)) {
        if (y < ScreenHeight && std::int64_t(y) + kept.height() > 0)
            drawBarPicture(QRect(QPoint(1, y), kept), plan);
        return;
    }
    const int itemHeight = bar.isNull() ? q->itemHeight : kept.height();
    if (bar.isNull() && itemHeight <= ScreenHeight)
        return;
    // A bar taller than the screen: only its rows inside the picture, each run
    // of one colour in one fill.
    const int width = bar.isNull() ? Saturating::bound(0, q->menuWidth, ScreenWidth) : kept.width();
    const std::int64_t first = std::max<std::int64_t>(y, 0);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(y) + itemHeight, ScreenHeight);
    std::int64_t runStart = first;
    QColor runColour;
    for (std::int64_t row = first; row <= last; ++row) {
        const QColor colour =
            row < last ? barRowColour(q->cursorColor, itemHeight, int(row - y), q->cursor3d)
                       : QColor();
        if (row > runStart && (row == last || colour != runColour)) {
            fill(canvas, QRect(1, int(runStart), width, int(row - runStart)), runColour);
            runStart = row;
        }
        if (row == runStart)
            runColour = colour;
    }
}

// How each row of a frame reaches the picture, decided in the order they are
// drawn: a row copied from its kept picture where that gives the same pixels,
// its caption drawn otherwise, whose ink no later copy may wipe out.
jOptionsMenuPrivate::RowPlan jOptionsMenuPrivate::planRows(int textShift, int direction, int barTop)
{
    RowPlan plan;
    const int count = storedCount();
    RowCopies copies;
    copies.area = rowPictureArea();
    if (!copies.area.isEmpty())
        copies.rows = QRect(copies.area.left(), 0, copies.area.width(), q->menuHeight)
                      & QRect(0, 0, ScreenWidth, ScreenHeight);
    copies.clip = menuClip();
    copies.bar = barArea(barTop);
    copies.barUnderRows = opaque(q->cursorColor) && DevicePixels::isWhole(ratio);
    // Text further than this from the picture cannot reach it.
    const int reach = 4 * MenuSettings::fontPixelSize(q->fontSize) + 64;
    const int first = std::max(0, MenuLayout::firstRow(q->topIndex, movingDown()));
    const int last = Saturating::add(q->topIndex, q->visibleRows);
    // What a frame shows is what the caption cache keeps, whatever the list's length.
    captions.keepOnly(first, last, q->currentIndex);
    for (int i = first; i <= last && i < count && !q->paintAbort; ++i) {
        const option_item &item = q->items.at(i);
        const int top = MenuLayout::rowTop(i, q->topIndex, q->itemHeight, direction, textShift);
        const int base = MenuLayout::baseline(top, q->fontSize, q->itemHeight);
        QColor pen = q->textColor;
        const QFont *font = &q->itemFont;
        int shift = 0;
        if (i == q->currentIndex) {
            pen = q->activeTextColor;
            font = &currentFont();
            // marqueeWidth is 0 for a caption that fits (or the caption's width
            // above a menu width below 0): only a caption that does not fit moves.
            if (q->marqueeWidth > q->menuWidth)
                shift = q->marqueeOffset;
        }
        if (item.state == 1 || item.state == -1) {
            pen = q->inactiveTextColor;
            font = &q->itemFont;
        }
        if (base < -reach || base > ScreenHeight + reach)
            continue;
        PlannedRow planned;
        CaptionRow &row = planned.row;
        row.index = i;
        row.font = font;
        row.origin = QPoint(Saturating::add(5, shift), base);
        row.top = top;
        row.pen = pen;
        // A caption the marquee moves would make a new picture every tick.
        planned.onBar = top == barTop && !(i == q->currentIndex && q->marqueeWidth > q->menuWidth);
        RowInk ink;
        planned.route = captionRoute(row, &copies, &ink, planned.onBar);
        planned.band = ink.band;
        if (planned.route != CaptionRoute::RowPicture && copies.active()) {
            if (!ink.known)
                copies.inkAnywhere = true;
            else if (!ink.bounds.isEmpty())
                copies.inked.append(ink.bounds);
        }
        plan.append(planned);
    }
    return plan;
}

// An opaque bar is a plain copy of its picture; where a row is copied onto
// it with the bar under its caption, the row's picture brings that part.
void jOptionsMenuPrivate::drawBarPicture(const QRect &area, const RowPlan &plan)
{
    const QPixmap &bar = q->cursorPixmap;
    if (!opaque(q->cursorColor)) {
        q->painter.drawPixmap(area.topLeft(), bar);
        return;
    }
    QRect rest = area;
    for (const PlannedRow &planned : plan) {
        const QRect &band = planned.band;
        if (planned.onBar && planned.route == CaptionRoute::RowPicture && band.left() <= area.left()
            && band.top() <= area.top() && band.bottom() >= area.bottom())
            rest.setLeft(band.right() + 1);
    }
    if (rest.isEmpty())
        return;
    QImage held;
    const QImage *barPixels = DevicePixels::pixelsOf(bar, held);
    if (barPixels && DevicePixels::copyInside(pixels, rest, *barPixels, area.topLeft()))
        return;
    const qreal scale = bar.devicePixelRatio();
    const QRect from = rest.translated(-area.topLeft());
    q->painter.drawPixmap(QRectF(rest), bar,
                          QRectF(QPointF(from.topLeft()) * scale, QSizeF(from.size()) * scale));
}

void jOptionsMenuPrivate::drawRows(const RowPlan &plan)
{
    for (const PlannedRow &planned : plan) {
        q->painter.setPen(planned.row.pen);
        if (planned.route == CaptionRoute::RowPicture)
            copyRow(planned.row, planned.band, planned.onBar);
        else
            drawCaption(q->painter, planned.route, planned.row, planned.row.origin);
    }
}

// Without active @p copies only the text routes are open: the kept layout
// where the caption has one, else drawText(). With them the caption's ink is
// measured into @p ink, and the row is copied where its band allows.
jOptionsMenuPrivate::CaptionRoute jOptionsMenuPrivate::captionRoute(const CaptionRow &row,
                                                                    const RowCopies *copies,
                                                                    RowInk *ink, bool onBar)
{
    const QString &caption = q->items.at(row.index).caption;
    const int slot = fontSlot(row.font);
    const Qt::LayoutDirection direction = q->painter.layoutDirection();
    if (copies && ink && copies->active()) {
        const MenuCaptionCache::Drawer draw = [this, &row](QPainter &scratch,
                                                           const QPoint &origin) {
            drawCaption(scratch, captionRoute(row), row, origin);
        };
        ink->known = nearPicture(row.origin)
                     && captions.inkBounds(row.index, slot, caption, *row.font, direction, draw,
                                           &ink->bounds);
        if (ink->known) {
            ink->bounds.translate(row.origin);
            const QRect &rows = copies->rows;
            if (row.top >= -ScreenHeight && row.top <= ScreenHeight)
                ink->band = QRect(rows.left(), row.top, rows.width(), q->itemHeight) & rows;
            if (row.pen.isValid() && copies->allows(ink->band, ink->bounds, onBar)
                && MenuRowCache::fits(ink->band.size()))
                return CaptionRoute::RowPicture;
        }
    }
    if (captions.hasLayout(row.index, slot, caption, *row.font, direction))
        return CaptionRoute::Layout;
    return CaptionRoute::Direct;
}

void jOptionsMenuPrivate::drawCaption(QPainter &painter, CaptionRoute route, const CaptionRow &row,
                                      const QPoint &origin)
{
    const QString &caption = q->items.at(row.index).caption;
    if (route == CaptionRoute::Layout) {
        captions.drawLayout(painter, row.index, fontSlot(row.font), caption, *row.font, origin.x(),
                            origin.y());
        return;
    }
    painter.setFont(*row.font);
    GlyphFallback::drawText(painter, origin, caption);
}

void jOptionsMenuPrivate::copyRow(const CaptionRow &row, const QRect &band, bool onBar)
{
    QPainter &painter = q->painter;
    const QColor pen = row.pen;
    const QColor background = onBar ? q->cursorColor : q->bgColor;
    MenuRowCache::Key key;
    key.caption = q->items.at(row.index).caption;
    key.font = *row.font;
    key.pen = quint64(pen.rgba64());
    key.background = quint64(background.rgba64());
    // The bar's rows are its colour and, with the 3-D look, its shading; it
    // covers the outline. Off the bar a band may hold the outline's top or
    // bottom row.
    key.underlay =
        onBar ? (q->cursor3d ? MenuRowCache::ShadedBar : MenuRowCache::Bar) : MenuRowCache::Plain;
    const int outlineBelow = Saturating::sub(q->menuHeight, 1);
    if (!onBar && band.top() == 0)
        key.outlineRows |= MenuRowCache::OutlineAbove;
    if (!onBar && band.bottom() == outlineBelow)
        key.outlineRows |= MenuRowCache::OutlineBelow;
    if (key.outlineRows != 0)
        key.outline = quint64(q->borderColor.rgba64());
    key.direction = painter.layoutDirection();
    key.size = band.size();
    key.text = row.origin - band.topLeft();
    key.ratio = ratio;
    const QPixmap picture = rowPictures.picture(key, [&](QPainter &picturePainter) {
        if (onBar) {
            picturePainter.drawPixmap(QPoint(1, row.top) - band.topLeft(), q->cursorPixmap);
        } else {
            picturePainter.fillRect(QRect(QPoint(0, 0), key.size), background);
            if (key.outlineRows & MenuRowCache::OutlineAbove)
                picturePainter.fillRect(0, 0, key.size.width(), 1, q->borderColor);
            if (key.outlineRows & MenuRowCache::OutlineBelow)
                picturePainter.fillRect(0, key.size.height() - 1, key.size.width(), 1,
                                        q->borderColor);
        }
        picturePainter.setPen(pen);
        drawCaption(picturePainter, captionRoute(row), row, key.text);
    });
    // The picture is opaque: a plain copy, no blending, as rows of bytes
    // where the buffer takes them.
    QImage held;
    const QImage *picturePixels = DevicePixels::pixelsOf(picture, held);
    // The band lies inside the menu, which is all the painter's clip holds.
    if (picturePixels
        && DevicePixels::copyInside(this->pixels, band, *picturePixels, band.topLeft()))
        return;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(band.topLeft(), picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QRect jOptionsMenuPrivate::menuClip() const
{
    return clipped(Box{0, 0, q->menuWidth, q->menuHeight});
}

// Where the background is a plain opaque fill that row pictures may stand in
// for; empty when rows are to be drawn directly.
QRect jOptionsMenuPrivate::rowPictureArea() const
{
    if (!MenuCaptionCache::enabled() || !opaque(q->bgColor) || q->cursorPixmap.isNull()
        || q->itemHeight < 1 || q->itemHeight > ScreenHeight || !DevicePixels::isWhole(ratio))
        return QRect();
    return clipped(Box{1, 1, Saturating::sub(q->menuWidth, 2), Saturating::sub(q->menuHeight, 2)});
}

// The pixels the cursor bar at @p barTop covers in the picture.
QRect jOptionsMenuPrivate::barArea(int barTop) const
{
    if (q->cursorPixmap.isNull() || barTop < -ScreenHeight || barTop > ScreenHeight)
        return QRect();
    return QRect(QPoint(1, barTop), DevicePixels::logicalSize(q->cursorPixmap))
           & QRect(0, 0, ScreenWidth, ScreenHeight);
}

const QFont &jOptionsMenuPrivate::currentFont() const
{
    return q->selectPressed ? q->pressedFont : q->itemFont;
}

void jOptionsMenuPrivate::updateMarqueeWidth()
{
    const int current = q->currentIndex;
    if (current < 0 || current >= storedCount()) {
        q->marqueeWidth = 0;
        return;
    }
    const QFont &font = currentFont();
    const int width = captions.width(current, fontSlot(&font), q->items.at(current).caption, font);
    q->marqueeWidth = width > q->menuWidth ? width : 0;
}

int jOptionsMenuPrivate::fontSlot(const QFont *font) const
{
    return font == &q->pressedFont ? 1 : 0;
}

void jOptionsMenuPrivate::drawScrollBar()
{
    const Canvas canvas{q->painter, pixels};
    const int position = MenuLayout::thumbPosition(q->menuHeight, q->thumbLength, q->drawnTop,
                                                   q->layoutCount, q->visibleRows);
    drawOutlinedBox(canvas, MenuLayout::scrollTrack(q->menuWidth, q->scrollWidth, q->menuHeight),
                    q->scrollBgColor, q->bgColor);
    fillBox(canvas, MenuLayout::scrollThumb(q->menuWidth, q->scrollWidth, position, q->thumbLength),
            q->scrollColor);
}

void jOptionsMenu::repaint()
{
    d->surface.copy(0, 0, *buffer);
}

void jOptionsMenu::delay(int ms)
{
    const MenuLayout::SleepSpan span = MenuLayout::sleepSpan(ms);
    timespec time;
    time.tv_sec = span.seconds;
    time.tv_nsec = span.nanoseconds;
    nanosleep(&time, nullptr);
}

void jOptionsMenu::keyPressEvent(QKeyEvent *event)
{
    switch (LegacyKey::of(event)) {
    case LegacyKey::Asterisk:
    case LegacyKey::Return:
    case LegacyKey::Right:
    case LegacyKey::Left:
    case LegacyKey::F2:
    case LegacyKey::F3:
    case LegacyKey::F11:
    case LegacyKey::Up:
    case LegacyKey::Prior:
    case LegacyKey::Down:
    case LegacyKey::Next:
        d->keyTakesOver();
        break;
    default:
        break;
    }
    switch (LegacyKey::of(event)) {
    case LegacyKey::Asterisk:
        animationEnable = !animationEnable;
        animEnable();
        break;
    case LegacyKey::Return:
    case LegacyKey::Right:
        d->selectPress();
        break;
    case LegacyKey::Left:
    case LegacyKey::F2:
    case LegacyKey::F3:
    case LegacyKey::F11:
        hideOptionMenu();
        break;
    case LegacyKey::Up:
    case LegacyKey::Prior:
        upHeld = true;
        break;
    case LegacyKey::Down:
    case LegacyKey::Next:
        downHeld = true;
        break;
    default:
        event->ignore();
        break;
    }
}

void jOptionsMenu::keyReleaseEvent(QKeyEvent *event)
{
    switch (LegacyKey::of(event)) {
    case LegacyKey::Return:
    case LegacyKey::Right:
        // A release without its press does nothing, also while a finger
        // holds the select look.
        if (!d->pointerHoldsSelect())
            d->selectRelease();
        break;
    case LegacyKey::Up:
    case LegacyKey::Prior:
        // With the vibrate setting a direction keeps moving after its key is up.
        if (!vibrateType)
            upHeld = false;
        break;
    case LegacyKey::Down:
    case LegacyKey::Next:
        if (!vibrateType)
            downHeld = false;
        break;
    case LegacyKey::Asterisk:
    case LegacyKey::Left:
    case LegacyKey::F2:
    case LegacyKey::F3:
    case LegacyKey::F11:
        break;
    default:
        event->ignore();
        break;
    }
}

void jOptionsMenuPrivate::selectPress()
{
    if (q->selectPressed)
        return;
    if (q->currentIndex < 0 || q->currentIndex >= storedCount())
        return;
    if (q->items.at(q->currentIndex).state == 1)
        return;
    q->selectPressed = true;
    updateMarqueeWidth();
    q->paint(0);
}

void jOptionsMenuPrivate::selectRelease()
{
    if (!q->selectPressed)
        return;
    q->selectPressed = false;
    updateMarqueeWidth();
    QPointer<jOptionsMenu> self(q);
    q->runFunction();
    if (!self)
        return;
    q->paint(0);
}

void jOptionsMenu::focusInEvent(QFocusEvent *)
{
    keyTimer->start(keyInterval);
    MenuAccessibility::focusEntered(this);
    QTimer::singleShot(100, this, [this] { d->refreshAfterFocusIn(); });
}

void jOptionsMenu::focusOutEvent(QFocusEvent *)
{
    hideOptionMenu();
}

void jOptionsMenu::showEvent(QShowEvent *)
{
    d->surface.reset();
    d->watchOutsidePresses(true);
    // Shown on a screen of another density than it was drawn for: the picture
    // is made again at the new one.
    if (d->adoptPixelRatio()) {
        drawCursor();
        if (d->storedCount() > 0)
            d->drawFrame(0, 0, 1);
    }
}

bool jOptionsMenuPrivate::adoptPixelRatio()
{
    return adoptPixelRatio(DevicePixels::sane(q->devicePixelRatioF()));
}

bool jOptionsMenuPrivate::adoptPixelRatio(qreal wanted)
{
    if (wanted == ratio)
        return false;
    ratio = wanted;
    DevicePixels::replacePaintedPixmap(q->painter, *q->buffer, QSize(ScreenWidth, ScreenHeight),
                                       ratio);
    q->cursorPixmap =
        DevicePixels::transparentPixmap(DevicePixels::logicalSize(q->cursorPixmap), ratio);
    captions.setPixelRatio(ratio);
    rowPictures.clear();
    // The copies on screen came from the picture just replaced.
    surface.reset();
    return true;
}

void jOptionsMenu::paintEvent(QPaintEvent *event)
{
    QPoint offset;
    QPaintDevice *target = redirected(&offset);
    d->surface.present(event->rect(), target, offset);
}

void jOptionsMenu::keyBoardProcess()
{
    QPointer<jOptionsMenu> self(this);
    // Key and focus events that came since the last tick count before the flags are read.
    QApplication::processEvents();
    if (!self)
        return;

    const int count = d->storedCount();
    const bool up = upHeld;
    if (up)
        currentIndex = MenuNavigation::stepUp(currentIndex, count);
    const bool down = downHeld;
    if (down)
        currentIndex = MenuNavigation::stepDown(currentIndex, count);
    if ((up || down) && count > 0) {
        const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
        marqueePause = reset.pause;
        marqueeStep = reset.step;
        marqueeOffset = reset.offset;
        if (currentIndex < 0)
            currentIndex = 0;
        currentIndex = d->passSkipped(currentIndex, upHeld, downHeld);
        topIndex = MenuNavigation::windowTop(currentIndex, visibleRows);
        d->updateMarqueeWidth();
        paint(navFrames);
        MenuAccessibility::currentChanged(this);
    }

    bool moved = false;
    const MenuNavigation::Marquee marquee = MenuNavigation::marqueeTick(
        MenuNavigation::Marquee{marqueeOffset, marqueeStep, marqueePause}, marqueeWidth, menuWidth,
        &moved);
    marqueeOffset = marquee.offset;
    marqueeStep = marquee.step;
    marqueePause = marquee.pause;
    if (moved)
        paint(0);
}

int jOptionsMenuPrivate::passSkipped(int index, bool up, bool down) const
{
    const int count = storedCount();
    return MenuNavigation::walkPastSkipped(index, count, up, down, [this, count](int i) {
        return i >= 0 && i < count && q->items.at(i).state == -1;
    });
}

bool jOptionsMenuPrivate::movingDown() const
{
    return q->downHeld || glideDown;
}

void jOptionsMenuPrivate::watchOutsidePresses(bool on)
{
    if (on)
        qApp->installEventFilter(outsidePresses.get());
    else
        qApp->removeEventFilter(outsidePresses.get());
}

void jOptionsMenuPrivate::resetPointer()
{
    stopFlick();
    gesture = Gesture();
    wheelRemainder = 0;
}

void jOptionsMenuPrivate::pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time)
{
    if (!q->isVisible())
        return;
    if (!q->rect().contains(pos)) {
        // As a closing key.
        q->hideOptionMenu();
        return;
    }
    // A held direction or select key keeps the keypad in charge until it is
    // released; one press at a time.
    if (button != Qt::LeftButton || gesture.active || q->upHeld || q->downHeld || q->selectPressed)
        return;
    const bool flicking = flickTimer.isActive();
    stopFlick();
    gesture = Gesture();
    gesture.active = true;
    gesture.start = pos;
    gesture.startTop = q->topIndex;
    MenuPointer::addSample(gesture.samples, MenuPointer::Sample{time, pos.y()});
    // A press that stops a flick does only that; it may still drag.
    if (flicking)
        return;
    const int row =
        MenuPointer::rowAt(pos.y(), q->topIndex, q->itemHeight, q->menuHeight, storedCount());
    if (row < 0)
        return;
    gesture.row = row;
    gesture.tap = true;
    pointCurrent(row);
    showPressed(true);
}

void jOptionsMenuPrivate::pointerMove(const QPoint &pos, std::int64_t time)
{
    if (!gesture.active)
        return;
    MenuPointer::addSample(gesture.samples, MenuPointer::Sample{time, pos.y()});
    const int dy = pos.y() - gesture.start.y();
    if (!gesture.dragging && std::abs(dy) >= QApplication::startDragDistance()) {
        gesture.dragging = true;
        gesture.tap = false;
        showPressed(false);
    }
    if (gesture.dragging) {
        const int last = MenuPointer::lastTop(storedCount(), q->visibleRows);
        scrollTo(MenuPointer::dragTop(gesture.startTop, dy, q->itemHeight, last));
        return;
    }
    if (!gesture.tap)
        return;
    // Like a button: pressed while the pointer is over its row.
    const bool over =
        q->rect().contains(pos)
        && MenuPointer::rowAt(pos.y(), q->topIndex, q->itemHeight, q->menuHeight, storedCount())
               == gesture.row;
    showPressed(over);
}

void jOptionsMenuPrivate::pointerRelease(const QPoint &pos, Qt::MouseButton button,
                                         std::int64_t time)
{
    if (!gesture.active || button != Qt::LeftButton)
        return;
    const bool onRow =
        q->rect().contains(pos)
        && MenuPointer::rowAt(pos.y(), q->topIndex, q->itemHeight, q->menuHeight, storedCount())
               == gesture.row;
    // The host may have laid the list out anew meanwhile.
    const bool runs = gesture.tap && gesture.holdsSelect && onRow && q->currentIndex == gesture.row;
    const int flick = gesture.dragging ? MenuPointer::flickRows(
                          gesture.samples, MenuPointer::Sample{time, pos.y()}, q->itemHeight)
                                       : 0;
    if (runs) {
        gesture = Gesture();
        selectRelease();
        return;
    }
    showPressed(false);
    gesture = Gesture();
    if (flick != 0) {
        flickLeft = flick;
        flickTimer.start(MenuPointer::FlickStepInterval);
    }
}

void jOptionsMenuPrivate::wheelTurn(int delta)
{
    if (!q->isVisible())
        return;
    stopFlick();
    const MenuPointer::WheelSteps turn = MenuPointer::wheelSteps(wheelRemainder, delta);
    wheelRemainder = turn.remainder;
    if (turn.steps != 0)
        stepCurrent(turn.steps);
}

void jOptionsMenuPrivate::keyTakesOver()
{
    stopFlick();
    if (!gesture.active)
        return;
    showPressed(false);
    gesture = Gesture();
}

// The pointer makes @p index current, drawn as a move; the view keeps still
// unless that row is cut off.
void jOptionsMenuPrivate::pointCurrent(int index)
{
    const int old = q->currentIndex;
    const int oldTop = q->topIndex;
    const int top = MenuPointer::topShowing(index, oldTop, q->visibleRows);
    if (index == old && top == oldTop)
        return;
    q->currentIndex = index;
    q->topIndex = top;
    if (index != old) {
        const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
        q->marqueePause = reset.pause;
        q->marqueeStep = reset.step;
        q->marqueeOffset = reset.offset;
    }
    updateMarqueeWidth();
    drawMove(index > old || top > oldTop);
}

void jOptionsMenuPrivate::scrollTo(int top)
{
    if (top == q->topIndex)
        return;
    const bool down = top > q->topIndex;
    q->topIndex = top;
    drawMove(down);
}

// @p steps entries down (up when negative), as that many ticks of a held
// direction key would move them, drawn as one move.
void jOptionsMenuPrivate::stepCurrent(int steps)
{
    const int count = storedCount();
    if (count <= 0)
        return;
    const bool down = steps > 0;
    for (int i = 0; i < std::abs(steps); ++i) {
        q->currentIndex = down ? MenuNavigation::stepDown(q->currentIndex, count)
                               : MenuNavigation::stepUp(q->currentIndex, count);
        if (q->currentIndex < 0)
            q->currentIndex = 0;
        q->currentIndex = passSkipped(q->currentIndex, !down, down);
    }
    const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
    q->marqueePause = reset.pause;
    q->marqueeStep = reset.step;
    q->marqueeOffset = reset.offset;
    q->topIndex = MenuNavigation::windowTop(q->currentIndex, q->visibleRows);
    updateMarqueeWidth();
    drawMove(down);
}

void jOptionsMenuPrivate::drawMove(bool down)
{
    glideDown = down;
    q->paint(q->navFrames);
    glideDown = false;
}

// The select look of the pointer's row: set as the select key sets it, and
// taken back only when this press set it.
void jOptionsMenuPrivate::showPressed(bool pressed)
{
    if (pressed) {
        if (gesture.holdsSelect)
            return;
        selectPress();
        gesture.holdsSelect = q->selectPressed;
        return;
    }
    if (!gesture.holdsSelect)
        return;
    gesture.holdsSelect = false;
    q->selectPressed = false;
    updateMarqueeWidth();
    q->paint(0);
}

void jOptionsMenuPrivate::flickStep()
{
    const int step = flickLeft > 0 ? 1 : -1;
    const int last = MenuPointer::lastTop(storedCount(), q->visibleRows);
    const int top = std::clamp(Saturating::add(q->topIndex, step), 0, last);
    // At an end of the list the flick stops.
    if (flickLeft == 0 || !q->isVisible() || (step > 0 ? top <= q->topIndex : top >= q->topIndex)) {
        stopFlick();
        return;
    }
    flickLeft -= step;
    scrollTo(top);
    if (flickLeft == 0)
        stopFlick();
}

void jOptionsMenuPrivate::stopFlick()
{
    flickTimer.stop();
    flickLeft = 0;
}
