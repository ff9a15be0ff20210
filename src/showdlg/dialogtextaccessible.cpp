/*
 * Describes the dialog's body to assistive tools, reading the dialog afresh on each query and
 * keeping no copy of its text. Once the dialog is gone, text and rectangle come back empty and the
 * state is invalid.
 */
#include "dialogtextaccessible.h"

#include "dialogaccessibility.h"
#include "jshowdlg.h"
#include "showdlgaccessible.h"

namespace jorvint {

DialogTextAccessible::DialogTextAccessible(jShowDlg *dialog, ShowDlgAccessible *parent)
    : AccessibleWidgetPart(dialog, parent)
{ }

jShowDlg *DialogTextAccessible::dialog() const
{
    // The cast holds because the constructor accepts only a jShowDlg.
    return static_cast<jShowDlg *>(widget());
}

bool DialogTextAccessible::isValid() const
{
    return dialog();
}

QString DialogTextAccessible::text(QAccessible::Text t) const
{
    // Name and Value both give the body; other kinds stay empty.
    if (!dialog() || (t != QAccessible::Name && t != QAccessible::Value))
        return QString();
    return DialogAccessibility::body(dialog());
}

QRect DialogTextAccessible::rect() const
{
    if (!dialog())
        return QRect();
    return onScreen(DialogAccessibility::bodyRect(dialog()));
}

QAccessible::Role DialogTextAccessible::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State DialogTextAccessible::state() const
{
    QAccessible::State state;
    if (!dialog()) {
        state.invalid = true;
        return state;
    }
    state.readOnly = true;
    if (!dialog()->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

} // namespace jorvint
