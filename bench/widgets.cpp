#include "widgets.h"

#include "keymap.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace Bench {

void fillMenu(ProbeMenu &menu)
{
    menu.readSkinCfg();
    for (int i = 0; i < menuCaptions().size(); ++i)
        menu.addItem(menuCaptions().at(i), QStringLiteral("action-%1").arg(i), 0);
}

const QStringList &menuCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Open"),           QStringLiteral("Reply"),
        QStringLiteral("Forward"),        QStringLiteral("Delete"),
        QStringLiteral("Move to folder"), QStringLiteral("Mark as unread"),
        QStringLiteral("Sort by date"),   QStringLiteral("Details"),
        QStringLiteral("Settings"),       QStringLiteral("Help"),
    };
    return captions;
}

QString confirmationTitle()
{
    return QStringLiteral("Delete message");
}

QString confirmationBody()
{
    return QStringLiteral("The message from Anna will be deleted from the phone. "
                          "Do you want to go on?");
}

void setSoftKeyLabels()
{
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
}

WaitAnswerer::WaitAnswerer(BenchDialog *dialog) : m_dialog(dialog)
{
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { pass(); });
}

void WaitAnswerer::arm()
{
    m_passes = 0;
    m_timer.start();
}

void WaitAnswerer::pass()
{
    // The slide-in lets events through once per step of 2 pixels.
    if (++m_passes <= m_dialog->dlgHeight / 2 + 2)
        return;
    m_timer.stop();
    answerRight(m_dialog);
}

void answerRight(QWidget *dialog)
{
    QCoreApplication::postEvent(dialog,
                                new QKeyEvent(QEvent::KeyPress, LegacyKey::F11, Qt::NoModifier));
    QCoreApplication::postEvent(dialog,
                                new QKeyEvent(QEvent::KeyRelease, LegacyKey::F11, Qt::NoModifier));
}

} // namespace Bench
