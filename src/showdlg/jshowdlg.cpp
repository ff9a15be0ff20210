#include "jshowdlg.h"
#include "jshowdlg_p.h"

#include "devicepixels.h"
#include "dialogaccessibility.h"
#include "dialogforms.h"
#include "dialogsettings.h"
#include "dialogtextwrap.h"
#include "glyphfallback.h"
#include "legacykey.h"
#include "opaquebounds.h"
#include "pointerevent.h"
#include "saturating.h"
#include "screensize.h"
#include "screensurface.h"
#include "settings.h"
#include "slidepacer.h"
#include "zconfig.h"
#include "zlineedit.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

using namespace jorvint;

// lng_Cancel is constructed first.
QString lng_Cancel;
QString lng_Ok;

namespace {

constexpr int LineEditClassId = 39;
constexpr int FocusRepaintDelay = 100;

QString labelText(DialogForms::Label label)
{
    switch (label) {
    case DialogForms::Label::Ok:
        return lng_Ok;
    case DialogForms::Label::Cancel:
        return lng_Cancel;
    case DialogForms::Label::None:
        break;
    }
    return QString();
}

constexpr int TitleItem = 0;
constexpr int LeftLabelItem = 1;
constexpr int RightLabelItem = 2;
constexpr int FirstLineItem = 3;

// Rows of a scroll mark: a triangle 2 x 4 - 1 pixels wide at its base.
constexpr int ScrollMarkHeight = 4;

using TextStamp = jShowDlgPrivate::TextStamp;
using ShowFrame = jShowDlgPrivate::ShowFrame;

// Renders @p text as QPainter::drawText(rect, flags, text) would draw it at
// device pixel ratio @p ratio, keeping only what falls inside @p area.
TextStamp stampText(const QRect &rect, int flags, const QString &text, const QFont &font,
                    const QColor &colour, const QRect &area, qreal ratio)
{
    TextStamp stamp{text, font, colour, rect, flags, true, QImage(), QPointF()};
    if (text.isEmpty())
        return stamp;
    const QFontMetrics metrics(font);
    // Glyphs may reach past the text's logical box.
    const int margin = metrics.height();
    const QRect bounds =
        metrics.boundingRect(rect, flags, text).adjusted(-margin, -margin, margin, margin) & area;
    if (bounds.isEmpty())
        return stamp;
    QImage image(DevicePixels::size(bounds.size(), ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter stampPainter(&image);
        stampPainter.setFont(font);
        stampPainter.setPen(colour);
        stampPainter.translate(-bounds.topLeft());
        GlyphFallback::drawText(stampPainter, rect, flags, text);
    }
    const QRect ink = opaqueBounds(image);
    if (ink.isEmpty())
        return stamp;
    // Cut at whole logical pixels, so that the stamp lands on device pixels.
    const QRect kept =
        DevicePixels::rect(DevicePixels::logicalCover(ink, ratio), ratio) & image.rect();
    stamp.image = image.copy(kept);
    stamp.origin = QPointF(bounds.topLeft()) + QPointF(kept.topLeft()) / ratio;
    return stamp;
}

// Keeps the frame of one Show() current while it runs.
class ShowScope
{
public:
    explicit ShowScope(jShowDlgPrivate *d) : m_alive(d->q), m_d(d) { d->enterShow(frame); }
    ~ShowScope()
    {
        // The dialog may have been deleted inside the show, its private part with it.
        if (!m_alive)
            return;
        m_d->currentShow = frame.outer;
        if (!frame.outer)
            m_d->quitting = false;
        // The show this one interrupted goes back to its own content now.
        jShowDlgPrivate::wake(frame.outer);
    }
    ShowScope(const ShowScope &) = delete;
    ShowScope &operator=(const ShowScope &) = delete;

    ShowFrame frame;

private:
    QPointer<jShowDlg> m_alive;
    jShowDlgPrivate *m_d;
};

} // namespace

// The dialog's pointer events, and the presses on its field, taken before the
// widgets' own handlers: the installed class keeps the handlers it has always had.
class jShowDlgPrivate::PointerInput : public QObject
{
public:
    explicit PointerInput(jShowDlgPrivate *dialog) : m_dialog(dialog) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_dialog->q) {
            // A press on the field gives it the focus, also one that the
            // window system did not send (Qt gives it none then); the field
            // does the rest.
            const bool press = event->type() == QEvent::MouseButtonPress
                               || event->type() == QEvent::MouseButtonDblClick;
            if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_dialog->fieldPressed();
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_dialog->pointerPress(PointerEvent::position(mouse), mouse->button());
            break;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton)
                m_dialog->pointerMove(PointerEvent::position(mouse));
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_dialog->pointerRelease(PointerEvent::position(mouse), mouse->button());
            break;
        }
        case QEvent::Hide:
            m_dialog->pointerKey = DialogForms::SoftKey::None;
            return false;
        default:
            return false;
        }
        event->accept();
        return true;
    }

private:
    jShowDlgPrivate *m_dialog;
};

jShowDlgPrivate::jShowDlgPrivate(jShowDlg *dialog)
    : q(dialog), surface(dialog), pointerInput(new PointerInput(this))
{
    std::fill(std::begin(widths), std::end(widths), -1);
    dialog->installEventFilter(pointerInput.get());
}

jShowDlgPrivate::~jShowDlgPrivate() = default;

void jShowDlgPrivate::measureIn(const QFont &font)
{
    if (widthFont == font)
        return;
    widthFont = font;
    std::fill(std::begin(widths), std::end(widths), -1);
}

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
    DialogAccessibility::install();
    // Nothing erases or fills the dialog: the screen shows only copies of the buffer,
    // and what no copy has reached stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);

    titleFont = DialogForms::initialFont(QFont::Black);
    textFont = DialogForms::initialFont(QFont::Light);
    softKeyFont = DialogForms::initialFont(QFont::Light);

    // Parts the drawing never reaches stay transparent in every copy. Until it
    // is shown the dialog draws at the ratio of the screen it would open on.
    d->ratio = DevicePixels::sane(devicePixelRatioF());
    buffer =
        new QPixmap(DevicePixels::transparentPixmap(QSize(ScreenWidth, ScreenHeight), d->ratio));

    lineEdit = new ZLineEdit(this, "LineEdit", LineEditClassId);
    lineEdit->setInsertionMethod(ZLineEdit::Insert);
    lineEdit->setTitle(QStringLiteral(""));
    // QLineEdit cuts its text at 32,767 characters; a preset answered unedited
    // must come back whole.
    lineEdit->setMaxLength(std::numeric_limits<int>::max());
    lineEdit->hide();
    lineEdit->installEventFilter(d->pointerInput.get());

    readSkinCfg();

    painter.begin(buffer);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.setBackground(palette().brush(backgroundRole()));
}

jShowDlg::~jShowDlg()
{
    // The painter must end before the pixmap it paints on goes.
    painter.end();
    delete buffer;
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
    using namespace DialogSettings;
    Reading values[KeyCount];
    {
        ZConfig config(fileName(), true);
        for (int key = 0; key < KeyCount; ++key)
            values[key] = read(config, Key(key));
        config.flush();
    }

    dlgWidth = values[Width].value;
    posX = values[PosX].value;
    vibrateDuration = values[VibrateDuration].value;
    vibrateLevel = values[VibrateLevel].value;
    bgColor = values[BgColor].colour;
    borderColor = values[BorderColor].colour;
    borderSize = values[BorderSize].value;
    fontColor = values[FontColor].colour;
    fontSize = values[FontSize].value;
    verticalPadding = values[VerticalPadding].value;
    titleHeight = values[TitleHeight].value;
    titleBgColor = values[TitleBgColor].colour;
    titleBorderColor = values[TitleBorderColor].colour;
    titleFontColor = values[TitleFontColor].colour;
    titleErrorColor = values[TitleFontErrorColor].colour;
    titleFontSize = values[TitleFontSize].value;
    softKeyHeight = values[SoftKeyHeight].value;
    softKeyBgColor = values[SoftKeyBgColor].colour;
    softKeyBorderColor = values[SoftKeyBorderColor].colour;
    softKeyFontColor = values[SoftKeyFontColor].colour;
    softKeyBgActiveColor = values[SoftKeyBgActiveColor].colour;
    softKeyBorderActiveColor = values[SoftKeyBorderActiveColor].colour;
    softKeyFontActiveColor = values[SoftKeyFontActiveColor].colour;
    softKeyFontSize = values[SoftKeyFontSize].value;
    editHeight = values[EditHeight].value;
    editFontSize = values[EditFontSize].value;
    d->slideDuration = values[SlideDuration].value;

    titleFont.setPixelSize(titleFontSize);
    textFont.setPixelSize(fontSize);
    softKeyFont.setPixelSize(softKeyFontSize);

    // A width under 10 leaves no room for the field; Qt refuses negative sizes.
    lineEdit->setFixedWidth(qMax(0, dlgWidth - 10));
    lineEdit->setFontScale(fontScaleOf(editFontSize));
    lineEdit->setFixedHeight(editHeight);
}

void jShowDlg::setText(QString text)
{
    DialogAccessibility::bodyChanged(this, text);
    lines.clear();
    d->topLine = 0;
    d->lineLimit = jShowDlgPrivate::AllLines;
    const QFontMetrics metrics(textFont);
    const int available = DialogForms::textWidth(dlgWidth, metrics.maxWidth());
    if (!text.isEmpty()) {
        d->measureIn(textFont);
        int *widths = d->widths;
        lines = DialogTextWrap::wrap(text, available, [&](QStringView cluster) {
            // A cluster of several units (a surrogate pair, accents) is shaped as
            // one; beyond Latin-1 a character may come from the regular face.
            if (cluster.size() != 1)
                return GlyphFallback::advance(cluster.toString(), textFont);
            const QChar c = cluster.at(0);
            const ushort code = c.unicode();
            if (code >= 256)
                return GlyphFallback::advance(QString(c), textFont);
            if (widths[code] < 0)
                widths[code] = metrics.horizontalAdvance(c);
            return widths[code];
        });
    }
    lineHeight = metrics.height();
}

void jShowDlg::paint()
{
    painter.setPen(QPen(borderColor, borderSize, Qt::SolidLine));
    painter.setBrush(bgColor);
    d->drawBox(QRect(0, 0, dlgWidth, dlgHeight));

    painter.setPen(titleBorderColor);
    painter.setBrush(titleBgColor);
    d->drawBox(QRect(0, 0, dlgWidth, titleHeight));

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
    d->drawBox(leftBox);

    painter.setPen(rightPressed ? softKeyBorderActiveColor : softKeyBorderColor);
    painter.setBrush(rightPressed ? softKeyBgActiveColor : softKeyBgColor);
    d->drawBox(rightBox);

    painter.setPen(leftPressed ? softKeyFontActiveColor : softKeyFontColor);
    d->drawTextItem(LeftLabelItem, leftBox, Qt::AlignHCenter | Qt::AlignVCenter, leftSoftKey);
    painter.setPen(rightPressed ? softKeyFontActiveColor : softKeyFontColor);
    d->drawTextItem(RightLabelItem, rightBox, Qt::AlignHCenter | Qt::AlignVCenter, rightSoftKey);

    repaint();
}

void jShowDlgPrivate::drawBox(const QRect &rect)
{
    QPainter &painter = q->painter;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const auto opaqueSolid = [](const QBrush &b) {
        return b.style() == Qt::SolidPattern && b.color().isValid() && b.color().alpha() == 255;
    };
    // The painter's outline of a rectangle is slow; a one-pixel opaque outline
    // around an opaque fill is the same five plain fills.
    const bool plain = pen.style() == Qt::SolidLine && pen.widthF() <= 1.0
                       && opaqueSolid(pen.brush()) && opaqueSolid(brush)
                       && !painter.testRenderHint(QPainter::Antialiasing) && rect.width() > 0
                       && rect.height() > 0;
    if (!plain) {
        if (ratio == 1)
            painter.drawRect(rect);
        else
            drawEnlargedBox(rect);
        return;
    }
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    painter.fillRect(rect, brush);
    painter.fillRect(QRect(rect.x(), rect.y(), rect.width() + 1, 1), pen.brush());
    painter.fillRect(QRect(rect.x(), bottom, rect.width() + 1, 1), pen.brush());
    painter.fillRect(QRect(rect.x(), rect.y() + 1, 1, rect.height() - 1), pen.brush());
    painter.fillRect(QRect(right, rect.y() + 1, 1, rect.height() - 1), pen.brush());
}

void jShowDlgPrivate::drawEnlargedBox(const QRect &rect)
{
    QPainter &painter = q->painter;
    const QPen pen = painter.pen();
    // Room for the outline on every side, cut to the picture.
    const int reach = int(std::ceil(pen.widthF() / 2)) + 2;
    const QRect area = rect.normalized().adjusted(-reach, -reach, reach + 1, reach + 1)
                       & QRect(0, 0, ScreenWidth, ScreenHeight);
    if (area.isEmpty())
        return;
    QImage box(area.size(), QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    {
        QPainter boxPainter(&box);
        boxPainter.translate(-area.topLeft());
        boxPainter.setPen(pen);
        boxPainter.setBrush(painter.brush());
        boxPainter.drawRect(rect);
    }
    // Blending the finished box gives what blending its fill and then its
    // outline gives; each logical pixel becomes ratio x ratio device pixels.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(area), box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void jShowDlgPrivate::drawTextItem(int item, const QRect &rect, int flags, const QString &text)
{
    const QPainter &painter = q->painter;
    if (stamps.size() <= size_t(item))
        stamps.resize(item + 1);
    TextStamp &stamp = stamps[item];
    const QFont &font = painter.font();
    const QColor colour = painter.pen().color();
    if (!stamp.holds(rect, flags, text, font, colour))
        stamp = stampText(rect, flags, text, font, colour, QRect(0, 0, ScreenWidth, ScreenHeight),
                          ratio);
    if (!stamp.image.isNull())
        q->painter.drawImage(stamp.origin, stamp.image);
}

void jShowDlg::repaint()
{
    if (hasLineEdit)
        lineEdit->hide();
    d->surface.copy(0, 0, *buffer);
}

bool jShowDlg::Show(QString title, QString text, int type)
{
    ShowScope scope(d.get());
    hasLineEdit = false;
    lineEdit->hide();
    const DialogForms::MessageForm form = DialogForms::messageForm(type);
    result = false;
    errorTitle = form.errorTitle;
    running = form.waits;
    if (form.setsLabels)
        initSoftKey(labelText(form.left), labelText(form.right));

    this->title = title;
    setText(text);
    const int height = DialogForms::messageHeight(titleHeight, lines.size(), lineHeight,
                                                  verticalPadding, softKeyHeight);
    dlgHeight = DialogForms::shownHeight(height);
    d->fitBody(height);
    return d->presentAndWait(false, scope.frame);
}

bool jShowDlg::Show(QString title, QString text, QString editText)
{
    ShowScope scope(d.get());
    hasLineEdit = true;
    lineEdit->hide();
    errorTitle = false;
    result = false;
    running = true;
    initSoftKey(lng_Cancel, lng_Ok);

    this->title = title;
    setText(text);
    lineEdit->setEditText(editText);
    const int height = DialogForms::inputHeight(titleHeight, lines.size(), lineHeight,
                                                verticalPadding, softKeyHeight, lineEdit->height());
    dlgHeight = DialogForms::shownHeight(height);
    d->fitBody(height);
    return d->presentAndWait(true, scope.frame);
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
        if (hasLineEdit)
            lineEdit->setFocus();
        else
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
    wake(currentShow);
}

void jShowDlgPrivate::dismiss()
{
    if (q->running)
        q->result = false;
    q->running = false;
    q->hide();
    wake(currentShow);
}

void jShowDlgPrivate::pointerPress(const QPoint &pos, Qt::MouseButton button)
{
    using DialogForms::SoftKey;
    if (!q->isVisible() || button != Qt::LeftButton || pointerKey != SoftKey::None)
        return;
    // A notice waits for nothing: a tap anywhere on it takes it away, as F2.
    if (!q->running) {
        dismiss();
        return;
    }
    const SoftKey key =
        DialogForms::softKeyAt(pos.x(), pos.y(), q->dlgWidth, q->dlgHeight, q->softKeyHeight);
    if (key == SoftKey::None)
        return;
    // As the soft key's own press: refused without a label, or while held.
    const bool left = key == SoftKey::Left;
    bool &pressed = left ? q->leftPressed : q->rightPressed;
    if ((left ? q->leftSoftKey : q->rightSoftKey).isNull() || pressed)
        return;
    pressed = true;
    pointerKey = key;
    q->paint();
}

void jShowDlgPrivate::pointerMove(const QPoint &pos)
{
    using DialogForms::SoftKey;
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

void jShowDlgPrivate::pointerRelease(const QPoint &pos, Qt::MouseButton button)
{
    using DialogForms::SoftKey;
    if (button != Qt::LeftButton || pointerKey == SoftKey::None)
        return;
    const SoftKey key = pointerKey;
    pointerKey = SoftKey::None;
    bool &pressed = key == SoftKey::Left ? q->leftPressed : q->rightPressed;
    const bool over =
        DialogForms::softKeyAt(pos.x(), pos.y(), q->dlgWidth, q->dlgHeight, q->softKeyHeight)
        == key;
    if (pressed && over) {
        answer(key);
        return;
    }
    if (pressed) {
        pressed = false;
        q->paint();
    }
    // The press hid the input form's field; without an answer it comes back
    // as it was, text and cursor untouched.
    if (q->hasLineEdit && q->running && !q->leftPressed && !q->rightPressed) {
        q->lineEdit->show();
        q->lineEdit->setFocus();
    }
}

void jShowDlgPrivate::fieldPressed()
{
    if (q->hasLineEdit && q->isVisible())
        q->lineEdit->setFocus(Qt::MouseFocusReason);
}

void jShowDlg::focusInEvent(QFocusEvent *)
{
    QTimer::singleShot(FocusRepaintDelay, this, [this] { d->refreshAfterFocusIn(); });
}

void jShowDlg::focusOutEvent(QFocusEvent *) { }

void jShowDlg::showEvent(QShowEvent *)
{
    d->surface.reset();
}

void jShowDlg::paintEvent(QPaintEvent *event)
{
    QPoint offset;
    QPaintDevice *target = redirected(&offset);
    d->surface.present(event->rect(), target, offset);
}

// The input form places and hands over its field around the slide-in.
void jShowDlgPrivate::enterShow(ShowFrame &frame)
{
    frame.outer = currentShow;
    // Two nested shows in a row: the first one's state is not the outer one's.
    if (currentShow && !currentShow->interrupted) {
        currentShow->saved = state();
        currentShow->interrupted = true;
    }
    currentShow = &frame;
}

bool jShowDlgPrivate::presentAndWait(bool inputForm, ShowFrame &frame)
{
    const QPointer<jShowDlg> alive(q);
    placeOnBottomEdge();
    if (inputForm)
        placeField();
    if (!riseFromBottomEdge(alive, frame))
        return false;
    DialogAccessibility::shown(q);
    if (inputForm)
        q->showLine();
    return waitForAnswer(alive, frame) && q->result;
}

void jShowDlgPrivate::placeField()
{
    q->lineEdit->move(DialogForms::EditMargin,
                      DialogForms::editTop(q->dlgHeight, q->lineEdit->height(), q->verticalPadding,
                                           q->softKeyHeight));
}

void jShowDlgPrivate::placeOnBottomEdge()
{
    q->resize(DialogForms::windowWidth(q->dlgWidth), qMax(0, q->dlgHeight));
    q->move(q->posX, DialogForms::screenTop(q->dlgHeight));
}

bool jShowDlgPrivate::riseFromBottomEdge(const QPointer<jShowDlg> &alive, ShowFrame &frame)
{
    q->setFocus();
    adoptPixelRatio();
    q->paint();
    q->show();
    const int copies = q->dlgHeight > 0 ? q->dlgHeight / 2 + q->dlgHeight % 2 : 0;
    SlidePacer pacer(q, copies, slideDuration);
    // A nested Show() may slide in inside this slide.
    const bool outerSlide = pacedSlide;
    pacedSlide = outerSlide || (pacer.durationMs() > 0 && copies > 1);
    int copy = 0;
    for (int y = q->dlgHeight; y > 0; ++copy) {
        y -= 2;
        surface.copy(0, y, *q->buffer);
        QApplication::processEvents();
        // An answer hides the dialog, which ends the pacing: the copies left are lost.
        if (alive && !frame.interrupted)
            pacer.waitAfter(copy);
        // A handler may have deleted the dialog; touch nothing of it then.
        if (!alive)
            return false;
        if (frame.interrupted) {
            pacedSlide = outerSlide;
            resume(frame);
            return true;
        }
    }
    pacedSlide = outerSlide;
    surface.copy(0, 0, *q->buffer);
    return true;
}

bool jShowDlgPrivate::waitForAnswer(const QPointer<jShowDlg> &alive, ShowFrame &frame)
{
    // A loop of its own, as QDialog::exec() runs, sleeping until something
    // happens: QCoreApplication::exit(), where quit() ends, ends every loop
    // running and makes a new one return at once, while a plain processEvents()
    // would never hear of it.
    QEventLoop loop;
    QObject::connect(q, &QObject::destroyed, &loop, &QEventLoop::quit);
    frame.loop = &loop;
    while (q->running) {
        frame.woken = false;
        loop.exec();
        if (!alive)
            return false;
        if (!frame.woken || quitting) {
            // The outer show of a nested one that quit still gets its own state back.
            if (frame.interrupted)
                resume(frame);
            endForQuit();
            break;
        }
        // A nested Show() answered itself only; this one waits on for its own answer.
        if (frame.interrupted)
            resume(frame);
    }
    frame.loop = nullptr;
    DialogAccessibility::answered(q);
    return true;
}

void jShowDlgPrivate::wake(ShowFrame *frame)
{
    if (!frame || !frame->loop)
        return;
    frame->woken = true;
    frame->loop->exit();
}

void jShowDlgPrivate::endForQuit()
{
    quitting = true;
    q->running = false;
    q->result = false;
    q->hide();
}

jShowDlgPrivate::ShowState jShowDlgPrivate::state() const
{
    ShowState state;
    state.title = q->title;
    state.lines = q->lines;
    state.leftSoftKey = q->leftSoftKey;
    state.rightSoftKey = q->rightSoftKey;
    state.hasLineEdit = q->hasLineEdit;
    state.errorTitle = q->errorTitle;
    state.running = q->running;
    state.result = q->result;
    state.visible = q->isVisible();
    state.dlgHeight = q->dlgHeight;
    state.lineHeight = q->lineHeight;
    state.topLine = topLine;
    state.lineLimit = lineLimit;
    state.editText = q->lineEdit->text();
    state.cursorPosition = q->lineEdit->cursorPosition();
    return state;
}

void jShowDlgPrivate::resume(ShowFrame &frame)
{
    frame.interrupted = false;
    const ShowState &saved = frame.saved;
    q->title = saved.title;
    q->lines = saved.lines;
    q->initSoftKey(saved.leftSoftKey, saved.rightSoftKey);
    q->hasLineEdit = saved.hasLineEdit;
    q->errorTitle = saved.errorTitle;
    q->running = saved.running;
    q->result = saved.result;
    q->dlgHeight = saved.dlgHeight;
    q->lineHeight = saved.lineHeight;
    topLine = saved.topLine;
    lineLimit = saved.lineLimit;
    q->lineEdit->hide();
    // Only the input form owns the field's text: after a message form the
    // nested input form's text stays for the host to read.
    if (saved.hasLineEdit) {
        q->lineEdit->setEditText(saved.editText);
        q->lineEdit->setCursorPosition(saved.cursorPosition);
    }
    if (!saved.visible || quitting) {
        q->hide();
        return;
    }
    placeOnBottomEdge();
    if (saved.hasLineEdit)
        placeField();
    q->setFocus();
    q->show();
    adoptPixelRatio();
    q->paint();
    if (saved.hasLineEdit) {
        q->lineEdit->show();
        q->lineEdit->setFocus();
    }
}

jShowDlgPrivate *jShowDlgPrivate::get(jShowDlg *dialog)
{
    return dialog->d.get();
}

const jShowDlgPrivate *jShowDlgPrivate::get(const jShowDlg *dialog)
{
    return dialog->d.get();
}

jShowDlgPrivate::ReaderView jShowDlgPrivate::readerView() const
{
    ReaderView view;
    view.title = q->title;
    view.alert = q->errorTitle && !q->hasLineEdit;
    view.running = q->running;
    view.field = q->hasLineEdit ? q->lineEdit : nullptr;
    view.leftSoftKey = q->leftSoftKey;
    view.rightSoftKey = q->rightSoftKey;
    view.leftPressed = q->leftPressed;
    view.rightPressed = q->rightPressed;

    const int top = Saturating::add(q->titleHeight, q->verticalPadding);
    const int lineStep = Saturating::add(q->lineHeight, DialogForms::LineGap);
    const int shown = std::max(0, std::min(int(q->lines.size()) - topLine, lineLimit));
    const int height = Saturating::sub(Saturating::mul(shown, lineStep), DialogForms::LineGap);
    view.body = QRect(0, top, std::max(0, q->dlgWidth), std::max(0, height));

    const int half = std::max(0, q->dlgWidth / 2);
    const int keyTop = Saturating::sub(q->dlgHeight, q->softKeyHeight);
    const int keyHeight = std::max(0, q->softKeyHeight);
    view.leftKey = QRect(0, keyTop, half, keyHeight);
    view.rightKey = QRect(half, keyTop, half, keyHeight);
    return view;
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
    q->paint();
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

void jShowDlgPrivate::refreshAfterFocusIn()
{
    // A paced slide ends in a copy of the whole picture anyway; this one in
    // its middle would jump to the end and back.
    if (pacedSlide)
        return;
    // As repaint(), but the input form's field stays up: on a fast machine the
    // slide-in ends before this runs, and hiding the field would leave the user
    // typing into nothing.
    surface.copy(0, 0, *q->buffer);
}

bool jShowDlgPrivate::adoptPixelRatio()
{
    return adoptPixelRatio(DevicePixels::sane(q->devicePixelRatioF()));
}

bool jShowDlgPrivate::adoptPixelRatio(qreal wanted)
{
    if (wanted == ratio)
        return false;
    ratio = wanted;
    DevicePixels::replacePaintedPixmap(q->painter, *q->buffer, QSize(ScreenWidth, ScreenHeight),
                                       ratio);
    stamps.clear();
    // The copies on screen came from the picture just replaced.
    surface.reset();
    return true;
}
