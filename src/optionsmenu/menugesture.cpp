#include "menugesture.h"

#include "joptionsmenu.h"
#include "joptionsmenu_p.h"
#include "saturating.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

namespace jorvint {

int MenuGesture::View::rowAt(int y) const
{
    return MenuPointer::rowAt(y, topIndex, skin.itemHeight, skin.menuHeight, count);
}

MenuGesture::MenuGesture(jOptionsMenu *menu, jOptionsMenuPrivate &d)
    : m_widget(menu), m_menu(d), m_outsidePresses(menu), m_input(menu, *this)
{
    QObject::connect(&m_flickTimer, &QTimer::timeout, menu, [this] { flickStep(); });
}

bool MenuGesture::onPressedRow(const View &view, const QPoint &pos) const
{
    return view.rect.contains(pos) && view.rowAt(pos.y()) == m_press.row;
}

void MenuGesture::pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time)
{
    const View view = m_menu.pointerView();
    if (!view.visible)
        return;
    if (!view.rect.contains(pos)) {
        // As a closing key.
        m_widget->hideOptionMenu();
        return;
    }
    // During a slide-in the rows are not where they are drawn, or not drawn
    // yet. A held direction or select key keeps the keypad in charge until it
    // is released; one press at a time.
    if (view.sliding || button != Qt::LeftButton || m_press.active || view.selectPressed
        || view.directionHeld)
        return;
    const bool flicking = m_flickTimer.isActive();
    stopFlick();
    m_press = Press();
    m_press.active = true;
    m_press.start = pos;
    m_press.startTop = view.topIndex;
    MenuPointer::addSample(m_press.samples, MenuPointer::Sample{time, pos.y()});
    // A press that stops a flick does only that; it may still drag.
    if (flicking)
        return;
    const int row = view.rowAt(pos.y());
    if (row < 0)
        return;
    m_press.row = row;
    m_press.tap = true;
    m_menu.pointCurrent(row);
    showPressed(true);
}

void MenuGesture::pointerMove(const QPoint &pos, std::int64_t time)
{
    if (!m_press.active)
        return;
    const View view = m_menu.pointerView();
    MenuPointer::addSample(m_press.samples, MenuPointer::Sample{time, pos.y()});
    const int dy = pos.y() - m_press.start.y();
    if (!m_press.dragging && std::abs(dy) >= QApplication::startDragDistance()) {
        m_press.dragging = true;
        m_press.tap = false;
        showPressed(false);
    }
    if (m_press.dragging) {
        const int last = MenuPointer::lastTop(view.count, view.visibleRows);
        m_menu.scrollTo(MenuPointer::dragTop(m_press.startTop, dy, view.skin.itemHeight, last));
        return;
    }
    if (!m_press.tap)
        return;
    // Like a button: pressed while the pointer is over its row.
    showPressed(onPressedRow(view, pos));
}

void MenuGesture::pointerRelease(const QPoint &pos, Qt::MouseButton button, std::int64_t time)
{
    if (!m_press.active || button != Qt::LeftButton)
        return;
    const View view = m_menu.pointerView();
    // The host may have laid the list out anew meanwhile.
    const bool runs = m_press.tap && m_press.holdsSelect && onPressedRow(view, pos)
                      && view.currentIndex == m_press.row;
    // A flick is only as long as the list can move that way: one that cannot
    // move, or goes on past the end, would eat the next press.
    const int flick =
        m_press.dragging ? MenuPointer::reachableRows(
            MenuPointer::flickRows(m_press.samples, MenuPointer::Sample{time, pos.y()},
                                   view.skin.itemHeight),
            view.topIndex, MenuPointer::lastTop(view.count, view.visibleRows))
                         : 0;
    if (runs) {
        m_press = Press();
        m_menu.selectRelease();
        return;
    }
    showPressed(false);
    m_press = Press();
    if (flick != 0) {
        m_flickLeft = flick;
        m_flickTimer.start(MenuPointer::FlickStepInterval);
    }
}

bool MenuGesture::wheelTurn(int delta)
{
    if (!m_widget->isVisible())
        return true;
    stopFlick();
    const MenuPointer::WheelSteps turn = MenuPointer::wheelSteps(m_wheelRemainder, delta);
    m_wheelRemainder = turn.remainder;
    if (turn.steps != 0)
        m_menu.stepCurrent(turn.steps);
    return true;
}

void MenuGesture::pointerHidden()
{
    watchOutsidePresses(false);
    stopFlick();
    m_press = Press();
    m_wheelRemainder = 0;
}

void MenuGesture::pointerCancel()
{
    if (!m_press.active)
        return;
    showPressed(false);
    m_press = Press();
}

void MenuGesture::keyTakesOver()
{
    stopFlick();
    pointerCancel();
}

// The select look of the pointer's row: set as the select key sets it, and
// taken back only when this press set it.
void MenuGesture::showPressed(bool pressed)
{
    if (pressed) {
        if (!m_press.holdsSelect)
            m_press.holdsSelect = m_menu.selectPress();
        return;
    }
    if (!m_press.holdsSelect)
        return;
    m_press.holdsSelect = false;
    m_menu.dropSelectLook();
}

void MenuGesture::flickStep()
{
    const View view = m_menu.pointerView();
    const int step = m_flickLeft > 0 ? 1 : -1;
    const int last = MenuPointer::lastTop(view.count, view.visibleRows);
    const int top = std::clamp(Saturating::add(view.topIndex, step), 0, last);
    // At an end of the list the flick stops.
    if (m_flickLeft == 0 || !view.visible
        || (step > 0 ? top <= view.topIndex : top >= view.topIndex)) {
        stopFlick();
        return;
    }
    m_flickLeft -= step;
    m_menu.scrollTo(top);
    if (m_flickLeft == 0)
        stopFlick();
}

void MenuGesture::stopFlick()
{
    m_flickTimer.stop();
    m_flickLeft = 0;
}

} // namespace jorvint
