#ifndef JORVINT_JOPTIONSMENU_P_H
#define JORVINT_JOPTIONSMENU_P_H

#include "joptionsmenu.h"

#include "menugesture.h"
#include "menurenderer.h"
#include "menusettings.h"
#include "widgetscreen.h"

#include <QRect>
#include <QRegion>

#include <functional>

class QFont;
class ZConfig;

/// What jOptionsMenu keeps and does beyond the members of its design: its
/// screen, the renderer that draws its frames, and the pointer's press, drag,
/// flick and wheel.
class jOptionsMenuPrivate
{
public:
    explicit jOptionsMenuPrivate(jOptionsMenu *menu);
    ~jOptionsMenuPrivate();

    /// The private part of @p menu, for tests and the accessible interfaces.
    static jOptionsMenuPrivate *get(jOptionsMenu *menu) { return menu->d.get(); }
    static const jOptionsMenuPrivate *get(const jOptionsMenu *menu) { return menu->d.get(); }

    /// What the accessible interfaces read, and the one move they make.
    int entryCount() const;
    /// The entry at @p index; null when there is none.
    const option_item *entry(int index) const;
    /// Shown on the screen (between opening and closing).
    bool isOpen() const;
    int currentEntry() const;
    /// The row of entry @p index in the menu's coordinates, the view at rest.
    QRect rowRect(int index) const;
    /// Makes @p index current as the direction keys would leave it.
    void makeCurrent(int index);

    /// Takes the skin's @p values into the menu's members, and the timing they give.
    void apply(const jorvint::MenuSettings::Values &values);
    void applyTiming();
    /// Writes the animation switch into @p config, as "1" or "0".
    void writeAnimationSwitch(ZConfig &config) const;
    /// The slide-in from the left edge.
    void slideIn();
    /// The select key's press: the current entry is drawn pressed, unless it
    /// is greyed; whether the select look is on now.
    bool selectPress();
    /// The select key's release after its press: the current entry runs.
    void selectRelease();

    /// The font the current entry is measured in: the pressed font while the
    /// select key is down (a greyed entry is still drawn in the item font).
    const QFont &currentFont() const;
    /// The marquee starts again from its pause: a new current entry.
    void resetMarquee();
    /// Sets marqueeWidth from the current entry, its caption and its font:
    /// the caption's width when it does not fit the menu, else 0.
    void updateMarqueeWidth();

    /// The menu as it stands, for its renderer and its pointer.
    jorvint::MenuState state() const;
    /// Draws the frame a move has come to: @p cursorShift and @p textShift
    /// the bar's and the rows' offsets, @p direction the move's. Returns the
    /// part of the buffer it changed.
    QRegion drawFrame(int cursorShift, int textShift, int direction);

    /// The entries the drawing and the keys may read: those of the last
    /// layout step that are still in the list.
    int storedCount() const;
    /// The first entry from @p index on that a move may stop on, walking up
    /// and down as the held keys do.
    int passSkipped(int index, bool up, bool down) const;

    /// Whether the move being drawn goes down: the down key, or the pointer.
    bool movingDown() const;

    /// What the pointer reads of the menu now.
    jorvint::MenuGesture::View pointerView() const;
    /// Makes @p index current for the pointer, drawn as a move; the view
    /// keeps still unless that row is cut off.
    void pointCurrent(int index);
    /// Scrolls the view to start at entry @p top, drawn as a move.
    void scrollTo(int top);
    /// @p steps entries down (up when negative), as that many ticks of a
    /// held direction key would move them, drawn as one move.
    void stepCurrent(int steps);
    /// Ends the press of the select key or the pointer on an entry: its
    /// release runs nothing.
    void endHold();
    /// Takes back the select look that the pointer set, and draws the menu.
    void dropSelectLook();
    /// Draws a move of the current entry in navFrames + 1 frames, going down with @p down.
    void drawMove(bool down);

    /// Whether the key timer has work: a direction key held or pressed since
    /// the last tick, or a current caption the marquee moves.
    bool keyTimerNeeded() const;
    /// Starts the sleeping key timer when the menu has had focus since it
    /// opened and the timer has work.
    void wakeKeyTimer();

    jOptionsMenu *const q;
    /// The buffer, its pixel ratio, the slide-in and the copies on screen.
    jorvint::WidgetScreen screen;
    jorvint::MenuRenderer renderer;

    /// The pointer: its press, drag, flick and wheel, and presses elsewhere.
    jorvint::MenuGesture gesture;

    /// From focus-in to closing the key timer runs whenever it has work.
    bool timerArmed = false;
    /// A press of the direction key since the last tick, released or not.
    bool upPressed = false, downPressed = false;
    /// Milliseconds on a steady clock; a move that has run past its bound
    /// skips to its last frames. Tests set a clock of their own.
    std::function<qint64()> moveClock;

private:
    bool glideDown = false;
};

#endif
