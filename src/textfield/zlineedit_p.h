#ifndef JORVINT_ZLINEEDIT_P_H
#define JORVINT_ZLINEEDIT_P_H

#include "keypadengine.h"
#include "keypadtarget.h"
#include "zlineedit.h"

#include <QObject>
#include <QString>

class QKeyEvent;

/// The keypad entry of one ZLineEdit: the engine that chooses letters, and
/// the field's side of it, which shows them as input-method text.
class ZLineEditPrivate : public QObject, private jorvint::KeypadTarget
{
    Q_OBJECT
public:
    explicit ZLineEditPrivate(ZLineEdit *field);

    /// Whether keys arriving now are typed by multi-tap.
    bool keypadActive() const;
    /// Handles a press with keypad entry on; false leaves it to QLineEdit.
    bool handlePress(QKeyEvent *event, int key);
    /// Notes a release with keypad entry on.
    void handleRelease(const QKeyEvent *event, int key);

    /// Types the letter being chosen, if any.
    void commit() { engine.commit(); }
    /// Removes the letter being chosen without typing it.
    void drop() { engine.drop(); }
    /// Marks the field for the input-method plugin, which then leaves its keys
    /// to it while keypad entry is on.
    void syncKeypadMark();
    /// Reserves room for the mode tag at the field's right end, or gives it back.
    void syncTagMargin();
    /// The mode tag's rectangle in widget coordinates.
    QRect tagRect() const;

    ZLineEdit *const q;
    jorvint::KeypadEngine engine;
    int tagMargin = 0;
    // The tag sits in the left margin: the field runs right to left.
    bool tagOnLeft = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString textBeforeCursor() const override;
    int room() const override;
    void compose(const QString &preedit, const QString &commit) override;
    void textChangedElsewhere(const QString &text);
    void cursorMovedElsewhere();

    // Set while the field handles the engine's own input-method event.
    bool sendingOwnEvent = false;
    // Where the letter being chosen stands, and the text around it then.
    int pendingAt = -1;
    QString textAtPending;
    // Where the next commit goes when not at the cursor; -1 at the cursor.
    int commitAt = -1;
};

#endif
