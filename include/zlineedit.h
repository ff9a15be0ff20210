#ifndef JORVINT_ZLINEEDIT_H
#define JORVINT_ZLINEEDIT_H

#include "jorvint_export.h"

#include <QLineEdit>

/// One-line text field for the dialog's input form. A plain QLineEdit with the
/// constructor and members the dialog uses; the soft keys and F2 are ignored,
/// presses and releases alike, so they reach the parent.
class JORVINT_EXPORT ZLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    /// Insertion methods the platform offers.
    enum InsertionMethod {
        Insert = 0, ///< typed text goes in at the cursor, replacing a selection
        Overwrite = Insert ///< the old name of Insert, kept for existing callers
    };

    /// A child of @p parent named @p name; @p clsId selects the skin class (kept only).
    ZLineEdit(QWidget *parent, const char *name, int clsId);

    /// Sets how typed text is inserted; kept for the caller to read back.
    void setInsertionMethod(int method);
    int insertionMethod() const { return m_insertionMethod; }

    /// The field's title, drawn by nothing here; kept for the caller to read back.
    void setTitle(const QString &title);
    QString title() const { return m_title; }

    /// The skin class identifier given at construction.
    int classId() const { return m_classId; }

    /// Scales the field's font from the application font: 1.0 keeps it, 0 or less
    /// (or not a number) means 1.0, and scales above 8 are capped at 8.
    virtual void setFontScale(float scale);
    float fontScale() const { return m_fontScale; }

    /// Replaces the field's contents.
    virtual void setEditText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int m_classId;
    int m_insertionMethod = 0;
    QString m_title;
    float m_fontScale = 1.0f;
};

#endif
