#ifndef JORVINT_SHOWDLGACCESSIBLE_H
#define JORVINT_SHOWDLGACCESSIBLE_H

#include "dialogaccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

class jShowDlg;

namespace jorvint {

class DialogTextAccessible;
class SoftKeyAccessible;

/// The dialog as a screen reader sees it: an alert (the error form) or a dialog
/// named by its title and described by its whole body, with the body as static
/// text, the input form's field and a push button per labelled soft key.
class ShowDlgAccessible : public QAccessibleWidget
{
public:
    explicit ShowDlgAccessible(jShowDlg *dialog);
    ~ShowDlgAccessible() override;

    /// Whether DialogStart went out without its DialogEnd yet.
    bool dialogStarted = false;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    jShowDlg *dialog() const;
    // The children in order: body, field (input form), left and right soft key
    // (those with a label).
    QVector<QAccessibleInterface *> parts() const;

    DialogTextAccessible *m_body;
    SoftKeyAccessible *m_left;
    SoftKeyAccessible *m_right;
    QAccessible::Id m_bodyId;
    QAccessible::Id m_leftId;
    QAccessible::Id m_rightId;
};

} // namespace jorvint

#endif
