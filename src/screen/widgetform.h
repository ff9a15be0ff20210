#ifndef JORVINT_WIDGETFORM_H
#define JORVINT_WIDGETFORM_H

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace jorvint {

/// The form a widget lives in: a frameless top-level window of its own (made
/// without a parent), or a child of a host's screen widget after the host's
/// setParent(screen). It follows each setParent(): a see-through window only
/// as a top-level, hidden until opened as a child. As a child the widget
/// raises itself above its siblings when it opens, takes the keyboard focus
/// within its window, and gives the focus back to the widget that had it
/// when it hides.
class WidgetForm : public QObject
{
public:
    explicit WidgetForm(QWidget *widget);

    /// Whether the widget is a child of another widget.
    bool isChild() const { return !m_widget->isWindow(); }
    /// @p hook runs after each change of parent with whether the widget was
    /// on screen before it (Qt hides a widget it moves to another parent).
    void onParentChange(std::function<void(bool wasVisible)> hook) { m_changed = std::move(hook); }
    /// From the widget's opening, once it is shown: as a child it goes on
    /// top of its siblings and takes the focus.
    void opened();
    /// Whether the widget hid less than @p ms milliseconds ago.
    bool hidWithin(qint64 ms) const { return m_hidden.isValid() && !m_hidden.hasExpired(ms); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOwn(const QWidget *widget) const;
    void adoptForm();
    void giveFocusBack();

    QWidget *m_widget;
    QPointer<QWidget> m_focusBefore;
    QElapsedTimer m_hidden;
    bool m_open = false; // opened since the last change of parent
    bool m_visibleBefore = false;
    std::function<void(bool)> m_changed;
};

} // namespace jorvint

#endif
