#ifndef JORVINT_MENUGESTURE_H
#define JORVINT_MENUGESTURE_H

#include "menuoutsidepresses.h"
#include "menupointer.h"
#include "menustate.h"
#include "pointerinput.h"

#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <vector>

class jOptionsMenu;
class jOptionsMenuPrivate;

namespace jorvint {

/// The pointer on the menu: a press on a row makes it current and shows it
/// pressed, and its release there runs it as the select key does; a drag
/// scrolls whole rows and a fast one flicks on; the wheel steps as the
/// direction keys do; a press anywhere else closes the menu. A key takes over
/// from the pointer, and a held key keeps it out.
class MenuGesture : public PointerInput::Receiver
{
public:
    /// What the pointer reads of the menu at each event.
    struct View : MenuState
    {
        bool visible = false;
        bool sliding = false; ///< the picture is on its way in, not in its place
        QRect rect;

        /// The entry whose row @p y (menu coordinates, the view at rest) falls on; -1 for none.
        int rowAt(int y) const;
    };

    /// The pointer of @p menu, whose private part @p d makes its moves.
    MenuGesture(jOptionsMenu *menu, jOptionsMenuPrivate &d);

    void pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time) override;
    void pointerMove(const QPoint &pos, std::int64_t time) override;
    void pointerRelease(const QPoint &pos, Qt::MouseButton button, std::int64_t time) override;
    bool wheelTurn(int delta) override;
    /// The menu hid: presses elsewhere are no longer watched, and the press,
    /// the flick and the wheel's part of a notch are forgotten.
    void pointerHidden() override;
    /// A cancelled touch: the press ends, as a key's taking over ends it.
    void pointerCancel() override;

    /// A key has come: the press and the flick end, so the keys act as they
    /// would without the pointer.
    void keyTakesOver();
    /// Whether the pointer holds the select look (not the select key).
    bool holdsSelect() const { return m_press.holdsSelect; }
    /// Presses anywhere else in the application close the menu while this is on.
    void watchOutsidePresses(bool on) { m_outsidePresses.watch(on); }

private:
    /// One press of the pointer inside the menu, from press to release.
    struct Press
    {
        bool active = false;
        int row = -1; // the entry pressed, -1 for none
        bool tap = false; // the release may still run the row
        bool dragging = false;
        bool holdsSelect = false; // selectPressed was set by this press
        QPoint start;
        int startTop = 0;
        std::vector<MenuPointer::Sample> samples;
    };

    /// Whether @p pos lies on the row pressed.
    bool onPressedRow(const View &view, const QPoint &pos) const;
    void showPressed(bool pressed);
    void flickStep();
    void stopFlick();

    jOptionsMenu *m_widget;
    jOptionsMenuPrivate &m_menu;
    Press m_press;
    int m_wheelRemainder = 0;
    QTimer m_flickTimer;
    int m_flickLeft = 0;
    MenuOutsidePresses m_outsidePresses;
    PointerInput m_input;
};

} // namespace jorvint

#endif
