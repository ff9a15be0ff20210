#ifndef JORVINT_ZLINEEDIT_P_H
#define JORVINT_ZLINEEDIT_P_H

#include "zlineedit.h"

#include <QStringList>
#include <QTimer>

class QKeyEvent;

/// The keypad entry state of one ZLineEdit: the letter being chosen and the
/// timers that type it.
class ZLineEditPrivate
{
public:
    /// How long a digit key is held before it types the digit itself.
    static constexpr int HoldDelay = 800;

    explicit ZLineEditPrivate(ZLineEdit *field);

    /// Whether keys arriving now are typed by multi-tap.
    bool keypadActive() const;
    /// Handles a press with keypad entry on; false leaves it to QLineEdit.
    bool handlePress(QKeyEvent *event, int key);
    /// Notes a release with keypad entry on.
    void handleRelease(const QKeyEvent *event, int key);

    /// Types the letter being chosen, if any.
    void commit();
    /// Removes the letter being chosen without typing it.
    void drop();
    /// Reserves room for the mode tag at the field's right end, or gives it back.
    void syncTagMargin();
    /// The mode tag's rectangle in widget coordinates.
    QRect tagRect() const;

    ZLineEdit *const q;
    ZLineEdit::KeypadMode mode = ZLineEdit::Sentence;
    // The key whose character is pending (0: none), the characters it steps
    // through and how far it has stepped (1 is the first).
    int pendingKey = 0;
    QStringList cycle;
    int presses = 0;
    // The key held down now, whose repeats are ignored, and whether its press
    // stepped a pending character on rather than starting a new one.
    int downKey = 0;
    bool downStepped = false;
    QTimer commitTimer;
    QTimer holdTimer;
    int tagMargin = 0;
    // The tag sits in the left margin: the field runs right to left.
    bool tagOnLeft = false;

private:
    QString textBefore() const;
    QString pendingText() const;
    void showPending();
    void startCycle(int key);
    void typeHeldDigit();
    void sendInputMethod(const QString &preedit, const QString &commit);
};

#endif
