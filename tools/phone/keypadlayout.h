#ifndef JORVINT_PHONE_KEYPADLAYOUT_H
#define JORVINT_PHONE_KEYPADLAYOUT_H

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

/// One key of the drawn keypad.
struct PadKey
{
    /// Where it lies on the keypad, in logical pixels.
    QRect box;
    /// The key code it sends, as the desktop keyboard's key for it would.
    int key;
    /// What is written on it; a soft key's label comes from the screen instead.
    QString label;
    /// The letters under a digit, or empty.
    QString letters;
};

/// The drawn keypad beside the phone's screen: soft keys, the navigation cross
/// around select, clear, and the twelve keys of a phone keypad.
namespace KeypadLayout {

/// The keypad's size.
QSize size();

/// Every key, top row first, left to right.
const QList<PadKey> &keys();

/// The index in keys() of the key under @p pos, or -1 between and beside keys.
int keyAt(const QPoint &pos);

/// The index in keys() of the key that sends @p key, or -1.
int indexOf(int key);

} // namespace KeypadLayout

#endif
