#ifndef JORVINT_SHOWDLG_DIALOGTEXTACCESSIBLE_H
#define JORVINT_SHOWDLG_DIALOGTEXTACCESSIBLE_H

#include <QAccessibleInterface>
#include <QPointer>

class jShowDlg;
class ShowDlgAccessible;

/// The dialog's body as static text holding the whole text (not the wrapped
/// lines), for readers that read a dialog's children. Owned by the
/// accessibility cache; the dialog's interface creates and deletes it.
class DialogTextAccessible : public QAccessibleInterface
{
public:
    DialogTextAccessible(jShowDlg *dialog, ShowDlgAccessible *parent);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<jShowDlg> m_dialog;
    ShowDlgAccessible *m_parent;
};

#endif
