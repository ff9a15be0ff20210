#ifndef JORVINT_KEYPADTARGET_H
#define JORVINT_KEYPADTARGET_H

#include <QString>

namespace jorvint {

/// The text field a keypad engine types into, as the engine sees it.
class KeypadTarget
{
public:
    /// The text before the insertion point; a selection counts as gone, since
    /// the first character typed replaces it.
    virtual QString textBeforeCursor() const = 0;
    /// How many UTF-16 units still fit into the field, the letter being chosen
    /// not counted; negative for no limit.
    virtual int room() const = 0;
    /// Types @p commit at the insertion point and shows @p preedit after it as
    /// the letter being chosen (empty: none).
    virtual void compose(const QString &preedit, const QString &commit) = 0;

protected:
    ~KeypadTarget() = default;
};

} // namespace jorvint

#endif
