#include "jshowdlg.h"

#include "dialogforms.h"
#include "dialogsettings.h"
#include "keymap.h"
#include "screensurface.h"
#include "settingsvalue.h"
#include "textwrap.h"
#include "zconfig.h"
#include "zlineedit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QTimer>

#include <utility>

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

// A font of the platform's default family.
QFont defaultFamilyFont(int pointSize, int weight)
{
    return QFont(QApplication::font().family(), pointSize, weight, false);
}

} // namespace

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
    , dlgHeight(DialogForms::ScreenHeight)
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
    , surface(new ScreenSurface(this))
{
    setObjectName(QStringLiteral("jShowDlg"));
    // Nothing erases or fills the dialog: the screen shows only copies of the buffer,
    // and what no copy has reached stays see-through.
    setAttribute(Qt::WA_TranslucentBackground);

    titleFont = defaultFamilyFont(15, QFont::Black);
    textFont = defaultFamilyFont(15, QFont::Light);
    softKeyFont = defaultFamilyFont(15, QFont::Light);

    buffer = new QPixmap(DialogForms::ScreenWidth, DialogForms::ScreenHeight);
    // Parts the drawing never reaches stay transparent in every copy.
    buffer->fill(Qt::transparent);

    lineEdit = new ZLineEdit(this, "LineEdit", LineEditClassId);
    lineEdit->setInsertionMethod(ZLineEdit::Overwrite);
    lineEdit->setTitle(QStringLiteral(""));
    lineEdit->hide();

    for (int &width : widthCache)
        width = -1;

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
    delete surface;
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

    titleFont.setPixelSize(titleFontSize);
    textFont.setPixelSize(fontSize);
    softKeyFont.setPixelSize(softKeyFontSize);

    // A width under 10 leaves no room for the field; Qt refuses negative sizes.
    lineEdit->setFixedWidth(qMax(0, dlgWidth - 10));
    lineEdit->setFontScale(fontScaleOf(editFontSize));
    lineEdit->setFixedHeight(editHeight);
}

int jShowDlg::charWidth(const QFontMetrics &metrics, QChar c)
{
    const ushort code = c.unicode();
    if (code >= 256)
        return metrics.horizontalAdvance(c);
    int &width = widthCache[code];
    if (width < 0)
        width = metrics.horizontalAdvance(c);
    return width;
}

void jShowDlg::setText(QString text)
{
    lines.clear();
    const QFontMetrics metrics(textFont);
    const int available = Settings::sub(Settings::sub(dlgWidth, metrics.maxWidth()), 10);
    if (!text.isEmpty()) {
        if (widthCacheFont != textFont) {
            widthCacheFont = textFont;
            for (int &width : widthCache)
                width = -1;
        }
        lines = TextWrap::wrap(text, available, [&](QChar c) { return charWidth(metrics, c); });
    }
    lineHeight = metrics.height();
}

void jShowDlg::paint()
{
    painter.setPen(QPen(borderColor, borderSize, Qt::SolidLine));
    painter.setBrush(bgColor);
    painter.drawRect(0, 0, dlgWidth, dlgHeight);

    painter.setPen(titleBorderColor);
    painter.setBrush(titleBgColor);
    painter.drawRect(0, 0, dlgWidth, titleHeight);

    painter.setPen(errorTitle ? titleErrorColor : titleFontColor);
    painter.setFont(titleFont);
    painter.drawText(0, 0, dlgWidth, titleHeight, Qt::AlignHCenter | Qt::AlignVCenter, title);

    painter.setPen(fontColor);
    painter.setFont(textFont);
    int y = Settings::add(titleHeight, verticalPadding);
    const int lineStep = Settings::add(lineHeight, DialogForms::LineGap);
    for (const QString &line : std::as_const(lines)) {
        // Lines below the buffer would be clipped whole.
        if (y >= DialogForms::ScreenHeight)
            break;
        painter.drawText(0, y, dlgWidth, lineHeight, Qt::AlignHCenter, line);
        y = Settings::add(y, lineStep);
    }

    const int stripTop = Settings::sub(dlgHeight, softKeyHeight);
    const int halfWidth = dlgWidth / 2;
    painter.setFont(softKeyFont);

    painter.setPen(leftPressed ? softKeyBorderActiveColor : softKeyBorderColor);
    painter.setBrush(leftPressed ? softKeyBgActiveColor : softKeyBgColor);
    painter.drawRect(0, stripTop, halfWidth, softKeyHeight);

    painter.setPen(rightPressed ? softKeyBorderActiveColor : softKeyBorderColor);
    painter.setBrush(rightPressed ? softKeyBgActiveColor : softKeyBgColor);
    painter.drawRect(halfWidth, stripTop, halfWidth, softKeyHeight);

    painter.setPen(leftPressed ? softKeyFontActiveColor : softKeyFontColor);
    painter.drawText(0, stripTop, halfWidth, softKeyHeight, Qt::AlignHCenter | Qt::AlignVCenter,
                     leftSoftKey);
    painter.setPen(rightPressed ? softKeyFontActiveColor : softKeyFontColor);
    painter.drawText(halfWidth, stripTop, halfWidth, softKeyHeight,
                     Qt::AlignHCenter | Qt::AlignVCenter, rightSoftKey);

    repaint();
}

void jShowDlg::repaint()
{
    if (hasLineEdit)
        lineEdit->hide();
    surface->copy(0, 0, *buffer);
}

bool jShowDlg::Show(QString title, QString text, int type)
{
    hasLineEdit = false;
    lineEdit->hide();
    result = false;
    errorTitle = false;
    running = true;

    const DialogForms::MessageForm form = DialogForms::messageForm(type);
    if (form.setsLabels)
        initSoftKey(labelText(form.left), labelText(form.right));
    errorTitle = form.errorTitle;
    if (!form.waits)
        running = false;

    this->title = title;
    setText(text);
    dlgHeight = DialogForms::messageHeight(titleHeight, lines.size(), lineHeight, verticalPadding,
                                           softKeyHeight);

    const QPointer<jShowDlg> alive(this);
    placeOnBottomEdge();
    if (!riseFromBottomEdge(alive) || !waitForAnswer(alive))
        return false;
    return result;
}

bool jShowDlg::Show(QString title, QString text, QString editText)
{
    hasLineEdit = true;
    lineEdit->hide();
    errorTitle = false;
    result = false;
    running = true;
    initSoftKey(lng_Cancel, lng_Ok);

    this->title = title;
    setText(text);
    lineEdit->setEditText(editText);
    const int editHeight = lineEdit->height();
    dlgHeight = DialogForms::inputHeight(titleHeight, lines.size(), lineHeight, verticalPadding,
                                         softKeyHeight, editHeight);

    const QPointer<jShowDlg> alive(this);
    placeOnBottomEdge();
    lineEdit->move(DialogForms::EditMargin,
                   DialogForms::editTop(dlgHeight, editHeight, verticalPadding, softKeyHeight));
    if (!riseFromBottomEdge(alive))
        return false;
    showLine();
    if (!waitForAnswer(alive))
        return false;
    return result;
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
    case LegacyKey::Up:
    case LegacyKey::Down:
        if (hasLineEdit)
            lineEdit->setFocus();
        break;
    case LegacyKey::F2:
        if (running)
            result = false;
        running = false;
        hide();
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
    switch (LegacyKey::of(event)) {
    case LegacyKey::F9:
        if (leftPressed) {
            running = false;
            leftPressed = false;
            result = false;
            hide();
        }
        break;
    case LegacyKey::F11:
        if (rightPressed) {
            result = true;
            running = false;
            rightPressed = false;
            hide();
        }
        break;
    default:
        break;
    }
}

void jShowDlg::focusInEvent(QFocusEvent *)
{
    QTimer::singleShot(FocusRepaintDelay, this, &jShowDlg::refreshAfterFocusIn);
}

void jShowDlg::focusOutEvent(QFocusEvent *) { }

void jShowDlg::showEvent(QShowEvent *)
{
    surface->reset();
}

void jShowDlg::paintEvent(QPaintEvent *event)
{
    surface->present(event->rect());
}

void jShowDlg::placeOnBottomEdge()
{
    resize(DialogForms::windowWidth(dlgWidth), qMax(0, dlgHeight));
    move(posX, DialogForms::screenTop(dlgHeight));
}

bool jShowDlg::riseFromBottomEdge(const QPointer<jShowDlg> &alive)
{
    setFocus();
    paint();
    show();
    for (int y = dlgHeight; y > 0;) {
        y -= 2;
        surface->copy(0, y, *buffer);
        QApplication::processEvents();
        // A handler may have deleted the dialog; touch nothing of it then.
        if (!alive)
            return false;
    }
    surface->copy(0, 0, *buffer);
    return true;
}

bool jShowDlg::waitForAnswer(const QPointer<jShowDlg> &alive)
{
    while (running) {
        // Sleeps until something happens instead of keeping a core busy.
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!alive)
            return false;
    }
    return true;
}

void jShowDlg::refreshAfterFocusIn()
{
    // As repaint(), but the input form's field stays up: on a fast machine the
    // slide-in ends before this runs, and hiding the field would leave the user
    // typing into nothing.
    surface->copy(0, 0, *buffer);
}
