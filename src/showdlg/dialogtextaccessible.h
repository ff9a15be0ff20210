#ifndef JORVINT_DIALOGTEXTACCESSIBLE_H
#define JORVINT_DIALOGTEXTACCESSIBLE_H

#include "accessiblewidgetpart.h"

class jShowDlg;

namespace jorvint {

class ShowDlgAccessible;

/// The dialog's body as static text holding the whole text (not the wrapped
/// lines), for readers that read a dialog's children. Owned by the
/// accessibility cache; the dialog's interface creates and deletes it.
class DialogTextAccessible : public AccessibleWidgetPart
{
public:
    DialogTextAccessible(jShowDlg *dialog, ShowDlgAccessible *parent);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    jShowDlg *dialog() const;
};

} // namespace jorvint

#endif
