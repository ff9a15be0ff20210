/*
 * Turns the text given to --keys into a list of steps to be played later; nothing is pressed here.
 * The source is cut at white space, and each token is either a bare key name or a word, a colon
 * and an argument. Each argument is checked completely while parsing, with key names looked up in
 * PhoneKeys. The result is all or nothing: the first bad token empties the list and leaves an
 * error naming it.
 */
#include "phonescript.h"

#include "phonekeys.h"

#include <QByteArray>
#include <QRegularExpression>

namespace {

// A step's number of milliseconds: decimal digits only, within 0..max.
bool parseMilliseconds(const QString &text, int max, int *ms)
{
    // At most six digits means a value of 999999 or less, so toInt() cannot overflow. A sign, a
    // decimal point or an empty text does not match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return false;
    *ms = text.toInt();
    // A number above the limit has already been stored in ms at this point; the callers then give
    // up the whole script, so it is not used.
    return *ms <= max;
}

// Points "X,Y,X,Y..." on the 240 x 320 screen, exactly @p count of them.
bool parsePoints(const QString &text, int count, QList<QPoint> *points)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}$"));
    const QStringList parts = text.split(QLatin1Char(','));
    // An empty text splits into one part and "10,20," into three, so both are refused when one
    // point is wanted.
    if (parts.size() != 2 * count)
        return false;
    for (int i = 0; i < parts.size(); i += 2) {
        if (!number.match(parts.at(i)).hasMatch() || !number.match(parts.at(i + 1)).hasMatch())
            return false;
        const QPoint point(parts.at(i).toInt(), parts.at(i + 1).toInt());
        // The pattern lets through up to 999, so the screen's edges are checked here: 239,319 is
        // the last point allowed. Negative numbers have already failed on their sign.
        if (point.x() >= 240 || point.y() >= 320)
            return false;
        // Points read before a later one fails stay in the list, so it may be used only when the
        // result is true.
        points->append(point);
    }
    return true;
}

} // namespace

PhoneScript PhoneScript::parse(const QString &source)
{
    PhoneScript script;
    // Line breaks separate steps as well as spaces do, and blanks at either end add no empty step.
    const QStringList tokens =
        source.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        // Ends the parse from any branch and drops the steps already read, so a faulty script is
        // never half played. Steps count from 1: in "F1 wait:x" the error names step 2. Token and
        // reason are filled in by one arg() call, because with chained calls the "%20" of a token
        // would be taken for a placeholder.
        const auto fail = [&](const QString &why) {
            script.m_steps.clear();
            script.m_error = QStringLiteral("step %1 '%2': %3").arg(i + 1).arg(token, why);
            return script;
        };
        ScriptStep step;
        step.label = token;
        const int colon = token.indexOf(QLatin1Char(':'));
        // Only the word before the first colon is lowercased, so "WAIT:50" works while the text of
        // "type:Abc" keeps its capitals. Later colons belong to the argument: "type:a:b" types
        // "a:b".
        const QString word = colon < 0 ? token : token.left(colon).toLower();
        const QString argument = colon < 0 ? QString() : token.mid(colon + 1);

        // A token without a colon can only be a key, so a bare "wait" ends as an unknown key name.
        if (colon < 0) {
            step.kind = ScriptStep::Key;
            step.key = PhoneKeys::fromName(token);
            if (step.key == 0)
                return fail(QStringLiteral("unknown key name"));
        } else if (word == QLatin1String("wait")) {
            step.kind = ScriptStep::Wait;
            if (!parseMilliseconds(argument, MaxWait, &step.ms))
                return fail(QStringLiteral("wait:MS takes 0 to %1 milliseconds").arg(MaxWait));
        } else if (word == QLatin1String("hold")) {
            step.kind = ScriptStep::Hold;
            // The time follows the last colon: "Down:600" splits into the key "Down" and 600
            // milliseconds.
            const int second = argument.lastIndexOf(QLatin1Char(':'));
            if (second < 0)
                return fail(QStringLiteral("hold:NAME:MS needs a key and a time"));
            step.key = PhoneKeys::fromName(argument.left(second));
            if (step.key == 0)
                return fail(QStringLiteral("unknown key name"));
            if (!parseMilliseconds(argument.mid(second + 1), MaxHold, &step.ms))
                return fail(QStringLiteral("hold:NAME:MS takes 0 to %1 milliseconds").arg(MaxHold));
        } else if (word == QLatin1String("frames")) {
            step.kind = ScriptStep::Frames;
            step.key = PhoneKeys::fromName(argument);
            if (step.key == 0)
                return fail(QStringLiteral("unknown key name"));
        } else if (word == QLatin1String("type")) {
            step.kind = ScriptStep::Type;
            // Decoded only after the script was split, which is how a space gets into a text:
            // "type:a%20b" stays one token and types "a b".
            step.text = QString::fromUtf8(QByteArray::fromPercentEncoding(argument.toUtf8()));
            if (step.text.isEmpty())
                return fail(QStringLiteral("type:TEXT needs a text"));
            // Measured after decoding, so "%20" counts as one. The size is in UTF-16 units, so an
            // emoji usually counts as two or more.
            if (step.text.size() > MaxText)
                return fail(QStringLiteral("type:TEXT types at most %1 characters").arg(MaxText));
        } else if (word == QLatin1String("click")) {
            step.kind = ScriptStep::Click;
            QList<QPoint> points;
            if (!parsePoints(argument, 1, &points))
                return fail(QStringLiteral("click:X,Y takes a point of the 240 x 320 screen"));
            // A click has both its ends at the same point.
            step.from = step.to = points.at(0);
        } else if (word == QLatin1String("drag")) {
            step.kind = ScriptStep::Drag;
            QList<QPoint> points;
            if (!parsePoints(argument, 2, &points))
                return fail(
                    QStringLiteral("drag:X,Y,X,Y takes two points of the 240 x 320 screen"));
            step.from = points.at(0);
            step.to = points.at(1);
        } else {
            return fail(QStringLiteral("unknown step; use NAME, hold:NAME:MS, wait:MS, "
                                       "type:TEXT, frames:NAME, click:X,Y or drag:X,Y,X,Y"));
        }
        script.m_steps.append(step);
    }
    // A source without tokens arrives here with no steps and no error, which main() relies on when
    // --keys is not given.
    return script;
}

QString PhoneScript::helpText()
{
    // A new kind of step needs its line here and in the "unknown step" message of parse(), as both
    // are written by hand.
    return QStringLiteral(
        "Script steps (--keys), separated by spaces:\n"
        "  NAME           press and release a key: F1 F2 F3 F9 F11 Menu Up Down Left Right\n"
        "                 PageUp PageDown Return Enter * Escape Backspace [ ] LeftSoft RightSoft\n"
        "                 0 to 9 #\n"
        "                 (a move key is held until the menu has made one step)\n"
        "  hold:NAME:MS   hold a key down for MS milliseconds\n"
        "  wait:MS        let MS milliseconds pass; the widgets' timers keep running\n"
        "  type:TEXT      type TEXT into the focused text field (%20 for a space)\n"
        "  frames:NAME    press and release a key and keep frames of the slide-in it starts\n"
        "  click:X,Y      tap the screen at X,Y (0,0 is its top-left corner, 239,319 the\n"
        "                 bottom-right one), as a finger or the mouse's left button\n"
        "  drag:X,Y,X,Y   press at the first point, move to the second and let go there\n"
        "                 after a pause (a drag, not a flick)\n"
        "Each step waits until the screen has settled (slide-ins done, focus arrived).\n");
}
