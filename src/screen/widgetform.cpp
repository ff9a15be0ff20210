#include "widgetform.h"

#include <QApplication>
#include <QEvent>

namespace jorvint {

WidgetForm::WidgetForm(QWidget *widget) : m_widget(widget)
{
    widget->installEventFilter(this);
    // The widget's own setFocus() may come before it opens: the widget that
    // had the focus is the one the focus came from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (isChild() && isOwn(now) && old && !isOwn(old) && old->window() == m_widget->window())
            m_focusBefore = old;
    });
    adoptForm();
}

bool WidgetForm::isOwn(const QWidget *widget) const
{
    return widget && (widget == m_widget || m_widget->isAncestorOf(widget));
}

void WidgetForm::opened()
{
    m_open = true;
    if (!isChild())
        return;
    QWidget *focus = m_widget->window()->focusWidget();
    if (focus && !isOwn(focus))
        m_focusBefore = focus;
    m_widget->raise();
    if (!isOwn(m_widget->window()->focusWidget()))
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool WidgetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        // Qt has hidden the widget by now, and marks that hide as none of the
        // widget's own: a widget that closed itself hid explicitly.
        m_visibleBefore = m_open && !m_widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        break;
    case QEvent::ParentChange: {
        const bool wasVisible = m_visibleBefore;
        m_visibleBefore = false;
        m_open = false;
        adoptForm();
        if (m_changed)
            m_changed(wasVisible);
        break;
    }
    case QEvent::Hide:
        m_hidden.start();
        // Before Qt moves the focus on along the tab chain.
        giveFocusBack();
        break;
    default:
        break;
    }
    return false;
}

void WidgetForm::adoptForm()
{
    // Only a window of its own can be see-through; a child's parts that no
    // copy covers show its parent's pixels.
    m_widget->setAttribute(Qt::WA_TranslucentBackground, !isChild());
    // Back as a window, without a frame whatever flags the host's
    // setParent() gave; the change comes round here once more.
    if (!isChild() && !(m_widget->windowFlags() & Qt::FramelessWindowHint))
        m_widget->setWindowFlags(m_widget->windowFlags() | Qt::FramelessWindowHint);
    m_focusBefore = nullptr;
    // A child left unhidden would show with its parent, over it, taking its presses.
    if (isChild() && !m_widget->isVisible())
        m_widget->hide();
}

void WidgetForm::giveFocusBack()
{
    const QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    if (!isChild() || !before || before->window() != m_widget->window())
        return;
    if (isOwn(m_widget->window()->focusWidget()))
        before->setFocus(Qt::OtherFocusReason);
}

} // namespace jorvint
