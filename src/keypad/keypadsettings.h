#ifndef JORVINT_KEYPADSETTINGS_H
#define JORVINT_KEYPADSETTINGS_H

#include <QString>
#include <QStringList>

namespace jorvint {

/// What every keypad of a process shares: the characters of keys 0 ... 9 and
/// how long a chosen letter waits for another press before it is typed.
class KeypadSettings
{
public:
    static constexpr int MinCommitDelay = 100;
    static constexpr int MaxCommitDelay = 5000;
    static constexpr int DefaultCommitDelay = 1000;
    /// How long a digit key is held before it types the digit itself.
    static constexpr int HoldDelay = 800;

    KeypadSettings();

    /// The characters of keys 0 ... 9; by default a space, punctuation, "abc" ... "wxyz".
    QStringList letters() const { return m_letters; }
    /// Takes @p keys as the table when it has one entry per key; false keeps the old one.
    bool setLetters(const QStringList &keys);

    /// The commit delay in milliseconds.
    int commitDelay() const { return m_commitDelay; }
    /// Sets the commit delay, bounded to MinCommitDelay ... MaxCommitDelay.
    void setCommitDelay(int ms);

    /// Takes the delay and the table from the environment variables
    /// JORVINT_KEYPAD_DELAY (milliseconds) and JORVINT_KEYPAD_LETTERS (the ten
    /// keys' characters, parted by ';'). Returns a line for each value refused.
    QStringList readEnvironment();

private:
    QStringList m_letters;
    int m_commitDelay = DefaultCommitDelay;
};

} // namespace jorvint

#endif
