#ifndef JORVINT_SOFTKEYACCESSIBLE_H
#define JORVINT_SOFTKEYACCESSIBLE_H

#include "accessiblewidgetpart.h"
#include "dialogaccessibility.h"

class jShowDlg;

namespace jorvint {

class ShowDlgAccessible;

/// One soft key of the dialog as a push button named by its label, with a
/// "press" action that answers as the key does. Valid while the key has a
/// label. Owned by the accessibility cache; the dialog's interface creates and
/// deletes it.
class SoftKeyAccessible : public AccessibleWidgetPart, public QAccessibleActionInterface
{
public:
    SoftKeyAccessible(jShowDlg *dialog, ShowDlgAccessible *parent,
                      DialogAccessibility::SoftKey key);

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

    DialogAccessibility::SoftKey m_key;
};

} // namespace jorvint

#endif
