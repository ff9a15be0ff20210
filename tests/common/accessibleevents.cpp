/*
 * Turns the accessibility updates Qt sends into lines of text that a test can compare. The
 * constructor makes the object the current recorder and installs a static handler, which drops
 * unwanted event types and appends one line and one source id per event it keeps. Both lists grow
 * in step, so an index into the lines also finds the object behind that line.
 */
#include "accessibleevents.h"

#include <QMetaEnum>
#include <QTest>

namespace {
// Qt's update handler is a plain function with no context argument, so record() finds its object
// here; null while no recorder lives.
AccessibleEvents *current = nullptr;
}

AccessibleEvents::AccessibleEvents(const QList<QAccessible::Event> &types) : m_types(types)
{
    Q_ASSERT(!current);
    current = this;
    QAccessible::installUpdateHandler(&AccessibleEvents::record);
}

AccessibleEvents::~AccessibleEvents()
{
    // Sets no handler at all; one installed before this recorder is not put back.
    QAccessible::installUpdateHandler(nullptr);
    current = nullptr;
}

// The id is looked up at call time, so an object deleted since its event gives null rather than a
// dangling pointer.
QAccessibleInterface *AccessibleEvents::source(int index) const
{
    return index >= 0 && index < m_sources.size()
               ? QAccessible::accessibleInterface(m_sources.at(index))
               : nullptr;
}

QString AccessibleEvents::describe(QAccessibleInterface *iface)
{
    if (!iface)
        return QStringLiteral("(none)");
    // Both values go in with one arg() call, so a name that itself contains "%1" stays as it is.
    return QStringLiteral("%1 '%2'").arg(roleName(iface->role()), iface->text(QAccessible::Name));
}

QStringList AccessibleEvents::describeChildren(QAccessibleInterface *iface)
{
    QStringList lines;
    for (int i = 0; i < iface->childCount(); ++i)
        lines << describe(iface->child(i));
    return lines;
}

QString AccessibleEvents::roleName(QAccessible::Role role)
{
    // Button is the other name of the same value.
    if (role == QAccessible::PushButton)
        return QStringLiteral("PushButton");
    // A value without a key gives an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QString AccessibleEvents::eventName(QAccessible::Event type)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Event>().valueToKey(type));
}

bool AccessibleEvents::waitForBridge(int ms)
{
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, ms);
}

void AccessibleEvents::record(QAccessibleEvent *event)
{
    if (!current || !current->m_types.contains(event->type()))
        return;
    QString line =
        eventName(event->type()) + QLatin1Char(' ') + describe(event->accessibleInterface());
    // Text changes with where they happen and what changed.
    if (event->type() == QAccessible::TextInserted) {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        line += QStringLiteral(" %1 +'%2'")
                    .arg(inserted->changePosition())
                    .arg(inserted->textInserted());
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        line +=
            QStringLiteral(" %1 -'%2'").arg(removed->changePosition()).arg(removed->textRemoved());
    } else if (event->type() == QAccessible::TextUpdated) {
        const auto *updated = static_cast<QAccessibleTextUpdateEvent *>(event);
        // The position goes in first, then both texts together, so a "%3" in the removed text is
        // not replaced. Replacing "a" by "b" at 3 adds " 3 -'a' +'b'".
        line += QStringLiteral(" %1 -'%2' +'%3'")
                    .arg(updated->changePosition())
                    .arg(updated->textRemoved(), updated->textInserted());
    } else if (event->type() == QAccessible::TextCaretMoved) {
        line += QStringLiteral(" %1").arg(
            static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
    } else if (event->type() == QAccessible::ObjectShow
               || event->type() == QAccessible::ObjectHide) {
        QAccessibleInterface *iface = event->accessibleInterface();
        // The object's state decides, not the event type: an ObjectShow whose object still reports
        // itself invisible ends in "hidden", as does an event without an interface.
        line += iface && !iface->state().invisible ? QStringLiteral(" shown")
                                                   : QStringLiteral(" hidden");
    }
    current->m_lines.append(line);
    // Id 0 fills the place of a missing interface, which keeps the indices of both lists aligned.
    current->m_sources.append(event->accessibleInterface()
                                  ? QAccessible::uniqueId(event->accessibleInterface())
                                  : QAccessible::Id(0));
}
