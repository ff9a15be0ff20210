#ifndef JORVINT_MENUSTATE_H
#define JORVINT_MENUSTATE_H

#include "joptionsmenu.h"
#include "menusettings.h"

class QFont;
class QPixmap;

namespace jorvint {

/// The options menu as it stands, read from it in one piece: its list and
/// where it is in it, the keys that hold it, its skin's values as it holds
/// them now, its fonts and its cursor bar's picture.
struct MenuState
{
    /// The list; only its first count entries are drawn and reached.
    const QVector<option_item> *items = nullptr;
    int count = 0;
    /// The current entry, the view's first entry, and the view the scroll
    /// thumb shows, which follows a move at its end.
    int currentIndex = 0, topIndex = 0, drawnTop = 0;
    /// The entries of the last layout step, the view's rows, the thumb's length.
    int layoutCount = 0, visibleRows = 0, thumbLength = 0;
    int marqueeOffset = 0, marqueeWidth = 0;
    /// The current entry is held down (by the select key or the pointer); a
    /// direction key is held.
    bool selectPressed = false, directionHeld = false;
    /// A subclass asks a frame to end early.
    bool paintAbort = false;
    /// The skin's values as the menu holds them now, its height as last laid out.
    MenuSettings::Values skin;
    const QFont *itemFont = nullptr, *pressedFont = nullptr;
    /// The cursor bar's picture; a null one for a bar drawn row by row.
    const QPixmap *cursorPixmap = nullptr;

    /// The font the current entry is drawn and measured in.
    const QFont &currentFont() const { return selectPressed ? *pressedFont : *itemFont; }
};

} // namespace jorvint

#endif
