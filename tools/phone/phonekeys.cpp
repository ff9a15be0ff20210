/*
 * Translates keys for the phone through fixed tables. One lookup turns a name from a script into a
 * Qt key, the other turns a desktop key into the phone key it stands for. They are independent:
 * the name "[" gives the bracket key itself, and only the second lookup makes F9 of it. Both use 0
 * for "no such key", and nothing here keeps any state.
 */
#include "phonekeys.h"

#include <Qt>

namespace PhoneKeys {

namespace {

// One script name and its key. Several names may share a key, as "F9" and "LeftSoft" do, but a
// name must be unique regardless of case, or the later entry is never found.
struct KeyName
{
    const char *name;
    int key;
};

// Script names: the phone's keys, then the desktop keys that stand for them.
constexpr KeyName keyNames[] = {
    {"F1", Qt::Key_F1},
    {"Menu", Qt::Key_Menu},
    {"F2", Qt::Key_F2},
    {"F3", Qt::Key_F3},
    {"F9", Qt::Key_F9},
    {"F11", Qt::Key_F11},
    {"LeftSoft", Qt::Key_F9},
    {"RightSoft", Qt::Key_F11},
    {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},
    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
    {"PageUp", Qt::Key_PageUp},
    {"Prior", Qt::Key_PageUp},
    {"PageDown", Qt::Key_PageDown},
    {"Next", Qt::Key_PageDown},
    {"Return", Qt::Key_Return},
    {"Enter", Qt::Key_Enter},
    {"Asterisk", Qt::Key_Asterisk},
    {"*", Qt::Key_Asterisk},
    {"Hash", Qt::Key_NumberSign},
    {"#", Qt::Key_NumberSign},
    {"0", Qt::Key_0},
    {"1", Qt::Key_1},
    {"2", Qt::Key_2},
    {"3", Qt::Key_3},
    {"4", Qt::Key_4},
    {"5", Qt::Key_5},
    {"6", Qt::Key_6},
    {"7", Qt::Key_7},
    {"8", Qt::Key_8},
    {"9", Qt::Key_9},
    {"Escape", Qt::Key_Escape},
    {"Backspace", Qt::Key_Backspace},
    {"[", Qt::Key_BracketLeft},
    {"]", Qt::Key_BracketRight},
};

} // namespace

// Walks the table and takes the first match, so "down" and "DOWN" both give Key_Down. An empty
// name matches no entry and gives 0, which the script parser reports as an unknown key.
int fromName(const QString &name)
{
    for (const KeyName &entry : keyNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.key;
    }
    return 0;
}

// No result is itself one of the cases, so a single translation is enough: Escape becomes F2, and
// F2 stands for itself.
int aliasFor(int qtKey, bool inTextField)
{
    switch (qtKey) {
    case Qt::Key_BracketLeft:
        return Qt::Key_F9;
    case Qt::Key_BracketRight:
        return Qt::Key_F11;
    case Qt::Key_Escape:
        return Qt::Key_F2;
    // In a text field the 0 makes KeyAliasFilter pass the event on as it came, and the field
    // deletes a character.
    case Qt::Key_Backspace:
        return inTextField ? 0 : int(Qt::Key_F2);
    case Qt::Key_Enter:
        // The keypad's Enter; the widgets know only Return.
        return Qt::Key_Return;
    default:
        return 0;
    }
}

// Left and Right are left out because they close the menu and select an entry. No alias leads to a
// move key, so the test gives the same result before and after translation.
bool isHeldMove(int qtKey)
{
    return qtKey == Qt::Key_Up || qtKey == Qt::Key_Down || qtKey == Qt::Key_PageUp
           || qtKey == Qt::Key_PageDown;
}

QString helpText()
{
    // Ends with a line break; main() adds another, which leaves a blank line before the script
    // help.
    return QStringLiteral(
        "Keys (phone key: desktop keys):\n"
        "  open the menu        F1, Menu, F9, [ (on the home screen)\n"
        "  up, down             Up, Down, PageUp, PageDown; the menu repeats a held key;\n"
        "                       in the input form they give the text field the focus\n"
        "  select               Return, Enter, Right: runs the menu entry on release\n"
        "  close the menu       Left, F2, F3, F11\n"
        "  F2                   F2, Escape, Backspace (Backspace deletes in the text field):\n"
        "                       answers a dialog with false, closes a notice or the menu\n"
        "  left soft key        F9, [ : Cancel\n"
        "  right soft key       F11, ] : OK\n"
        "  animations on/off    * (stored in the skin copy)\n"
        "  letters (--keypad)   2 to 9 in the text field: press again for the next letter,\n"
        "                       hold for the digit; 0 space, 1 punctuation, * symbols,\n"
        "                       # the mode (Abc, abc, ABC, 123)\n"
        "  quit                 Ctrl+Q, or close the window\n"
        "[ and ] are the soft keys in the text field too, so they cannot be typed there.\n");
}

} // namespace PhoneKeys
