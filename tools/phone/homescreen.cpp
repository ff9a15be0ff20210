#include "homescreen.h"

#include "rtltexts.h"
#include "screencomposer.h"
#include "skinfiles.h"

#include <joptionsmenu.h>
#include <jshowdlg.h>
#include <zlineedit.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

const QColor statusColor(0x0b, 0x1d, 0x2a);
const QColor backgroundColor(0x16, 0x38, 0x4f);
const QColor dimTextColor(0x9f, 0xb6, 0xc6);
const QColor trueColor(0x2e, 0xcc, 0x71);
const QColor falseColor(0xe7, 0x4c, 0x3c);
const QColor infoColor(0x7f, 0x8c, 0x8d);
const QColor pressedSoftKeyColor(0x2c, 0x5a, 0x7a);

constexpr int LeftSoftKey = 1;
constexpr int RightSoftKey = 2;

// Six rows of 22 pixels from y = 46 end at 178, just above the typed text's heading at 182.
constexpr int MaxReports = 6;

// Whether a slide-in has brought the widget's whole picture: the dialog rises
// until its top row shows, the menu moves in until its right column does.
bool pictureComplete(QWidget *widget, bool topRow)
{
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A null picture counts as incomplete. Otherwise one pixel on the tested edge that is not
    // fully transparent is enough.
    if (picture.isNull())
        return false;
    const int length = topRow ? picture.width() : picture.height();
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = topRow ? picture.pixel(i, 0) : picture.pixel(picture.width() - 1, i);
        if (qAlpha(pixel) != 0)
            return true;
    }
    return false;
}

QFont pixelFont(int size, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

} // namespace

HomeScreen::HomeScreen(const QString &skinName, QWidget *parent)
    : QWidget(parent), m_skinName(skinName)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(240, 320);
    if (isWindow()) {
        setWindowTitle(QStringLiteral("jorvint-phone"));
        setWindowFlags(Qt::FramelessWindowHint);
        move(0, 0);
    }

    m_menu = new jOptionsMenu;
    adopt(m_menu);
    m_menu->readSkinCfg();
    m_menu->installEventFilter(this);
    connect(m_menu, &jOptionsMenu::select, this, &HomeScreen::queueAction);
    fillMenu(true);
    createDialog();
}

HomeScreen::~HomeScreen()
{
    // Deleted in the body, while this object and its members are still whole, because a window
    // that is hidden as it goes may still call eventFilter().
    delete m_dialog;
    delete m_menu;
}

void HomeScreen::adopt(QWidget *widget)
{
    if (isWindow()) {
        // On a desktop the widgets must sit exactly where the phone puts them.
        widget->setWindowFlags(widget->windowFlags() | Qt::FramelessWindowHint);
    } else {
        // As a host with its phone screen inside a window does, once, after
        // construction. A child not hidden explicitly shows with its parent,
        // and these open only when asked to.
        widget->setParent(this);
        widget->hide();
    }
}

void HomeScreen::createDialog()
{
    m_dialog = new jShowDlg;
    adopt(m_dialog);
    m_dialog->installEventFilter(this);
    m_dialogStale = false;
}

void HomeScreen::fillMenu(bool full)
{
    m_fullMenu = full;
    if (full) {
        m_entries = {
            {QStringLiteral("Error message"), QStringLiteral("error"), 0},
            {QStringLiteral("Message"), QStringLiteral("message"), 0},
            {QStringLiteral("Confirmation"), QStringLiteral("confirm"), 0},
            {QStringLiteral("Notice"), QStringLiteral("notice"), 0},
            {QStringLiteral("Text input"), QStringLiteral("input"), 0},
            {QStringLiteral("Greyed out (state 1)"), QStringLiteral("greyed"), 1},
            {QStringLiteral("Passed over (state -1)"), QStringLiteral("skipped"), -1},
            {QStringLiteral("A long entry that scrolls back and forth"), QStringLiteral("long"), 0},
            {QStringLiteral("Rename me (changeItem)"), QStringLiteral("rename"), 0},
            {QStringLiteral("Smaller menu (clear + addItem)"), QStringLiteral("toggle"), 0},
        };
    } else {
        m_entries = {
            {QStringLiteral("Full menu (clear + addItem)"), QStringLiteral("toggle"), 0},
            {QStringLiteral("Confirmation"), QStringLiteral("confirm"), 0},
            {QStringLiteral("Remove me (delItem)"), QStringLiteral("remove"), 0},
            {QStringLiteral("Greyed out (state 1)"), QStringLiteral("greyed"), 1},
        };
    }
    m_menu->clear();
    for (const Entry &entry : std::as_const(m_entries))
        m_menu->addItem(RtlTexts::shown(entry.caption), entry.action, entry.state);
}

// Gives the position of the first entry with this action, or -1 when the current menu has none, as
// for "remove" in the full menu.
int HomeScreen::entryIndex(const QString &action) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).action == action)
            return i;
    }
    return -1;
}

// Sorts by the number each window got when it was last shown, then puts the home screen beneath
// them. If the menu was shown as 1, the dialog as 2 and the menu again as 3, the order is home
// screen, dialog, menu. A window not shown yet counts as 0, and the stable sort keeps the menu
// below the dialog on a tie. Hidden windows stay in the list.
QList<QWidget *> HomeScreen::layers() const
{
    QList<QWidget *> widgets = {m_menu, m_dialog};
    std::stable_sort(widgets.begin(), widgets.end(), [this](QWidget *a, QWidget *b) {
        return m_shownAt.value(a) < m_shownAt.value(b);
    });
    widgets.prepend(const_cast<HomeScreen *>(this));
    return widgets;
}

// A visible dialog comes before a visible menu here, whichever was shown last; m_shownAt plays no
// part.
QWidget *HomeScreen::keyTarget() const
{
    if (m_dialog->isVisible())
        return m_dialog;
    if (m_menu->isVisible())
        return m_menu;
    return const_cast<HomeScreen *>(this);
}

bool HomeScreen::isSettled() const
{
    if (m_opening || m_pendingActions > 0)
        return false;
    QWidget *target = keyTarget();
    if (target == m_dialog && !pictureComplete(m_dialog, true))
        return false;
    if (target == m_menu && !pictureComplete(m_menu, false))
        return false;
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (isWindow())
        return focus->window() == target;
    // The home screen is the menu's and the dialog's parent: its focus is its own.
    return focus == target || (target != this && target->isAncestorOf(focus));
}

QTimer *HomeScreen::menuKeyTimer() const
{
    // The key timer is the menu's only repeating timer.
    const QList<QTimer *> timers = m_menu->findChildren<QTimer *>();
    for (QTimer *timer : timers) {
        if (!timer->isSingleShot())
            return timer;
    }
    return nullptr;
}

QStringList HomeScreen::softKeyLabels() const
{
    if (m_dialog->isVisible())
        return {QStringLiteral("Cancel"), QStringLiteral("OK")};
    if (m_menu->isVisible())
        return {QString(), QStringLiteral("Close")};
    return {QStringLiteral("Menu"), QString()};
}

QImage HomeScreen::picture() const
{
    if (isWindow())
        return ScreenComposer::compose(layers());
    return const_cast<HomeScreen *>(this)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void HomeScreen::closeAndQuit(int exitCode)
{
    // Stored first, because runAction() needs it when the exit has to wait for Show() to return.
    m_exitCode = exitCode;
    m_menu->hideOptionMenu();
    if (m_inShow) {
        // Show() returns only on an answer; F2 answers false. runAction() leaves then.
        m_quitting = true;
        // sendEvent() delivers at once, so the dialog has handled both the press and the release
        // before this method returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(m_dialog, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(m_dialog, &release);
        return;
    }
    // No Show() is waiting here, though a notice may still be on screen, so the loop can end
    // directly.
    m_dialog->hide();
    QCoreApplication::exit(exitCode);
}

void HomeScreen::openMenu()
{
    if (m_opening || m_menu->isVisible() || m_dialog->isVisible())
        return;
    // While this is set, isSettled() stays false and reloadSkin() puts itself off.
    m_opening = true;
    // The slide-in handles events between its steps; m_opening keeps F1 from nesting.
    m_menu->showOptionMenu(SoftKeyBarHeight);
    m_opening = false;
}

void HomeScreen::reloadSkin(const QStringList &files)
{
    // The whole call is repeated every 50 ms with its own copy of the list until the menu has
    // opened. It returns before any work, so the reload is reported once.
    if (m_opening) {
        // Not under a slide-in that is still copying the old picture.
        QTimer::singleShot(50, this, [this, files] { reloadSkin(files); });
        return;
    }
    if (files.contains(SkinFiles::menuFile())) {
        const bool open = m_menu->isVisible();
        if (open)
            m_menu->hideOptionMenu();
        m_menu->readSkinCfg();
        // The new sizes take effect at the next layout, which opening runs; open
        // again once the closing has reached the window system, or the menu's
        // window may come up inactive.
        if (open)
            QTimer::singleShot(0, this, &HomeScreen::openMenu);
    }
    if (files.contains(SkinFiles::dialogFile())) {
        // A dialog reads its skin once, when it is built; never rebuild one inside its Show().
        if (m_inShow) {
            // Only a mark: runAction() builds the new dialog after Show() has returned.
            m_dialogStale = true;
        } else {
            delete m_dialog;
            createDialog();
            // The deleted dialog may have been a notice that held the keyboard, so the window now
            // in front has to be given it.
            activateTop();
        }
    }
    // The names start with a slash, which is removed for the screen: both files read "Options.ini,
    // ShowDlg.ini". The log line below keeps the slashes.
    addReport(QStringLiteral("Skin reloaded: %1")
                  .arg(files.join(QStringLiteral(", ")).remove(QLatin1Char('/'))),
              -1);
    log(QStringLiteral("skin %1").arg(files.join(QLatin1Char(' '))));
}

void HomeScreen::queueAction(const QString &action)
{
    // select() is emitted inside the menu's key handler, before the menu closes:
    // run the entry once the menu is gone, as the user expects.
    log(QStringLiteral("select %1").arg(action));
    // Counted from the moment of choice, so that isSettled() does not report rest between the
    // menu's closing and the start of the entry.
    ++m_pendingActions;
    QMetaObject::invokeMethod(
        this,
        [this, action] {
            // Counted down before the run, not after it: runAction() may sit in Show() until a key
            // comes, and isSettled() could not become true for that dialog otherwise.
            --m_pendingActions;
            runAction(action);
        },
        Qt::QueuedConnection);
}

bool HomeScreen::showDialog(const QString &title, const QString &text, int type)
{
    m_inShow = true;
    const bool answer = m_dialog->Show(RtlTexts::shown(title), RtlTexts::shown(text), type);
    m_inShow = false;
    return answer;
}

void HomeScreen::runAction(const QString &action)
{
    if (m_inShow || m_quitting)
        return;
    const auto answered = [this, &action](const QString &what, bool answer, const QString &yes,
                                          const QString &no) {
        addReport(QStringLiteral("%1 \u2192 %2").arg(what, answer ? yes : no), answer ? 1 : 0);
        log(QStringLiteral("answer %1 %2")
                .arg(action, answer ? QStringLiteral("true") : QStringLiteral("false")));
    };

    if (action == QLatin1String("error")) {
        const bool answer = showDialog(QStringLiteral("Error"),
                                       QStringLiteral("The memory card cannot be read."), 0);
        answered(QStringLiteral("Error"), answer, QStringLiteral("OK"), QStringLiteral("F2"));
    } else if (action == QLatin1String("message")) {
        const bool answer = showDialog(
            QStringLiteral("Message"),
            QStringLiteral("You have three new messages. This dialog waits for a key."), 1);
        answered(QStringLiteral("Message"), answer, QStringLiteral("OK"), QStringLiteral("F2"));
    } else if (action == QLatin1String("confirm")) {
        const bool answer = showDialog(QStringLiteral("Confirmation"),
                                       QStringLiteral("Delete the selected message?"), 2);
        answered(QStringLiteral("Confirmation"), answer, QStringLiteral("OK"),
                 QStringLiteral("Cancel"));
    } else if (action == QLatin1String("notice")) {
        // A notice returns at once and stays on screen until F2.
        showDialog(QStringLiteral("Notice"),
                   QStringLiteral("Saved. A notice does not wait: F2 closes it."), 3);
        addReport(QStringLiteral("Notice shown (F2 closes it)"), -1);
        log(QStringLiteral("answer notice false"));
    } else if (action == QLatin1String("input")) {
        m_inShow = true;
        const bool answer =
            m_dialog->Show(QStringLiteral("Text input"),
                           RtlTexts::shown(QStringLiteral("Name this phone:")), m_typed);
        m_inShow = false;
        answered(QStringLiteral("Text input"), answer, QStringLiteral("OK"),
                 QStringLiteral("Cancel"));
        if (answer) {
            m_typed = m_dialog->editText();
            log(QStringLiteral("typed %1").arg(m_typed));
        }
    } else if (action == QLatin1String("rename")) {
        ++m_renames;
        const QString caption = QStringLiteral("Renamed %1 time%2 (changeItem)")
                                    .arg(m_renames)
                                    .arg(m_renames == 1 ? QString() : QStringLiteral("s"));
        const int index = entryIndex(action);
        m_menu->changeItem(index, caption, QString(), 0);
        m_entries[index].caption = caption;
        addReport(QStringLiteral("Entry renamed"), -1);
    } else if (action == QLatin1String("toggle")) {
        fillMenu(!m_fullMenu);
        addReport(m_fullMenu ? QStringLiteral("Full menu back") : QStringLiteral("Smaller menu"),
                  -1);
    } else if (action == QLatin1String("remove")) {
        const int index = entryIndex(action);
        m_menu->delItem(index);
        m_entries.removeAt(index);
        addReport(QStringLiteral("Entry removed (delItem)"), -1);
    } else {
        addReport(QStringLiteral("Ran \u201c%1\u201d").arg(action), -1);
    }

    if (m_dialogStale && !m_inShow) {
        delete m_dialog;
        createDialog();
    }
    if (m_quitting) {
        m_dialog->hide();
        QCoreApplication::exit(m_exitCode);
    }
}

void HomeScreen::addReport(const QString &text, int answer)
{
    m_reports.prepend({text, answer});
    while (m_reports.size() > MaxReports)
        m_reports.removeLast();
    update();
}

void HomeScreen::log(const QString &line)
{
    emit reported(line);
}

void HomeScreen::activateTop()
{
    QWidget *target = keyTarget();
    // Asked even when it looks active already: a window hidden and shown again
    // may still count as active until its deactivation arrives.
    target->activateWindow();
    // The menu asks for no focus itself, and its key timer runs only while it
    // has it; the dialog gives focus to itself or its text field.
    if (target != m_dialog || !m_dialog->focusWidget())
        target->setFocus();
    emit layersChanged();
}

bool HomeScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // The cast holds because this filter is installed on the menu and the dialog alone. Each
        // showing takes a higher number, so a window that is shown again moves to the top in
        // layers().
        if (event->type() == QEvent::Show)
            m_shownAt.insert(static_cast<QWidget *>(watched), ++m_showCount);
        // Without a window manager nothing hands the keyboard over: whichever
        // widget is on top gets it once the window is up.
        QTimer::singleShot(0, this, &HomeScreen::activateTop);
    }
    return QWidget::eventFilter(watched, event);
}

void HomeScreen::closeEvent(QCloseEvent *event)
{
    // The menu and the dialog are windows of their own: closing the phone ends all.
    event->ignore();
    // The window refuses to close by itself and leaves through here, so that a waiting Show() can
    // return first.
    closeAndQuit(0);
}

void HomeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The event filter does not watch the home screen, so it has to ask for the keyboard itself.
    QTimer::singleShot(0, this, &HomeScreen::activateTop);
}

void HomeScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Q && (event->modifiers() & Qt::ControlModifier)) {
        closeAndQuit(0);
        return;
    }
    switch (event->key()) {
    case Qt::Key_F1:
    case Qt::Key_Menu:
    case Qt::Key_F9:
        openMenu();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

QRect HomeScreen::leftSoftKeyBox()
{
    return QRect(0, 320 - SoftKeyBarHeight, 120, SoftKeyBarHeight);
}

QRect HomeScreen::rightSoftKeyBox()
{
    return QRect(120, 320 - SoftKeyBarHeight, 120, SoftKeyBarHeight);
}

// Gives the soft key under a point, or 0 for none. The boxes cover x from 0 to 119 and from 120 to
// 239, so no point lies in both.
int HomeScreen::softKeyAt(const QPoint &pos) const
{
    if (leftSoftKeyBox().contains(pos))
        return LeftSoftKey;
    if (rightSoftKeyBox().contains(pos))
        return RightSoftKey;
    return 0;
}

// The labels answer as buttons do: on the release inside the label the press
// went down on.
void HomeScreen::mousePressEvent(QMouseEvent *event)
{
    // A press counts only while no soft key is held, so m_pressedSoftKey keeps the first one until
    // the release.
    if (event->button() != Qt::LeftButton || m_pressedSoftKey != 0)
        return;
    m_pressedSoftKey = softKeyAt(event->pos());
    m_softKeyShownPressed = m_pressedSoftKey != 0;
    update();
}

void HomeScreen::mouseMoveEvent(QMouseEvent *event)
{
    // The test against 0 is needed because softKeyAt() also gives 0 outside the bar, which would
    // match when no key is held.
    const bool over = m_pressedSoftKey != 0 && softKeyAt(event->pos()) == m_pressedSoftKey;
    if (over != m_softKeyShownPressed) {
        m_softKeyShownPressed = over;
        update();
    }
}

void HomeScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before acting on it: openMenu() handles events during the slide-in, and those must
    // not find a key still held.
    const int pressed = m_pressedSoftKey;
    m_pressedSoftKey = 0;
    m_softKeyShownPressed = false;
    update();
    // A press on one label released on the other, or outside both, does nothing.
    if (pressed == 0 || softKeyAt(event->pos()) != pressed)
        return;
    if (pressed == LeftSoftKey)
        openMenu();
    else
        closeAndQuit(0);
}

void HomeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The home screen's own texts are English and its soft keys sit over
    // their physical keys: it stays left to right on a right-to-left phone.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.fillRect(rect(), backgroundColor);

    painter.fillRect(0, 0, width(), 22, statusColor);
    painter.setPen(Qt::white);
    painter.setFont(pixelFont(13, true));
    painter.drawText(QRect(6, 0, 100, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("jorvint"));
    painter.setFont(pixelFont(11));
    painter.setPen(dimTextColor);
    const QFontMetrics small(painter.font());
    painter.drawText(QRect(80, 0, width() - 86, 22), Qt::AlignRight | Qt::AlignVCenter,
                     small.elidedText(m_skinName, Qt::ElideMiddle, width() - 86));

    painter.setFont(pixelFont(12));
    painter.drawText(QRect(8, 26, 220, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     m_reports.isEmpty() ? QStringLiteral("No answers yet")
                                         : QStringLiteral("Answers, newest first"));
    painter.setFont(pixelFont(13));
    const QFontMetrics metrics(painter.font());
    int y = 46;
    for (const Report &report : std::as_const(m_reports)) {
        const QColor light = report.answer == 1   ? trueColor
                             : report.answer == 0 ? falseColor
                                                  : infoColor;
        painter.fillRect(8, y + 5, 10, 10, light);
        painter.setPen(Qt::white);
        painter.drawText(QRect(24, y, 204, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(report.text, Qt::ElideRight, 204));
        y += 22;
    }

    painter.setPen(dimTextColor);
    painter.setFont(pixelFont(12));
    painter.drawText(QRect(8, 182, 220, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Typed text"));
    painter.setPen(Qt::white);
    painter.setFont(pixelFont(14, true));
    painter.drawText(QRect(8, 200, 220, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font()).elidedText(m_typed, Qt::ElideRight, 220));

    // Left-aligned and narrow, so the open menu covers the hint whole.
    painter.setPen(dimTextColor);
    painter.setFont(pixelFont(12));
    QString hint = QStringLiteral("Tap Menu, or F1 or [\nTap Quit, or Ctrl+Q");
    if (ZLineEdit::keypadEntry())
        hint += QStringLiteral("\nKeypad: 2\u20139 type letters");
    painter.drawText(QRect(8, 241, 170, 58), Qt::AlignLeft | Qt::AlignVCenter, hint);

    const int barTop = height() - SoftKeyBarHeight;
    painter.fillRect(0, barTop, width(), SoftKeyBarHeight, statusColor);
    if (m_softKeyShownPressed)
        painter.fillRect(m_pressedSoftKey == LeftSoftKey ? leftSoftKeyBox() : rightSoftKeyBox(),
                         pressedSoftKeyColor);
    painter.setPen(Qt::white);
    painter.setFont(pixelFont(13, true));
    painter.drawText(leftSoftKeyBox().adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Menu"));
    painter.drawText(rightSoftKeyBox().adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Quit"));
}
