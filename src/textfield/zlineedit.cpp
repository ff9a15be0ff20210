#include "zlineedit.h"

#include "fieldaccessible.h"
#include "keypadpreedit.h"
#include "keypadsettings.h"
#include "legacykey.h"
#include "multitap.h"
#include "zlineedit_p.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

using namespace jorvint;

namespace {

static_assert(int(ZLineEdit::Sentence) == int(MultiTap::Mode::Sentence)
                  && int(ZLineEdit::Lower) == int(MultiTap::Mode::Lower)
                  && int(ZLineEdit::Upper) == int(MultiTap::Mode::Upper)
                  && int(ZLineEdit::Digits) == int(MultiTap::Mode::Digits),
              "the field's keypad modes are the multi-tap modes");

// Room beside the mode tag: a gap to the text on its left, a little on its right.
constexpr int TagGapLeft = 4;
constexpr int TagGapRight = 2;
// The mark the input-method plugin reads: a field with it keeps its own keys.
constexpr char KeypadMark[] = "jorvintKeypadEntry";

struct ProcessKeypad
{
    bool on = false;
    KeypadSettings settings;
};

ProcessKeypad &processKeypad()
{
    static ProcessKeypad keypad;
    return keypad;
}

// Keys the dialog answers to; the field must leave them to its parent.
bool isDialogKey(int legacyKey)
{
    return legacyKey == LegacyKey::F2 || legacyKey == LegacyKey::F9 || legacyKey == LegacyKey::F11;
}

// A modifier pressed on its own (Shift on the way to '#' or '*') is not a key
// that ends the letter being chosen.
bool isModifierKey(int qtKey)
{
    return qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Meta
           || qtKey == Qt::Key_Alt || qtKey == Qt::Key_AltGr;
}

// Where the character at @p position of @p before stands in @p after, the
// text changed in one stretch: before that stretch it stays, after it it
// moves with the text, and inside it it goes to the end of the new stretch.
int positionAfterEdit(const QString &before, const QString &after, int position)
{
    const int shorter = int(std::min(before.size(), after.size()));
    int prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    if (position <= prefix)
        return position;
    if (position >= before.size() - suffix)
        return position + int(after.size() - before.size());
    return int(after.size()) - suffix;
}

} // namespace

ZLineEditPrivate::ZLineEditPrivate(ZLineEdit *field)
    : q(field), engine(this, &processKeypad().settings)
{
    q->installEventFilter(this);
    connect(q, &QLineEdit::textChanged, this, &ZLineEditPrivate::textChangedElsewhere);
    connect(q, &QLineEdit::cursorPositionChanged, this, &ZLineEditPrivate::cursorMovedElsewhere);
    connect(&engine, &jorvint::KeypadEngine::modeChanged, q, [this] {
        q->update();
        FieldAccessible::modeChanged(q);
    });
}

bool ZLineEditPrivate::keypadActive() const
{
    return ZLineEdit::keypadEntry() && !q->isReadOnly();
}

bool ZLineEditPrivate::handlePress(QKeyEvent *event, int key)
{
    const Qt::KeyboardModifiers chord =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (chord != Qt::NoModifier)
        return false;

    if (key == LegacyKey::Backspace) {
        if (!engine.backspace())
            q->backspace();
        event->accept();
        return true;
    }
    if (!engine.press(key, event->isAutoRepeat(), event->nativeScanCode()))
        return false;
    event->accept();
    return true;
}

void ZLineEditPrivate::handleRelease(const QKeyEvent *event, int key)
{
    engine.release(key, event->isAutoRepeat(), event->nativeScanCode());
}

QString ZLineEditPrivate::textBeforeCursor() const
{
    // A selection goes as the first character arrives, so what precedes it counts.
    const int end = q->hasSelectedText() ? q->selectionStart() : q->cursorPosition();
    return q->text().left(end);
}

int ZLineEditPrivate::room() const
{
    return q->maxLength() - int(q->text().size() - q->selectedText().size());
}

void ZLineEditPrivate::compose(const QString &preedit, const QString &commit)
{
    QInputMethodEvent event(preedit, KeypadPreedit::attributes(preedit));
    const int cursor = q->cursorPosition();
    const int at = commitAt;
    commitAt = -1;
    if (at >= 0 && !commit.isEmpty())
        event.setCommitString(commit, at - cursor, 0);
    else
        event.setCommitString(commit);
    sendingOwnEvent = true;
    QCoreApplication::sendEvent(q, &event);
    sendingOwnEvent = false;
    // The cursor stays after the text it followed, the letter typed or not.
    if (at >= 0 && !commit.isEmpty())
        q->setCursorPosition(at <= cursor ? cursor + int(commit.size()) : cursor);
    if (!preedit.isEmpty()) {
        pendingAt = q->cursorPosition();
        textAtPending = q->text();
    }
    FieldAccessible::preeditChanged(q, preedit);
}

void ZLineEditPrivate::textChangedElsewhere(const QString &text)
{
    if (sendingOwnEvent || !engine.composing())
        return;
    // setText() and clear() replace everything, the letter being chosen too;
    // setText() alone leaves the field unmodified.
    if (!q->isModified() || text.isEmpty()) {
        engine.drop();
        return;
    }
    // Any other change (insert(), say) comes after the letter the user saw.
    commitAt = positionAfterEdit(textAtPending, text, pendingAt);
    engine.commit();
    commitAt = -1;
}

void ZLineEditPrivate::cursorMovedElsewhere()
{
    if (sendingOwnEvent || !engine.composing())
        return;
    // The host moved the cursor (setCursorPosition(), say): the letter is typed
    // where the user saw it, and the cursor goes where the host put it.
    commitAt = pendingAt;
    engine.commit();
    commitAt = -1;
}

bool ZLineEditPrivate::eventFilter(QObject *watched, QEvent *event)
{
    // A press in the field ends the letter's cycle, where it stands, before
    // the press moves the cursor.
    if (watched == q
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick))
        engine.commit();
    return false;
}

void ZLineEditPrivate::syncKeypadMark()
{
    q->setProperty(KeypadMark, ZLineEdit::keypadEntry() ? QVariant(true) : QVariant());
}

void ZLineEditPrivate::syncTagMargin()
{
    int wanted = 0;
    if (ZLineEdit::keypadEntry()) {
        // As wide as the widest tag, so the text does not move when '#' is pressed.
        const QFontMetrics metrics(q->font());
        for (const auto mode : {MultiTap::Mode::Sentence, MultiTap::Mode::Lower,
                                MultiTap::Mode::Upper, MultiTap::Mode::Digits})
            wanted = std::max(wanted, metrics.horizontalAdvance(MultiTap::modeTag(mode)));
        wanted += TagGapLeft + TagGapRight;
    }
    // A right-to-left field ends at its left edge: the tag goes there, as
    // Qt's line edit mirrors everything else.
    const bool onLeft = q->isRightToLeft();
    if (wanted == tagMargin && onLeft == tagOnLeft)
        return;
    QMargins margins = q->textMargins();
    if (tagOnLeft)
        margins.setLeft(std::max(0, margins.left() - tagMargin));
    else
        margins.setRight(std::max(0, margins.right() - tagMargin));
    if (onLeft)
        margins.setLeft(margins.left() + wanted);
    else
        margins.setRight(margins.right() + wanted);
    tagMargin = wanted;
    tagOnLeft = onLeft;
    q->setTextMargins(margins);
}

QRect ZLineEditPrivate::tagRect() const
{
    QStyleOptionFrame option;
    q->initStyleOption(&option);
    const QRect contents = q->style()->subElementRect(QStyle::SE_LineEditContents, &option, q);
    const int width = tagMargin - TagGapLeft - TagGapRight;
    // The wider gap lies towards the text.
    const int left =
        tagOnLeft ? contents.left() + TagGapRight : contents.right() + 1 - tagMargin + TagGapLeft;
    return QRect(left, contents.top(), width, contents.height());
}

ZLineEdit::ZLineEdit(QWidget *parent, const char *name, int clsId)
    : QLineEdit(parent), m_classId(clsId), d(std::make_unique<ZLineEditPrivate>(this))
{
    setObjectName(QString::fromLatin1(name));
    d->syncKeypadMark();
    d->syncTagMargin();
    FieldAccessible::install();
}

ZLineEdit::~ZLineEdit() = default;

void ZLineEdit::setInsertionMethod(int method)
{
    m_insertionMethod = method;
}

void ZLineEdit::setTitle(const QString &title)
{
    m_title = title;
}

void ZLineEdit::setFontScale(float scale)
{
    if (!(scale > 0.0f))
        scale = 1.0f;
    m_fontScale = std::fmin(scale, 8.0f);
    QFont scaled = QApplication::font();
    if (scaled.pointSizeF() > 0)
        scaled.setPointSizeF(scaled.pointSizeF() * m_fontScale);
    else
        scaled.setPixelSize(qMax(1, qRound(scaled.pixelSize() * m_fontScale)));
    setFont(scaled);
}

void ZLineEdit::setEditText(const QString &text)
{
    d->drop();
    setText(text);
}

void ZLineEdit::setKeypadEntry(bool on)
{
    processKeypad().on = on;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *field = qobject_cast<ZLineEdit *>(widget);
        if (!field)
            continue;
        if (!on)
            field->d->commit();
        field->d->syncKeypadMark();
        field->d->syncTagMargin();
        field->update();
    }
}

bool ZLineEdit::keypadEntry()
{
    return processKeypad().on;
}

void ZLineEdit::setKeypadLetters(const QStringList &keys)
{
    processKeypad().settings.setLetters(keys);
}

QStringList ZLineEdit::keypadLetters()
{
    return processKeypad().settings.letters();
}

void ZLineEdit::setKeypadCommitDelay(int ms)
{
    processKeypad().settings.setCommitDelay(ms);
}

int ZLineEdit::keypadCommitDelay()
{
    return processKeypad().settings.commitDelay();
}

ZLineEdit::KeypadMode ZLineEdit::keypadMode() const
{
    return KeypadMode(d->engine.mode());
}

void ZLineEdit::setKeypadMode(KeypadMode mode)
{
    d->engine.setMode(MultiTap::Mode(mode));
    update();
}

void ZLineEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = LegacyKey::of(event);
    if (isDialogKey(key)) {
        // The answer must hold what the user sees.
        d->commit();
        event->ignore();
        return;
    }
    if (isModifierKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (d->keypadActive() && d->handlePress(event, key))
        return;
    // Any other key types the letter being chosen first.
    d->commit();
    QLineEdit::keyPressEvent(event);
}

void ZLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    // QLineEdit accepts every release; the dialog's soft keys answer on release.
    const int key = LegacyKey::of(event);
    if (isDialogKey(key)) {
        d->commit();
        event->ignore();
        return;
    }
    if (d->keypadActive())
        d->handleRelease(event, key);
    QLineEdit::keyReleaseEvent(event);
}

void ZLineEdit::focusOutEvent(QFocusEvent *event)
{
    d->commit();
    QLineEdit::focusOutEvent(event);
}

void ZLineEdit::hideEvent(QHideEvent *event)
{
    // The dialog hides itself as it is answered: the text must be complete then.
    d->commit();
    QLineEdit::hideEvent(event);
}

void ZLineEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange)
        d->syncTagMargin();
    // A field made read-only takes no letter that was still being chosen.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        d->drop();
}

void ZLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!d->keypadActive() || d->tagMargin == 0)
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(d->tagRect(), Qt::AlignRight | Qt::AlignVCenter,
                     MultiTap::modeTag(d->engine.mode()));
}
