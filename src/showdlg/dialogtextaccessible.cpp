#include "dialogtextaccessible.h"

#include "dialogaccessibility.h"
#include "jshowdlg.h"
#include "showdlgaccessible.h"

DialogTextAccessible::DialogTextAccessible(jShowDlg *dialog, ShowDlgAccessible *parent)
    : m_dialog(dialog), m_parent(parent)
{ }

bool DialogTextAccessible::isValid() const
{
    return m_dialog;
}

// Not an object of its own: events about it go by its id.
QObject *DialogTextAccessible::object() const
{
    return nullptr;
}

QWindow *DialogTextAccessible::window() const
{
    return m_dialog ? m_dialog->windowHandle() : nullptr;
}

QAccessibleInterface *DialogTextAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *DialogTextAccessible::parent() const
{
    return m_dialog ? m_parent : nullptr;
}

QAccessibleInterface *DialogTextAccessible::child(int) const
{
    return nullptr;
}

int DialogTextAccessible::childCount() const
{
    return 0;
}

int DialogTextAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString DialogTextAccessible::text(QAccessible::Text t) const
{
    if (!m_dialog || (t != QAccessible::Name && t != QAccessible::Value))
        return QString();
    return DialogAccessibility::body(m_dialog);
}

void DialogTextAccessible::setText(QAccessible::Text, const QString &) { }

QRect DialogTextAccessible::rect() const
{
    if (!m_dialog)
        return QRect();
    const QRect area = DialogAccessibility::bodyRect(m_dialog);
    return QRect(m_dialog->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role DialogTextAccessible::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State DialogTextAccessible::state() const
{
    QAccessible::State state;
    if (!m_dialog) {
        state.invalid = true;
        return state;
    }
    state.readOnly = true;
    if (!m_dialog->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}
