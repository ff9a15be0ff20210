/*
 * Presents the dialog to assistive technology through Qt's QAccessible interfaces and sends the
 * alert, start and end events around a show. The dialog's interface creates helper interfaces for
 * the body text and the two soft keys, and works out on every query which of them, along with the
 * input field, are children at that moment. Texts, labels and areas are read from the dialog's
 * private data when asked for, so no copy can go stale. A flag set by shown() and cleared by
 * answered() pairs DialogStart with DialogEnd. A press action goes back into the dialog as a
 * function key tap.
 */
#include "dialogaccessible.h"

#include "jshowdlg.h"
#include "jshowdlg_p.h"
#include "widgetaccessibility.h"

#include <QCoreApplication>

namespace jorvint {

namespace {

DialogAccessible *dialogInterface(jShowDlg *dialog)
{
    // The query creates the interface on first use; the cast gives null when there is none or when
    // it is of another class, so callers check the result.
    return dynamic_cast<DialogAccessible *>(QAccessible::queryAccessibleInterface(dialog));
}

const jShowDlgPrivate *privateOf(const QWidget *dialog)
{
    // The cast is unchecked: callers may pass only a jShowDlg, and not null.
    return jShowDlgPrivate::get(static_cast<const jShowDlg *>(dialog));
}

} // namespace

// The ids are taken from the part pointers, so the parts must stay declared before the ids in the
// class: members are initialised in declaration order.
DialogAccessible::DialogAccessible(jShowDlg *dialog)
    : QAccessibleWidget(dialog, QAccessible::Dialog)
    , m_body(new DialogTextAccessible(dialog, this))
    , m_left(new DialogSoftKeyAccessible(dialog, this, DialogForms::SoftKey::Left))
    , m_right(new DialogSoftKeyAccessible(dialog, this, DialogForms::SoftKey::Right))
    , m_bodyId(QAccessible::registerAccessibleInterface(m_body))
    , m_leftId(QAccessible::registerAccessibleInterface(m_left))
    , m_rightId(QAccessible::registerAccessibleInterface(m_right))
{ }

DialogAccessible::~DialogAccessible()
{
    // The cache owns the parts; by id, since at exit it may have deleted them first.
    QAccessible::deleteAccessibleInterface(m_bodyId);
    QAccessible::deleteAccessibleInterface(m_leftId);
    QAccessible::deleteAccessibleInterface(m_rightId);
}

void DialogAccessible::install()
{
    WidgetAccessibility::installFactory<jShowDlg, DialogAccessible>();
}

void DialogAccessible::shown(jShowDlg *dialog)
{
    // Without an active accessibility client the flag stays unset too, so answered() sends nothing
    // for this show.
    if (!QAccessible::isActive())
        return;
    const jShowDlgPrivate *d = jShowDlgPrivate::get(dialog);
    // A form with an input field gets no Alert; the field's absence is what marks a message form
    // here.
    if (!d->inputField())
        WidgetAccessibility::send(dialog, QAccessible::Alert);
    if (d->isWaiting()) {
        // The flag is set before the event goes out, so an answer that arrives during delivery
        // already finds it.
        if (DialogAccessible *iface = dialogInterface(dialog))
            iface->m_dialogStarted = true;
        WidgetAccessibility::send(dialog, QAccessible::DialogStart);
    }
}

void DialogAccessible::answered(jShowDlg *dialog)
{
    DialogAccessible *iface = dialogInterface(dialog);
    if (!iface || !iface->m_dialogStarted)
        return;
    // Cleared even if accessibility was switched off during the wait; a flag left over would let a
    // later answer send a DialogEnd that had no DialogStart.
    iface->m_dialogStarted = false;
    if (QAccessible::isActive())
        WidgetAccessibility::send(dialog, QAccessible::DialogEnd);
}

jShowDlg *DialogAccessible::dialog() const
{
    // Null once the widget is gone, which is why the readers below test isValid() or dialog()
    // first.
    return static_cast<jShowDlg *>(widget());
}

// Built afresh on every call, so an index holds only until the form or a label changes. With a
// field and both keys the order is body 0, field 1, left 2, right 3; with only the right key
// labelled it is body 0, right 1. The child methods all go through this list and so agree on count
// and order.
QVector<QAccessibleInterface *> DialogAccessible::parts() const
{
    QVector<QAccessibleInterface *> list;
    if (!isValid())
        return list;
    list.append(m_body);
    if (QWidget *field = privateOf(dialog())->inputField()) {
        if (QAccessibleInterface *fieldInterface = QAccessible::queryAccessibleInterface(field))
            list.append(fieldInterface);
    }
    if (m_left->isValid())
        list.append(m_left);
    if (m_right->isValid())
        list.append(m_right);
    return list;
}

QAccessible::Role DialogAccessible::role() const
{
    return isValid() && privateOf(dialog())->isAlert() ? QAccessible::AlertMessage
                                                       : QAccessible::Dialog;
}

QString DialogAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    if (t == QAccessible::Name) {
        const QString title = privateOf(dialog())->title();
        // An empty title falls back to the name Qt derives for the widget, so the dialog is not
        // left nameless by this override.
        return title.isEmpty() ? QAccessibleWidget::text(t) : title;
    }
    if (t == QAccessible::Description) {
        // Which key answers what: the keys have no focus of their own to be
        // announced by, and "where am I" reads the description.
        const QString own = dialog()->accessibleDescription();
        // A description set on the widget itself takes precedence over the one composed from the
        // keys.
        if (!own.isEmpty())
            return own;
        // With both keys labelled the untranslated result reads "Cancel, left soft key. OK, right
        // soft key."; with neither it is empty.
        QStringList keys;
        for (const DialogSoftKeyAccessible *key : {m_left, m_right}) {
            if (key->isValid())
                keys.append(key->text(QAccessible::Name) + QLatin1Char('.'));
        }
        return keys.join(QLatin1Char(' '));
    }
    return QAccessibleWidget::text(t);
}

int DialogAccessible::childCount() const
{
    return int(parts().size());
}

QAccessibleInterface *DialogAccessible::child(int index) const
{
    const QVector<QAccessibleInterface *> list = parts();
    // Readers may ask with an index from before the list shrank; anything out of range gives null.
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

int DialogAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The const_cast only matches the list's element type; nothing is modified. The result is -1
    // for an interface that is not a child now.
    return int(parts().indexOf(const_cast<QAccessibleInterface *>(child)));
}

// The point is in screen coordinates, as is each part's rect(). Where areas overlap the earlier
// part in the list wins, and hidden parts are passed over.
QAccessibleInterface *DialogAccessible::childAt(int x, int y) const
{
    const QVector<QAccessibleInterface *> list = parts();
    for (QAccessibleInterface *part : list) {
        if (!part->state().invisible && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

DialogTextAccessible::DialogTextAccessible(jShowDlg *dialog, DialogAccessible *parent)
    : AccessibleWidgetPart(dialog, parent)
{ }

jShowDlg *DialogTextAccessible::dialog() const
{
    return static_cast<jShowDlg *>(widget());
}

bool DialogTextAccessible::isValid() const
{
    return dialog();
}

QString DialogTextAccessible::text(QAccessible::Text t) const
{
    // Name and Value both give the whole body, so a reader asking for either one gets the text.
    if (!dialog() || (t != QAccessible::Name && t != QAccessible::Value))
        return QString();
    return privateOf(dialog())->body;
}

QRect DialogTextAccessible::rect() const
{
    if (!dialog())
        return QRect();
    return onScreen(privateOf(dialog())->bodyRect());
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
    // A hidden dialog keeps its body valid but invisible, which also makes childAt() skip it.
    if (!dialog()->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
DialogTextAccessible::relations(QAccessible::Relation match) const
{
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> found;
    QWidget *field = dialog() ? privateOf(dialog())->inputField() : nullptr;
    // The relation describes the returned object: the field is labelled by this text. Without a
    // field, or when Labelled is not asked for, the list stays empty.
    if (field && match.testFlag(QAccessible::Labelled)) {
        if (QAccessibleInterface *fieldInterface = QAccessible::queryAccessibleInterface(field))
            found.append({fieldInterface, QAccessible::Labelled});
    }
    return found;
}

DialogSoftKeyAccessible::DialogSoftKeyAccessible(jShowDlg *dialog, DialogAccessible *parent,
                                                 DialogForms::SoftKey key)
    : AccessibleWidgetPart(dialog, parent), m_key(key)
{ }

QString DialogSoftKeyAccessible::spokenName(DialogForms::SoftKey key, const QString &label)
{
    return key == DialogForms::SoftKey::Left
               ? QCoreApplication::translate("jShowDlg", "%1, left soft key").arg(label)
               : QCoreApplication::translate("jShowDlg", "%1, right soft key").arg(label);
}

jShowDlg *DialogSoftKeyAccessible::dialog() const
{
    return static_cast<jShowDlg *>(widget());
}

bool DialogSoftKeyAccessible::isValid() const
{
    // The test is for a null label, not an empty one; parts() relies on it to leave out a key that
    // does nothing.
    return dialog() && !privateOf(dialog())->softKeyLabel(m_key).isNull();
}

QString DialogSoftKeyAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return spokenName(m_key, privateOf(dialog())->softKeyLabel(m_key));
}

QRect DialogSoftKeyAccessible::rect() const
{
    if (!isValid())
        return QRect();
    return onScreen(privateOf(dialog())->softKeyRect(m_key));
}

QAccessible::Role DialogSoftKeyAccessible::role() const
{
    return QAccessible::PushButton;
}

QAccessible::State DialogSoftKeyAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.pressed = privateOf(dialog())->softKeyPressed(m_key);
    if (!dialog()->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

// The class has two bases, so the cast must pick the action base before the pointer becomes void;
// returning this directly would hand out the wrong subobject.
void *DialogSoftKeyAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList DialogSoftKeyAccessible::actionNames() const
{
    return isValid() ? QStringList{pressAction()} : QStringList();
}

// Other action names are ignored. The keys sent, F9 for left and F11 for right, must stay in step
// with those keyBindingsForAction() reports.
void DialogSoftKeyAccessible::doAction(const QString &actionName)
{
    // Answers as the soft key does: it goes down and up.
    if (isValid() && actionName == pressAction() && dialog()->isVisible())
        WidgetAccessibility::tapKey(dialog(),
                                    m_key == DialogForms::SoftKey::Left ? Qt::Key_F9 : Qt::Key_F11);
}

QStringList DialogSoftKeyAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (!isValid() || actionName != pressAction())
        return QStringList();
    return QStringList{m_key == DialogForms::SoftKey::Left ? QStringLiteral("F9")
                                                           : QStringLiteral("F11")};
}

} // namespace jorvint
