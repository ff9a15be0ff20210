#include "zlineedit.h"

#include "fieldaccessible.h"
#include "legacykey.h"
#include "multitap.h"
#include "zlineedit_p.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

#include <algorithm>
#include <cmath>

using namespace jorvint;

namespace {

static_assert(int(ZLineEdit::Sentence) == int(MultiTap::Mode::Sentence)
                  && int(ZLineEdit::Lower) == int(MultiTap::Mode::Lower)
                  && int(ZLineEdit::Upper) == int(MultiTap::Mode::Upper)
                  && int(ZLineEdit::Digits) == int(MultiTap::Mode::Digits),
              "the field's keypad modes are the multi-tap modes");

constexpr int MinCommitDelay = 100;
constexpr int MaxCommitDelay = 5000;
// Room beside the mode tag: a gap to the text on its left, a little on its right.
constexpr int TagGapLeft = 4;
constexpr int TagGapRight = 2;

struct KeypadSettings
{
    bool on = false;
    QStringList letters = MultiTap::latinLetters();
    int commitDelay = 1000;
};

KeypadSettings &keypadSettings()
{
    static KeypadSettings settings;
    return settings;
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

bool isDigitKey(int key)
{
    return key >= '0' && key <= '9';
}

MultiTap::Mode tapMode(ZLineEdit::KeypadMode mode)
{
    return static_cast<MultiTap::Mode>(mode);
}

} // namespace

ZLineEditPrivate::ZLineEditPrivate(ZLineEdit *field) : q(field)
{
    commitTimer.setSingleShot(true);
    holdTimer.setSingleShot(true);
    QObject::connect(&commitTimer, &QTimer::timeout, q, [this] { commit(); });
    QObject::connect(&holdTimer, &QTimer::timeout, q, [this] { typeHeldDigit(); });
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
        if (pendingKey != 0)
            drop();
        else
            q->backspace();
        event->accept();
        return true;
    }

    const bool digit = isDigitKey(key);
    if (!digit && key != LegacyKey::Asterisk && key != LegacyKey::NumberSign)
        return false;
    event->accept();
    // A held key steps nothing: X11 repeats it as press and release pairs
    // marked as repeats, other systems as presses alone.
    if (event->isAutoRepeat() || key == downKey)
        return true;

    if (key == LegacyKey::NumberSign) {
        q->setKeypadMode(ZLineEdit::KeypadMode(MultiTap::nextMode(tapMode(mode))));
    } else if (mode == ZLineEdit::Digits) {
        commit();
        q->insert(QString(QChar(key)));
    } else {
        const bool stepping = key == pendingKey;
        if (!stepping) {
            commit();
            startCycle(key);
        }
        commitTimer.stop();
        presses = presses % int(cycle.size()) + 1;
        showPending();
        downStepped = stepping;
        if (digit)
            holdTimer.start(HoldDelay);
    }
    downKey = key;
    return true;
}

void ZLineEditPrivate::handleRelease(const QKeyEvent *event, int key)
{
    if (event->isAutoRepeat() || key != downKey)
        return;
    downKey = 0;
    holdTimer.stop();
    // The delay runs from the release: a letter never goes while its key is down.
    if (pendingKey != 0)
        commitTimer.start(ZLineEdit::keypadCommitDelay());
}

void ZLineEditPrivate::startCycle(int key)
{
    pendingKey = key;
    presses = 0;
    if (isDigitKey(key)) {
        const int digit = key - '0';
        cycle = MultiTap::digitCycle(keypadSettings().letters.at(digit), digit);
    } else {
        cycle = MultiTap::characters(MultiTap::starSymbols());
    }
}

QString ZLineEditPrivate::textBefore() const
{
    // A selection goes as the first character arrives, so what precedes it counts.
    const int end = q->hasSelectedText() ? q->selectionStart() : q->cursorPosition();
    return q->text().left(end);
}

QString ZLineEditPrivate::pendingText() const
{
    return MultiTap::cased(MultiTap::pick(cycle, presses), tapMode(mode), textBefore());
}

void ZLineEditPrivate::showPending()
{
    sendInputMethod(pendingText(), QString());
}

void ZLineEditPrivate::commit()
{
    holdTimer.stop();
    commitTimer.stop();
    downKey = 0;
    if (pendingKey == 0)
        return;
    const QString text = pendingText();
    pendingKey = 0;
    presses = 0;
    cycle.clear();
    sendInputMethod(QString(), text);
}

void ZLineEditPrivate::drop()
{
    holdTimer.stop();
    commitTimer.stop();
    downKey = 0;
    if (pendingKey == 0)
        return;
    pendingKey = 0;
    presses = 0;
    cycle.clear();
    sendInputMethod(QString(), QString());
}

void ZLineEditPrivate::typeHeldDigit()
{
    if (pendingKey == 0)
        return;
    // A hold is a press of its own: what the taps before it chose stays.
    QString text;
    if (downStepped) {
        const int previous = presses == 1 ? int(cycle.size()) : presses - 1;
        text = MultiTap::cased(MultiTap::pick(cycle, previous), tapMode(mode), textBefore());
    }
    text += QChar(pendingKey);
    commitTimer.stop();
    pendingKey = 0;
    presses = 0;
    cycle.clear();
    // downKey stays until the release, so the key's repeats type nothing more.
    sendInputMethod(QString(), text);
}

void ZLineEditPrivate::sendInputMethod(const QString &preedit, const QString &commit)
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        const int length = int(preedit.size());
        attributes.append({QInputMethodEvent::TextFormat, 0, length,
                           QVariant::fromValue<QTextFormat>(underline)});
        attributes.append({QInputMethodEvent::Cursor, length, 1, QVariant()});
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QCoreApplication::sendEvent(q, &event);
    FieldAccessible::preeditChanged(q, preedit);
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
    keypadSettings().on = on;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *field = qobject_cast<ZLineEdit *>(widget);
        if (!field)
            continue;
        if (!on)
            field->d->commit();
        field->d->syncTagMargin();
        field->update();
    }
}

bool ZLineEdit::keypadEntry()
{
    return keypadSettings().on;
}

void ZLineEdit::setKeypadLetters(const QStringList &keys)
{
    if (keys.size() == MultiTap::KeyCount)
        keypadSettings().letters = keys;
}

QStringList ZLineEdit::keypadLetters()
{
    return keypadSettings().letters;
}

void ZLineEdit::setKeypadCommitDelay(int ms)
{
    keypadSettings().commitDelay = std::clamp(ms, MinCommitDelay, MaxCommitDelay);
}

int ZLineEdit::keypadCommitDelay()
{
    return keypadSettings().commitDelay;
}

ZLineEdit::KeypadMode ZLineEdit::keypadMode() const
{
    return d->mode;
}

void ZLineEdit::setKeypadMode(KeypadMode mode)
{
    d->commit();
    const bool changed = mode != d->mode;
    d->mode = mode;
    update();
    if (changed)
        FieldAccessible::modeChanged(this);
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
                     MultiTap::modeTag(tapMode(d->mode)));
}
