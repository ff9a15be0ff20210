#ifndef JORVINT_FIELDACCESSIBLE_H
#define JORVINT_FIELDACCESSIBLE_H

#include <QAccessible>
#include <QAccessibleWidget>

class ZLineEdit;

namespace jorvint {

class FieldModeAccessible;

/// The text field as a screen reader sees it: editable text that holds the
/// letter being chosen too (selected, as a suggestion the next press replaces),
/// described by its keypad mode, and labelled by the part of its parent that
/// says it labels the field. It keeps the mode's notification, shown when the
/// mode changes. Its static members are the field's side: the events a reader
/// speaks when the letter being chosen or the mode changes.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(ZLineEdit *field);
    ~FieldAccessible() override;

    /// Registers the interface factory; only the first call does anything.
    static void install();
    /// The field has taken an input method event: @p preedit is now shown at
    /// the cursor as the letter being chosen (empty: none), in place of the
    /// one shown before, whose typed form the field itself has reported.
    static void preeditChanged(ZLineEdit *field, const QString &preedit);
    /// The keypad mode has changed: the description says the new one, and in
    /// a focused field where the mode counts the notification shows it.
    static void modeChanged(ZLineEdit *field);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    ZLineEdit *field() const;
    /// The text as shown: the field's text with the letter being chosen at the cursor.
    QString shownText() const;
    /// Whether the digit keys type by multi-tap, so the mode counts.
    bool keypadActive() const;

    QString m_preedit;
    FieldModeAccessible *m_mode;
    QAccessible::Id m_modeId;
};

} // namespace jorvint

#endif
