#ifndef JORVINT_ZLINEEDIT_H
#define JORVINT_ZLINEEDIT_H

#include "jorvint_export.h"

#include <QLineEdit>
#include <QStringList>

#include <memory>

class ZLineEditPrivate;

/// One-line text field for the dialog's input form. A QLineEdit with the
/// constructor and members the dialog uses; the soft keys and F2 are ignored,
/// presses and releases alike, so they reach the parent. With keypad entry on,
/// each press of a digit key steps through its letters, shown underlined until
/// another key, the commit delay, a focus change or an answer types it; holding
/// the key types the digit, '#' steps the mode and '*' through symbols.
class JORVINT_EXPORT ZLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    /// Insertion methods the platform offers.
    enum InsertionMethod {
        Insert = 0, ///< typed text goes in at the cursor, replacing a selection
        Overwrite = Insert ///< the old name of Insert, kept for existing callers
    };

    /// Keypad entry modes, in the order '#' steps through them.
    enum KeypadMode {
        Sentence, ///< "Abc": the first letter of the field and of each sentence upper case
        Lower, ///< "abc": lower-case letters
        Upper, ///< "ABC": upper-case letters
        Digits ///< "123": the digit keys type digits, '*' types '*'
    };
    Q_ENUM(KeypadMode)

    /// A child of @p parent named @p name; @p clsId selects the skin class (kept only).
    ZLineEdit(QWidget *parent, const char *name, int clsId);
    ~ZLineEdit() override;

    /// Sets how typed text is inserted; kept for the caller to read back.
    void setInsertionMethod(int method);
    /// The insertion method last set; Insert by default.
    int insertionMethod() const { return m_insertionMethod; }

    /// The field's title, drawn by nothing here; kept for the caller to read back.
    void setTitle(const QString &title);
    /// The title last set; empty by default.
    QString title() const { return m_title; }

    /// The skin class identifier given at construction.
    int classId() const { return m_classId; }

    /// Scales the field's font from the application font: 1.0 keeps it, 0 or less
    /// (or not a number) means 1.0, and scales above 8 are capped at 8.
    virtual void setFontScale(float scale);
    /// The scale last set, as kept; 1.0 by default.
    float fontScale() const { return m_fontScale; }

    /// Replaces the field's contents; a letter still being chosen is dropped.
    virtual void setEditText(const QString &text);

    /// Switches multi-tap typing with the digit keys on or off for every field of
    /// the process, read as each key arrives; off by default (keys type as usual).
    static void setKeypadEntry(bool on);
    /// Whether keypad text entry is on.
    static bool keypadEntry();

    /// Sets the characters of keys 0 ... 9 for every field, one string each (the
    /// digit follows them in each key's cycle); a list of another length is ignored.
    static void setKeypadLetters(const QStringList &keys);
    /// The characters of keys 0 ... 9; by default a space, punctuation, "abc" ... "wxyz".
    static QStringList keypadLetters();

    /// Sets how long the letter being chosen waits, once its key is let go, for
    /// another press before it is typed: 1,000 ms by default, bounded to 100 ... 5,000.
    static void setKeypadCommitDelay(int ms);
    /// The commit delay in milliseconds.
    static int keypadCommitDelay();

    /// This field's keypad entry mode; Sentence by default.
    KeypadMode keypadMode() const;
    /// Sets this field's keypad entry mode; a letter still being chosen is typed first.
    void setKeypadMode(KeypadMode mode);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ZLineEditPrivate;

    int m_classId;
    int m_insertionMethod = 0;
    QString m_title;
    float m_fontScale = 1.0f;
    const std::unique_ptr<ZLineEditPrivate> d;
};

#endif
