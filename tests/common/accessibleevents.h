#ifndef JORVINT_TESTS_ACCESSIBLEEVENTS_H
#define JORVINT_TESTS_ACCESSIBLEEVENTS_H

#include <QAccessible>
#include <QList>
#include <QStringList>

class QAccessibleInterface;

/// Records the accessibility events Qt hands on, as a screen reader would get
/// them, each as one line "Event Role 'name'" read at the moment it is sent;
/// text changes add where and what ("TextInserted ... 3 +'g'", "... 3 -'g'"),
/// a show or hide whether the object then says it is visible ("... shown").
/// Qt hands events on only while a bridge is active: see waitForBridge().
/// One recorder at a time; events of the given types only.
///
///     AccessibleEvents events({QAccessible::Focus});
///     ...
///     QCOMPARE(events.lines(), QStringList{"Focus MenuItem 'Entry 1'"});
class AccessibleEvents
{
public:
    explicit AccessibleEvents(const QList<QAccessible::Event> &types);
    ~AccessibleEvents();

    QStringList lines() const { return m_lines; }
    /// The interface line @p index is about, or null once it has gone.
    QAccessibleInterface *source(int index) const;
    void clear()
    {
        m_lines.clear();
        m_sources.clear();
    }

    /// "Role 'name'" of @p iface, the form the lines use.
    static QString describe(QAccessibleInterface *iface);
    /// describe() of each child of @p iface, in order.
    static QStringList describeChildren(QAccessibleInterface *iface);
    /// The name of a role or of an event type ("MenuItem", "Focus").
    static QString roleName(QAccessible::Role role);
    static QString eventName(QAccessible::Event type);
    /// Waits up to @p ms for Qt's bridge to come up; false if it never does.
    static bool waitForBridge(int ms = 20000);

private:
    static void record(QAccessibleEvent *event);

    QList<QAccessible::Event> m_types;
    QStringList m_lines;
    QList<QAccessible::Id> m_sources;
};

#endif
