#include "copyrecorder.h"
#include "glyphfallback.h"
#include "joptionsmenu_p.h"
#include "keypad.h"
#include "legacykey.h"
#include "menucaptioncache.h"
#include "menufixtures.h"
#include "menunavigation.h"
#include "menuprobe.h"
#include "menurowcache.h"
#include "pointer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace jorvint;

namespace {

bool hasColourInBand(const QImage &image, const QColor &colour, int top, int height, int left,
                     int right)
{
    return firstColumnOfColour(image.copy(left, 0, right - left, image.height()), colour, top,
                               height)
           >= 0;
}

} // namespace

class tst_jOptionsMenuDrawing : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // drawing
    void frameColours();
    void cursorBarRows_data();
    void cursorBarRows();
    void tallCursorBarRows();
    void scrollBarRectangles();
    void greyedEntryColour_data();
    void greyedEntryColour();
    void marqueeWidthOfCurrent_data();
    void marqueeWidthOfCurrent();
    void wideCaptionStaysInsideMenu();
    void marqueeWidthMeasuredInPressedFont();
    void paintTwoDrawsThreeFrames();
    void scrollMovesRowsNotBar();
    void moveEndsWithinItsBound_data();
    void moveEndsWithinItsBound();
    void cachedFramesMatchUncached_data();
    void cachedFramesMatchUncached();
    void goldenMenu_data();
    void goldenMenu();
    void captionCacheKeepsWhatIsShown();
    void captionsFallBackToRegularFace_data();
    void captionsFallBackToRegularFace();
};

void tst_jOptionsMenuDrawing::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_jOptionsMenuDrawing::frameColours()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nColor = #102030\nBorderColor = #405060\n", 3);
    menu->showOptionMenu(20);
    menu->hideOptionMenu();
    const QImage picture = menu->picture();
    const QColor bg("#102030"), border("#405060");
    // Menu 180 x 78: outline on its own edge pixels, cursor bar over row 0 to 25.
    QCOMPARE(colourAt(picture, 0, 40), border);
    QCOMPARE(colourAt(picture, 100, 77), border);
    QCOMPARE(colourAt(picture, 2, 40), bg);
    QCOMPARE(colourAt(picture, 100, 30), bg);
    QCOMPARE(colourAt(picture, 2, 0), QColor("#ffffff"));
    QCOMPARE(colourAt(picture, 2, 25), QColor("#ffffff"));
    QCOMPARE(colourAt(picture, 2, 26), bg);
    // The scroll track: its outline on columns 177 and 179.
    QCOMPARE(colourAt(picture, 177, 40), QColor("#000000"));
    QCOMPARE(colourAt(picture, 179, 40), QColor("#000000"));
    // Outside the menu the buffer stays see-through.
    QCOMPARE(qAlpha(picture.pixel(180, 40)), 0);
    QCOMPARE(qAlpha(picture.pixel(40, 78)), 0);
}

void tst_jOptionsMenuDrawing::cursorBarRows_data()
{
    QTest::addColumn<QByteArray>("colour");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<QVector<int>>("greys");
    const QVector<int> rows{0, 1, 12, 13, 14, 25};
    QTest::newRow("grey-3d") << QByteArray("#808080") << true << rows
                             << QVector<int>{168, 128, 128, 123, 118, 63};
    QTest::newRow("grey-flat") << QByteArray("#808080") << false << rows
                               << QVector<int>{128, 128, 128, 128, 128, 128};
    QTest::newRow("white-3d-capped")
        << QByteArray("#ffffff") << true << rows << QVector<int>{255, 255, 255, 250, 245, 190};
    QTest::newRow("dark-3d-floored")
        << QByteArray("#030303") << true << rows << QVector<int>{43, 3, 3, 0, 0, 0};
}

void tst_jOptionsMenuDrawing::cursorBarRows()
{
    QFETCH(QByteArray, colour);
    QFETCH(bool, threeD);
    QFETCH(QVector<int>, rows);
    QFETCH(QVector<int>, greys);
    SkinDir dir;
    auto menu = makeMenu(
        dir, "[Cursor]\nColor = " + colour + "\n3dColor = " + (threeD ? "1" : "0") + "\n", 3);
    const QImage bar = menu->cursorPixmap.toImage();
    menu->paint(0);
    const QImage picture = menu->picture();
    for (int i = 0; i < rows.size(); ++i) {
        const QColor expected(greys.at(i), greys.at(i), greys.at(i));
        QCOMPARE(colourAt(bar, 100, rows.at(i)), expected);
        QCOMPARE(colourAt(bar, 179, rows.at(i)), expected);
        // Drawn at x = 1 under entry 0; column 2 holds no text.
        QCOMPARE(colourAt(picture, 2, rows.at(i)), expected);
    }
}

void tst_jOptionsMenuDrawing::tallCursorBarRows()
{
    // A bar taller than the screen is not kept whole, yet shows the same rows.
    SkinDir dir;
    auto menu = makeMenu(dir,
                         "[BgSetting]\nHeight = 1000\n[Cursor]\nHeight = 1000\n"
                         "Color = #808080\n3dColor = 1\n",
                         2);
    QVERIFY(menu->cursorPixmap.isNull());
    QCOMPARE(menu->visibleRows, 1);
    menu->paint(0);
    const QImage still = menu->picture();
    QCOMPARE(colourAt(still, 2, 0), QColor(168, 168, 168));
    QCOMPARE(colourAt(still, 2, 1), QColor(128, 128, 128));
    QCOMPARE(colourAt(still, 2, 319), QColor(128, 128, 128));
    QCOMPARE(colourAt(still, 170, 100), QColor(128, 128, 128));

    // Moving down onto entry 1 the bar starts 667, then 334 pixels too high,
    // so its shaded lower half (from row 500 on) shows.
    menu->frameDelay = 0;
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    PresentRecorder recorder(menu.get());
    menu->currentIndex = 1;
    menu->topIndex = menu->drawnTop = 1;
    menu->downHeld = true;
    menu->paint(2);
    QCOMPARE(recorder.pictures.size(), 3);
    QCOMPARE(colourAt(recorder.pictures.at(0), 2, 0), QColor(0, 0, 0));
    const QImage middle = recorder.pictures.at(1);
    QCOMPARE(colourAt(middle, 2, 0), QColor(128, 128, 128));
    QCOMPARE(colourAt(middle, 2, 165), QColor(128, 128, 128));
    QCOMPARE(colourAt(middle, 2, 166), QColor(123, 123, 123));
    QCOMPARE(colourAt(middle, 2, 167), QColor(118, 118, 118));
    QCOMPARE(colourAt(middle, 2, 200), QColor(0, 0, 0));
    QCOMPARE(colourAt(recorder.pictures.at(2), 2, 0), QColor(168, 168, 168));
    menu->hideOptionMenu();
}

void tst_jOptionsMenuDrawing::scrollBarRectangles()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[ScrollBar]\nBgColor = #0000ff\nColor = #00ff00\n", 20);
    QCOMPARE(menu->thumbLength, 70);
    menu->currentIndex = 13;
    menu->topIndex = 13;
    menu->drawnTop = 13;
    menu->paint(0);
    const QImage picture = menu->picture();
    const QColor track("#0000ff"), thumb("#00ff00");
    // Track (177, 0, 3, 200): outline on its edges, filled with the background.
    QCOMPARE(colourAt(picture, 177, 100), track);
    QCOMPARE(colourAt(picture, 179, 100), track);
    QCOMPARE(colourAt(picture, 178, 0), track);
    QCOMPARE(colourAt(picture, 178, 199), track);
    // Thumb (178, 129, 1, 70).
    QCOMPARE(colourAt(picture, 178, 128), DefaultBg);
    QCOMPARE(colourAt(picture, 178, 129), thumb);
    QCOMPARE(colourAt(picture, 178, 198), thumb);
    QCOMPARE(colourAt(picture, 176, 150), DefaultBg);
    QCOMPARE(qAlpha(picture.pixel(180, 100)), 0);
}

void tst_jOptionsMenuDrawing::greyedEntryColour_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << 0 << false << false << QColor("#cccccc");
    QTest::newRow("state-1") << 1 << false << false << QColor("#888888");
    QTest::newRow("state-minus-1") << -1 << false << false << QColor("#888888");
    QTest::newRow("other-state-as-0") << 5 << false << false << QColor("#cccccc");
    QTest::newRow("current") << 0 << true << false << QColor("#ff0000");
    QTest::newRow("current-state-1") << 1 << true << false << QColor("#888888");
    QTest::newRow("current-state-1-pressed") << 1 << true << true << QColor("#888888");
}

void tst_jOptionsMenuDrawing::greyedEntryColour()
{
    QFETCH(int, state);
    QFETCH(bool, current);
    QFETCH(bool, pressed);
    QFETCH(QColor, colour);
    SkinDir dir;
    auto menu =
        makeMenu(dir, "[Cursor]\nColor = #000080\n[FontIconName]\nActiveColor = #ff0000\n", 0);
    // Unsmoothed glyphs: an edge pixel between the text and the background
    // could otherwise have the greyed colour by chance.
    menu->itemFont.setStyleStrategy(QFont::NoAntialias);
    menu->addItem("Entry 0", "a", 0);
    menu->addItem(Blocks, "b", state);
    menu->addItem("Entry 2", "c", 0);
    menu->currentIndex = current ? 1 : 0;
    menu->selectPressed = pressed;
    menu->paint(0);
    const QImage picture = menu->picture();
    QVERIFY(hasColourInBand(picture, colour, 26, 26, 5, 170));
    if (colour != QColor("#888888"))
        QVERIFY(!hasColourInBand(picture, QColor("#888888"), 26, 26, 5, 170));
}

void tst_jOptionsMenuDrawing::marqueeWidthOfCurrent_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("runs");
    QTest::newRow("10-wider-runs") << -10 << true;
    QTest::newRow("1-wider-runs") << -1 << true;
    QTest::newRow("exactly-as-wide-fits") << 0 << false;
    QTest::newRow("narrower-fits") << 10 << false;
}

void tst_jOptionsMenuDrawing::marqueeWidthOfCurrent()
{
    QFETCH(int, extra);
    QFETCH(bool, runs);
    SkinDir dir;
    auto menu = makeMenu(dir, "[FontIconName]\nActiveColor = #ff0000\n", 0);
    const QString caption = Blocks + " Wide marquee caption " + Blocks;
    const int width = QFontMetrics(menu->itemFont).horizontalAdvance(caption);
    menu->menuWidth = width + extra;
    menu->addItem(caption, "long", 0);
    menu->addItem("Short", "short", 0);
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, runs ? width : 0);
    const int unshifted = firstColumnOfColour(menu->picture(), QColor("#ff0000"), 13, 1);
    QVERIFY(unshifted >= 5 && unshifted <= 6);
    // Full blocks have sharp edges: the caption moves by the offset.
    menu->marqueeOffset = -3;
    menu->paint(0);
    QCOMPARE(firstColumnOfColour(menu->picture(), QColor("#ff0000"), 13, 1),
             runs ? unshifted - 3 : unshifted);
    // Only the current entry is measured.
    menu->currentIndex = 1;
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, 0);
}

// The slide-in copies the whole buffer from off the left edge, so anything
// drawn right of the menu would show past its edge while it moves in.
void tst_jOptionsMenuDrawing::wideCaptionStaysInsideMenu()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nWidth = 100\n", 0);
    const QString wide = Blocks + " far wider than the menu " + Blocks;
    menu->addItem(wide, "current", 0);
    menu->addItem(wide, "other", 0);
    QVERIFY(QFontMetrics(menu->itemFont).horizontalAdvance(wide) > 2 * menu->menuWidth);
    menu->marqueeOffset = -20;
    menu->paint(0);
    const QImage picture = menu->picture();
    // The bar is as wide as the menu but drawn from x = 1: its last column
    // stands one past the menu; the captions reach no further.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = menu->menuWidth + 1; x < picture.width(); ++x) {
            QVERIFY2(qAlpha(picture.pixel(x, y)) == 0,
                     qPrintable(QString("drawn at (%1, %2)").arg(x).arg(y)));
        }
    }
}

void tst_jOptionsMenuDrawing::marqueeWidthMeasuredInPressedFont()
{
    // A greyed current entry is drawn in the item font, but measured in the
    // pressed font while the select key is down.
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    const QString caption("Wide marquee caption, measured twice");
    const int itemWidth = QFontMetrics(menu->itemFont).horizontalAdvance(caption);
    const int pressedWidth = QFontMetrics(menu->pressedFont).horizontalAdvance(caption);
    QVERIFY(pressedWidth > itemWidth);
    menu->menuWidth = (itemWidth + pressedWidth) / 2;
    menu->addItem(caption, "long", 1);
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, 0);
    menu->selectPressed = true;
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, pressedWidth);
    const QImage pressed = menu->picture();
    menu->selectPressed = false;
    menu->marqueeWidth = 0;
    menu->paint(0);
    QCOMPARE(pressed, menu->picture());
}

void tst_jOptionsMenuDrawing::paintTwoDrawsThreeFrames()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    PresentRecorder recorder(menu.get());
    // A step down from entry 0 to 1 within the view.
    menu->currentIndex = 1;
    menu->downHeld = true;
    menu->paint(2);
    QCOMPARE(recorder.presents, 3);
    QVector<int> barTops;
    for (const QImage &picture : qAsConst(recorder.pictures))
        barTops << firstRowOfColour(picture, QColor("#ffffff"));
    QCOMPARE(barTops, (QVector<int>{26 - 18, 26 - 10, 26}));
    QCOMPARE(menu->drawnTop, 0);

    // Moving up from 1 to 0 the bar starts below its row.
    recorder.presents = 0;
    recorder.pictures.clear();
    menu->downHeld = false;
    menu->currentIndex = 0;
    menu->paint(2);
    QCOMPARE(recorder.presents, 3);
    barTops.clear();
    for (const QImage &picture : qAsConst(recorder.pictures))
        barTops << firstRowOfColour(picture, QColor("#ffffff"));
    QCOMPARE(barTops, (QVector<int>{18, 10, 0}));

    // paint(0) is one frame, the final picture; of a menu that did not
    // change it presents nothing.
    recorder.presents = 0;
    menu->paint(0);
    QCOMPARE(recorder.presents, 0);
    menu->currentIndex = 1;
    menu->paint(0);
    QCOMPARE(recorder.presents, 1);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuDrawing::scrollMovesRowsNotBar()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[ScrollBar]\nColor = #00ff00\n", 0);
    for (int i = 0; i < 10; ++i)
        menu->addItem(i == 0 ? Blocks : QString("Entry %1").arg(i), "x", 0);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    PresentRecorder recorder(menu.get());
    // A step down from 6 to 7 scrolls the view by one entry.
    menu->currentIndex = 7;
    menu->topIndex = 1;
    menu->downHeld = true;
    menu->paint(2);
    QCOMPARE(recorder.pictures.size(), 3);
    QVector<int> barTops, thumbTops;
    for (const QImage &picture : qAsConst(recorder.pictures)) {
        barTops << firstRowOfColour(picture, QColor("#ffffff"));
        int thumb = -1;
        for (int y = 0; y < 200 && thumb < 0; ++y) {
            if (colourAt(picture, 178, y) == QColor("#00ff00"))
                thumb = y;
        }
        thumbTops << thumb;
    }
    // The bar stays on the bottom row of the view.
    QCOMPARE(barTops, (QVector<int>{156, 156, 156}));
    // The thumb keeps the old view until the last frame: (200 - 140 - 2) * 1 / 3.
    QCOMPARE(thumbTops, (QVector<int>{1, 1, 1 + 19}));
    // Entry 0 (full blocks, above the view) slides out at the top: with the
    // offset 18 its row starts at -26 + 18 = -8.
    const QImage first = recorder.pictures.at(0);
    QVERIFY(hasColourInBand(first, QColor("#cccccc"), 0, 10, 5, 170));
    QVERIFY(!hasColourInBand(recorder.pictures.at(2), QColor("#cccccc"), 0, 4, 5, 170));
    menu->hideOptionMenu();
}

void tst_jOptionsMenuDrawing::moveEndsWithinItsBound_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("msPerFrame"); // what the move's clock gains per frame
    QTest::addColumn<int>("drawn");
    QTest::newRow("in-time-every-frame") << 40 << 10 << 41;
    // Past 2000 ms the move skips to its last two frames.
    QTest::newRow("slow-frames-cut") << 1999 << 100 << 20 + 2;
    QTest::newRow("first-frame-past-bound") << 1999 << 5000 << 1 + 2;
}

// A costly skin: a see-through full-screen menu, a 100-pixel font, 32
// entries, as many frames as allowed. One move ends soon whatever the
// drawing costs, and at rest.
void tst_jOptionsMenuDrawing::moveEndsWithinItsBound()
{
    QFETCH(int, frames);
    QFETCH(int, msPerFrame);
    QFETCH(int, drawn);
    SkinDir dir;
    auto menu = makeMenu(dir,
                         "[Setting]\nAnimation = " + QByteArray::number(frames)
                             + "\nAnimationDelay = 1\nAnimationEnable = 1\nSlideDuration = 0\n"
                               "[BgSetting]\nWidth = 240\nHeight = 320\nColor = #80336699\n"
                               "[FontIconName]\nSize = 100\n",
                         32);
    menu->showOptionMenu(0);
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    // The move reads its clock as it starts and after each frame but the
    // last; each frame costs msPerFrame.
    qint64 now = 0;
    int readings = 0;
    jOptionsMenuPrivate::get(menu.get())->moveClock = [&] {
        ++readings;
        return now += msPerFrame;
    };
    PresentRecorder recorder(menu.get());
    Keypad::tap(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 1);
    QCOMPARE(readings, drawn);
    // The last frame is the picture at rest.
    QCOMPARE(menu->drawnTop, menu->topIndex);
    const QImage last = recorder.pictures.last();
    menu->paint(0);
    QCOMPARE(last, menu->picture());
    menu->hideOptionMenu();
}

void tst_jOptionsMenuDrawing::cachedFramesMatchUncached_data()
{
    QTest::addColumn<QString>("scene");
    QTest::newRow("moves-select-marquee") << "moves";
    QTest::newRow("captions-of-all-kinds") << "captions";
    QTest::newRow("caption-and-font-changes") << "changes";
    QTest::newRow("repeats-and-every-frame-of-moves") << "glide";
    QTest::newRow("every-frame-of-moves-flat-bar") << "flat-glide";
    QTest::newRow("pen-background-font-state-skin-changes") << "looks";
    QTest::newRow("marquee-shifting-and-at-rest") << "marquee";
    QTest::newRow("ink-out-of-band") << "overhang";
    QTest::newRow("mixed-captions-in-both-directions") << "directions";
    QTest::newRow("long-captions-at-every-offset") << "long";
}

// Pictures of one scene, drawn with the caption cache as it is set now.
static QList<QImage> renderScene(const QString &scene)
{
    SkinDir dir;
    QList<QImage> pictures;
    auto menu = makeMenu(dir, "[Cursor]\nColor = #2050a0\n3dColor = 1\n", 0);
    menu->frameDelay = 0;
    const auto snap = [&] {
        menu->paint(0);
        pictures << menu->picture();
    };
    if (scene == "moves") {
        for (int i = 0; i < 10; ++i)
            menu->addItem(i == 3 ? QString("A caption far wider than the menu it is in")
                                 : QString("Entry %1").arg(i),
                          "x", i == 2 ? 1 : 0);
        snap();
        for (int tick = 0; tick < 9; ++tick) {
            menu->downHeld = tick < 4;
            menu->keyBoardProcess();
            pictures << menu->picture();
        }
        menu->downHeld = false;
        for (int tick = 0; tick < 30; ++tick)
            menu->keyBoardProcess();
        snap();
        menu->selectPressed = true;
        snap();
    } else if (scene == "captions") {
        const QStringList captions{"Plain",
                                   Blocks,
                                   QString::fromUtf8("שלום עולם"),
                                   QString::fromUtf8("مرحبا"),
                                   QString::fromUtf8("Mixed English עברית"),
                                   QString::fromUtf8("日本語テキスト"),
                                   QString::fromUtf8("emoji 😀 x"),
                                   "tab\there",
                                   QString("line") + QChar(0x2028) + "separator",
                                   "new\nline",
                                   "",
                                   QString::fromUtf8("ﬁ ligature ffi"),
                                   QString::fromUtf8("Ünïcødé – ß ") + QString(40, 'w')};
        for (const QString &caption : captions)
            menu->addItem(caption, "x", 0);
        for (int i = 0; i < captions.size(); ++i) {
            menu->currentIndex = i;
            menu->topIndex = MenuNavigation::windowTop(i, menu->visibleRows);
            snap();
            menu->selectPressed = true;
            snap();
            menu->selectPressed = false;
        }
    } else if (scene == "glide" || scene == "flat-glide") {
        // Every copy onto the screen, so the frames with the bar between rows count.
        if (scene == "flat-glide") {
            // A flat bar, whose glide frames copy the rows it crosses in two parts.
            dir.write("/Options.ini", "[Cursor]\nColor = #2050a0\n[FontIconName]\n"
                                      "ActiveColor = #ffff80\n");
            menu->readSkinCfg();
            menu->set_paints();
        }
        for (int i = 0; i < 12; ++i)
            menu->addItem(QString("Entry %1").arg(i), "x", i == 4 ? -1 : 0);
        menu->show();
        if (!QTest::qWaitForWindowActive(menu.get()))
            return pictures;
        menu->keyTimer->stop();
        // Focus queues a repaint 100 ms on; let it pass, or on a slow machine
        // it lands inside a tick as one frame more in one of the two runs.
        QTest::qWait(150);
        PresentRecorder recorder(menu.get());
        menu->paint(0);
        menu->paint(0);
        for (int tick = 0; tick < 24; ++tick) {
            menu->downHeld = tick < 14;
            menu->upHeld = tick >= 14;
            menu->keyBoardProcess();
        }
        menu->upHeld = false;
        pictures << recorder.pictures;
        menu->hideOptionMenu();
    } else if (scene == "looks") {
        for (int i = 0; i < 6; ++i)
            menu->addItem(QString("Entry %1").arg(i), "x", 0);
        menu->currentIndex = 5;
        const auto change = [&](const std::function<void()> &step) {
            step();
            snap();
            snap();
        };
        change([] {});
        // Colours that differ in one channel only.
        change([&] { menu->textColor = QColor("#c0c0c0"); });
        change([&] { menu->textColor = QColor("#c0c0c1"); });
        change([&] { menu->textColor = QColor(0xc0, 0xc0, 0xc1, 0xfe); });
        change([&] { menu->bgColor = QColor("#333334"); });
        change([&] { menu->itemFont.setItalic(true); });
        change([&] { menu->itemFont.setPixelSize(menu->itemFont.pixelSize() + 1); });
        change([&] { menu->changeItem(1, QString(), QString(), 1); });
        change([&] { menu->inactiveTextColor = QColor("#ff0000"); });
        change([&] { menu->currentIndex = 2; });
        change([&] { menu->selectPressed = true; });
        change([&] { menu->painter.setLayoutDirection(Qt::RightToLeft); });
        change([&] { menu->painter.setLayoutDirection(Qt::LayoutDirectionAuto); });
        // A see-through background blends with the frame before: drawn directly.
        change([&] { menu->bgColor = QColor(0x33, 0x33, 0x33, 0x80); });
        change([&] {
            dir.write("/Options.ini", "[Cursor]\nHeight = 31\n[BgSetting]\nColor = #203040\n"
                                      "[FontIconName]\nSize = 18\nColor = #e0e0e0\n");
            menu->readSkinCfg();
            menu->set_paints();
        });
    } else if (scene == "marquee") {
        const QString wide("A caption far wider than the menu it is in");
        for (int i = 0; i < 6; ++i)
            menu->addItem(i == 1 || i == 3 ? wide : QString("Entry %1").arg(i), "x", 0);
        menu->currentIndex = 1;
        for (int tick = 0; tick < 40; ++tick) {
            menu->keyBoardProcess();
            pictures << menu->picture();
        }
        menu->currentIndex = 2;
        snap();
        snap();
    } else if (scene == "directions") {
        // Captions that read differently as a left-to-right or a right-to-left
        // paragraph; each is drawn in one direction, then the other.
        const QStringList captions{QString::fromUtf8("Reply עברית 123"),
                                   QString::fromUtf8("שלום world!"),
                                   QString::fromUtf8("(مرحبا) end")};
        for (const QString &caption : captions)
            menu->addItem(caption, "x", 0);
        for (const Qt::LayoutDirection direction :
             {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
            menu->painter.setLayoutDirection(direction);
            for (int i = 0; i < captions.size(); ++i) {
                menu->currentIndex = i;
                snap();
            }
        }
    } else if (scene == "long") {
        // Captions many screens wide, whose glyphs are drawn in parts: the
        // part that shows is what drawText() draws, wherever the marquee is.
        const QStringList words{"Marquee caption, ", QString::fromUtf8("שלום עולם "),
                                QString::fromUtf8("Mixed עברית 123 "),
                                QString::fromUtf8("emoji 😀 e\u0301\u0301 ﬁ "),
                                QString::fromUtf8("AV\u2028To \u2028")};
        menu->addItem("Short", "x", 0);
        for (const QString &word : words) {
            QString caption;
            while (caption.size() < 3000)
                caption += word;
            menu->addItem(caption, "x", 0);
        }
        for (int i = 1; i <= words.size(); ++i) {
            menu->currentIndex = i;
            const int width =
                QFontMetrics(menu->itemFont).horizontalAdvance(menu->items.at(i).caption);
            for (const int offset : {0, -1, -777, -width / 2 - 3, 180 - 12 - width}) {
                menu->marqueeOffset = offset;
                snap();
            }
            menu->selectPressed = true;
            snap();
            menu->selectPressed = false;
        }
        menu->painter.setLayoutDirection(Qt::RightToLeft);
        menu->currentIndex = 2;
        menu->marqueeOffset = -1500;
        snap();
        menu->painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    } else if (scene == "overhang") {
        // Rows lower than the text: descenders reach into the row below, accents
        // into the row above, captions of small letters stay inside their rows.
        dir.write("/Options.ini", "[Cursor]\nHeight = 12\n[FontIconName]\nSize = 15\n");
        menu->readSkinCfg();
        const QStringList captions{"ace", "pqgy", "ocean", "ŸÅ", "same", "Égypte", "rows", "ace"};
        for (const QString &caption : captions)
            menu->addItem(caption, "x", 0);
        // Without a caption taller than its row the scene would show nothing.
        if (QFontMetrics(menu->itemFont).tightBoundingRect("Égypte").height() <= menu->itemHeight)
            return pictures;
        for (int i = 0; i < captions.size(); ++i) {
            menu->currentIndex = i;
            snap();
            snap();
        }
    } else {
        for (int i = 0; i < 4; ++i)
            menu->addItem(QString("Entry %1").arg(i), "x", 0);
        snap();
        menu->changeItem(1, "Changed caption", QString(), 0);
        snap();
        menu->changeItem(0, "", QString(), 0);
        snap();
        menu->delItem(1);
        snap();
        dir.write("/Options.ini", "[FontIconName]\nSize = 21\n");
        menu->readSkinCfg();
        menu->set_paints();
        snap();
        menu->clear();
        menu->addItem("After clear", "x", 0);
        snap();
    }
    return pictures;
}

void tst_jOptionsMenuDrawing::cachedFramesMatchUncached()
{
    QFETCH(QString, scene);
    MenuCaptionCache::setEnabled(false);
    const QList<QImage> direct = renderScene(scene);
    MenuCaptionCache::setEnabled(true);
    const std::uint64_t copiesBefore = MenuRowCache::handedOut();
    const QList<QImage> cached = renderScene(scene);
    // Some rows came from kept pictures, so the comparison covers them.
    QVERIFY(MenuRowCache::handedOut() > copiesBefore);
    QCOMPARE(cached.size(), direct.size());
    QVERIFY(direct.size() > 3);
    for (int i = 0; i < direct.size(); ++i)
        QVERIFY2(cached.at(i) == direct.at(i), qPrintable(QString("picture %1").arg(i)));
    // The scenes differ from picture to picture, so a stale cache would show.
    QVERIFY(direct.first() != direct.last());
}

void tst_jOptionsMenuDrawing::goldenMenu_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<int>("marqueeTicks");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("default") << QByteArray() << 0 << false;
    QTest::newRow("3d-pressed-marquee") << QByteArray("[Cursor]\nColor = #2050a0\n3dColor = 1\n"
                                                      "[FontIconName]\nActiveColor = #ffff80\n")
                                        << 15 << true;
}

void tst_jOptionsMenuDrawing::goldenMenu()
{
    QFETCH(QByteArray, skin);
    QFETCH(int, marqueeTicks);
    QFETCH(bool, pressed);
    SkinDir dir;
    auto menu = makeMenu(dir, skin, 0);
    menu->addItem("Write message", "write", 0);
    menu->addItem("Inbox", "inbox", 0);
    menu->addItem("Drafts (greyed)", "drafts", 1);
    menu->addItem("Sent messages", "sent", 0);
    menu->addItem("Settings", "settings", -1);
    menu->addItem("A long caption that is wider than the menu", "long", 0);
    menu->addItem("Templates", "templates", 0);
    menu->addItem("Delete all", "delete", 0);
    menu->addItem("Memory status", "memory", 0);
    menu->addItem("Exit", "exit", 0);
    menu->showOptionMenu(20);
    menu->keyTimer->stop();
    menu->frameDelay = 0;
    // Four steps down: the greyed entry 2 is a stop, entry 4 is passed over.
    for (int step = 0; step < 4; ++step) {
        Keypad::press(menu.get(), Qt::Key_Down);
        menu->keyBoardProcess();
        Keypad::release(menu.get(), Qt::Key_Down);
    }
    QCOMPARE(menu->currentIndex, 5);
    QCOMPARE(menu->topIndex, 0);
    QVERIFY(menu->marqueeWidth > 180);
    for (int tick = 0; tick < marqueeTicks; ++tick)
        menu->keyBoardProcess();
    if (pressed)
        Keypad::press(menu.get(), Qt::Key_Return);
    const QImage shown = menu->shownImage();
    QCOMPARE(shown.size(), QSize(180, 200));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(shown.save(QDir::current().filePath("optionsmenu-" + tag + ".png")));

    const QString name = QString("menu-%1-qt%2").arg(tag).arg(QT_VERSION_MAJOR);
    const QString reference =
        qEnvironmentVariable("JORVINT_TEST_DATA") + "/optionsmenu/" + name + ".png";
    QVERIFY2(QFile::exists(reference), qPrintable("missing reference " + reference));
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
    if (expected != shown) {
        const QString actual = QDir::current().filePath(name + "_actual.png");
        shown.save(actual);
        QFAIL(qPrintable("differs from " + reference + "; see " + actual));
    }
    menu->hideOptionMenu();
}

// A long list keeps the captions of the rows a frame draws and of the current
// entry, not a slot for every entry up to the current one.
void tst_jOptionsMenuDrawing::captionCacheKeepsWhatIsShown()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 20000);
    const MenuCaptionCache &captions = jOptionsMenuPrivate::get(menu.get())->renderer.captions();
    menu->showOptionMenu(20);
    menu->keyTimer->stop();
    // The rows drawn: the visible ones and the one below them.
    QCOMPARE(captions.size(), menu->visibleRows + 1);
    // Up from the first entry wraps to the last.
    Keypad::press(menu.get(), LegacyUp);
    menu->keyBoardProcess();
    Keypad::release(menu.get(), LegacyUp);
    QCOMPARE(menu->currentIndex, 19999);
    QCOMPARE(captions.size(), menu->visibleRows);
    // Moving down draws the row sliding out at the top too; the current entry
    // is measured and drawn in the pressed font.
    menu->currentIndex = 9000;
    menu->topIndex = 8995;
    menu->downHeld = true;
    menu->selectPressed = true;
    menu->paint(0);
    QCOMPARE(captions.size(), menu->visibleRows + 2);
    menu->hideOptionMenu();
}

void tst_jOptionsMenuDrawing::captionsFallBackToRegularFace_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fallsBack");
    // The light face of DejaVu Sans has no Hebrew, and Qt would draw its
    // Arabic from another family; its Cyrillic is its own.
    QTest::newRow("hebrew") << QString::fromUtf8("שלום") << true;
    QTest::newRow("arabic") << QString::fromUtf8("مرحبا") << true;
    QTest::newRow("cyrillic") << QString::fromUtf8("Привет") << false;
}

void tst_jOptionsMenuDrawing::captionsFallBackToRegularFace()
{
    QFETCH(QString, caption);
    QFETCH(bool, fallsBack);
    SkinDir dir;
    // Entry 0 current, entry 1 copied from a kept row picture, entry 2 greyed.
    const auto pictureIn = [&](bool regular) {
        auto menu = makeMenu(dir, "[Cursor]\nColor = #2050a0\n", 0);
        if (regular)
            menu->itemFont = GlyphFallback::regularOf(menu->itemFont);
        for (int state : {0, 0, 1})
            menu->addItem(caption, "x", state);
        menu->paint(0);
        menu->paint(0);
        return menu->picture();
    };
    const QImage light = pictureIn(false);
    const QImage regular = pictureIn(true);
    QCOMPARE(light == regular, fallsBack);
}

QTEST_MAIN(tst_jOptionsMenuDrawing)
#include "tst_joptionsmenu_drawing.moc"
