#include "jshowdlg.h"
#include "jshowdlg_p.h"

#include "dialogshow.h"

#include "devicepixels.h"
#include "dialogaccessible.h"
#include "dialogbox.h"
#include "dialogforms.h"
#include "dialogsettings.h"
#include "dialogtextwrap.h"
#include "fieldselection.h"
#include "legacykey.h"
#include "saturating.h"
#include "screensize.h"
#include "zconfig.h"
#include "zlineedit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPixmap>

#include <algorithm>
#include <limits>

using namespace jorvint;

// lng_Cancel is constructed first.
QString lng_Cancel;
QString lng_Ok;

namespace {

constexpr int LineEditClassId = 39;

constexpr int TitleItem = 0;
constexpr int LeftLabelItem = 1;
constexpr int RightLabelItem = 2;
constexpr int FirstLineItem = 3;

// Rows of a scroll mark: a triangle 2 x 4 - 1 pixels wide at its base.
constexpr int ScrollMarkHeight = 4;

using DialogShow = jShowDlgPrivate::DialogShow;

} // namespace

jShowDlgPrivate::jShowDlgPrivate(jShowDlg *dialog)
    : q(dialog), screen(dialog, dialog->buffer, dialog->painter), pointerInput(dialog, *this)
{
    screen.onRatioChange([this] { stamps.clear(); });
    // Qt hides a widget it moves to another parent: a dialog on screen shows
    // again in its new place, and a Show() waiting there goes on waiting.
    screen.form().onParentChange([this](bool wasVisible) {
        if (wasVisible && !quitting)
            showAgain();
    });
}

jShowDlgPrivate::~jShowDlgPrivate() = default;

jShowDlg::jShowDlg()
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , buffer(nullptr)
    , lineEdit(nullptr)
    , titleHeight(0)
    , titleFontSize(0)
    , fontSize(0)
    , borderSize(0)
    , editHeight(0)
    , editFontSize(0)
    , softKeyHeight(0)
    , softKeyFontSize(0)
    , hasLineEdit(false)
    , dlgWidth(0)
    , dlgHeight(ScreenHeight)
    , lineHeight(0)
    , verticalPadding(0)
    , posX(0)
    , leftPressed(false)
    , rightPressed(false)
    , errorTitle(false)
    , vibrateDuration(0)
    , vibrateLevel(0)
    , running(false)
    , result(false)
    , d(new jShowDlgPrivate(this))
{
    setObjectName(QStringLiteral("jShowDlg"));
    DialogAccessible::install();
    // Nothing erases or fills the dialog: the screen shows only copies of the buffer,
    // and what no copy has reached stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);

    titleFont = DialogForms::initialFont(QFont::Black);
    textFont = DialogForms::initialFont(QFont::Light);
    softKeyFont = DialogForms::initialFont(QFont::Light);

    d->screen.createBuffer();

    lineEdit = new ZLineEdit(this, "LineEdit", LineEditClassId);
    lineEdit->setInsertionMethod(ZLineEdit::Insert);
    lineEdit->setTitle(QStringLiteral(""));
    // QLineEdit cuts its text at 32,767 characters; a preset answered unedited
    // must come back whole.
    lineEdit->setMaxLength(std::numeric_limits<int>::max());
    lineEdit->hide();
    d->pointerInput.watchPart(lineEdit);

    readSkinCfg();
}

jShowDlg::~jShowDlg()
{
    d->screen.releaseBuffer();
}

void jShowDlg::initSoftKey(QString left, QString right)
{
    leftSoftKey = left;
    rightSoftKey = right;
    leftPressed = false;
    rightPressed = false;
}

QString jShowDlg::editText() const
{
    return lineEdit->text();
}

void jShowDlg::readSkinCfg()
{
    DialogSettings::Values values;
    {
        ZConfig config(DialogSettings::fileName(), true);
        values = DialogSettings::read(config);
        config.flush();
    }
    d->apply(values);
}

void jShowDlgPrivate::apply(const DialogSettings::Values &values)
{
    q->dlgWidth = values.dlgWidth;
    q->posX = values.posX;
    q->vibrateDuration = values.vibrateDuration;
    q->vibrateLevel = values.vibrateLevel;
    q->bgColor = values.bgColor;
    q->borderColor = values.borderColor;
    q->borderSize = values.borderSize;
    q->fontColor = values.fontColor;
    q->fontSize = values.fontSize;
    q->verticalPadding = values.verticalPadding;
    q->titleHeight = values.titleHeight;
    q->titleBgColor = values.titleBgColor;
    q->titleBorderColor = values.titleBorderColor;
    q->titleFontColor = values.titleFontColor;
    q->titleErrorColor = values.titleErrorColor;
    q->titleFontSize = values.titleFontSize;
    q->softKeyHeight = values.softKeyHeight;
    q->softKeyBgColor = values.softKeyBgColor;
    q->softKeyBorderColor = values.softKeyBorderColor;
    q->softKeyFontColor = values.softKeyFontColor;
    q->softKeyBgActiveColor = values.softKeyBgActiveColor;
    q->softKeyBorderActiveColor = values.softKeyBorderActiveColor;
    q->softKeyFontActiveColor = values.softKeyFontActiveColor;
    q->softKeyFontSize = values.softKeyFontSize;
    q->editHeight = values.editHeight;
    q->editFontSize = values.editFontSize;
    screen.setSlideDuration(values.slideDuration);

    q->titleFont.setPixelSize(q->titleFontSize);
    q->textFont.setPixelSize(q->fontSize);
    q->softKeyFont.setPixelSize(q->softKeyFontSize);

    // A width under 10 leaves no room for the field; Qt refuses negative sizes.
    q->lineEdit->setFixedWidth(qMax(0, q->dlgWidth - 10));
    q->lineEdit->setFontScale(DialogSettings::fontScaleOf(q->editFontSize));
    q->lineEdit->setFixedHeight(q->editHeight);
}

void jShowDlg::setText(QString text)
{
    d->body = text;
    d->body = text;
    lines.clear();
    d->topLine = 0;
    d->lineLimit = jShowDlgPrivate::AllLines;
    const QFontMetrics metrics(textFont);
    const int available = DialogForms::textWidth(dlgWidth, metrics.maxWidth());
    if (!text.isEmpty()) {
        d->widths.measureIn(textFont);
        lines = DialogTextWrap::wrap(
            text, available, [this](QStringView cluster) { return d->widths.advance(cluster); });
    }
    lineHeight = metrics.height();
}

void jShowDlg::paint()
{
    painter.setPen(QPen(borderColor, borderSize, Qt::SolidLine));
    painter.setBrush(bgColor);
    DialogBox::draw(painter, QRect(0, 0, dlgWidth, dlgHeight), d->screen.ratio());

    painter.setPen(titleBorderColor);
    painter.setBrush(titleBgColor);
    DialogBox::draw(painter, QRect(0, 0, dlgWidth, titleHeight), d->screen.ratio());

    painter.setPen(errorTitle ? titleErrorColor : titleFontColor);
    painter.setFont(titleFont);
    d->drawTextItem(TitleItem, QRect(0, 0, dlgWidth, titleHeight),
                    Qt::AlignHCenter | Qt::AlignVCenter, title);

    painter.setPen(fontColor);
    painter.setFont(textFont);
    int y = Saturating::add(titleHeight, verticalPadding);
    const int lineStep = Saturating::add(lineHeight, DialogForms::LineGap);
    // Glyphs reach at most a font height beyond their line's rectangle.
    const int reach = Saturating::mul(2, QFontMetrics(textFont).height());
    const int firstTop = y;
    // A body cut to the screen shows the lines that fit, from the one scrolled to.
    const int first = std::min(d->topLine, int(lines.size()));
    const int shown = std::min(int(lines.size()) - first, d->lineLimit);
    int drawn = 0;
    for (int i = first; i < first + shown; ++i) {
        // A line whose glyphs cannot reach the buffer would be clipped whole.
        if (y >= ScreenHeight)
            break;
        if (Saturating::add(Saturating::add(y, lineHeight), reach) > 0)
            d->drawTextItem(FirstLineItem + drawn++, QRect(0, y, dlgWidth, lineHeight),
                            Qt::AlignHCenter, lines.at(i));
        y = Saturating::add(y, lineStep);
    }
    d->drawScrollMarks(shown, firstTop, lineStep);

    const int stripTop = Saturating::sub(dlgHeight, softKeyHeight);
    const int halfWidth = dlgWidth / 2;
    const QRect leftBox(0, stripTop, halfWidth, softKeyHeight);
    const QRect rightBox(halfWidth, stripTop, halfWidth, softKeyHeight);
    painter.setFont(softKeyFont);

    painter.setPen(leftPressed ? softKeyBorderActiveColor : softKeyBorderColor);
    painter.setBrush(leftPressed ? softKeyBgActiveColor : softKeyBgColor);
    DialogBox::draw(painter, leftBox, d->screen.ratio());

    painter.setPen(rightPressed ? softKeyBorderActiveColor : softKeyBorderColor);
    painter.setBrush(rightPressed ? softKeyBgActiveColor : softKeyBgColor);
    DialogBox::draw(painter, rightBox, d->screen.ratio());

    painter.setPen(leftPressed ? softKeyFontActiveColor : softKeyFontColor);
    d->drawTextItem(LeftLabelItem, leftBox, Qt::AlignHCenter | Qt::AlignVCenter, leftSoftKey);
    painter.setPen(rightPressed ? softKeyFontActiveColor : softKeyFontColor);
    d->drawTextItem(RightLabelItem, rightBox, Qt::AlignHCenter | Qt::AlignVCenter, rightSoftKey);

    repaint();
}

void jShowDlgPrivate::drawTextItem(int item, const QRect &rect, int flags, const QString &text)
{
    stamps.draw(q->painter, item, rect, flags, text, screen.ratio());
}

void jShowDlg::repaint()
{
    if (hasLineEdit) {
        // Qt hands the focus of a field it hides on along the window's tab
        // chain: in a host's window that would take the soft keys' releases
        // away from a dialog that is its child.
        if (d->screen.form().isChild() && lineEdit->hasFocus())
            setFocus(Qt::OtherFocusReason);
        lineEdit->hide();
    }
    d->screen.present();
}

bool jShowDlg::Show(QString title, QString text, int type)
{
    return DialogShow(*d).message(title, text, type);
}

bool jShowDlg::Show(QString title, QString text, QString editText)
{
    return DialogShow(*d).input(title, text, editText);
}

void jShowDlg::showLine()
{
    if (hasLineEdit && !leftPressed && !rightPressed)
        lineEdit->show();
    lineEdit->setFocus();
    lineEdit->selectAll();
}

void jShowDlg::keyPressEvent(QKeyEvent *event)
{
    switch (LegacyKey::of(event)) {
    case LegacyKey::Return:
        if (hasLineEdit)
            lineEdit->setFocus();
        break;
    case LegacyKey::Up:
    case LegacyKey::Down:
        // The field uses neither key: they scroll a body too tall for the form
        // in the input form too, whose keys go back to its field.
        if (hasLineEdit)
            lineEdit->setFocus();
        d->scrollBody(LegacyKey::of(event) == LegacyKey::Up ? -1 : 1);
        break;
    case LegacyKey::F2:
        d->dismiss();
        break;
    case LegacyKey::F9:
        if (!leftSoftKey.isNull() && !leftPressed) {
            leftPressed = true;
            paint();
        }
        break;
    case LegacyKey::F11:
        if (!rightSoftKey.isNull() && !rightPressed) {
            rightPressed = true;
            paint();
        }
        break;
    default:
        break;
    }
}

void jShowDlg::keyReleaseEvent(QKeyEvent *event)
{
    // Today's window systems report a held key as release and press pairs; only
    // the key really coming up answers.
    if (event->isAutoRepeat())
        return;
    // A release answers only after its own press: not while the pointer holds
    // the soft key down.
    using DialogForms::SoftKey;
    switch (LegacyKey::of(event)) {
    case LegacyKey::F9:
        if (leftPressed && !d->pointerHolds(SoftKey::Left))
            d->answer(SoftKey::Left);
        break;
    case LegacyKey::F11:
        if (rightPressed && !d->pointerHolds(SoftKey::Right))
            d->answer(SoftKey::Right);
        break;
    default:
        break;
    }
}

void jShowDlgPrivate::answer(DialogForms::SoftKey key)
{
    if (key == DialogForms::SoftKey::Left) {
        q->running = false;
        q->leftPressed = false;
        q->result = false;
    } else {
        q->result = true;
        q->running = false;
        q->rightPressed = false;
    }
    q->hide();
    DialogShow::wake(currentShow);
}

void jShowDlgPrivate::dismiss()
{
    if (q->running)
        q->result = false;
    q->running = false;
    q->hide();
    DialogShow::wake(currentShow);
}

void jShowDlgPrivate::pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t)
{
    using DialogForms::SoftKey;
    // During a slide-in the soft keys are not where they are drawn, or not
    // drawn yet.
    if (!q->isVisible() || screen.pictureMoving() || button != Qt::LeftButton
        || pointerKey != SoftKey::None)
        return;
    // A notice waits for nothing: a tap anywhere on it takes it away, as F2.
    if (!q->running) {
        dismiss();
        return;
    }
    const SoftKey key =
        DialogForms::softKeyAt(pos.x(), pos.y(), q->dlgWidth, q->dlgHeight, q->softKeyHeight);
    if (key == SoftKey::None) {
        // Elsewhere a drag scrolls a body too tall for the form.
        bodyDrag = BodyDrag{true, pos.y(), topLine};
        return;
    }
    // As the soft key's own press: refused without a label, or while held.
    const bool left = key == SoftKey::Left;
    bool &pressed = left ? q->leftPressed : q->rightPressed;
    if ((left ? q->leftSoftKey : q->rightSoftKey).isNull() || pressed)
        return;
    pressed = true;
    pointerKey = key;
    q->paint();
}

void jShowDlgPrivate::pointerMove(const QPoint &pos, std::int64_t)
{
    using DialogForms::SoftKey;
    if (bodyDrag.active) {
        const int lines = DialogForms::draggedLines(bodyDrag.startY - pos.y(),
                                                    q->lineHeight + DialogForms::LineGap);
        scrollBody(Saturating::sub(Saturating::add(bodyDrag.startTop, lines), topLine));
        return;
    }
    if (pointerKey == SoftKey::None)
        return;
    // Shown pressed while the pointer is on its box, as a button.
    const bool over =
        DialogForms::softKeyAt(pos.x(), pos.y(), q->dlgWidth, q->dlgHeight, q->softKeyHeight)
        == pointerKey;
    bool &pressed = pointerKey == SoftKey::Left ? q->leftPressed : q->rightPressed;
    if (pressed == over)
        return;
    pressed = over;
    q->paint();
}

void jShowDlgPrivate::pointerRelease(const QPoint &pos, Qt::MouseButton button, std::int64_t)
{
    using DialogForms::SoftKey;
    if (button == Qt::LeftButton)
        bodyDrag = BodyDrag();
    if (button != Qt::LeftButton || pointerKey == SoftKey::None)
        return;
    endPointerPress(
        DialogForms::softKeyAt(pos.x(), pos.y(), q->dlgWidth, q->dlgHeight, q->softKeyHeight)
        == pointerKey);
}

void jShowDlgPrivate::pointerCancel()
{
    bodyDrag = BodyDrag();
    if (pointerKey != DialogForms::SoftKey::None)
        endPointerPress(false);
}

void jShowDlgPrivate::endPointerPress(bool answers)
{
    using DialogForms::SoftKey;
    const SoftKey key = pointerKey;
    pointerKey = SoftKey::None;
    bool &pressed = key == SoftKey::Left ? q->leftPressed : q->rightPressed;
    if (pressed && answers) {
        answer(key);
        return;
    }
    if (pressed) {
        pressed = false;
        q->paint();
    }
    // The press hid the input form's field; without an answer it comes back
    // as it was, text and cursor untouched.
    bringFieldBack();
}

void jShowDlgPrivate::pointerHidden()
{
    pointerKey = DialogForms::SoftKey::None;
    bodyDrag = BodyDrag();
}

void jShowDlgPrivate::partPressed()
{
    if (q->hasLineEdit && q->isVisible())
        q->lineEdit->setFocus(Qt::MouseFocusReason);
}

void jShowDlg::focusInEvent(QFocusEvent *)
{
    // The input form's field stays up: on a fast machine the slide-in ends
    // before the refresh, and hiding the field would leave the user typing
    // into nothing.
    d->screen.refreshAfterFocusIn();
}

void jShowDlg::focusOutEvent(QFocusEvent *) { }

void jShowDlg::showEvent(QShowEvent *)
{
    d->screen.shown();
}

void jShowDlg::paintEvent(QPaintEvent *event)
{
    QPoint offset;
    d->screen.paint(event->rect(), redirected(&offset), offset);
}

void jShowDlgPrivate::placeOnBottomEdge()
{
    screen.place(QRect(q->posX, DialogForms::screenTop(q->dlgHeight),
                       DialogForms::windowWidth(q->dlgWidth), qMax(0, q->dlgHeight)),
                 WidgetScreen::Edge::Bottom);
}

void jShowDlgPrivate::placeField()
{
    q->lineEdit->move(DialogForms::EditMargin,
                      DialogForms::editTop(q->dlgHeight, q->lineEdit->height(), q->verticalPadding,
                                           q->softKeyHeight));
}

void jShowDlgPrivate::showAgain()
{
    placeOnBottomEdge();
    if (q->hasLineEdit)
        placeField();
    q->setFocus();
    q->show();
    screen.form().opened();
    screen.adoptPixelRatio();
    q->paint();
    if (q->hasLineEdit) {
        q->lineEdit->show();
        q->lineEdit->setFocus();
    }
}

bool jShowDlgPrivate::riseFromBottomEdge(DialogShow &show)
{
    q->setFocus();
    screen.adoptPixelRatio();
    q->paint();
    q->show();
    screen.form().opened();
    // Two pixels a copy, the last one at most a pixel below the dialog's place.
    std::vector<int> steps;
    for (int y = q->dlgHeight; y > 0;) {
        y -= 2;
        steps.push_back(y);
    }
    // A nested Show() may slide in inside this slide, and interrupts it.
    switch (screen.slideIn(steps, true, [&show] { return show.interrupted(); })) {
    case WidgetScreen::SlideEnd::Deleted:
        return false;
    case WidgetScreen::SlideEnd::Interrupted:
        show.resume();
        return true;
    case WidgetScreen::SlideEnd::Done:
        break;
    }
    return true;
}

bool jShowDlgPrivate::isAlert() const
{
    return q->errorTitle && !q->hasLineEdit;
}

bool jShowDlgPrivate::isWaiting() const
{
    return q->running;
}

QWidget *jShowDlgPrivate::inputField() const
{
    return q->hasLineEdit ? q->lineEdit : nullptr;
}

QString jShowDlgPrivate::title() const
{
    return q->title;
}

QString jShowDlgPrivate::softKeyLabel(DialogForms::SoftKey key) const
{
    if (key == DialogForms::SoftKey::None)
        return QString();
    return key == DialogForms::SoftKey::Left ? q->leftSoftKey : q->rightSoftKey;
}

bool jShowDlgPrivate::softKeyPressed(DialogForms::SoftKey key) const
{
    return key == DialogForms::SoftKey::Left    ? q->leftPressed
           : key == DialogForms::SoftKey::Right ? q->rightPressed
                                                : false;
}

QRect jShowDlgPrivate::bodyRect() const
{
    const int top = Saturating::add(q->titleHeight, q->verticalPadding);
    const int lineStep = Saturating::add(q->lineHeight, DialogForms::LineGap);
    const int shown = std::max(0, std::min(int(q->lines.size()) - topLine, lineLimit));
    const int height = Saturating::sub(Saturating::mul(shown, lineStep), DialogForms::LineGap);
    return QRect(0, top, std::max(0, q->dlgWidth), std::max(0, height));
}

QRect jShowDlgPrivate::softKeyRect(DialogForms::SoftKey key) const
{
    if (key == DialogForms::SoftKey::None)
        return QRect();
    const int half = std::max(0, q->dlgWidth / 2);
    const int keyTop = Saturating::sub(q->dlgHeight, q->softKeyHeight);
    return QRect(key == DialogForms::SoftKey::Left ? 0 : half, keyTop, half,
                 std::max(0, q->softKeyHeight));
}

int jShowDlgPrivate::lineCapacity() const
{
    if (q->hasLineEdit)
        return DialogForms::inputLineCapacity(q->dlgHeight, q->titleHeight, q->lineHeight,
                                              q->verticalPadding, q->softKeyHeight,
                                              q->lineEdit->height());
    return DialogForms::messageLineCapacity(q->dlgHeight, q->titleHeight, q->lineHeight,
                                            q->verticalPadding, q->softKeyHeight);
}

void jShowDlgPrivate::fitBody(int formHeight)
{
    topLine = 0;
    // A form that fits draws every line, as it always has.
    lineLimit = formHeight > q->dlgHeight ? lineCapacity() : AllLines;
}

void jShowDlgPrivate::scrollBody(int lines)
{
    const int top = DialogForms::scrolledTopLine(topLine, lines, q->lines.size(), lineLimit);
    if (top == topLine)
        return;
    topLine = top;
    // Drawing hides the input form's field, which drops its selection.
    const FieldSelection selection = FieldSelection::of(q->lineEdit);
    q->paint();
    if (bringFieldBack())
        selection.restore(q->lineEdit);
}

bool jShowDlgPrivate::bringFieldBack()
{
    if (!q->hasLineEdit || !q->running || q->leftPressed || q->rightPressed)
        return false;
    q->lineEdit->show();
    q->lineEdit->setFocus();
    return true;
}

void jShowDlgPrivate::drawScrollMarks(int shown, int firstTop, int lineStep)
{
    using namespace Saturating;
    const bool above = topLine > 0;
    const bool below = add(topLine, shown) < q->lines.size();
    if (!above && !below)
        return;
    // Each mark is centred in the space between the body and what borders it:
    // the title bar's outline above, the text field or the soft keys below.
    const int lastBottom = sub(add(firstTop, mul(shown, lineStep)), DialogForms::LineGap);
    const int belowEnd = q->hasLineEdit ? DialogForms::editTop(q->dlgHeight, q->lineEdit->height(),
                                                               q->verticalPadding, q->softKeyHeight)
                                        : sub(q->dlgHeight, q->softKeyHeight);
    const auto drawMark = [&](int bandTop, int bandEnd, bool up) {
        const int top = add(bandTop, (sub(sub(bandEnd, bandTop), ScrollMarkHeight)) / 2);
        const int centre = q->dlgWidth / 2;
        for (int row = 0; row < ScrollMarkHeight; ++row) {
            const int half = up ? row : ScrollMarkHeight - 1 - row;
            q->painter.fillRect(QRect(centre - half, add(top, row), 2 * half + 1, 1), q->fontColor);
        }
    };
    if (above)
        drawMark(add(q->titleHeight, 1), firstTop, true);
    if (below)
        drawMark(lastBottom, belowEnd, false);
}
