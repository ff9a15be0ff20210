#include "phonewindow.h"

#include "homescreen.h"
#include "keypad.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

const QColor bodyColor(0x1b, 0x1d, 0x21);

} // namespace

PhoneWindow::PhoneWindow(const QString &skinName)
{
    setWindowTitle(QStringLiteral("jorvint-phone"));
    m_home = new HomeScreen(skinName, this);
    m_home->move(Margin, Margin);
    m_keypad = new Keypad(m_home, this);
    m_keypad->move(Margin + m_home->width() + Margin, Margin);
    m_keypad->setSoftKeyLabels([this] { return m_home->softKeyLabels(); });
    // The menu watches the pointer from its own application event filter once
    // it is shown; the keypad's must come before it again.
    connect(m_home, &HomeScreen::layersChanged, m_keypad, &Keypad::stayFirst);
    setFixedSize(m_keypad->geometry().right() + 1 + Margin, m_home->height() + 2 * Margin);
}

void PhoneWindow::reportScreen()
{
    // A Wayland client is never told where its windows lie.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const qreal ratio = devicePixelRatioF();
    const QPoint at = m_home->mapToGlobal(QPoint(0, 0));
    const QString line = QStringLiteral("screen %1,%2 %3x%4")
                             .arg(qRound(at.x() * ratio))
                             .arg(qRound(at.y() * ratio))
                             .arg(int(std::ceil(m_home->width() * ratio - 1e-6)))
                             .arg(int(std::ceil(m_home->height() * ratio - 1e-6)));
    if (line == m_lastReport)
        return;
    m_lastReport = line;
    emit reported(line);
}

void PhoneWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        reportScreen();
}

void PhoneWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once the window system has placed the window.
    QTimer::singleShot(0, this, &PhoneWindow::reportScreen);
}

void PhoneWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_home->closeAndQuit(0);
}

void PhoneWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), bodyColor);
}
