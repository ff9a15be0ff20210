/*
 * Builds the menus, skin copies, texts and widgets that the benchmark rows measure. SampleSkin
 * swaps ZConfig's shared root path and puts the old one back, so overlapping instances must end in
 * reverse order. WaitAnswerer answers a dialog while its Show is still waiting, which is why it
 * works through a timer and posted events. PresentWidget paints its gradient once, then copies the
 * same buffer at each call.
 */
#include "widgets.h"

#include "legacykey.h"
#include "rows.h"
#include "zconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPaintEvent>

#include <cmath>

using namespace jorvint;

namespace Bench {

void fillMenu(ProbeMenu &menu)
{
    menu.readSkinCfg();
    addEntries(menu, int(menuCaptions().size()));
}

void addEntries(ProbeMenu &menu, int count)
{
    const QStringList &captions = menuCaptions();
    // With ten captions, entry 10 is "Open" again, but its "action-10" stays distinct.
    for (int i = 0; i < count; ++i)
        menu.addItem(captions.at(i % captions.size()), QStringLiteral("action-%1").arg(i), 0);
}

SampleSkin::SampleSkin(const QString &name) : m_previousRoot(ZConfig::rootPath())
{
    const QDir skin(QStringLiteral(JORVINT_BENCH_SKINS "/") + name);
    if (!m_folder.isValid())
        return;
    // The old m_valid is tested last in the loop, so the second file is copied even after the
    // first failed, while one failure keeps the result false.
    m_valid = true;
    for (const QString &file : {QStringLiteral("Options.ini"), QStringLiteral("ShowDlg.ini")}) {
        const QString copy = m_folder.filePath(file);
        // The menu writes its animation switch back into the copy.
        m_valid = QFile::copy(skin.filePath(file), copy)
                  && QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner) && m_valid;
    }
    ZConfig::setRootPath(m_folder.path());
}

SampleSkin::~SampleSkin()
{
    ZConfig::setRootPath(m_previousRoot);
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

// With a dlgHeight of 100, passes 1 to 52 return early and the 53rd posts the key.
void WaitAnswerer::pass()
{
    // The slide-in lets events through once per step of 2 pixels.
    if (++m_passes <= m_dialog->dlgHeight / 2 + 2)
        return;
    // Stopped first, so that one arm() gives one answer.
    m_timer.stop();
    answerRight(m_dialog);
}

PresentWidget::PresentWidget()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(240, 320);
    const qreal ratio = benchRatio();
    // Rounds a fraction up so that the buffer covers the whole widget: ratio 1.25 gives 300 by 400
    // pixels. Taking off 1e-6 keeps a rounding error, such as 264.0000001, from adding a pixel.
    m_buffer = QPixmap(int(std::ceil(240 * ratio - 1e-6)), int(std::ceil(320 * ratio - 1e-6)));
    m_buffer.setDevicePixelRatio(ratio);
    m_buffer.fill(Qt::transparent);
    m_painter.begin(&m_buffer);
    QLinearGradient gradient(0, 0, 240, 320);
    gradient.setColorAt(0, QColor(0x33, 0x33, 0x33));
    gradient.setColorAt(1, QColor(0xcc, 0x88, 0x22));
    m_painter.fillRect(QRect(0, 0, 240, 320), gradient);
    showAndWait(this);
}

PresentWidget::~PresentWidget()
{
    m_painter.end();
}

void PresentWidget::copy()
{
    m_surface.copy(0, 0, m_buffer);
}

QString PresentWidget::problem() const
{
    return isVisible() ? QString() : QStringLiteral("the widget was not on screen");
}

void PresentWidget::showEvent(QShowEvent *)
{
    m_surface.reset();
}

void PresentWidget::paintEvent(QPaintEvent *event)
{
    QPoint offset;
    // Qt may direct a widget's painting to another device, such as the target of render(), so the
    // surface is told the device and its offset.
    QPaintDevice *target = redirected(&offset);
    m_surface.present(event->rect(), target, offset);
}

QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QStringLiteral("; ") + second;
}

void answerRight(QWidget *dialog)
{
    // The event queue takes ownership of posted events, hence new; the press is delivered before
    // the release once the loop runs.
    QCoreApplication::postEvent(dialog,
                                new QKeyEvent(QEvent::KeyPress, LegacyKey::F11, Qt::NoModifier));
    QCoreApplication::postEvent(dialog,
                                new QKeyEvent(QEvent::KeyRelease, LegacyKey::F11, Qt::NoModifier));
}

} // namespace Bench
