// The widgets at the device pixel ratio this process runs at (QT_SCALE_FACTOR
// on the offscreen platform): CTest runs it at 2 and at 1.25, 1.5 and 1.75.
#include "devicepixels.h"
#include "dialogforms.h"
#include "joptionsmenu_p.h"
#include "jshowdlg_p.h"
#include "menuprobe.h"
#include "showdlgprobe.h"
#include "skindir.h"

#include "copyrecorder.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace jorvint;

namespace {

qreal screenRatio()
{
    return qApp->devicePixelRatio();
}

// The logical pixel that device pixel @p device belongs to: the one whose
// edges, mapped as the widgets map them, hold it.
int ownerOf(int device, qreal ratio)
{
    int logical = int(device / ratio);
    while (logical > 0 && DevicePixels::edge(logical, ratio) > device)
        --logical;
    while (DevicePixels::edge(logical + 1, ratio) <= device)
        ++logical;
    return logical;
}

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The pixels of @p text, a picture at 1, that differ from @p blank, and
// those next to them: where the text is.
QImage textMask(const QImage &text, const QImage &blank)
{
    QImage mask(text.size(), QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (text.pixel(x, y) == blank.pixel(x, y))
                continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (mask.rect().contains(x + dx, y + dy))
                        mask.setPixel(x + dx, y + dy, 1);
                }
            }
        }
    }
    return mask;
}

// Where @p many, the picture at @p ratio, is not @p one (at 1) enlarged:
// every device pixel has the colour of the logical pixel it belongs to,
// except where @p skip (at 1) is set. Empty when it is.
QString notEnlarged(const QImage &one, const QImage &many, qreal ratio, const QImage &skip = {})
{
    if (many.size() != DevicePixels::size(one.size(), ratio))
        return QStringLiteral("%1 x %2 device pixels").arg(many.width()).arg(many.height());
    for (int y = 0; y < many.height(); ++y) {
        const int logicalY = std::min(ownerOf(y, ratio), one.height() - 1);
        for (int x = 0; x < many.width(); ++x) {
            const int logicalX = std::min(ownerOf(x, ratio), one.width() - 1);
            if (!skip.isNull() && skip.pixelIndex(logicalX, logicalY) != 0)
                continue;
            if (many.pixel(x, y) != one.pixel(logicalX, logicalY))
                return QStringLiteral("device (%1, %2) is %3, logical (%4, %5) %6")
                    .arg(x)
                    .arg(y)
                    .arg(many.pixel(x, y), 8, 16)
                    .arg(logicalX)
                    .arg(logicalY)
                    .arg(one.pixel(logicalX, logicalY), 8, 16);
        }
    }
    return QString();
}

// Of the whole-ratio blocks of @p many where @p text (at 1) has text, the share
// whose device pixels are not all of one colour: 0 for an enlarged picture,
// -1 when no text shows.
double shareOfFineBlocks(const QImage &many, const QImage &text, const QImage &blank, int ratio)
{
    int inked = 0;
    int fine = 0;
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            if (text.pixel(x, y) == blank.pixel(x, y))
                continue;
            ++inked;
            const QRgb first = many.pixel(x * ratio, y * ratio);
            bool uniform = true;
            for (int dy = 0; dy < ratio && uniform; ++dy) {
                for (int dx = 0; dx < ratio && uniform; ++dx)
                    uniform = many.pixel(x * ratio + dx, y * ratio + dy) == first;
            }
            fine += uniform ? 0 : 1;
        }
    }
    return inked > 0 ? double(fine) / inked : -1;
}

struct MenuScene
{
    QByteArray skin;
    int entries = 5;
    std::function<void(ProbeMenu &)> setUp; // after the layout step
    std::function<void(ProbeMenu &)> draw; // the frame, paint(0) when empty
};

// The menu's picture at @p ratio, its captions drawn or in a see-through pen.
QImage menuPicture(const SkinDir &dir, const MenuScene &scene, qreal ratio, bool text)
{
    dir.write("/Options.ini", scene.skin);
    ProbeMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < scene.entries; ++i)
        menu.addItem(i % 3 == 1 ? QStringLiteral("Entry %1, fjgy").arg(i)
                                : QStringLiteral("Wg %1 ÅÉ").arg(i),
                     QStringLiteral("x"), i == 2 ? 1 : 0);
    jOptionsMenuPrivate::get(&menu)->screen.adoptPixelRatio(ratio);
    menu.set_paints();
    if (!text)
        menu.textColor = menu.activeTextColor = menu.inactiveTextColor = Qt::transparent;
    if (scene.setUp)
        scene.setUp(menu);
    if (scene.draw)
        scene.draw(menu);
    else
        menu.paint(0);
    return menu.devicePicture();
}

struct DialogScene
{
    QByteArray skin;
    QString title;
    QString body;
    QString label;
};

QImage dialogPicture(const SkinDir &dir, const DialogScene &scene, qreal ratio, bool text)
{
    dir.write("/ShowDlg.ini", scene.skin);
    ProbeDlg dialog;
    jShowDlgPrivate::get(&dialog)->screen.adoptPixelRatio(ratio);
    if (!text)
        dialog.titleFontColor = dialog.fontColor = dialog.softKeyFontColor = Qt::transparent;
    dialog.title = scene.title;
    dialog.initSoftKey(scene.label, scene.label);
    dialog.setText(scene.body);
    dialog.dlgHeight =
        DialogForms::messageHeight(dialog.titleHeight, dialog.lines.size(), dialog.lineHeight,
                                   dialog.verticalPadding, dialog.softKeyHeight);
    dialog.paint();
    return dialog.devicePicture();
}

// The pictures of one scene without and with its text, at 1x and at @p ratio.
struct ScenePictures
{
    QImage blankOne;
    QImage blankMany;
    QImage textOne;
    QImage textMany;
};

ScenePictures scenePictures(const std::function<QImage(qreal, bool)> &picture, qreal ratio)
{
    return ScenePictures{argb(picture(1, false)), argb(picture(ratio, false)),
                         argb(picture(1, true)), argb(picture(ratio, true))};
}

// What of the flat parts (lines, boxes, fills, bars, the see-through rest) is not
// the 1x picture enlarged, with and without text; empty when all is.
QString flatPartsNotEnlarged(const ScenePictures &pictures, qreal ratio)
{
    const QString blank = notEnlarged(pictures.blankOne, pictures.blankMany, ratio);
    if (!blank.isEmpty())
        return blank;
    const QImage mask = textMask(pictures.textOne, pictures.blankOne);
    return notEnlarged(pictures.textOne, pictures.textMany, ratio, mask);
}

} // namespace

Q_DECLARE_METATYPE(MenuScene)
Q_DECLARE_METATYPE(DialogScene)

class tst_PixelRatio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void edgesMeetWithoutGaps();
    void menuDrawsAtScreenRatio();
    void menuFlatPartsAreEnlarged_data();
    void menuFlatPartsAreEnlarged();
    void dialogFlatPartsAreEnlarged_data();
    void dialogFlatPartsAreEnlarged();
    void screenShowsBufferPixels();
    void slideShowsEveryCopy();
    void hostileSkinsDrawWithinBounds();
};

void tst_PixelRatio::initTestCase()
{
    // Run without QT_SCALE_FACTOR the cases would prove nothing.
    QVERIFY2(screenRatio() > 1, "run with QT_SCALE_FACTOR above 1");
}

void tst_PixelRatio::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_PixelRatio::edgesMeetWithoutGaps()
{
    const qreal ratio = screenRatio();
    // Neighbouring logical areas share their device edge, each logical pixel
    // gets at least one device pixel, and a whole ratio N gives N each.
    for (int logical = 0; logical < 400; ++logical) {
        const QRect left = DevicePixels::rect(QRect(0, 0, logical, 1), ratio);
        const QRect right = DevicePixels::rect(QRect(logical, 0, 1, 1), ratio);
        QCOMPARE(left.isEmpty() ? 0 : left.right() + 1, right.left());
        QVERIFY(right.width() >= 1);
        if (DevicePixels::isWhole(ratio))
            QCOMPARE(right.width(), int(ratio));
        QCOMPARE(ownerOf(right.left(), ratio), logical);
    }
    QCOMPARE(DevicePixels::size(QSize(240, 320), ratio),
             QSize(int(std::ceil(240 * ratio - 1e-6)), int(std::ceil(320 * ratio - 1e-6))));
}

void tst_PixelRatio::menuDrawsAtScreenRatio()
{
    const qreal ratio = screenRatio();
    SkinDir dir;
    dir.write("/Options.ini", "[Setting]\nAnimationEnable = 0\n");
    ProbeMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < 3; ++i)
        menu.addItem(QStringLiteral("Entry %1").arg(i), QStringLiteral("x"), 0);
    menu.showOptionMenu(20);
    QCOMPARE(menu.size(), QSize(180, 78));
    QCOMPARE(menu.buffer->devicePixelRatio(), ratio);
    QCOMPARE(menu.buffer->size(), DevicePixels::size(QSize(240, 320), ratio));
    QCOMPARE(menu.cursorPixmap.devicePixelRatio(), ratio);
    QCOMPARE(DevicePixels::logicalSize(menu.cursorPixmap), QSize(180, 26));
    const QPixmap grab = menu.grab();
    QCOMPARE(grab.devicePixelRatio(), ratio);
    QCOMPARE(grab.size(), QSize(180, 78) * ratio);
    menu.hideOptionMenu();

    ProbeDlg dialog;
    dialog.Show(QStringLiteral("Title"), QStringLiteral("Body"), 3);
    QCOMPARE(dialog.buffer->devicePixelRatio(), ratio);
    QCOMPARE(dialog.grab().size(), QSize(240, dialog.dlgHeight) * ratio);
    dialog.hide();
}

void tst_PixelRatio::menuFlatPartsAreEnlarged_data()
{
    QTest::addColumn<MenuScene>("scene");
    QTest::newRow("default") << MenuScene{};
    QTest::newRow("3d-bar-and-scroll-thumb") << MenuScene{
        "[Cursor]\nColor = #2050a0\n3dColor = 1\n[ScrollBar]\nColor = #00ff00\n"
        "BgColor = #0000ff\nScrollWidth = 3\n",
        20, [](ProbeMenu &menu) { menu.currentIndex = menu.topIndex = menu.drawnTop = 13; },
        nullptr};
    QTest::newRow("odd-sizes") << MenuScene{
        "[BgSetting]\nWidth = 177\nHeight = 151\n[Cursor]\nHeight = 27\n"
        "3dColor = 1\nColor = #808080\n[ScrollBar]\nScrollWidth = 2\n",
        9, nullptr, nullptr};
    // The bar between two rows as a move draws it, and the rows of a scroll.
    QTest::newRow("bar-on-its-way") << MenuScene{
        "[Cursor]\nColor = #a02050\n3dColor = 1\n", 8,
        [](ProbeMenu &menu) { menu.currentIndex = 2; },
        [](ProbeMenu &menu) { jOptionsMenuPrivate::get(&menu)->drawFrame(11, 0, -1); }};
    QTest::newRow("rows-on-their-way")
        << MenuScene{"", 12,
                     [](ProbeMenu &menu) {
                         menu.currentIndex = 8;
                         menu.topIndex = 2;
                         menu.drawnTop = 1;
                         menu.downHeld = true;
                     },
                     [](ProbeMenu &menu) { jOptionsMenuPrivate::get(&menu)->drawFrame(0, 9, -1); }};
    QTest::newRow("bar-taller-than-screen")
        << MenuScene{"[BgSetting]\nHeight = 1000\n[Cursor]\nHeight = 1000\nColor = #808080\n"
                     "3dColor = 1\n",
                     2, nullptr, nullptr};
    QTest::newRow("wider-than-screen")
        << MenuScene{"[BgSetting]\nWidth = 300\n", 4, nullptr, nullptr};
    QTest::newRow("see-through-background")
        << MenuScene{"[BgSetting]\nColor = #80336699\n", 5, nullptr, nullptr};
}

void tst_PixelRatio::menuFlatPartsAreEnlarged()
{
    QFETCH(MenuScene, scene);
    const qreal ratio = screenRatio();
    SkinDir dir;
    const ScenePictures pictures =
        scenePictures([&](qreal r, bool text) { return menuPicture(dir, scene, r, text); }, ratio);
    const QString flat = flatPartsNotEnlarged(pictures, ratio);
    QVERIFY2(flat.isEmpty(), qPrintable(flat));
    // The text itself is drawn at the device's resolution, not enlarged.
    if (DevicePixels::isWhole(ratio)) {
        const double fine =
            shareOfFineBlocks(pictures.textMany, pictures.textOne, pictures.blankOne, int(ratio));
        // A bar taller than the screen has its row's text far below it.
        QVERIFY(fine > 0.25
                || (fine < 0 && QTest::currentDataTag() == QByteArray("bar-taller-than-screen")));
    }
}

void tst_PixelRatio::dialogFlatPartsAreEnlarged_data()
{
    QTest::addColumn<DialogScene>("scene");
    const QString title = QStringLiteral("Delete message");
    const QString body = QStringLiteral("The message from Anna will be deleted. Go on?");
    const QString label = QStringLiteral("Cancel");
    QTest::newRow("default") << DialogScene{"", title, body, label};
    // A frame 2 pixels wide, which the painter outlines itself.
    QTest::newRow("wide-frame") << DialogScene{"[MainRegion]\nBorderSize = 2\n"
                                               "BorderColor = #d07a22\n",
                                               title, body, label};
    QTest::newRow("frame-5-see-through")
        << DialogScene{"[MainRegion]\nBorderSize = 5\nBorderColor = #80d07a22\n"
                       "BgColor = #c0ffffff\n[Title]\nBorderColor = #40ff0000\n",
                       title, body, label};
    QTest::newRow("hairline-frame")
        << DialogScene{"[MainRegion]\nBorderSize = 0\n", title, body, label};
    QTest::newRow("narrow-card") << DialogScene{
        "[Setting]\nWidth = 219\nPosX = 11\n[Title]\nHeight = 33\n", title, body, label};
}

void tst_PixelRatio::dialogFlatPartsAreEnlarged()
{
    QFETCH(DialogScene, scene);
    const qreal ratio = screenRatio();
    SkinDir dir;
    const ScenePictures pictures = scenePictures(
        [&](qreal r, bool text) { return dialogPicture(dir, scene, r, text); }, ratio);
    const QString flat = flatPartsNotEnlarged(pictures, ratio);
    QVERIFY2(flat.isEmpty(), qPrintable(flat));
    if (DevicePixels::isWhole(ratio))
        QVERIFY(
            shareOfFineBlocks(pictures.textMany, pictures.textOne, pictures.blankOne, int(ratio))
            > 0.25);
}

void tst_PixelRatio::screenShowsBufferPixels()
{
    // What reaches the screen is the buffer's device pixels, not a scaled copy.
    SkinDir dir;
    dir.write("/Options.ini", "[Setting]\nAnimationEnable = 0\n[Cursor]\n3dColor = 1\n");
    ProbeMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < 4; ++i)
        menu.addItem(QStringLiteral("Entry %1").arg(i), QStringLiteral("x"), 0);
    menu.showOptionMenu(20);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.repaint();
    const QImage shown = argb(menu.grab().toImage());
    QCOMPARE(shown, menu.devicePicture().copy(QRect(QPoint(0, 0), shown.size())));
    menu.hideOptionMenu();
}

void tst_PixelRatio::slideShowsEveryCopy()
{
    const qreal ratio = screenRatio();
    SkinDir dir;
    ProbeMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < 3; ++i)
        menu.addItem(QStringLiteral("Entry %1").arg(i), QStringLiteral("x"), 0);
    CopyRecorder recorder(&menu);
    recorder.start();
    menu.showOptionMenu(20);
    recorder.stop();
    menu.keyTimer->stop();
    // Each of the 36 copies, the picture's right edge 5 logical pixels further each time.
    QList<int> edges;
    const int row = DevicePixels::edge(27, ratio);
    for (const QImage &frame : recorder.distinctFrames()) {
        int x = frame.width() - 1;
        while (x >= 0 && qAlpha(frame.pixel(x, row)) == 0)
            --x;
        edges.append(x);
    }
    // A copy moves the picture by whole device pixels: its offset, rounded.
    QCOMPARE(edges.size(), 36);
    for (int i = 0; i < edges.size(); ++i)
        QCOMPARE(edges.at(i),
                 DevicePixels::edge(-175 + 5 * i, ratio) + DevicePixels::edge(180, ratio) - 1);
    menu.hideOptionMenu();
}

void tst_PixelRatio::hostileSkinsDrawWithinBounds()
{
    // Sizes far off the screen, odd and negative, at this ratio too.
    const QList<QByteArray> skins = {
        "[BgSetting]\nWidth = 2147483647\nHeight = -5\n[Cursor]\nHeight = 1\n",
        "[BgSetting]\nWidth = -300\n[Cursor]\nHeight = 99999999\n[ScrollBar]\nScrollWidth = "
        "-2147483648\n",
        "[Cursor]\nHeight = 3\n[FontIconName]\nSize = 4096\n",
    };
    SkinDir dir;
    for (const QByteArray &skin : skins) {
        dir.write("/Options.ini", skin);
        ProbeMenu menu;
        menu.readSkinCfg();
        menu.addItem(QStringLiteral("Entry"), QStringLiteral("x"), 0);
        menu.addItem(QStringLiteral("Entry"), QStringLiteral("x"), 0);
        menu.showOptionMenu(20);
        menu.paint(2);
        QCOMPARE(menu.buffer->size(), DevicePixels::size(QSize(240, 320), screenRatio()));
        menu.hideOptionMenu();
    }
    dir.write("/ShowDlg.ini", "[MainRegion]\nBorderSize = 32767\nBorderColor = #80000000\n"
                              "[Setting]\nWidth = 32767\nPosX = -32767\n");
    ProbeDlg dialog;
    dialog.Show(QStringLiteral("Title"), QStringLiteral("Body"), 3);
    QCOMPARE(dialog.buffer->size(), DevicePixels::size(QSize(240, 320), screenRatio()));
    dialog.hide();
}

QTEST_MAIN(tst_PixelRatio)
#include "tst_pixelratio.moc"
