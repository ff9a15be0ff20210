#ifndef JORVINT_WIDGETACCESSIBILITY_H
#define JORVINT_WIDGETACCESSIBILITY_H

#include <QAccessible>
#include <QString>

class QWidget;

namespace jorvint {

/// What the widgets' accessible sides have in common: the factory of their
/// interfaces, sending events, and acting on a widget as its keys do.
class WidgetAccessibility
{
public:
    /// Registers a factory that gives each @p Widget an @p Interface; only the
    /// first call for a widget class does anything.
    template<class Widget, class Interface>
    static void installFactory()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&create<Widget, Interface>);
            return true;
        }();
        Q_UNUSED(installed);
    }

    /// Hands an event of @p type about @p object, or about @p iface, to the readers.
    static void send(QObject *object, QAccessible::Event type);
    static void send(QAccessibleInterface *iface, QAccessible::Event type);
    /// Sends @p key down and then up to @p widget, as the keypad does. A
    /// receiver of the press may delete the widget: then no release follows.
    static void tapKey(QWidget *widget, int key);

private:
    template<class Widget, class Interface>
    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        // By class name, so that a host's factory for its own subclass comes first.
        if (className != QLatin1String(Widget::staticMetaObject.className()))
            return nullptr;
        auto *widget = qobject_cast<Widget *>(object);
        return widget ? new Interface(widget) : nullptr;
    }
};

} // namespace jorvint

#endif
