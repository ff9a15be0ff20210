/*
 * Builds the key table once, on first use, and answers from it: the whole size, the key under a
 * point, the key that sends a code. An entry's place in the table is the index both lookups
 * return, so callers may keep an index for as long as the program runs.
 */
#include "keypadlayout.h"

#include <Qt>

namespace KeypadLayout {

namespace {

// Three columns of keys, seven rows: soft keys and Up, Left select Right,
// Down and clear, then 1 to #.
constexpr int KeyWidth = 68;
constexpr int KeyHeight = 40;
constexpr int Gap = 6;
constexpr int Columns = 3;
constexpr int Rows = 7;

// Rows and columns count from 0: cell(3, 1) begins at x = 74, y = 138.
QRect cell(int row, int column)
{
    return QRect(column * (KeyWidth + Gap), row * (KeyHeight + Gap), KeyWidth, KeyHeight);
}

QList<PadKey> makeKeys()
{
    QList<PadKey> keys = {
        {cell(0, 0), Qt::Key_F9, QString(), QString()},
        {cell(0, 1), Qt::Key_Up, QStringLiteral("\u25b2"), QString()},
        {cell(0, 2), Qt::Key_F11, QString(), QString()},
        {cell(1, 0), Qt::Key_Left, QStringLiteral("\u25c0"), QString()},
        {cell(1, 1), Qt::Key_Return, QStringLiteral("OK"), QString()},
        {cell(1, 2), Qt::Key_Right, QStringLiteral("\u25b6"), QString()},
        {cell(2, 1), Qt::Key_Down, QStringLiteral("\u25bc"), QString()},
        // Backspace, as on the keyboard: it deletes in a text field and is F2
        // everywhere else.
        {cell(2, 2), Qt::Key_Backspace, QStringLiteral("C"), QString()},
    };
    const char *const letters[] = {"",     "abc", "def",  "ghi", "jkl", "mno",
                                   "pqrs", "tuv", "wxyz", "",    "",    ""};
    const int digitKeys[] = {Qt::Key_1, Qt::Key_2,        Qt::Key_3, Qt::Key_4,
                             Qt::Key_5, Qt::Key_6,        Qt::Key_7, Qt::Key_8,
                             Qt::Key_9, Qt::Key_Asterisk, Qt::Key_0, Qt::Key_NumberSign};
    // Fills rows 3 to 6 from left to right: i = 4 is Key_5 in row 4, column 1, with "jkl". The key
    // code can serve as the label because Qt gives these keys their ASCII values.
    for (int i = 0; i < 12; ++i) {
        const int key = digitKeys[i];
        keys.append(
            {cell(3 + i / 3, i % 3), key, QString(QChar(key)),
             key == Qt::Key_0 ? QStringLiteral("\u2423") : QString::fromLatin1(letters[i])});
    }
    return keys;
}

} // namespace

// Gaps lie only between cells, one fewer than the cells each way: 216 x 316.
QSize size()
{
    return QSize(Columns * KeyWidth + (Columns - 1) * Gap, Rows * KeyHeight + (Rows - 1) * Gap);
}

const QList<PadKey> &keys()
{
    static const QList<PadKey> all = makeKeys();
    return all;
}

// Row 2 has no key in column 0, so a point there gives -1 too.
int keyAt(const QPoint &pos)
{
    const QList<PadKey> &all = keys();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).box.contains(pos))
            return i;
    }
    return -1;
}

int indexOf(int key)
{
    const QList<PadKey> &all = keys();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).key == key)
            return i;
    }
    return -1;
}

} // namespace KeypadLayout
