#ifndef JORVINT_FUZZ_EVENTSCRIPT_H
#define JORVINT_FUZZ_EVENTSCRIPT_H

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

/// The events part of a fuzz input decoded into what a user and a host do:
/// the menu's entries, then one sequence of steps for the open menu and one
/// for each dialog form. Plain values only; the target plays them.
///
/// Bytes, read in order (a byte past the end reads as 0 and ends the script):
///   setup      four bytes: the menu's entries (4 + n % 29); their states
///              (entryState()'s pattern, bits 0-6 modulo 6) and bit 7 for the
///              dialogs' steps to begin while they slide up; the entry with a
///              long caption (bits 0-6), bit 7 for 4,000 characters instead of
///              60; the menu's offset (bits 0-6 modulo 6 of 0, 20, 319, 320,
///              -40, 100000) and bit 7 for keypad text entry
///   sequences  the menu's, then forms 0, 1, 2, 3 and the input form's; each
///              runs to an End step or the end of the bytes
///   step       an operation byte (Kind, its value modulo 16) and its arguments
///
/// The argument bytes, as the Kind comments name them:
///   key        bits 0-5 the key (keyAt(), modulo keyCount()), bit 6 posted by
///              the host, bit 7 auto-repeat (presses and releases only)
///   spot       two bytes: x (bit 7: relative to the widget, bits 0-6: 0 ... 127),
///              then y (0 ... 255)
///   button     modulo 4: left, left, right, middle; for a click bit 4 makes it double
///   count      Tick: 1 + n % 4; KeyHold: 1 + n % MaxRepeats repeats;
///              Drag and TouchDrag: 1 + n % MaxMoves moves, bit 7 slow, (n >> 4) % 3 the touch id
///   angle      modulo 4 of bits 0-6: 120, 240, 40, 8; bit 7 towards the user
///   touch      modulo 4 the action, then (n >> 2) % 3 the id
///   when       modulo 4 When, then (n >> 2) % 5 the form
///   host       modulo 8 HostCall, then (n >> 3)² / 8 the milliseconds of a wait
///   answer     modulo 5 Answer
namespace EventScript {

enum class Kind {
    KeyPress, // key
    KeyRelease, // key
    KeyTap, // key
    KeyHold, // key, count
    Tick, // count: key-timer ticks of the menu
    MousePress, // spot, button
    MouseMove, // spot
    MouseRelease, // spot, button
    Click, // spot, button
    Drag, // spot, spot, count
    Wheel, // spot, angle
    Touch, // touch, spot
    TouchDrag, // spot, spot, count
    Nested, // when, then the nested sequence up to its End
    Host, // host
    End, // answer
};
constexpr int KindCount = int(Kind::End) + 1;

/// A pointer position: on the screen, or relative to the widget the sequence
/// plays into (its rectangle and a margin around it).
struct Spot
{
    bool relative = false;
    int x = 0; // 0 ... 127
    int y = 0; // 0 ... 255
};

/// Where @p spot lies on the screen, @p target being the widget's rectangle.
QPoint resolve(const Spot &spot, const QRect &target);

enum class TouchAction { Press, Move, Release, Tap };

/// When a nested Show runs: from the step itself, from a timer of its own, from
/// inside the delivery of the next event to the widget, or from the menu's
/// select() (the next entry run; in a dialog the same as NextEvent).
enum class When { Now, Timer, NextEvent, Select };

enum class HostCall {
    Reopen, // menu: showOptionMenu again; dialog: showLine()
    Hide, // menu: hideOptionMenu(); dialog: repaint()
    Change, // menu: changeItem(); dialog: initSoftKey()
    Remove, // menu: delItem(); dialog: a new text in the field
    Add, // menu: addItem(); dialog: initSoftKey() with null labels
    ReadSkin, // menu: readSkinCfg(); dialog: the focus to the dialog
    Clear, // menu: clear(); dialog: the field gives up the focus
    Wait, // let the event loop run for the given milliseconds
};

/// How a sequence ends, after its steps: this answer, then F2 until the Show returns.
enum class Answer { F2Only, TapF9, TapF11, ClickLeftBox, ClickRightBox };

struct Sequence;

struct Step
{
    Kind kind = Kind::End;
    int key = 0; // a Qt key code
    bool posted = false; // sent to the widget by the host (a legacy code for special keys)
    bool autoRepeat = false;
    Spot from;
    Spot to;
    int button = 1; // a Qt::MouseButton
    bool twice = false;
    int count = 0; // ticks, repeats, moves, the wheel's angle in eighths of a degree, milliseconds
    bool slow = false;
    TouchAction touch = TouchAction::Tap;
    int touchId = 0;
    When when = When::Now;
    int form = 0; // 0 ... 3 the message types, 4 the input form
    HostCall host = HostCall::Reopen;
    std::shared_ptr<const Sequence> nested;
};

struct Sequence
{
    std::vector<Step> steps;
    Answer answer = Answer::F2Only;
};

constexpr int FormCount = 5;
constexpr int InputForm = 4;
/// Bounds that keep one input's time bounded.
constexpr int MaxSteps = 256;
constexpr int MaxNested = 8;
constexpr int MaxDepth = 2;
constexpr int MaxRepeats = 4;
constexpr int MaxMoves = 8;

struct Script
{
    int entryCount = 3;
    int statePattern = 0;
    bool duringRise = false; // the dialogs' steps begin while they slide up, not after
    int longEntry = 0; // the entry with an over-long caption
    int longLength = 60;
    int menuOffset = 0;
    bool keypadEntry = false;
    Sequence menu;
    Sequence forms[FormCount];
};

Script decode(const QByteArray &bytes);

/// The key codes a step may carry, in the order of the key byte.
int keyAt(int index);
int keyCount();
/// The legacy code of a special key (0x1000 + n for 0x01000000 + n), else @p key.
int legacyCode(int key);
/// The text a key types: digits, '#', '*', the space and a letter.
QString keyText(int key);
/// The state of menu entry @p index of @p count under @p pattern: each of
/// 0, 1 and -1 occurs.
int entryState(int pattern, int index, int count);

/// One line for the trace.
QString describe(const Step &step);
QString describe(Answer answer);

} // namespace EventScript

#endif
