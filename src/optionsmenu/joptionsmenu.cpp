#include "joptionsmenu.h"

#include "captioncache.h"
#include "keymap.h"
#include "menuaccessibility.h"
#include "menulayout.h"
#include "navigation.h"
#include "optionssettings.h"
#include "rowcache.h"
#include "saturating.h"
#include "screensize.h"
#include "screensurface.h"
#include "settingsvalue.h"
#include "zconfig.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <time.h>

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

void fillBox(QPainter &painter, const Box &box, const QColor &colour)
{
    const QRect area = clipped(box);
    if (!area.isEmpty())
        painter.fillRect(area, colour);
}

// A rectangle whose outline lies on its own edge pixels, filled inside: the
// outline does not grow it by a pixel to the right and below.
void drawOutlinedBox(QPainter &painter, const Box &box, const QColor &outline, const QColor &fill)
{
    if (box.width < 1 || box.height < 1)
        return;
    const int right = Saturating::sub(Saturating::add(box.x, box.width), 1);
    const int bottom = Saturating::sub(Saturating::add(box.y, box.height), 1);
    fillBox(
        painter,
        Box{Saturating::add(box.x, 1), Saturating::add(box.y, 1), box.width - 2, box.height - 2},
        fill);
    fillBox(painter, Box{box.x, box.y, box.width, 1}, outline);
    fillBox(painter, Box{box.x, bottom, box.width, 1}, outline);
    fillBox(painter, Box{box.x, box.y, 1, box.height}, outline);
    fillBox(painter, Box{right, box.y, 1, box.height}, outline);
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

} // namespace

// The part of one frame where rows may be copied from kept pictures, and the
// ink drawn so far that a copy would wipe out.
struct jOptionsMenu::RowCopies
{
    QRect area;
    QRect bar;
    QVarLengthArray<QRect, 16> inked;
    bool inkAnywhere = false;

    bool active() const { return !area.isEmpty() && !inkAnywhere; }
    // A band on the plain background, clear of the bar and of earlier ink,
    // with the caption's ink wholly inside it.
    bool allows(const QRect &band, const QRect &ink) const
    {
        if (!active() || band.isEmpty() || band.intersects(bar))
            return false;
        if (!ink.isEmpty() && !band.contains(ink))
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
    , surface(new ScreenSurface(this))
    , captions(new CaptionCache)
    , rowPictures(new RowCache)
{
    setObjectName(QStringLiteral("jOptionsMenu"));
    MenuAccessibility::install();

    // Until a skin is read the menu runs on the skin defaults, so that a host
    // that skips readSkinCfg() still gets a sane menu; colours stay unset.
    const OptionsSettings::Values defaults = OptionsSettings::defaults();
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
    applyTiming();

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

    buffer = new QPixmap(ScreenWidth, ScreenHeight);
    buffer->fill(Qt::transparent);

    keyTimer = new QTimer(this);
    connect(keyTimer, &QTimer::timeout, this, &jOptionsMenu::keyBoardProcess);

    painter.begin(buffer);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBackground(palette().brush(QPalette::Window));
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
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
    ZConfig config(QLatin1String(OptionsSettings::FileName), true);
    const OptionsSettings::Values values = OptionsSettings::read(config);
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
    config.flush();

    itemFont.setPixelSize(OptionsSettings::fontPixelSize(fontSize));
    pressedFont.setPixelSize(OptionsSettings::fontPixelSize(fontSize));

    // Only the part of the bar that can reach the picture is kept: it starts
    // at x = 1, and a bar taller than the screen is drawn row by row instead.
    const int barWidth = Saturating::bound(0, menuWidth, ScreenWidth);
    const int barHeight = itemHeight <= ScreenHeight ? std::max(itemHeight, 0) : 0;
    cursorPixmap = QPixmap(barWidth, barHeight);
    if (!cursorPixmap.isNull())
        cursorPixmap.fill(Qt::transparent);

    animEnable();
}

void jOptionsMenu::animEnable()
{
    applyTiming();
    ZConfig config(QLatin1String(OptionsSettings::FileName), true);
    config.writeEntry(QStringLiteral("Setting"), QStringLiteral("AnimationEnable"),
                      OptionsSettings::flagText(animationEnable));
    config.flush();
}

void jOptionsMenu::applyTiming()
{
    const OptionsSettings::Timing timing =
        OptionsSettings::timing(animationEnable, animationSteps, animationDelay, animationKeyDelay);
    navFrames = timing.navFrames;
    frameDelay = timing.frameDelay;
    keyInterval = timing.keyInterval;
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
    captions->trim(0);
    rowPictures->clear();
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
    set_paints();
    paint(0);
    shown = true;
    show();
    MenuAccessibility::opened(this);
    if (animationEnable)
        slideIn();
}

void jOptionsMenu::slideIn()
{
    QPointer<jOptionsMenu> self(this);
    for (const int x : MenuLayout::slideInPositions(menuWidth)) {
        surface->copy(x, 0, *buffer);
        QApplication::processEvents();
        // A handler run between two steps may have deleted the menu.
        if (!self)
            return;
    }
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
    keyTimer->stop();
    MenuAccessibility::closing(this);
    hide();
}

void jOptionsMenu::runFunction()
{
    if (currentIndex >= 0 && currentIndex < items.size()) {
        QPointer<jOptionsMenu> self(this);
        emit select(QString(items.at(currentIndex).action));
        // The host's slot may have deleted the menu.
        if (!self)
            return;
    }
    hideOptionMenu();
}

int jOptionsMenu::storedCount() const
{
    return std::max(0, std::min(layoutCount, int(items.size())));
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
    drawCursor();
}

void jOptionsMenu::drawCursor()
{
    if (cursorPixmap.isNull())
        return;
    QPainter bar(&cursorPixmap);
    const int width = cursorPixmap.width();
    const int height = cursorPixmap.height();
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
    const MenuLayout::FramePlan plan = MenuLayout::framePlan(frames, itemHeight, downHeld);
    for (int index = 0;; ++index) {
        const int offset = MenuLayout::frameOffset(index, frames, itemHeight);
        const bool scrolled = drawnTop != topIndex;
        drawFrame(scrolled ? 0 : offset, scrolled ? offset : 0, plan.direction);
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

void jOptionsMenu::drawFrame(int cursorShift, int textShift, int direction)
{
    drawOutlinedBox(painter, Box{0, 0, menuWidth, menuHeight}, borderColor, bgColor);
    const int barTop =
        MenuLayout::cursorTop(currentIndex, topIndex, itemHeight, cursorShift, direction);
    drawCursorBar(barTop);
    // The widget shows only the menu's area, but the slide-in copies the whole
    // buffer from off the left edge: a caption wider than the menu would show
    // past the menu's right edge while it moves in.
    painter.setClipRect(clipped(Box{0, 0, menuWidth, menuHeight}));
    drawRows(textShift, direction, barTop);
    painter.setClipping(false);
    drawScrollBar();
}

void jOptionsMenu::drawCursorBar(int y)
{
    if (!cursorPixmap.isNull()) {
        if (y < ScreenHeight && std::int64_t(y) + cursorPixmap.height() > 0)
            painter.drawPixmap(1, y, cursorPixmap);
        return;
    }
    if (itemHeight <= ScreenHeight)
        return;
    // A bar taller than the screen: only its rows inside the picture.
    const int width = Saturating::bound(0, menuWidth, ScreenWidth);
    const std::int64_t first = std::max<std::int64_t>(y, 0);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(y) + itemHeight, ScreenHeight);
    for (std::int64_t row = first; row < last; ++row) {
        const QColor colour = barRowColour(cursorColor, itemHeight, int(row - y), cursor3d);
        painter.fillRect(1, int(row), width, 1, colour);
    }
}

void jOptionsMenu::drawRows(int textShift, int direction, int barTop)
{
    const int count = storedCount();
    if (currentIndex < 0 || currentIndex >= items.size())
        marqueeWidth = 0;
    RowCopies copies;
    copies.area = rowPictureArea();
    copies.bar = barArea(barTop);
    // Text further than this from the picture cannot reach it.
    const int reach = 4 * OptionsSettings::fontPixelSize(fontSize) + 64;
    const int last = Saturating::add(topIndex, visibleRows);
    for (int i = std::max(0, MenuLayout::firstRow(topIndex, downHeld));
         i <= last && i < count && !paintAbort; ++i) {
        const option_item &item = items.at(i);
        const int top = MenuLayout::rowTop(i, topIndex, itemHeight, direction, textShift);
        const int base = MenuLayout::baseline(top, fontSize, itemHeight);
        QColor pen = textColor;
        const QFont *font = &itemFont;
        int shift = 0;
        if (i == currentIndex) {
            pen = activeTextColor;
            if (selectPressed)
                font = &pressedFont;
            const int width = captions->width(i, fontSlot(font), item.caption, *font);
            if (width > menuWidth) {
                marqueeWidth = width;
                shift = marqueeOffset;
            } else {
                marqueeWidth = 0;
            }
        }
        if (item.state == 1 || item.state == -1) {
            pen = inactiveTextColor;
            font = &itemFont;
        }
        if (base < -reach || base > ScreenHeight + reach)
            continue;
        painter.setPen(pen);
        drawRow(copies, i, *font, Saturating::add(5, shift), top, base);
    }
}

// Copies the row from its kept picture where that gives the same pixels, and
// draws its caption in the painter's pen otherwise.
void jOptionsMenu::drawRow(RowCopies &copies, int index, const QFont &font, int x, int top,
                           int base)
{
    const QString &caption = items.at(index).caption;
    const QPoint origin(x, base);
    if (!copies.active()) {
        captions->draw(painter, index, fontSlot(&font), caption, font, x, base);
        return;
    }
    QRect ink;
    const bool inkKnown = nearPicture(origin)
                          && captions->inkBounds(index, fontSlot(&font), caption, font,
                                                 painter.layoutDirection(), &ink);
    if (inkKnown) {
        ink.translate(origin);
        const QRect band =
            top >= -ScreenHeight && top <= ScreenHeight
                ? QRect(copies.area.left(), top, copies.area.width(), itemHeight) & copies.area
                : QRect();
        if (painter.pen().color().isValid() && copies.allows(band, ink)
            && copyRow(index, font, origin, band))
            return;
    }
    captions->draw(painter, index, fontSlot(&font), caption, font, x, base);
    if (!inkKnown)
        copies.inkAnywhere = true;
    else if (!ink.isEmpty())
        copies.inked.append(ink);
}

bool jOptionsMenu::copyRow(int index, const QFont &font, const QPoint &origin, const QRect &band)
{
    const QString &caption = items.at(index).caption;
    const QColor pen = painter.pen().color();
    RowCache::Key key;
    key.caption = caption;
    key.font = font;
    key.pen = quint64(pen.rgba64());
    key.background = quint64(bgColor.rgba64());
    key.direction = painter.layoutDirection();
    key.size = band.size();
    key.text = origin - band.topLeft();
    const QPixmap picture = rowPictures->picture(key, [&](QPainter &row) {
        row.fillRect(QRect(QPoint(0, 0), key.size), bgColor);
        row.setPen(pen);
        captions->draw(row, index, fontSlot(&font), caption, font, key.text.x(), key.text.y());
    });
    if (picture.isNull())
        return false;
    // The picture is opaque: a plain copy, no blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(band.topLeft(), picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

// Where the background is a plain opaque fill that row pictures may stand in
// for; empty when rows are to be drawn directly.
QRect jOptionsMenu::rowPictureArea() const
{
    if (!CaptionCache::enabled() || !opaque(bgColor) || cursorPixmap.isNull() || itemHeight < 1
        || itemHeight > ScreenHeight)
        return QRect();
    return clipped(Box{1, 1, Saturating::sub(menuWidth, 2), Saturating::sub(menuHeight, 2)});
}

// The pixels the cursor bar at @p barTop covers in the picture.
QRect jOptionsMenu::barArea(int barTop) const
{
    if (cursorPixmap.isNull() || barTop < -ScreenHeight || barTop > ScreenHeight)
        return QRect();
    return QRect(QPoint(1, barTop), cursorPixmap.size()) & QRect(0, 0, ScreenWidth, ScreenHeight);
}

int jOptionsMenu::fontSlot(const QFont *font) const
{
    return font == &pressedFont ? 1 : 0;
}

void jOptionsMenu::drawScrollBar()
{
    const int position =
        MenuLayout::thumbPosition(menuHeight, thumbLength, drawnTop, layoutCount, visibleRows);
    drawOutlinedBox(painter, MenuLayout::scrollTrack(menuWidth, scrollWidth, menuHeight),
                    scrollBgColor, bgColor);
    fillBox(painter, MenuLayout::scrollThumb(menuWidth, scrollWidth, position, thumbLength),
            scrollColor);
}

void jOptionsMenu::repaint()
{
    surface->copy(0, 0, *buffer);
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
        animationEnable = !animationEnable;
        animEnable();
        break;
    case LegacyKey::Return:
    case LegacyKey::Right:
        selectPress();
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
        selectRelease();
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

void jOptionsMenu::selectPress()
{
    if (selectPressed)
        return;
    if (currentIndex < 0 || currentIndex >= storedCount())
        return;
    if (items.at(currentIndex).state == 1)
        return;
    selectPressed = true;
    paint(0);
}

void jOptionsMenu::selectRelease()
{
    if (!selectPressed)
        return;
    selectPressed = false;
    QPointer<jOptionsMenu> self(this);
    runFunction();
    if (!self)
        return;
    paint(0);
}

void jOptionsMenu::focusInEvent(QFocusEvent *)
{
    keyTimer->start(keyInterval);
    MenuAccessibility::focusEntered(this);
    QTimer::singleShot(100, this, &jOptionsMenu::repaint);
}

void jOptionsMenu::focusOutEvent(QFocusEvent *)
{
    hideOptionMenu();
}

void jOptionsMenu::showEvent(QShowEvent *)
{
    surface->reset();
}

void jOptionsMenu::paintEvent(QPaintEvent *event)
{
    surface->present(event->rect());
}

void jOptionsMenu::keyBoardProcess()
{
    QPointer<jOptionsMenu> self(this);
    // Key and focus events that came since the last tick count before the flags are read.
    QApplication::processEvents();
    if (!self)
        return;

    const int count = storedCount();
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
        currentIndex = MenuNavigation::walkPastSkipped(
            currentIndex, count, upHeld, downHeld,
            [this, count](int i) { return i >= 0 && i < count && items.at(i).state == -1; });
        topIndex = MenuNavigation::windowTop(currentIndex, visibleRows);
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
