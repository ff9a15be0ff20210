/*
 * Records a field's cursor and selection as plain offsets and later sets them again.
 */
#include "fieldselection.h"

#include <QLineEdit>

namespace jorvint {

FieldSelection FieldSelection::of(const QLineEdit *field)
{
    FieldSelection selection;
    selection.cursor = field->cursorPosition();
    selection.start = field->selectionStart();
    selection.length = int(field->selectedText().size());
    return selection;
}

void FieldSelection::restore(QLineEdit *field) const
{
    // Start 2, length 3, cursor 2 gives setSelection(5, -3): selecting backwards leaves the cursor
    // at 2, not 5.
    if (length <= 0)
        field->setCursorPosition(cursor);
    else if (cursor == start)
        field->setSelection(start + length, -length);
    else
        field->setSelection(start, length);
}

} // namespace jorvint
