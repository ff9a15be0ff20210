#include "skinpreviewer.h"

#include "screencomposer.h"
#include "screensize.h"
#include "skinfiles.h"
#include "zconfig.h"

#include <joptionsmenu.h>
#include <jshowdlg.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace jorvint;

namespace {

QFont pixelFont(int size, bool bold = false)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// A quiet home screen under the widgets, so that their see-through parts and
// edges show as they would on the phone.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(const QString &skinName)
        : QWidget(nullptr, Qt::FramelessWindowHint), m_skinName(skinName)
    {
        setGeometry(0, 0, ScreenWidth, ScreenHeight);
    }

    // A dialog brings soft keys of its own: the bar's labels would peek out
    // as stray letters beside a dialog narrower than the screen.
    void setSoftKeyLabels(bool shown) { m_softKeyLabels = shown; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient sky(0, 0, 0, ScreenHeight);
        sky.setColorAt(0.0, QColor(0x3a, 0x6b, 0x8c));
        sky.setColorAt(1.0, QColor(0x6b, 0x8f, 0x71));
        painter.fillRect(rect(), sky);

        const QColor bar(0, 0, 0, 110);
        painter.fillRect(0, 0, width(), 20, bar);
        painter.setPen(Qt::white);
        painter.setFont(pixelFont(12, true));
        painter.drawText(QRect(6, 0, 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("12:00"));
        painter.setFont(pixelFont(11));
        painter.drawText(
            QRect(70, 0, width() - 76, 20), Qt::AlignRight | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(m_skinName, Qt::ElideMiddle, width() - 76));

        const int barTop = height() - SkinPreviewer::SoftKeyBarHeight;
        painter.fillRect(0, barTop, width(), SkinPreviewer::SoftKeyBarHeight, bar);
        if (!m_softKeyLabels)
            return;
        painter.setFont(pixelFont(12, true));
        painter.drawText(QRect(6, barTop, 100, SkinPreviewer::SoftKeyBarHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Options"));
        painter.drawText(QRect(width() - 106, barTop, 100, SkinPreviewer::SoftKeyBarHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Back"));
    }

private:
    QString m_skinName;
    bool m_softKeyLabels = true;
};

// Points the settings store at a copy of the skin while it lives: the menu
// writes its animation switch back, and a skin folder is not ours to change.
// The copy has its slides off: a picture is of a form that is up, and a paced
// slide would leave the capture a still backdrop to take before it starts.
class SkinCopy
{
public:
    explicit SkinCopy(const QString &skinDir) : m_previousRoot(ZConfig::rootPath())
    {
        for (const QString &name : SkinFiles::names()) {
            const SkinFiles::Contents contents = SkinFiles::read(skinDir + name);
            if (contents.state == SkinFiles::Contents::Read)
                SkinFiles::write(m_dir.path() + name, contents.bytes);
        }
        ZConfig::setRootPath(m_dir.path());
        const QString group = QStringLiteral("Setting");
        const QString key = QStringLiteral("SlideDuration");
        for (const QString &name : SkinFiles::names()) {
            ZConfig config(name, true);
            if (!config.readEntry(group, key).isNull())
                config.writeEntry(group, key, QStringLiteral("0"));
        }
    }
    ~SkinCopy() { ZConfig::setRootPath(m_previousRoot); }

private:
    QTemporaryDir m_dir;
    QString m_previousRoot;
};

void sendKey(QWidget *widget, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Handles events for @p ms milliseconds, so that window-system events (shows,
// activation, focus) have arrived before a picture is taken.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, ms);
}

Preview preview(const QString &name, const QString &label, const QList<QWidget *> &layers)
{
    return Preview{name, label, ScreenComposer::compose(layers)};
}

QList<Preview> renderMenu(Backdrop &backdrop)
{
    QList<Preview> previews;
    jOptionsMenu menu;
    // The key timer's ticks would move the cursor or start the marquee at
    // random moments; the moves here are made one by one instead.
    const QList<QTimer *> timers = menu.findChildren<QTimer *>();
    for (QTimer *timer : timers)
        timer->blockSignals(true);

    menu.readSkinCfg();
    menu.addItem(QStringLiteral("New message"), QStringLiteral("new"), 0);
    menu.addItem(QStringLiteral("Contacts"), QStringLiteral("contacts"), 0);
    menu.addItem(QStringLiteral("Voice recorder"), QStringLiteral("recorder"), 1);
    menu.addItem(QStringLiteral("Settings"), QStringLiteral("settings"), 0);
    menu.addItem(QStringLiteral("Synchronise with the computer"), QStringLiteral("sync"), 0);
    menu.addItem(QStringLiteral("Bluetooth"), QStringLiteral("bluetooth"), -1);
    menu.addItem(QStringLiteral("Help"), QStringLiteral("help"), 0);
    menu.addItem(QStringLiteral("About"), QStringLiteral("about"), 0);
    menu.addItem(QStringLiteral("Exit"), QStringLiteral("exit"), 0);
    menu.showOptionMenu(SkinPreviewer::SoftKeyBarHeight);
    settle(50);

    // One step down, as a tick of the key timer makes it while Down is held.
    if (menu.isVisible()) {
        sendKey(&menu, QEvent::KeyPress, Qt::Key_Down);
        menu.keyBoardProcess();
        sendKey(&menu, QEvent::KeyRelease, Qt::Key_Down);
    }
    previews.append(preview(QStringLiteral("menu"),
                            QStringLiteral("menu: current entry, greyed ones, scroll bar"),
                            {&backdrop, &menu}));

    // Return draws the current entry pressed; it runs only when it comes up.
    if (menu.isVisible())
        sendKey(&menu, QEvent::KeyPress, Qt::Key_Return);
    previews.append(preview(QStringLiteral("menu-pressed"),
                            QStringLiteral("menu: current entry pressed"), {&backdrop, &menu}));
    menu.hideOptionMenu();
    return previews;
}

// Takes the picture once the dialog's slide-in has ended, then answers with F2
// so that Show() returns. Runs from a timer inside Show()'s own wait.
class FormCapture
{
public:
    FormCapture(QWidget *backdrop, jShowDlg *dialog) : m_backdrop(backdrop), m_dialog(dialog)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    /// With @p field, the input form: its field comes up after the slide-in.
    QImage run(const std::function<void()> &show, const QWidget *field = nullptr)
    {
        m_field = field;
        m_last = QImage();
        m_same = 0;
        m_image = QImage();
        m_clock.start();
        m_timer.start();
        show();
        m_timer.stop();
        return m_image;
    }

private:
    bool fieldUp() const { return !m_field || m_field->isVisible(); }

    void tick()
    {
        if (!fieldUp() && m_clock.elapsed() < 5000)
            return;
        const QImage now = ScreenComposer::compose({m_backdrop, m_dialog});
        // Without pacing each slide step copies between two event passes, so a
        // picture that stays the same over a few passes is the one the dialog
        // waits on.
        m_same = now == m_last ? m_same + 1 : 0;
        m_last = now;
        if (m_same < 3 && m_clock.elapsed() < 5000)
            return;
        m_image = now;
        m_timer.stop();
        sendKey(m_dialog, QEvent::KeyPress, Qt::Key_F2);
        sendKey(m_dialog, QEvent::KeyRelease, Qt::Key_F2);
    }

    QWidget *m_backdrop;
    jShowDlg *m_dialog;
    const QWidget *m_field = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QImage m_last;
    QImage m_image;
    int m_same = 0;
};

QList<Preview> renderDialog(Backdrop &backdrop)
{
    QList<Preview> previews;
    jShowDlg dialog;
    FormCapture capture(&backdrop, &dialog);

    struct Form
    {
        const char *name;
        const char *label;
        const char *title;
        const char *text;
        int type;
    };
    const Form forms[] = {
        {"error", "error (type 0)", "Error",
         "The memory card is full. Delete some files and try again.", 0},
        {"message", "message (type 1)", "Message", "Your settings have been saved.", 1},
        {"confirmation", "confirmation (type 2)", "Delete",
         "Delete the selected message? This cannot be undone.", 2},
    };
    for (const Form &form : forms) {
        const QImage image = capture.run([&] {
            dialog.Show(QString::fromUtf8(form.title), QString::fromUtf8(form.text), form.type);
        });
        previews.append(Preview{QLatin1String(form.name), QLatin1String(form.label), image});
    }

    // A notice returns as soon as it is up and stays there.
    dialog.Show(QStringLiteral("Please wait"), QStringLiteral("Copying the files..."), 3);
    settle(20);
    previews.append(
        preview(QStringLiteral("notice"), QStringLiteral("notice (type 3)"), {&backdrop, &dialog}));
    dialog.hide();

    const QImage input = capture.run(
        [&] {
            dialog.Show(QStringLiteral("Rename"), QStringLiteral("Name of the new folder:"),
                        QStringLiteral("Holidays"));
        },
        dialog.findChild<QLineEdit *>());
    previews.append(
        Preview{QStringLiteral("input"), QStringLiteral("input form with text"), input});
    return previews;
}

} // namespace

QList<Preview> SkinPreviewer::render(const QString &skinDir)
{
    const SkinCopy copy(QDir::cleanPath(skinDir));
    const QString previousOk = lng_Ok;
    const QString previousCancel = lng_Cancel;
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");

    Backdrop backdrop(QFileInfo(QDir::cleanPath(skinDir)).fileName());
    backdrop.show();
    settle(20);

    QList<Preview> previews = renderMenu(backdrop);
    backdrop.setSoftKeyLabels(false);
    previews += renderDialog(backdrop);

    lng_Ok = previousOk;
    lng_Cancel = previousCancel;
    return previews;
}

QStringList SkinPreviewer::write(const QList<Preview> &previews, const QString &outDir,
                                 const QString &title, QString *error)
{
    if (!QDir().mkpath(outDir)) {
        *error = QStringLiteral("%1: cannot create the folder").arg(outDir);
        return {};
    }
    QStringList written;
    QList<Shot> shots;
    for (const Preview &preview : previews) {
        const QString path = QDir(outDir).filePath(preview.name + QLatin1String(".png"));
        if (!preview.image.save(path, "PNG")) {
            *error = QStringLiteral("%1: cannot write the picture").arg(path);
            return {};
        }
        written.append(path);
        shots.append(Shot{preview.image, preview.label});
    }
    const QString sheetPath = QDir(outDir).filePath(QStringLiteral("contact-sheet.png"));
    if (!ScreenComposer::contactSheet(shots, title).save(sheetPath, "PNG")) {
        *error = QStringLiteral("%1: cannot write the picture").arg(sheetPath);
        return {};
    }
    written.append(sheetPath);
    return written;
}
