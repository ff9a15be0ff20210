#ifndef JORVINT_JOPTIONSMENU_P_H
#define JORVINT_JOPTIONSMENU_P_H

#include "joptionsmenu.h"

#include "menupointer.h"
#include "menurenderer.h"
#include "menusettings.h"
#include "pointerinput.h"
#include "widgetscreen.h"

#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QObject;
class ZConfig;

/// What jOptionsMenu keeps and does beyond the members of its design: its
/// screen, the renderer that draws its frames, and the pointer's press, drag,
/// flick and wheel.
class jOptionsMenuPrivate : public jorvint::PointerInput::Receiver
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
    void selectPress();
    void selectRelease();

    /// The font the current entry is measured in: the pressed font while the
    /// select key is down (a greyed entry is still drawn in the item font).
    const QFont &currentFont() const;
    /// The marquee starts again from its pause: a new current entry.
    void resetMarquee();
    /// Sets marqueeWidth from the current entry, its caption and its font:
    /// the caption's width when it does not fit the menu, else 0.
    void updateMarqueeWidth();

    /// What the frame the move has come to shows: @p cursorShift and
    /// @p textShift the bar's and the rows' offsets, @p direction the move's.
    jorvint::MenuFrame frame(int cursorShift, int textShift, int direction) const;
    void drawFrame(int cursorShift, int textShift, int direction);

    /// The entries the drawing and the keys may read: those of the last
    /// layout step that are still in the list.
    int storedCount() const;
    /// The first entry from @p index on that a move may stop on, walking up
    /// and down as the held keys do.
    int passSkipped(int index, bool up, bool down) const;

    /// Whether the move being drawn goes down: the down key, or the pointer.
    bool movingDown() const;

    /// The pointer in the menu's coordinates; @p time in milliseconds on the
    /// events' clock.
    void pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time) override;
    void pointerMove(const QPoint &pos, std::int64_t time) override;
    void pointerRelease(const QPoint &pos, Qt::MouseButton button, std::int64_t time) override;
    bool wheelTurn(int delta) override;
    void pointerHidden() override;
    /// A key has come: the pointer's press and flick end, so the keys act
    /// as they would without it.
    void keyTakesOver();
    /// Whether the pointer holds the select look (not the select key).
    bool pointerHoldsSelect() const { return gesture.holdsSelect; }
    /// Presses anywhere else in the application close the menu while this is on.
    void watchOutsidePresses(bool on);
    /// Forgets the press, the flick and the wheel's part of a notch.
    void resetPointer();

    jOptionsMenu *const q;
    /// The buffer, its pixel ratio, the slide-in and the copies on screen.
    jorvint::WidgetScreen screen;
    jorvint::MenuRenderer renderer;

private:
    /// One press of the pointer inside the menu, from press to release.
    struct Gesture
    {
        bool active = false;
        int row = -1; // the entry pressed, -1 for none
        bool tap = false; // the release may still run the row
        bool dragging = false;
        bool holdsSelect = false; // selectPressed was set by this press
        QPoint start;
        int startTop = 0;
        std::vector<jorvint::MenuPointer::Sample> samples;
    };

    void pointCurrent(int index);
    void scrollTo(int top);
    void stepCurrent(int steps);
    void drawMove(bool down);
    void showPressed(bool pressed);
    void flickStep();
    void stopFlick();

    Gesture gesture;
    bool glideDown = false;
    int wheelRemainder = 0;
    QTimer flickTimer;
    int flickLeft = 0;
    jorvint::PointerInput pointerInput;
    std::unique_ptr<QObject> outsidePresses;
};

#endif
