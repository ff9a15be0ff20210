// The options menu laid out right to left is the mirror image of the one laid
// out left to right, and the dialog's texts keep their own direction in it, with each sample skin,
// at the device pixel ratio this process runs at (QT_SCALE_FACTOR on the offscreen platform): CTest
// runs it at 1, 1.5 and 2.
#include "devicepixels.h"
#include "dialogforms.h"
#include "joptionsmenu_p.h"
#include "keypad.h"
#include "menufixtures.h"
#include "screensize.h"
#include "showdlgprobe.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <memory>

using namespace jorvint;

namespace {

QByteArray sampleSkin(const QString &name, const QString &fileName = QStringLiteral("Options.ini"))
{
    QFile file(QStringLiteral(JORVINT_SKINS_DIR "/%1/%2").arg(name, fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every picture the menu shows, in order. The menu gets no focus-in: the key
// timer it starts and the repaint that follows it come when the window system
// and the machine's load have them, and the test ticks the menu alone.
class ShownRecorder : public QObject
{
public:
    explicit ShownRecorder(ProbeMenu *menu) : m_menu(menu) { menu->installEventFilter(this); }
    QList<QImage> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_menu)
            return false;
        if (event->type() == QEvent::FocusIn)
            return true;
        if (event->type() != QEvent::Paint)
            return false;
        // A repaint the window system asks for shows the same picture again,
        // at times that differ from run to run.
        const QImage image =
            jOptionsMenuPrivate::get(m_menu)->screen.surface().image().convertToFormat(
                QImage::Format_ARGB32);
        if (shown.isEmpty() || shown.last() != image)
            shown << image;
        return false;
    }

private:
    ProbeMenu *m_menu;
};

// The host's direction for as long as it lives, as an Arabic or Hebrew host
// sets it: every widget made meanwhile follows it.
class HostDirection
{
public:
    explicit HostDirection(Qt::LayoutDirection direction)
    {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~HostDirection() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

qreal screenRatio()
{
    return qApp->devicePixelRatio();
}

// A menu of @p captions from the skin written before.
std::unique_ptr<ProbeMenu> makeMenu(const QStringList &captions)
{
    auto menu = std::make_unique<ProbeMenu>();
    menu->readSkinCfg();
    for (int i = 0; i < captions.size(); ++i)
        menu->addItem(captions.at(i), QStringLiteral("action-%1").arg(i), i == 3 ? 1 : 0);
    menu->frameDelay = 0;
    return menu;
}

void step(ProbeMenu &menu, int key)
{
    Keypad::press(&menu, key);
    menu.keyBoardProcess();
    Keypad::release(&menu, key);
}

// Opens the menu (sliding in), moves down to the last entry and wraps to the
// first (the view scrolls both ways), moves onto an entry wider than the
// menu, holds the select key and lets the marquee run.
void playTour(ProbeMenu &menu, int count, int longEntry)
{
    menu.showOptionMenu(0);
    for (int i = 0; i < count; ++i)
        step(menu, LegacyDown);
    for (int i = 0; i < longEntry; ++i)
        step(menu, LegacyDown);
    Keypad::press(&menu, LegacyKey::Return);
    for (int tick = 0; tick < 40; ++tick)
        menu.keyBoardProcess();
}

// The bounds of the device pixels where @p text differs from @p blank, inside
// the rows @p top to @p bottom.
QRect inkBounds(const QImage &text, const QImage &blank, int top, int bottom)
{
    QRect ink;
    for (int y = std::max(top, 0); y < std::min(bottom, text.height()); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (text.pixel(x, y) != blank.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

class tst_Mirror : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void framesMirrored_data();
    void framesMirrored();
    void captionsAtMirroredMargin_data();
    void captionsAtMirroredMargin();
    void marqueeShowsTheRightEndFirst();
    void dialogTextsKeepTheirDirection_data();
    void dialogTextsKeepTheirDirection();
};

void tst_Mirror::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

namespace { } // namespace

void tst_Mirror::framesMirrored_data()
{
    QTest::addColumn<QString>("skin");
    for (const char *skin : {"default", "dark", "light", "high-contrast", "large"})
        QTest::newRow(skin) << QString::fromLatin1(skin);
}

void tst_Mirror::framesMirrored()
{
    QFETCH(QString, skin);
    SkinDir dir;
    const QByteArray text = sampleSkin(skin);
    QVERIFY(!text.isEmpty());
    dir.write("/Options.ini", text);
    // Spaces draw no ink: what is left is all the menu draws but its letters.
    QStringList captions;
    for (int i = 0; i < 12; ++i)
        captions << QString(i * 3 + 1, QLatin1Char(' '));
    const int longEntry = 2;
    captions[longEntry] = QString(200, QLatin1Char(' '));

    QList<QImage> shown[2];
    int x[2] = {};
    int width[2] = {};
    const Qt::LayoutDirection directions[2] = {Qt::LeftToRight, Qt::RightToLeft};
    for (int i = 0; i < 2; ++i) {
        const HostDirection host(directions[i]);
        auto menu = makeMenu(captions);
        ShownRecorder recorder(menu.get());
        playTour(*menu, captions.size(), longEntry);
        shown[i] = recorder.shown;
        x[i] = menu->x();
        width[i] = menu->width();
        menu->hideOptionMenu();
    }
    QCOMPARE(x[0], 0);
    QCOMPARE(x[1], ScreenWidth - width[1]);
    QCOMPARE(shown[1].size(), shown[0].size());
    QVERIFY(shown[0].size() > 10);
    for (int i = 0; i < shown[0].size(); ++i) {
        if (shown[1].at(i) != shown[0].at(i).mirrored(true, false))
            QFAIL(qPrintable(
                QStringLiteral("copy %1 of %2 is not mirrored").arg(i).arg(shown[0].size())));
    }
}

void tst_Mirror::captionsAtMirroredMargin_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("current");
    const struct
    {
        const char *name;
        QString caption;
    } captions[] = {
        {"latin", QStringLiteral("Send message")},
        {"arabic", QStringLiteral("إرسال رسالة")},
        {"hebrew", QStringLiteral("שלח הודעה")},
        {"mixed", QStringLiteral("Wi-Fi שלח")},
    };
    for (const auto &row : captions) {
        for (const bool current : {false, true})
            QTest::addRow("%s-%s", row.name, current ? "current" : "other")
                << row.caption << current;
    }
}

// The caption's ink in the right-to-left menu is its left-to-right ink moved
// from the left margin to the same margin at the right: its letters run as
// their own direction has them, unmirrored.
void tst_Mirror::captionsAtMirroredMargin()
{
    QFETCH(QString, caption);
    QFETCH(bool, current);
    const qreal ratio = screenRatio();
    SkinDir dir;
    dir.write("/Options.ini", sampleSkin(QStringLiteral("dark")));
    const QStringList captions{QStringLiteral("   "), caption};

    QRect ink[2];
    int menuWidth = 0;
    int advance = 0;
    const Qt::LayoutDirection directions[2] = {Qt::LeftToRight, Qt::RightToLeft};
    for (int i = 0; i < 2; ++i) {
        const HostDirection host(directions[i]);
        auto menu = makeMenu(captions);
        menu->animationEnable = false;
        menu->showOptionMenu(0);
        menu->currentIndex = current ? 1 : 0;
        menu->paint(0);
        const QImage text = menu->devicePicture();
        menu->textColor = menu->activeTextColor = Qt::transparent;
        menu->paint(0);
        const QImage blank = menu->devicePicture();
        const int rowTop = DevicePixels::edge(menu->itemHeight, ratio);
        const int rowBottom = DevicePixels::edge(2 * menu->itemHeight, ratio);
        ink[i] = inkBounds(text, blank, rowTop, rowBottom);
        menuWidth = menu->menuWidth;
        advance = QFontMetrics(menu->itemFont).horizontalAdvance(caption);
        menu->hideOptionMenu();
    }
    QVERIFY(!ink[0].isEmpty());
    QVERIFY2(advance < menuWidth - 10, "the caption fits the menu");
    // Left to right the caption starts 5 pixels in; right to left it ends 5
    // pixels before the right edge.
    const qreal shift = (menuWidth - 5 - advance - 5) * ratio;
    const int tolerance = DevicePixels::isWhole(ratio) ? 0 : 1;
    QVERIFY(std::abs(ink[1].width() - ink[0].width()) <= tolerance);
    QCOMPARE(ink[1].height(), ink[0].height());
    QVERIFY2(std::abs(ink[1].left() - (ink[0].left() + shift)) <= tolerance,
             qPrintable(QStringLiteral("ink from %1, left to right from %2, moved by %3")
                            .arg(ink[1].left())
                            .arg(ink[0].left())
                            .arg(shift)));
    QCOMPARE(ink[1].top(), ink[0].top());
}

// A current caption wider than the menu shows its right end first, 5 pixels
// from the menu's right edge, and then moves to the right.
void tst_Mirror::marqueeShowsTheRightEndFirst()
{
    const qreal ratio = screenRatio();
    SkinDir dir;
    dir.write("/Options.ini", sampleSkin(QStringLiteral("dark")));
    QString caption;
    while (caption.size() < 60)
        caption += QStringLiteral("Wg fj ");
    caption += QStringLiteral("END");
    const HostDirection host(Qt::RightToLeft);
    auto menu = makeMenu({caption, QStringLiteral("x")});
    menu->animationEnable = false;
    menu->showOptionMenu(0);
    menu->paint(0);
    // Its own ticks would move the marquee too.
    menu->keyInterval = 1000000;
    menu->keyTimer->stop();
    QVERIFY(menu->marqueeWidth > menu->menuWidth);
    const QImage start = menu->devicePicture();
    menu->textColor = menu->activeTextColor = Qt::transparent;
    menu->paint(0);
    const QImage blank = menu->devicePicture();
    menu->textColor = menu->activeTextColor = Qt::white;
    const int rowBottom = DevicePixels::edge(menu->itemHeight, ratio);
    const QRect ink = inkBounds(start, blank, 0, rowBottom);
    const int rightEnd = DevicePixels::edge(menu->menuWidth - 5, ratio);
    QVERIFY2(
        ink.right() < rightEnd && ink.right() >= rightEnd - 3 * ratio,
        qPrintable(QStringLiteral("ink to %1, the margin at %2").arg(ink.right()).arg(rightEnd)));

    // An even offset keeps the caption on whole device pixels at 1.5 as well.
    for (int tick = 0; tick < 200 && (menu->marqueeOffset > -10 || menu->marqueeOffset % 2); ++tick)
        menu->keyBoardProcess();
    const int shift = DevicePixels::edge(-menu->marqueeOffset, ratio);
    QVERIFY(shift >= 10);
    const QImage moved = menu->devicePicture();
    // The scroll bar on the left lies over the caption's far part, as the one
    // on the right does left to right.
    const QRect track =
        DevicePixels::rect(QRect(0, 0, menu->scrollWidth + 2, menu->menuHeight), ratio);
    for (const QImage &picture : {start, moved})
        QCOMPARE(picture.copy(track), blank.copy(track));
    // Away from both edges, the row is the first one moved right by the offset.
    const int scrollEdge = DevicePixels::edge(menu->scrollWidth + 4, ratio);
    for (int y = 0; y < rowBottom; ++y) {
        for (int x = scrollEdge + shift; x < rightEnd; ++x) {
            if (moved.pixel(x, y) != start.pixel(x - shift, y))
                QFAIL(qPrintable(
                    QStringLiteral("device (%1, %2) not moved by %3").arg(x).arg(y).arg(shift)));
        }
    }
    menu->hideOptionMenu();
}

void tst_Mirror::dialogTextsKeepTheirDirection_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::newRow("latin-question")
        << QStringLiteral("Confirm:") << QStringLiteral("Delete the selected message?");
    QTest::newRow("hebrew-question")
        << QStringLiteral("אישור") << QStringLiteral("למחוק את ההודעה שנבחרה?");
    QTest::newRow("arabic-full-stop")
        << QStringLiteral("خطأ") << QStringLiteral("لا يمكن قراءة بطاقة الذاكرة.");
    QTest::newRow("latin-in-hebrew") << QStringLiteral("(SIM)") << QStringLiteral("PIN 1234 שגוי!");
}

// The dialog's boxes are symmetric and its texts centred: laid out right to
// left its picture is the same, each line running and punctuated as its own
// letters have it (a Latin question ends with its question mark on the right).
void tst_Mirror::dialogTextsKeepTheirDirection()
{
    QFETCH(QString, title);
    QFETCH(QString, body);
    SkinDir dir;
    dir.write("/ShowDlg.ini", sampleSkin(QStringLiteral("dark"), QStringLiteral("ShowDlg.ini")));
    QImage pictures[2];
    const Qt::LayoutDirection directions[2] = {Qt::LeftToRight, Qt::RightToLeft};
    for (int i = 0; i < 2; ++i) {
        const HostDirection host(directions[i]);
        ProbeDlg dialog;
        dialog.readSkinCfg();
        dialog.title = title;
        dialog.initSoftKey(QStringLiteral("OK"), QStringLiteral("Cancel?"));
        dialog.setText(body);
        dialog.dlgHeight =
            DialogForms::messageHeight(dialog.titleHeight, dialog.lines.size(), dialog.lineHeight,
                                       dialog.verticalPadding, dialog.softKeyHeight);
        dialog.paint();
        pictures[i] = dialog.devicePicture();
    }
    QVERIFY(pictures[0] == pictures[1]);
}

QTEST_MAIN(tst_Mirror)
#include "tst_mirror.moc"
