#ifndef JORVINT_DIALOGACCESSIBLE_H
#define JORVINT_DIALOGACCESSIBLE_H

#include "accessiblewidgetpart.h"
#include "dialogforms.h"

#include <QAccessible>
#include <QAccessibleWidget>

class jShowDlg;

namespace jorvint {

class DialogTextAccessible;
class DialogSoftKeyAccessible;

/// The dialog as a screen reader sees it: an alert (the error form) or a dialog
/// named by its title and described by what its soft keys answer, with the
/// body as static text (the input form's field labelled by it), the field and
/// a push button per labelled soft key. Its
/// static members are the dialog's side: they register the interfaces and send
/// the events a screen reader speaks when a dialog comes up and is answered.
class DialogAccessible : public QAccessibleWidget
{
public:
    explicit DialogAccessible(jShowDlg *dialog);
    ~DialogAccessible() override;

    /// Registers the interface factory; only the first call does anything.
    static void install();
    /// The dialog has risen: Alert for a message form, then DialogStart when
    /// Show() is going to wait for an answer.
    static void shown(jShowDlg *dialog);
    /// The wait has ended with an answer: DialogEnd after a DialogStart.
    static void answered(jShowDlg *dialog);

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
    DialogSoftKeyAccessible *m_left;
    DialogSoftKeyAccessible *m_right;
    QAccessible::Id m_bodyId;
    QAccessible::Id m_leftId;
    QAccessible::Id m_rightId;
    // Whether DialogStart went out without its DialogEnd yet.
    bool m_dialogStarted = false;
};

/// The dialog's body as static text holding the whole text (not the wrapped
/// lines), for readers that read a dialog's children; the label of the input
/// form's field. Owned by the accessibility cache; the dialog's interface
/// creates and deletes it.
class DialogTextAccessible : public AccessibleWidgetPart
{
public:
    DialogTextAccessible(jShowDlg *dialog, DialogAccessible *parent);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

private:
    jShowDlg *dialog() const;
};

/// One soft key of the dialog as a push button named by its label and its key
/// ("OK, right soft key"), with a "press" action that answers as the key does. Valid while the key
/// has a label. Owned by the accessibility cache; the dialog's interface creates and deletes it.
class DialogSoftKeyAccessible : public AccessibleWidgetPart, public QAccessibleActionInterface
{
public:
    DialogSoftKeyAccessible(jShowDlg *dialog, DialogAccessible *parent, DialogForms::SoftKey key);

    /// "@p label, left soft key" or "@p label, right soft key".
    static QString spokenName(DialogForms::SoftKey key, const QString &label);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    jShowDlg *dialog() const;

    DialogForms::SoftKey m_key;
};

} // namespace jorvint

#endif
