/*
 * Turns a byte string into a bounded script of interface events, and puts its steps into words. A
 * reader hands the bytes out front to back: four settle the entries' layout, then the menu's
 * sequence and each form's sequence take their turn at what is left. Choices are reduced by masks
 * and remainders instead of being rejected, so short or random input still decodes, and equal
 * bytes give equal scripts. The remaining functions turn decoded numbers into positions, key
 * codes, key text and entry states.
 */
#include "eventscript.h"

#include <cstdint>

namespace EventScript {

namespace {

struct NamedKey
{
    int code;
    const char *name;
};

// The keypad's keys first, then what a desktop keyboard or a host adds.
const NamedKey Keys[] = {
    {Qt::Key_0, "0"},           {Qt::Key_1, "1"},           {Qt::Key_2, "2"},
    {Qt::Key_3, "3"},           {Qt::Key_4, "4"},           {Qt::Key_5, "5"},
    {Qt::Key_6, "6"},           {Qt::Key_7, "7"},           {Qt::Key_8, "8"},
    {Qt::Key_9, "9"},           {Qt::Key_NumberSign, "#"},  {Qt::Key_Asterisk, "*"},
    {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},     {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},   {Qt::Key_Return, "Return"}, {Qt::Key_F1, "F1"},
    {Qt::Key_F2, "F2"},         {Qt::Key_F3, "F3"},         {Qt::Key_F9, "F9"},
    {Qt::Key_F11, "F11"},       {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Enter, "Enter"},   {Qt::Key_Escape, "Escape"}, {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Delete, "Delete"}, {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
    {Qt::Key_Space, "Space"},   {Qt::Key_A, "A"},           {Qt::Key_Tab, "Tab"},
    {Qt::Key_Menu, "Menu"},     {Qt::Key_Back, "Back"},     {Qt::Key_Select, "Select"},
    {Qt::Key_Call, "Call"},     {Qt::Key_Hangup, "Hangup"},
};
// The six key bits in Decoder::key() reach at most 64 entries. Adding or reordering keys changes
// which key an existing input decodes to.
constexpr int KeyCount = int(sizeof(Keys) / sizeof(Keys[0]));

// script() picks from these with a literal % 6, so the two must change together.
const int MenuOffsets[] = {0, 20, 319, 320, -40, 100000};
// Left stands twice, so half of the values pick it; the users take % 4.
constexpr int MouseButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

// Past the end next() gives zeros, so fixed-size fields need no length check. A zero looks like a
// real byte, so loops have to ask atEnd().
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) { }
    bool atEnd() const { return m_position >= m_bytes.size(); }
    int next()
    {
        if (atEnd())
            return 0;
        // A plain char may be signed: without the cast, 0x80 and up could turn negative and give
        // negative remainders as table indices.
        return std::uint8_t(m_bytes.at(m_position++));
    }

private:
    QByteArray m_bytes;
    qsizetype m_position = 0;
};

// Good for one script() call, since the read position and both budgets only run down and are
// shared by all sequences, nested ones included.
class Decoder
{
public:
    explicit Decoder(const QByteArray &bytes) : m_reader(bytes) { }

    // The order of the reads is the input format; moving one changes the meaning of every byte
    // after it. Empty input gives four entries, a long length of 60 and no steps.
    Script script()
    {
        Script script;
        // Between 4 and 32 entries. It is set before longEntry, which is reduced by it.
        script.entryCount = 4 + m_reader.next() % 29;
        const int pattern = m_reader.next();
        // The low seven bits choose and the top bit is a flag of its own: 0x85 gives pattern 5
        // with duringRise set.
        script.statePattern = (pattern & 0x7f) % 6;
        script.duringRise = pattern & 0x80;
        const int caption = m_reader.next();
        script.longEntry = (caption & 0x7f) % script.entryCount;
        script.longLength = caption & 0x80 ? 4000 : 60;
        const int switches = m_reader.next();
        script.menuOffset = MenuOffsets[(switches & 0x7f) % 6];
        script.keypadEntry = switches & 0x80;
        // The menu is served first. If its sequence has no end marker it uses up the bytes or the
        // step budget, and the forms stay empty.
        script.menu = sequence(0);
        for (Sequence &form : script.forms)
            form = sequence(0);
        return script;
    }

private:
    // Reads steps up to an end marker, the end of the input or the end of the step budget. Only
    // the marker brings an answer; otherwise the default one stays.
    Sequence sequence(int depth)
    {
        Sequence sequence;
        while (!m_reader.atEnd() && m_stepsLeft > 0) {
            const Kind kind = Kind(m_reader.next() % KindCount);
            if (kind == Kind::End) {
                // The 5 is the number of texts in describe(Answer).
                sequence.answer = Answer(m_reader.next() % 5);
                break;
            }
            // Counted before step() runs, because a nested step draws on the same budget: if it is
            // the last one allowed, its inner sequence is empty and reads no byte.
            --m_stepsLeft;
            sequence.steps.push_back(step(kind, depth));
        }
        return sequence;
    }

    // Seven bits for x and eight for y, the ranges that resolve() divides by.
    Spot spot()
    {
        Spot spot;
        const int x = m_reader.next();
        spot.relative = x & 0x80;
        spot.x = x & 0x7f;
        spot.y = m_reader.next();
        return spot;
    }

    // One byte holds it all: 0xC6 is key 6, posted and auto-repeating. Index values from 38 wrap,
    // so 0x3f gives 25, Escape, and the first 26 keys come up twice as often.
    void key(Step &step)
    {
        const int value = m_reader.next();
        step.key = Keys[(value & 0x3f) % KeyCount].code;
        step.posted = value & 0x40;
        step.autoRepeat = value & 0x80;
    }

    Step step(Kind kind, int depth)
    {
        Step step;
        step.kind = kind;
        switch (kind) {
        case Kind::KeyPress:
        case Kind::KeyRelease:
            key(step);
            break;
        case Kind::KeyTap:
            key(step);
            // Drops the flag key() took from the byte, so the bit has no effect here.
            step.autoRepeat = false;
            break;
        case Kind::KeyHold:
            key(step);
            step.autoRepeat = false;
            step.count = 1 + m_reader.next() % MaxRepeats;
            break;
        case Kind::Tick:
            step.count = 1 + m_reader.next() % 4;
            break;
        case Kind::MousePress:
        case Kind::MouseRelease:
            step.from = spot();
            step.button = MouseButtons[m_reader.next() % 4];
            break;
        case Kind::MouseMove:
            step.from = spot();
            break;
        case Kind::Click: {
            step.from = spot();
            const int value = m_reader.next();
            step.button = MouseButtons[value % 4];
            step.twice = value & 0x10;
            break;
        }
        case Kind::Drag:
        case Kind::TouchDrag: {
            step.from = spot();
            step.to = spot();
            // Count, speed and touch id overlap in this byte and so are not independent: 0x95 is
            // slow, has touch id 9 % 3 = 0, and takes its count from all of 149.
            const int value = m_reader.next();
            step.count = 1 + value % MaxMoves;
            step.slow = value & 0x80;
            step.touchId = (value >> 4) % 3;
            break;
        }
        case Kind::Wheel: {
            step.from = spot();
            const int value = m_reader.next();
            // A notch, two at once, and the parts of one a fine wheel or a touchpad sends.
            const int deltas[] = {120, 240, 40, 8};
            // 0x83 picks the fourth delta and turns it round, giving -8.
            step.count = deltas[(value & 0x7f) % 4] * (value & 0x80 ? -1 : 1);
            break;
        }
        case Kind::Touch: {
            const int value = m_reader.next();
            // 0x0b gives action 3, a tap, on touch id 2.
            step.touch = TouchAction(value % 4);
            step.touchId = (value >> 2) % 3;
            step.from = spot();
            break;
        }
        case Kind::Nested: {
            const int value = m_reader.next();
            step.when = When(value % 4);
            step.form = (value >> 2) % FormCount;
            // Past the bounds the step stays, inert, and the steps after it are this sequence's.
            if (depth < MaxDepth && m_nestedLeft > 0) {
                // Taken before the recursion, so that nested steps further in see the reduced
                // budget. Depth bounds how far they stack, this count how many there are in total.
                --m_nestedLeft;
                // The inner sequence reads from the same reader, and its end marker closes only
                // itself; the next byte belongs to the outer one again.
                step.nested = std::make_shared<const Sequence>(sequence(depth + 1));
            }
            break;
        }
        case Kind::Host: {
            // The low three bits pick the call and the upper five the wait, squared: 0x47 waits 8
            // * 8 / 8 = 8 ms, 0xff waits 31 * 31 / 8 = 120 ms.
            const int value = m_reader.next();
            step.host = HostCall(value % 8);
            // Mostly short waits: each costs its time, and a few reach the 100 ms timers.
            step.count = (value >> 3) * (value >> 3) / 8;
            break;
        }
        case Kind::End:
            break;
        }
        return step;
    }

    Reader m_reader;
    int m_stepsLeft = MaxSteps;
    int m_nestedLeft = MaxNested;
};

QString spotText(const Spot &spot)
{
    return QStringLiteral("(%1%2,%3)")
        .arg(spot.relative ? QStringLiteral("widget ") : QString())
        .arg(spot.x)
        .arg(spot.y);
}

QString keyName(int key)
{
    for (const NamedKey &named : Keys) {
        if (named.code == key)
            return QString::fromLatin1(named.name);
    }
    // A code outside the table is shown in hexadecimal, without a prefix.
    return QString::number(key, 16);
}

QString buttonName(int button)
{
    return button == Qt::LeftButton    ? QStringLiteral("left")
           : button == Qt::RightButton ? QStringLiteral("right")
                                       : QStringLiteral("middle");
}

} // namespace

// Absolute spots span -20..260 across and -20..340 down, so some fall outside a 240 x 320 area.
// For a relative one on a target with left 10 and width 100, x = 0 gives 2 and x = 127 gives 118.
// Multiplying before the integer division keeps the steps even.
QPoint resolve(const Spot &spot, const QRect &target)
{
    if (!spot.relative)
        return QPoint(-20 + spot.x * 280 / 127, -20 + spot.y * 360 / 255);
    // A margin of eight pixels around the widget, for presses just outside it.
    return QPoint(target.left() - 8 + spot.x * (target.width() + 16) / 127,
                  target.top() - 8 + spot.y * (target.height() + 16) / 255);
}

Script decode(const QByteArray &bytes)
{
    return Decoder(bytes).script();
}

// The index is not checked: it must lie between 0 and keyCount() - 1.
int keyAt(int index)
{
    return Keys[index].code;
}

int keyCount()
{
    return KeyCount;
}

// Moves the first 0x1000 codes of Qt's special keys down to 0x1000: Key_Up, 0x01000013, becomes
// 0x1013. Printable keys and those further up, such as Key_Call, pass unchanged.
int legacyCode(int key)
{
    constexpr int modernBase = 0x01000000;
    if (key >= modernBase && key < modernBase + 0x1000)
        return 0x1000 + (key - modernBase);
    return key;
}

QString keyText(int key)
{
    // Qt's codes for these keys equal their character codes, so the code converts directly. Key_A
    // has the code of the capital letter and is handled apart.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_NumberSign
        || key == Qt::Key_Asterisk || key == Qt::Key_Space)
        return QString(QChar(key));
    if (key == Qt::Key_A)
        return QStringLiteral("a");
    return QString();
}

// 0 is a normal entry, 1 a greyed and -1 a skipped one. The tests run left to right, so in a very
// short list the earlier one wins; script() gives at least four entries, where they do not
// collide.
int entryState(int pattern, int index, int count)
{
    switch (pattern) {
    case 3: // one greyed, the last skipped
        return index == 1 ? 1 : index == count - 1 ? -1 : 0;
    case 4: // all skipped but the first and a greyed one
        // Four entries come out as 0, -1, 1, -1.
        return index == 0 ? 0 : index == count / 2 ? 1 : -1;
    case 5: // skipped at both ends, for the wrap
        return index == 0 || index == count - 1 ? -1 : index == count - 2 ? 1 : 0;
    default: {
        const int states[] = {0, 1, -1};
        // Patterns 0 to 2 are one cycle started at different places: pattern 1 begins 1, -1, 0.
        return states[(index + pattern) % 3];
    }
    }
}

QString describe(const Step &step)
{
    QString text;
    // Built for every kind but used only by the four key kinds.
    const QString key = QStringLiteral("%1%2%3")
                            .arg(keyName(step.key))
                            .arg(step.posted ? QStringLiteral(" posted") : QString())
                            .arg(step.autoRepeat ? QStringLiteral(" auto-repeat") : QString());
    switch (step.kind) {
    case Kind::KeyPress:
        return QStringLiteral("key press ") + key;
    case Kind::KeyRelease:
        return QStringLiteral("key release ") + key;
    case Kind::KeyTap:
        return QStringLiteral("key tap ") + key;
    case Kind::KeyHold:
        return QStringLiteral("key hold %1, %2 repeats").arg(key).arg(step.count);
    case Kind::Tick:
        return QStringLiteral("tick x%1").arg(step.count);
    case Kind::MousePress:
        return QStringLiteral("mouse press %1 %2")
            .arg(spotText(step.from), buttonName(step.button));
    case Kind::MouseMove:
        return QStringLiteral("mouse move %1").arg(spotText(step.from));
    case Kind::MouseRelease:
        return QStringLiteral("mouse release %1 %2")
            .arg(spotText(step.from), buttonName(step.button));
    case Kind::Click:
        return QStringLiteral("click %1 %2%3")
            .arg(spotText(step.from), buttonName(step.button),
                 step.twice ? QStringLiteral(" twice") : QString());
    case Kind::Drag:
        return QStringLiteral("drag %1 to %2, %3 moves%4")
            .arg(spotText(step.from), spotText(step.to))
            .arg(step.count)
            .arg(step.slow ? QStringLiteral(" slow") : QString());
    case Kind::Wheel:
        return QStringLiteral("wheel %1 by %2").arg(spotText(step.from)).arg(step.count);
    case Kind::Touch: {
        // Indexed by the enumerator's value, like the other name lists here, so each list has to
        // follow its enumeration's order and length.
        const char *actions[] = {"press", "move", "release", "tap"};
        return QStringLiteral("touch %1 #%2 %3")
            .arg(QLatin1String(actions[int(step.touch)]))
            .arg(step.touchId)
            .arg(spotText(step.from));
    }
    case Kind::TouchDrag:
        return QStringLiteral("touch drag #%1 %2 to %3, %4 moves")
            .arg(step.touchId)
            .arg(spotText(step.from), spotText(step.to))
            .arg(step.count);
    case Kind::Nested: {
        const char *whens[] = {"now", "from a timer", "inside the next event", "on select"};
        // A step without a sequence is marked, so that a log shows why nothing opened.
        return QStringLiteral("nested Show of form %1 %2%3")
            .arg(step.form)
            .arg(QLatin1String(whens[int(step.when)]))
            .arg(step.nested ? QString() : QStringLiteral(" (past the bounds: none)"));
    }
    case Kind::Host: {
        const char *calls[] = {"reopen", "hide",      "change", "remove",
                               "add",    "read skin", "clear",  "wait"};
        text = QStringLiteral("host %1").arg(QLatin1String(calls[int(step.host)]));
        if (step.host == HostCall::Wait)
            text += QStringLiteral(" %1 ms").arg(step.count);
        return text;
    }
    case Kind::End:
        break;
    }
    return QStringLiteral("end");
}

QString describe(Answer answer)
{
    const char *answers[] = {"F2", "F9 tap, then F2", "F11 tap, then F2",
                             "a click on the left soft key, then F2",
                             "a click on the right soft key, then F2"};
    return QLatin1String(answers[int(answer)]);
}

} // namespace EventScript
