#include "joptionsmenu.h"
#include "joptionsmenu_p.h"

#include "devicepixels.h"
#include "legacykey.h"
#include "menuaccessible.h"
#include "menulayout.h"
#include "menunavigation.h"
#include "menusettings.h"
#include "saturating.h"
#include "screensize.h"
#include "zconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

using namespace jorvint;

using MenuLayout::Box;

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
    MenuAccessible::install();

    // Until a skin is read the menu runs on the skin defaults, so that a host
    // that skips readSkinCfg() still gets a sane menu; colours stay unset.
    d->apply(MenuSettings::uncoloured(MenuSettings::defaults()));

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

    d->screen.createBuffer();

    keyTimer = new QTimer(this);
    connect(keyTimer, &QTimer::timeout, this, &jOptionsMenu::keyBoardProcess);
}

jOptionsMenuPrivate::jOptionsMenuPrivate(jOptionsMenu *menu)
    : q(menu), screen(menu, menu->buffer, menu->painter), gesture(menu, *this)
{
    moveClock = [clock = std::make_shared<QElapsedTimer>()] {
        if (!clock->isValid())
            clock->start();
        return clock->elapsed();
    };
    screen.onRatioChange([this] {
        q->cursorPixmap = DevicePixels::transparentPixmap(
            DevicePixels::logicalSize(q->cursorPixmap), screen.ratio());
        renderer.setPixelRatio(screen.ratio());
    });
    // Qt hides a widget it moves to another parent: an open menu closes, as
    // on a loss of focus, and opens in its new place the next time.
    screen.form().onParentChange([this](bool wasVisible) {
        if (wasVisible)
            q->hideOptionMenu();
    });
}

jOptionsMenuPrivate::~jOptionsMenuPrivate() = default;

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
    resetMarquee();
    q->currentIndex = index;
    q->topIndex = MenuNavigation::windowTop(index, q->visibleRows);
    updateMarqueeWidth();
}

jOptionsMenu::~jOptionsMenu()
{
    items.clear();
    d->screen.releaseBuffer();
}

void jOptionsMenu::readSkinCfg()
{
    ZConfig config(QLatin1String(MenuSettings::FileName), true);
    d->apply(MenuSettings::read(config));

    itemFont.setPixelSize(MenuSettings::fontPixelSize(fontSize));
    pressedFont.setPixelSize(MenuSettings::fontPixelSize(fontSize));

    // Only the part of the bar that can reach the picture is kept: it starts
    // at x = 1, and a bar taller than the screen is drawn row by row instead.
    const int barWidth = Saturating::bound(0, menuWidth, ScreenWidth);
    const int barHeight = itemHeight <= ScreenHeight ? std::max(itemHeight, 0) : 0;
    cursorPixmap = DevicePixels::transparentPixmap(QSize(barWidth, barHeight), d->screen.ratio());
    d->updateMarqueeWidth();

    // The switch goes back through the store just read: one parse of the file.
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

void jOptionsMenuPrivate::apply(const MenuSettings::Values &values)
{
    q->menuWidth = values.menuWidth;
    q->menuHeight = values.menuHeight;
    q->maxHeight = values.maxHeight;
    q->bgColor = values.bgColor;
    q->borderColor = values.borderColor;
    q->animationEnable = values.animationEnable;
    q->animationSteps = values.animationSteps;
    q->animationDelay = values.animationDelay;
    q->animationKeyDelay = values.animationKeyDelay;
    q->vibrateType = values.vibrateType;
    q->vibrateDuration = values.vibrateDuration;
    q->vibrateLevel = values.vibrateLevel;
    q->vibrateLaunchDuration = values.vibrateLaunchDuration;
    q->vibrateLaunchLevel = values.vibrateLaunchLevel;
    q->scrollBgColor = values.scrollBgColor;
    q->scrollColor = values.scrollColor;
    q->scrollWidth = values.scrollWidth;
    q->itemHeight = values.itemHeight;
    q->cursorColor = values.cursorColor;
    q->cursor3d = values.cursor3d;
    q->fontSize = values.fontSize;
    q->textColor = values.textColor;
    q->activeTextColor = values.activeTextColor;
    q->inactiveTextColor = values.inactiveTextColor;
    screen.setSlideDuration(values.slideDuration);
    applyTiming();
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
    // The first entry becomes current: a held entry's release runs nothing.
    d->endHold();
    items.append(option_item{caption, action, state});
    ++itemCount;
    set_paints();
    MenuAccessible::entryAdded(this);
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
    MenuAccessible::entryChanged(this, index, !caption.isNull(), state != 0);
}

void jOptionsMenu::delItem(int index)
{
    if (index < 0 || index >= items.size())
        return;
    // The entry held may be the one removed, and the first entry becomes
    // current: the release runs nothing.
    d->endHold();
    items.remove(index);
    --itemCount;
    set_paints();
    MenuAccessible::entryRemoved(this, index);
}

void jOptionsMenu::clear()
{
    items.clear();
    itemCount = 0;
    d->renderer.clear();
    d->updateMarqueeWidth();
    MenuAccessible::cleared(this);
}

void jOptionsMenu::showOptionMenu(int bottomOffset)
{
    if (items.isEmpty())
        return;
    menuHeight = MenuLayout::menuHeight(itemHeight, layoutCount, maxHeight);
    const Box area =
        MenuLayout::onScreen(MenuLayout::placement(menuWidth, menuHeight, bottomOffset));
    d->screen.place(QRect(area.x, area.y, area.width, area.height), WidgetScreen::Edge::Left);
    d->screen.adoptPixelRatio();
    set_paints();
    paint(0);
    shown = true;
    // The key timer starts on focus-in, and an activated window focuses
    // nothing of itself: the menu asks for both, as the dialog's Show does.
    setFocus();
    show();
    activateWindow();
    d->screen.form().opened();
    MenuAccessible::opened(this);
    if (animationEnable)
        d->slideIn();
}

void jOptionsMenuPrivate::slideIn()
{
    // The positions of the menu's left edge, which lies left of its place.
    std::vector<int> steps = MenuLayout::slideInPositions(q->menuWidth);
    for (int &step : steps)
        step = -step;
    screen.slideIn(steps, false);
}

void jOptionsMenu::hideOptionMenu()
{
    // Closed, the menu's timer stays asleep whatever is set meanwhile.
    d->timerArmed = false;
    selectPressed = false;
    d->resetMarquee();
    shown = false;
    downHeld = false;
    upHeld = false;
    topIndex = 0;
    currentIndex = 0;
    d->updateMarqueeWidth();
    d->upPressed = false;
    d->downPressed = false;
    keyTimer->stop();
    MenuAccessible::closing(this);
    hide();
}

void jOptionsMenu::runFunction()
{
    // The menu closes once the receivers return: a window one of them opens
    // is not beneath the menu, and a press on it must reach it.
    d->gesture.watchOutsidePresses(false);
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
    MenuRenderer::drawBar(cursorPixmap, cursorColor, cursor3d);
}

void jOptionsMenu::paint(int frames)
{
    if (frames < 0)
        frames = 0;
    // Subclasses may have set the current entry, the fonts or the select key
    // directly since the last change this class made.
    d->updateMarqueeWidth();
    const MenuLayout::FramePlan plan = MenuLayout::framePlan(frames, itemHeight, d->movingDown());
    const qint64 start = d->moveClock();
    for (int index = 0;;) {
        const int offset = MenuLayout::frameOffset(index, frames, itemHeight);
        const bool scrolled = drawnTop != topIndex;
        // Only what the frame changed goes to the screen, with what the
        // screen does not show of the buffer yet.
        d->screen.present(
            d->drawFrame(scrolled ? 0 : offset, scrolled ? offset : 0, plan.direction));
        // The view moves on with the frame before the last, so the last one
        // shows the scroll thumb at rest.
        if (index >= frames - 1)
            drawnTop = topIndex;
        delay(frameDelay);
        if (index >= frames || paintAbort)
            return;
        index = MenuLayout::nextFrame(index, frames, d->moveClock() - start);
    }
}

MenuState jOptionsMenuPrivate::state() const
{
    MenuState state;
    state.items = &q->items;
    state.count = storedCount();
    state.currentIndex = q->currentIndex;
    state.topIndex = q->topIndex;
    state.drawnTop = q->drawnTop;
    state.layoutCount = q->layoutCount;
    state.visibleRows = q->visibleRows;
    state.thumbLength = q->thumbLength;
    state.marqueeOffset = q->marqueeOffset;
    state.marqueeWidth = q->marqueeWidth;
    state.selectPressed = q->selectPressed;
    state.directionHeld = q->upHeld || q->downHeld;
    state.paintAbort = q->paintAbort;
    MenuSettings::Values &skin = state.skin;
    skin.menuWidth = q->menuWidth;
    skin.menuHeight = q->menuHeight;
    skin.maxHeight = q->maxHeight;
    skin.bgColor = q->bgColor;
    skin.borderColor = q->borderColor;
    skin.animationEnable = q->animationEnable;
    skin.animationSteps = q->animationSteps;
    skin.animationDelay = q->animationDelay;
    skin.animationKeyDelay = q->animationKeyDelay;
    skin.vibrateType = q->vibrateType;
    skin.vibrateDuration = q->vibrateDuration;
    skin.vibrateLevel = q->vibrateLevel;
    skin.vibrateLaunchDuration = q->vibrateLaunchDuration;
    skin.vibrateLaunchLevel = q->vibrateLaunchLevel;
    skin.scrollBgColor = q->scrollBgColor;
    skin.scrollColor = q->scrollColor;
    skin.scrollWidth = q->scrollWidth;
    skin.itemHeight = q->itemHeight;
    skin.cursorColor = q->cursorColor;
    skin.cursor3d = q->cursor3d;
    skin.fontSize = q->fontSize;
    skin.textColor = q->textColor;
    skin.activeTextColor = q->activeTextColor;
    skin.inactiveTextColor = q->inactiveTextColor;
    skin.slideDuration = screen.slideDuration();
    state.itemFont = &q->itemFont;
    state.pressedFont = &q->pressedFont;
    state.cursorPixmap = &q->cursorPixmap;
    return state;
}

QRegion jOptionsMenuPrivate::drawFrame(int cursorShift, int textShift, int direction)
{
    MenuFrame frame;
    static_cast<MenuState &>(frame) = state();
    frame.cursorShift = cursorShift;
    frame.textShift = textShift;
    frame.direction = direction;
    frame.movingDown = movingDown();
    frame.ratio = screen.ratio();
    frame.rightToLeft = screen.rightToLeft();
    return renderer.draw(q->painter, frame);
}

void jOptionsMenuPrivate::resetMarquee()
{
    const MenuNavigation::Marquee reset = MenuNavigation::marqueeReset();
    q->marqueePause = reset.pause;
    q->marqueeStep = reset.step;
    q->marqueeOffset = reset.offset;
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
    const int width =
        renderer.captionWidth(current, q->selectPressed, q->items.at(current).caption, font);
    q->marqueeWidth = width > q->menuWidth ? width : 0;
    if (q->marqueeWidth != 0)
        wakeKeyTimer();
}

bool jOptionsMenuPrivate::keyTimerNeeded() const
{
    return q->upHeld || q->downHeld || upPressed || downPressed || q->marqueeWidth != 0;
}

void jOptionsMenuPrivate::wakeKeyTimer()
{
    // A running timer keeps its beat: restarting it would delay the next tick.
    if (timerArmed && !q->keyTimer->isActive() && keyTimerNeeded())
        q->keyTimer->start();
}

void jOptionsMenu::repaint()
{
    d->screen.present();
}

void jOptionsMenu::delay(int ms)
{
    // No events between frames: the thread sleeps. A pause below 1 ms is none.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void jOptionsMenu::keyPressEvent(QKeyEvent *event)
{
    const MenuNavigation::Key key = MenuNavigation::keyOf(LegacyKey::of(event));
    if (key == MenuNavigation::Key::None) {
        event->ignore();
        return;
    }
    d->gesture.keyTakesOver();
    switch (key) {
    case MenuNavigation::Key::Animation:
        animationEnable = !animationEnable;
        animEnable();
        break;
    case MenuNavigation::Key::Select:
        d->selectPress();
        break;
    case MenuNavigation::Key::Close:
        hideOptionMenu();
        break;
    case MenuNavigation::Key::Up:
        upHeld = true;
        // A fresh press moves once even when its release comes before the
        // tick; the platform's repeats only keep the key held.
        if (!event->isAutoRepeat())
            d->upPressed = true;
        d->wakeKeyTimer();
        break;
    case MenuNavigation::Key::Down:
        downHeld = true;
        if (!event->isAutoRepeat())
            d->downPressed = true;
        d->wakeKeyTimer();
        break;
    case MenuNavigation::Key::None:
        break;
    }
}

void jOptionsMenu::keyReleaseEvent(QKeyEvent *event)
{
    switch (MenuNavigation::keyOf(LegacyKey::of(event))) {
    case MenuNavigation::Key::Select:
        // A release without its press does nothing, also while a finger
        // holds the select look.
        if (!d->gesture.holdsSelect())
            d->selectRelease();
        break;
    case MenuNavigation::Key::Up:
        // With the vibrate setting a direction keeps moving after its key is up.
        if (!vibrateType)
            upHeld = false;
        break;
    case MenuNavigation::Key::Down:
        if (!vibrateType)
            downHeld = false;
        break;
    case MenuNavigation::Key::Animation:
    case MenuNavigation::Key::Close:
        break;
    case MenuNavigation::Key::None:
        event->ignore();
        break;
    }
}

bool jOptionsMenuPrivate::selectPress()
{
    if (q->selectPressed)
        return true;
    if (q->currentIndex < 0 || q->currentIndex >= storedCount())
        return false;
    if (q->items.at(q->currentIndex).state == 1)
        return false;
    q->selectPressed = true;
    updateMarqueeWidth();
    q->paint(0);
    return q->selectPressed;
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
    // The interval of this focus-in holds until the next one, also when the
    // timer sleeps and wakes meanwhile; with nothing to do it sleeps at once.
    d->timerArmed = true;
    keyTimer->setInterval(keyInterval);
    if (d->keyTimerNeeded())
        keyTimer->start();
    MenuAccessible::focusEntered(this);
    d->screen.refreshAfterFocusIn();
}

void jOptionsMenu::focusOutEvent(QFocusEvent *)
{
    hideOptionMenu();
}

void jOptionsMenu::showEvent(QShowEvent *)
{
    d->screen.shown();
    d->gesture.watchOutsidePresses(true);
    // Shown on a screen of another density than it was drawn for: the picture
    // is made again at the new one.
    if (d->screen.adoptPixelRatio()) {
        drawCursor();
        if (d->storedCount() > 0)
            d->drawFrame(0, 0, 1);
    }
}

void jOptionsMenu::paintEvent(QPaintEvent *event)
{
    QPoint offset;
    d->screen.paint(event->rect(), redirected(&offset), offset);
}

void jOptionsMenu::keyBoardProcess()
{
    QPointer<jOptionsMenu> self(this);
    // Key and focus events that came since the last tick count before the flags are read.
    QApplication::processEvents();
    if (!self)
        return;

    const int count = d->storedCount();
    const bool up = upHeld || d->upPressed;
    const bool down = downHeld || d->downPressed;
    d->upPressed = false;
    d->downPressed = false;
    if (up)
        currentIndex = MenuNavigation::stepUp(currentIndex, count);
    if (down)
        currentIndex = MenuNavigation::stepDown(currentIndex, count);
    if ((up || down) && count > 0) {
        d->resetMarquee();
        if (currentIndex < 0)
            currentIndex = 0;
        currentIndex = d->passSkipped(currentIndex, up, down);
        topIndex = MenuNavigation::windowTop(currentIndex, visibleRows);
        d->updateMarqueeWidth();
        d->drawMove(down);
        MenuAccessible::currentChanged(this);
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
    if (!d->keyTimerNeeded())
        keyTimer->stop();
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

MenuGesture::View jOptionsMenuPrivate::pointerView() const
{
    MenuGesture::View view;
    static_cast<MenuState &>(view) = state();
    view.visible = q->isVisible();
    view.sliding = screen.pictureMoving();
    view.rect = q->rect();
    return view;
}

void jOptionsMenuPrivate::pointCurrent(int index)
{
    const int old = q->currentIndex;
    const int oldTop = q->topIndex;
    const int top = MenuPointer::topShowing(index, oldTop, q->visibleRows);
    if (index == old && top == oldTop)
        return;
    q->currentIndex = index;
    q->topIndex = top;
    if (index != old)
        resetMarquee();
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
    resetMarquee();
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

void jOptionsMenuPrivate::endHold()
{
    gesture.pointerCancel();
    q->selectPressed = false;
}

void jOptionsMenuPrivate::dropSelectLook()
{
    q->selectPressed = false;
    updateMarqueeWidth();
    q->paint(0);
}
