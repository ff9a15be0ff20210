#ifndef JORVINT_MENUACCESSIBILITY_H
#define JORVINT_MENUACCESSIBILITY_H

#include <QRect>
#include <QString>

class jOptionsMenu;

namespace jorvint {

/// The options menu's side of its accessible interfaces: registers them, sends
/// the events a screen reader speaks where the menu's state changes, and is the
/// one place that reads the menu's members for them or acts on the menu.
class MenuAccessibility
{
public:
    /// Registers the interface factory; only the first call does anything.
    static void install();

    /// The menu has been shown: PopupMenuStart and Focus on the current entry.
    static void opened(jOptionsMenu *menu);
    /// The menu is about to hide: PopupMenuEnd, once per opening.
    static void closing(jOptionsMenu *menu);
    /// A step of the keys has made a new entry current (the same one after a
    /// wrap in a list of one): Focus on it.
    static void currentChanged(jOptionsMenu *menu);
    /// The menu has taken the keyboard focus. Qt reports the menu itself as
    /// focused right after this; the current entry is reported once that is done.
    static void focusEntered(jOptionsMenu *menu);
    /// An entry has been appended.
    static void entryAdded(jOptionsMenu *menu);
    /// changeItem() has run on @p index with a new caption (@p captionGiven)
    /// and/or a new state (@p stateGiven).
    static void entryChanged(jOptionsMenu *menu, int index, bool captionGiven, bool stateGiven);
    /// The entry that was at @p index has been removed.
    static void entryRemoved(jOptionsMenu *menu, int index);
    /// Every entry has been removed.
    static void cleared(jOptionsMenu *menu);

    /// What the interfaces read.
    static int entryCount(const jOptionsMenu *menu);
    static QString caption(const jOptionsMenu *menu, int index);
    static int entryState(const jOptionsMenu *menu, int index);
    /// Shown on the screen (between opening and closing).
    static bool isOpen(const jOptionsMenu *menu);
    /// The current entry while the menu is open, else -1.
    static int currentEntry(const jOptionsMenu *menu);
    /// The row of entry @p index in the menu's coordinates, for the view as it stands.
    static QRect rowRect(const jOptionsMenu *menu, int index);

    /// Runs entry @p index as the select key does: it becomes current as the
    /// direction keys would leave it, then the select key goes down and up.
    /// Nothing happens while the menu is closed or when the entry is greyed.
    static void press(jOptionsMenu *menu, int index);
};

} // namespace jorvint

#endif
