#ifndef JORVINT_FIELDSELECTION_H
#define JORVINT_FIELDSELECTION_H

class QLineEdit;

namespace jorvint {

/// Where a text field's cursor and selection stand, to put back after the
/// field has been hidden (which drops a selection) or its text set anew.
struct FieldSelection
{
    int cursor = 0;
    int start = -1;
    int length = 0;

    /// The cursor and the selection of @p field now.
    static FieldSelection of(const QLineEdit *field);
    /// Puts them back in @p field: a selected preset stays selected, so the
    /// first key still replaces it, with the cursor at its end of it.
    void restore(QLineEdit *field) const;
};

} // namespace jorvint

#endif
