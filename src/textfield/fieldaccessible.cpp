/*
 * Answers a screen reader's questions about a ZLineEdit and tells the reader when the shown text
 * or the keypad mode changes. The field calls the static members; preeditChanged() stores the
 * letter being chosen, and the text, length, selection and cursor given to a reader are then
 * worked out from the field plus that letter. Edits go the other way, into the field's own text,
 * which does not hold that letter yet. The static members find the interface through Qt's
 * accessibility cache, so install() has to register the factory first.
 */
#include "fieldaccessible.h"

#include "fieldmodeaccessible.h"
#include "multitap.h"
#include "widgetaccessibility.h"
#include "zlineedit.h"

#include <QFontMetrics>

#include <algorithm>

namespace jorvint {

namespace {

FieldAccessible *fieldInterface(ZLineEdit *field)
{
    // Qt builds the interface on the first query. The cast gives null for a null or for an
    // interface of another type, so callers test the result.
    return dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(field));
}

} // namespace

// Registering hands the part over to Qt's cache. m_mode must stay declared before m_modeId, since
// members are initialised in declaration order.
FieldAccessible::FieldAccessible(ZLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
    , m_mode(new FieldModeAccessible(field))
    , m_modeId(QAccessible::registerAccessibleInterface(m_mode))
{ }

FieldAccessible::~FieldAccessible()
{
    // The cache owns the part; by id, since at exit it may have deleted it first.
    QAccessible::deleteAccessibleInterface(m_modeId);
}

void FieldAccessible::install()
{
    WidgetAccessibility::installFactory<ZLineEdit, FieldAccessible>();
}

// The letter being chosen is kept whether or not a reader listens: one may
// start while it is shown.
void FieldAccessible::preeditChanged(ZLineEdit *field, const QString &preedit)
{
    FieldAccessible *iface = fieldInterface(field);
    if (!iface || iface->m_preedit == preedit)
        return;
    const QString before = iface->m_preedit;
    // Stored before the events go out, so a reader that asks back while handling one already gets
    // the new letter.
    iface->m_preedit = preedit;
    if (!QAccessible::isActive())
        return;
    // The letter shown before sits at the cursor, after what the field typed.
    // The new one goes in behind it before it leaves: a reader then speaks the
    // new letter as a suggestion and the old one's leaving as nothing.
    const int at = field->cursorPosition();
    // With "ab", the cursor at 2 and "d" giving way to "e": "e" goes in at 3, "d" leaves at 2, and
    // the cursor is reported at 3.
    if (!preedit.isEmpty()) {
        QAccessibleTextInsertEvent inserted(field, at + int(before.size()), preedit);
        QAccessible::updateAccessibility(&inserted);
    }
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(field, at, before);
        QAccessible::updateAccessibility(&removed);
    }
    QAccessibleTextCursorEvent moved(field, at + int(preedit.size()));
    QAccessible::updateAccessibility(&moved);
}

void FieldAccessible::modeChanged(ZLineEdit *field)
{
    if (!QAccessible::isActive())
        return;
    WidgetAccessibility::send(field, QAccessible::DescriptionChanged);
    // A reader speaks a notification wherever it shows: only the field being
    // typed in tells its mode so; another says it when it takes the focus.
    FieldAccessible *iface = fieldInterface(field);
    if (iface && iface->keypadActive() && field->hasFocus())
        iface->m_mode->announce();
}

ZLineEdit *FieldAccessible::field() const
{
    return static_cast<ZLineEdit *>(widget());
}

QString FieldAccessible::shownText() const
{
    QString shown = field()->displayText();
    // QString::insert() pads with spaces when the position is past the end, hence the cap.
    if (!m_preedit.isEmpty())
        shown.insert(std::min(field()->cursorPosition(), int(shown.size())), m_preedit);
    return shown;
}

void *FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller casts the void pointer straight back to the interface it asked for. With several
    // bases each one has its own address, so the cast to that base must happen here.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    switch (t) {
    case QAccessible::Name: {
        const QString own = QAccessibleWidget::text(t);
        if (!own.isEmpty())
            return own;
        // A field without a name of its own takes that of its first label.
        const auto labels = relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    case QAccessible::Value:
        return shownText();
    case QAccessible::Description:
        if (keypadActive())
            return MultiTap::modeName(MultiTap::Mode(field()->keypadMode()));
        return QAccessibleWidget::text(t);
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (!isValid())
        return state;
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    // NoEcho and PasswordEchoOnEdit count as password entry too, not just Password.
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return state;
}

QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
FieldAccessible::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    if (!match.testFlag(QAccessible::Label))
        return found;
    // A part of the parent that is no object of its own (a widget's body
    // text) says itself that it labels the field.
    QAccessibleInterface *container = parent();
    const int count = container ? container->childCount() : 0;
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *sibling = container->child(i);
        if (!sibling || sibling == this || sibling->object())
            continue;
        // The part states the relation from its own end, as Labelled; seen from the field the same
        // pair is Label.
        const auto labelled = sibling->relations(QAccessible::Labelled);
        for (const auto &relation : labelled) {
            if (relation.first == this)
                found.append({sibling, QAccessible::Label});
        }
    }
    return found;
}

bool FieldAccessible::keypadActive() const
{
    return ZLineEdit::keypadEntry() && !field()->isReadOnly();
}

void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    // The letter being chosen comes before a real selection: with the cursor at 2 and one letter,
    // the range is 2 to 3. selectionCount() must test the same two cases.
    if (!m_preedit.isEmpty()) {
        *startOffset = field()->cursorPosition();
        *endOffset = *startOffset + int(m_preedit.size());
    } else if (field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + int(field()->selectedText().size());
    }
}

int FieldAccessible::selectionCount() const
{
    return !m_preedit.isEmpty() || field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit has one selection at most, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, not an end: 2 to 5 becomes 2 and 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const
{
    // Behind the letter being chosen, the same place preeditChanged() reports in its cursor event.
    return field()->cursorPosition() + int(m_preedit.size());
}

void FieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    return shownText().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    return int(shownText().size());
}

QRect FieldAccessible::characterRect(int offset) const
{
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // From the start of the text area: the field keeps a short text unscrolled.
    const QFontMetrics metrics(field()->font());
    // The text margins include the strip that syncTagMargin() reserves for the mode tag, so they
    // are taken off before measuring.
    const QRect area = field()->contentsRect().marginsRemoved(field()->textMargins());
    const int x = area.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(x, area.top(), metrics.horizontalAdvance(shown.at(offset)), area.height());
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(startIndex);
    // The line edit scrolls to keep its cursor in view, so moving the cursor is what scrolls.
    field()->setCursorPosition(endIndex);
}

QString FieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (field()->isReadOnly())
        return;
    const QString current = field()->text();
    // Clamping the end to no less than the start turns a reversed range into an insertion: in
    // "hello", 4 to 2 becomes 4 to 4.
    const int start = std::clamp(startOffset, 0, int(current.size()));
    const int end = std::clamp(endOffset, start, int(current.size()));
    // setText() also clears the undo history, and the field's textChangedElsewhere() then drops a
    // letter still being chosen.
    field()->setText(current.left(start) + text + current.mid(end));
}

} // namespace jorvint
