#include "copyrecorder.h"
#include "glyphfallback.h"
#include "joptionsmenu_p.h"
#include "keypad.h"
#include "legacykey.h"
#include "menucaptioncache.h"
#include "menunavigation.h"
#include "menuprobe.h"
#include "menurowcache.h"
#include "pointer.h"
#include "skindir.h"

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

const QColor DefaultBg("#333333");
const QColor DefaultBorder("#555555");

void sendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

QColor colourAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// A skin file: the given lines, grouped as the caller writes them.
QByteArray skinText(const QByteArray &lines)
{
    return "; test skin\n" + lines;
}

// A menu read from @p skin (none: the defaults), filled with @p count entries
// "Entry i" / "action-i" in the given states (0 where none is given).
std::unique_ptr<ProbeMenu> makeMenu(const SkinDir &skin, const QByteArray &text, int count,
                                    const QVector<int> &states = {})
{
    if (!text.isNull())
        skin.write("/Options.ini", skinText(text));
    auto menu = std::make_unique<ProbeMenu>();
    menu->readSkinCfg();
    for (int i = 0; i < count; ++i)
        menu->addItem(QString("Entry %1").arg(i), QString("action-%1").arg(i),
                      i < states.size() ? states.at(i) : 0);
    return menu;
}

// Counts the copies that reach the screen and keeps the picture of each.
class PresentRecorder : public QObject
{
public:
    explicit PresentRecorder(ProbeMenu *menu) : m_menu(menu) { menu->installEventFilter(this); }
    int presents = 0;
    QList<QImage> pictures;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_menu && event->type() == QEvent::Paint) {
            ++presents;
            pictures << m_menu->picture();
        }
        return false;
    }

private:
    ProbeMenu *m_menu;
};

// The first row from the top whose pixel in column 2 has the colour @p colour.
int firstRowOfColour(const QImage &image, const QColor &colour, int column = 2)
{
    for (int y = 0; y < image.height(); ++y) {
        if (colourAt(image, column, y) == colour)
            return y;
    }
    return -1;
}

// The leftmost column of row band [top, top + height) whose pixel is @p colour.
int firstColumnOfColour(const QImage &image, const QColor &colour, int top, int height)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = std::max(top, 0); y < std::min(top + height, image.height()); ++y) {
            if (colourAt(image, x, y) == colour)
                return x;
        }
    }
    return -1;
}

bool hasColourInBand(const QImage &image, const QColor &colour, int top, int height, int left,
                     int right)
{
    return firstColumnOfColour(image.copy(left, 0, right - left, image.height()), colour, top,
                               height)
           >= 0;
}

// A caption of full blocks: its glyphs cover whole pixels, so its colour and
// its edges can be probed exactly.
const QString Blocks = QString(8, QChar(0x2588));

const int LegacyDown = LegacyKey::Down;
const int LegacyUp = LegacyKey::Up;

// The middle of row @p row of an open menu at rest, rows of 26 pixels.
QPoint rowPoint(int row, int top = 0)
{
    return QPoint(60, (row - top) * 26 + 13);
}

// An open menu of @p count entries, shown and exposed, moves drawn without pauses.
std::unique_ptr<ProbeMenu> openMenu(const SkinDir &skin, const QByteArray &text, int count,
                                    const QVector<int> &states = {})
{
    auto menu = makeMenu(skin, text, count, states);
    menu->showOptionMenu(20);
    menu->frameDelay = 0;
    if (!QTest::qWaitForWindowExposed(menu.get()))
        return nullptr;
    return menu;
}

// A host window under the menu that counts the presses reaching it.
class Beneath : public QWidget
{
public:
    Beneath()
    {
        setGeometry(0, 0, 240, 320);
        show();
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { }
};

} // namespace

class tst_jOptionsMenu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    // widget and entry list
    void construction();
    void metaObjectTable();
    void showGeometry_data();
    void showGeometry();
    void slideInCopies_data();
    void slideInCopies();
    void noSlideWithAnimationOff();
    void pacedSlideKeepsItsCopies();
    void closingEndsPacedSlide();
    void focusRefreshWaitsForPacedSlide();
    void setPaintsResults_data();
    void setPaintsResults();
    void changeItemNullVersusEmpty_data();
    void changeItemNullVersusEmpty();
    void runFunctionEmitsActionOnceAndCloses();
    void deleteItemRemovesEntry_data();
    void deleteItemRemovesEntry();
    void emptyMenuDoesNothing();
    void clearedMenuReadsOnlyStoredEntries();
    void menuDeletedBySelectReceiver();

    // settings
    void readSkinCfgDefaults();
    void animationEnableWrittenBack_data();
    void animationEnableWrittenBack();
    void readSkinCfgAgainTakesDefaults();
    void hostileSkins_data();
    void hostileSkins();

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
    void cachedFramesMatchUncached_data();
    void cachedFramesMatchUncached();
    void goldenMenu_data();
    void goldenMenu();
    void captionCacheKeepsWhatIsShown();
    void captionsFallBackToRegularFace_data();
    void captionsFallBackToRegularFace();

    // keys, key timer and marquee
    void stepsAndWindow_data();
    void stepsAndWindow();
    void passOverSkipped_data();
    void passOverSkipped();
    void bothDirectionsInOneTick();
    void pressAndReleaseBetweenTicks();
    void heldKeyMovesOncePerTick();
    void vibrateTypeKeepsMoving();
    void selectKey_data();
    void selectKey();
    void selectPressDrawsPressedFont();
    void closingKeys_data();
    void closingKeys();
    void otherKeysIgnored();
    void asteriskTogglesTwice();
    void focusOutCloses();
    void focusInStartsTimerAndRepaints();
    void activationGivesFocus();
    void timerDrivesTicks();
    void marqueeThroughTicks();
    void marqueePausesAfterEveryMove();
    void fittingCaptionNeverMoves();
    void marqueeFollowsChangedCaption();
    void walkEndsWhenAllSkipped();
    void emptyListTicks();

    // pointer and touch
    void pointerTapRunsRow_data();
    void pointerTapRunsRow();
    void pointerPressGlidesToRow_data();
    void pointerPressGlidesToRow();
    void releaseElsewhereRunsNothing_data();
    void releaseElsewhereRunsNothing();
    void dragScrollsWholeRows_data();
    void dragScrollsWholeRows();
    void flickKeepsMoving();
    void wheelStepsAsKeys_data();
    void wheelStepsAsKeys();
    void pressOutsideCloses_data();
    void pressOutsideCloses();
    void heldKeyBlocksPointer();
    void keyEndsDrag();
    void strayReleaseLeavesPointersPress();
    void selectReceiverWindowGetsPresses();
};

void tst_jOptionsMenu::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_jOptionsMenu::construction()
{
    SkinDir skin;
    ProbeMenu menu;
    QCOMPARE(menu.objectName(), QString("jOptionsMenu"));
    QCOMPARE(menu.metaObject()->className(), "jOptionsMenu");
    QVERIFY(menu.isWindow());
    QVERIFY(menu.parent() == nullptr);
    QVERIFY(!menu.isVisible());
    QVERIFY(menu.shown);
    QVERIFY(!menu.keyTimer->isActive());
    QVERIFY(menu.keyTimer->parent() == &menu);
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!menu.testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(menu.size(), QSize(240, 320));
    QCOMPARE(menu.buffer->size(), QSize(240, 320));
    QVERIFY(menu.painter.isActive());
    QVERIFY(menu.cursorPixmap.isNull());
    QVERIFY(!menu.bgColor.isValid());
    QCOMPARE(menu.itemCount, 0);
    QCOMPARE(menu.marqueeStep, -1);
    QCOMPARE(menu.marqueePause, 10);
    QVERIFY(!menu.upHeld && !menu.downHeld && !menu.selectPressed && !menu.paintAbort);
    // The buffer starts see-through.
    QCOMPARE(qAlpha(menu.picture().pixel(100, 100)), 0);
    const QString family = QApplication::font().family();
    QCOMPARE(menu.itemFont.family(), family);
    QCOMPARE(menu.pressedFont.family(), family);
    QCOMPARE(menu.itemFont.weight(), int(QFont::Light));
    QCOMPARE(menu.pressedFont.weight(), int(QFont::Black));
    QVERIFY(!menu.itemFont.italic());
    // Nothing was read or written yet.
    QVERIFY(skin.read("/Options.ini").isNull());

    menu.readSkinCfg();
    QCOMPARE(menu.itemFont.pixelSize(), 15);
    QCOMPARE(menu.pressedFont.pixelSize(), 15);
    QCOMPARE(menu.cursorPixmap.size(), QSize(180, 26));
}

void tst_jOptionsMenu::metaObjectTable()
{
    const QMetaObject *meta = &jOptionsMenu::staticMetaObject;
    QCOMPARE(meta->className(), "jOptionsMenu");
    QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    QCOMPARE(meta->classInfoCount(), meta->classInfoOffset());
    QStringList slotNames, signalNames;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        QCOMPARE(method.access(), QMetaMethod::Public);
        if (method.methodType() == QMetaMethod::Slot)
            slotNames << QString::fromLatin1(method.methodSignature());
        else if (method.methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(slotNames, QStringList({"runFunction()", "repaint()", "showOptionMenu(int)",
                                     "hideOptionMenu()", "keyBoardProcess()"}));
    QCOMPARE(signalNames, QStringList({"select(QString)"}));
}

void tst_jOptionsMenu::showGeometry_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("bottomOffset");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("menuHeight");
    QTest::newRow("three-entries") << QByteArray() << 3 << 20 << QRect(0, 222, 180, 78) << 78;
    QTest::newRow("ten-cut-to-max") << QByteArray() << 10 << 20 << QRect(0, 100, 180, 200) << 200;
    QTest::newRow("eight-of-25-equals-max")
        << QByteArray("[Cursor]\nHeight = 25\n") << 8 << 20 << QRect(0, 100, 180, 200) << 200;
    QTest::newRow("no-margin") << QByteArray() << 3 << 0 << QRect(0, 242, 180, 78) << 78;
    QTest::newRow("negative-margin-below-screen")
        << QByteArray() << 3 << -20 << QRect(0, 262, 180, 78) << 78;
    QTest::newRow("narrow-and-low") << QByteArray("[BgSetting]\nWidth = 120\nHeight = 150\n") << 10
                                    << 5 << QRect(0, 165, 120, 150) << 150;
    // What lies beyond the screen is not given a window.
    QTest::newRow("wider-than-screen")
        << QByteArray("[BgSetting]\nWidth = 100000\n") << 3 << 20 << QRect(0, 222, 240, 78) << 78;
}

void tst_jOptionsMenu::showGeometry()
{
    QFETCH(QByteArray, skin);
    QFETCH(int, count);
    QFETCH(int, bottomOffset);
    QFETCH(QRect, geometry);
    QFETCH(int, menuHeight);
    SkinDir dir;
    auto menu = makeMenu(dir,
                         skin.isEmpty() ? QByteArray("[Setting]\nAnimationEnable = 0\n")
                                        : skin + "[Setting]\nAnimationEnable = 0\n",
                         count);
    menu->currentIndex = 2;
    menu->topIndex = 1;
    menu->showOptionMenu(bottomOffset);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->geometry(), geometry);
    QCOMPARE(menu->menuHeight, menuHeight);
    QCOMPARE(menu->currentIndex, 0);
    QCOMPARE(menu->topIndex, 0);
    QCOMPARE(menu->drawnTop, 0);
    QVERIFY(menu->shown);
    // The first frame is in the buffer.
    QCOMPARE(colourAt(menu->picture(), 0, 40), DefaultBorder);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::slideInCopies_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("positions");
    QVector<int> narrow, odd;
    for (int x = -175; x <= 0; x += 5)
        narrow << x;
    for (int x = -177; x <= 3; x += 5)
        odd << x;
    QTest::newRow("width-180") << 180 << narrow;
    QTest::newRow("width-182-ends-at-3") << 182 << odd;
}

void tst_jOptionsMenu::slideInCopies()
{
    QFETCH(int, width);
    QFETCH(QVector<int>, positions);
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nWidth = " + QByteArray::number(width) + "\n", 3);
    CopyRecorder recorder(menu.get());
    recorder.start();
    menu->showOptionMenu(20);
    recorder.stop();
    menu->keyTimer->stop();

    // Row 27 is entry 1: border, background, then the scroll track's right edge.
    QVector<int> seen;
    for (const QImage &frame : recorder.distinctFrames()) {
        QCOMPARE(frame.width(), width);
        int last = -1;
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(frame.pixel(x, 27)) != 0)
                last = x;
        }
        if (last >= 0 && last < width - 1) {
            seen << last - (width - 1);
        } else {
            const int border = firstColumnOfColour(frame, DefaultBorder, 27, 1);
            seen << border;
        }
    }
    QCOMPARE(seen, positions);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::noSlideWithAnimationOff()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    QVERIFY(menu->isVisible());
    const QImage shown = menu->shownImage();
    for (int x = 0; x < shown.width(); x += 7)
        QCOMPARE(qAlpha(shown.pixel(x, 30)), 0);
    menu->hideOptionMenu();
}

// The last column of row @p y that a copy has reached, or -1.
static int rightEdge(const QImage &frame, int y)
{
    for (int x = frame.width() - 1; x >= 0; --x) {
        if (qAlpha(frame.pixel(x, y)) != 0)
            return x;
    }
    return -1;
}

void tst_jOptionsMenu::pacedSlideKeepsItsCopies()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nSlideDuration = 150\n", 3);
    CopyRecorder recorder(menu.get());
    QElapsedTimer clock;
    clock.start();
    recorder.start();
    menu->showOptionMenu(20);
    recorder.stop();
    menu->keyTimer->stop();
    QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));

    // The 36 copies of a menu 180 wide, 5 pixels apart, each seen on its own.
    QVector<int> edges;
    for (const QImage &frame : recorder.distinctFrames())
        edges << rightEdge(frame, 27);
    QVector<int> expected;
    for (int x = -175; x <= 0; x += 5)
        expected << x + 179;
    QCOMPARE(edges, expected);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::closingEndsPacedSlide()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nSlideDuration = 2000\n", 3);
    QTimer::singleShot(30, menu.get(), [&] { Keypad::tap(menu.get(), Qt::Key_Left); });
    QElapsedTimer clock;
    clock.start();
    menu->showOptionMenu(20);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!menu->isVisible());
}

void tst_jOptionsMenu::focusRefreshWaitsForPacedSlide()
{
    // The refresh 100 ms after focus-in copies the whole picture: in the
    // middle of a slide it would jump to the end and back.
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nSlideDuration = 300\n", 3);
    QTimer::singleShot(0, menu.get(), [&] { sendFocus(menu.get(), QEvent::FocusIn); });
    CopyRecorder recorder(menu.get());
    recorder.start();
    menu->showOptionMenu(20);
    recorder.stop();
    menu->keyTimer->stop();
    const QList<QImage> frames = recorder.distinctFrames();
    QVERIFY(frames.size() >= 36);
    for (int i = 1; i < frames.size(); ++i)
        QVERIFY2(rightEdge(frames.at(i), 27) > rightEdge(frames.at(i - 1), 27),
                 qPrintable(QString("frame %1").arg(i)));
    QCOMPARE(colourAt(menu->shownImage(), 50, 40), DefaultBg);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::setPaintsResults_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visibleRows");
    QTest::addColumn<int>("thumbLength");
    QTest::newRow("twenty-in-200") << 200 << 20 << 7 << 70;
    QTest::newRow("five-in-78") << 78 << 5 << 3 << 46;
    QTest::newRow("one-entry") << 200 << 1 << 7 << 1400;
}

void tst_jOptionsMenu::setPaintsResults()
{
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(int, visibleRows);
    QFETCH(int, thumbLength);
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nHeight = " + QByteArray::number(height) + "\n", count);
    menu->currentIndex = count - 1;
    menu->topIndex = menu->drawnTop = 1;
    menu->set_paints();
    QCOMPARE(menu->visibleRows, visibleRows);
    QCOMPARE(menu->thumbLength, thumbLength);
    QCOMPARE(menu->layoutCount, count);
    QCOMPARE(menu->currentIndex, 0);
    QCOMPARE(menu->topIndex, 0);
    QCOMPARE(menu->drawnTop, 0);
}

void tst_jOptionsMenu::changeItemNullVersusEmpty_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("newCaption");
    QTest::addColumn<QString>("newAction");
    QTest::addColumn<int>("newState");
    QTest::newRow("all-null-changes-nothing") << QString() << QString() << 0 << "Entry 1"
                                              << "action-1" << 1;
    QTest::newRow("empty-caption-replaces") << QString("") << QString() << 0 << ""
                                            << "action-1" << 1;
    QTest::newRow("empty-action-replaces") << QString() << QString("") << 0 << "Entry 1"
                                           << "" << 1;
    QTest::newRow("both-texts") << "New"
                                << "new-action" << 0 << "New"
                                << "new-action" << 1;
    QTest::newRow("state-minus-one") << QString() << QString() << -1 << "Entry 1"
                                     << "action-1" << -1;
    QTest::newRow("state-zero-never-set") << QString() << QString() << 0 << "Entry 1"
                                          << "action-1" << 1;
    QTest::newRow("other-state-kept") << QString() << QString() << 7 << "Entry 1"
                                      << "action-1" << 7;
}

void tst_jOptionsMenu::changeItemNullVersusEmpty()
{
    QFETCH(QString, caption);
    QFETCH(QString, action);
    QFETCH(int, state);
    QFETCH(QString, newCaption);
    QFETCH(QString, newAction);
    QFETCH(int, newState);
    QVERIFY(QString().isNull());
    QVERIFY(!QString("").isNull());
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3, {0, 1, 0});
    menu->currentIndex = 2;
    menu->changeItem(1, caption, action, state);
    QCOMPARE(menu->items.at(1).caption, newCaption);
    QCOMPARE(menu->items.at(1).caption.isNull(), false);
    QCOMPARE(menu->items.at(1).action, newAction);
    QCOMPARE(menu->items.at(1).state, newState);
    // No layout step: the current entry stays.
    QCOMPARE(menu->currentIndex, 2);
    // Indexes outside the list change nothing.
    menu->changeItem(3, "x", "y", 1);
    menu->changeItem(-1, "x", "y", 1);
    QCOMPARE(menu->items.size(), 3);
    QCOMPARE(menu->items.at(2).caption, QString("Entry 2"));
}

void tst_jOptionsMenu::runFunctionEmitsActionOnceAndCloses()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 4, {0, 0, 1, 0});
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    menu->showOptionMenu(20);
    menu->currentIndex = 2; // runFunction does not look at the state
    int currentSeen = -1;
    bool visibleSeen = false;
    connect(menu.get(), &jOptionsMenu::select, [&] {
        currentSeen = menu->currentIndex;
        visibleSeen = menu->isVisible();
    });
    menu->runFunction();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("action-2"));
    QCOMPARE(currentSeen, 2);
    QVERIFY(visibleSeen);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->shown);
    QCOMPARE(menu->currentIndex, 0);
    QVERIFY(!menu->keyTimer->isActive());
}

void tst_jOptionsMenu::deleteItemRemovesEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("middle") << 2 << QStringList({"Entry 0", "Entry 1", "Entry 3", "Entry 4"});
    QTest::newRow("first") << 0 << QStringList({"Entry 1", "Entry 2", "Entry 3", "Entry 4"});
    QTest::newRow("last") << 4 << QStringList({"Entry 0", "Entry 1", "Entry 2", "Entry 3"});
    const QStringList all{"Entry 0", "Entry 1", "Entry 2", "Entry 3", "Entry 4"};
    QTest::newRow("past-the-end") << 5 << all;
    QTest::newRow("negative") << -1 << all;
}

void tst_jOptionsMenu::deleteItemRemovesEntry()
{
    QFETCH(int, index);
    QFETCH(QStringList, captions);
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->currentIndex = 3;
    menu->topIndex = 1;
    menu->delItem(index);
    QStringList actual;
    for (const option_item &item : qAsConst(menu->items))
        actual << item.caption;
    QCOMPARE(actual, captions);
    QCOMPARE(menu->itemCount, int(captions.size()));
    const bool removed = captions.size() == 4;
    QCOMPARE(menu->layoutCount, removed ? 4 : 5);
    QCOMPARE(menu->currentIndex, removed ? 0 : 3);
    QCOMPARE(menu->topIndex, removed ? 0 : 1);
}

void tst_jOptionsMenu::emptyMenuDoesNothing()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    menu->showOptionMenu(20);
    QVERIFY(!menu->isVisible());
    menu->delItem(0);
    menu->runFunction();
    menu->paint(2);
    Keypad::tap(menu.get(), Qt::Key_Return);
    Keypad::press(menu.get(), Qt::Key_Down);
    menu->keyBoardProcess();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(menu->currentIndex, 0);

    // Emptied by deleting its only entry.
    menu->addItem("Only", "only", 0);
    menu->delItem(0);
    QCOMPARE(menu->itemCount, 0);
    QCOMPARE(menu->layoutCount, 0);
    menu->showOptionMenu(20);
    QVERIFY(!menu->isVisible());
    menu->keyBoardProcess();
    QCOMPARE(spy.count(), 0);
}

void tst_jOptionsMenu::clearedMenuReadsOnlyStoredEntries()
{
    SkinDir dir;
    const QString longCaption(400, 'W');
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 0);
    menu->addItem(longCaption, "long", 0);
    for (int i = 1; i < 5; ++i)
        menu->addItem(QString("Entry %1").arg(i), QString("action-%1").arg(i), 0);
    menu->showOptionMenu(20);
    QVERIFY(menu->marqueeWidth > 0);
    menu->currentIndex = 3;
    menu->clear();
    QCOMPARE(menu->itemCount, 0);
    QCOMPARE(menu->layoutCount, 5); // until the next layout step

    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    menu->paint(0); // must not read the removed entries
    QCOMPARE(menu->marqueeWidth, 0);
    menu->downHeld = true;
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 3);
    Keypad::tap(menu.get(), Qt::Key_Return);
    QCOMPARE(spy.count(), 0);

    menu->addItem("A", "a", 0);
    menu->addItem("B", "b", 0);
    QCOMPARE(menu->itemCount, 2);
    QCOMPARE(menu->layoutCount, 2);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::menuDeletedBySelectReceiver()
{
    SkinDir dir;
    QPointer<ProbeMenu> menu = makeMenu(dir, QByteArray(), 3).release();
    bool ran = false;
    connect(menu.data(), &jOptionsMenu::select, [&] {
        ran = true;
        delete menu.data();
    });
    Keypad::press(menu, Qt::Key_Return);
    Keypad::release(menu, Qt::Key_Return);
    QVERIFY(ran);
    QVERIFY(menu.isNull());

    // The same on a tap, the events coming through the menu's window.
    menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3).release();
    ran = false;
    connect(menu.data(), &jOptionsMenu::select, [&] {
        ran = true;
        delete menu.data();
    });
    menu->showOptionMenu(20);
    QVERIFY(QTest::qWaitForWindowExposed(menu.data()));
    QWindow *window = menu->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 39));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 39));
    QVERIFY(ran);
    QVERIFY(menu.isNull());
}

void tst_jOptionsMenu::readSkinCfgDefaults()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    QCOMPARE(menu->menuWidth, 180);
    QCOMPARE(menu->menuHeight, 200);
    QCOMPARE(menu->maxHeight, 200);
    QCOMPARE(menu->itemHeight, 26);
    QCOMPARE(menu->fontSize, 15);
    QCOMPARE(menu->scrollWidth, 1);
    QVERIFY(menu->animationEnable);
    QCOMPARE(menu->navFrames, 2);
    QCOMPARE(menu->frameDelay, 1);
    QCOMPARE(menu->keyInterval, 100);
    QCOMPARE(menu->bgColor, DefaultBg);
    QCOMPARE(menu->borderColor, DefaultBorder);
    QCOMPARE(menu->cursorColor, QColor("#ffffff"));
    QCOMPARE(menu->inactiveTextColor, QColor("#888888"));
    QVERIFY(!menu->vibrateType);
    QVERIFY(!menu->cursor3d);
    const QByteArray file = dir.read("/Options.ini");
    QVERIFY2(file.contains("[Setting]"), file.constData());
    QVERIFY2(file.contains("AnimationEnable = 1") || file.contains("AnimationEnable=1"),
             file.constData());
}

void tst_jOptionsMenu::animationEnableWrittenBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("seven-is-on") << QByteArray("7") << true << QByteArray("1");
    QTest::newRow("off-is-off") << QByteArray("off") << false << QByteArray("0");
    QTest::newRow("zero") << QByteArray("0") << false << QByteArray("0");
}

void tst_jOptionsMenu::animationEnableWrittenBack()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, written);
    SkinDir dir;
    const QByteArray before = "; my skin, keep me\n"
                              "[BgSetting]\n"
                              "Color = #123456 ; not a comment\n"
                              "\n"
                              "[Setting]\n"
                              "# animation\n"
                              "AnimationEnable = "
                              + text
                              + "\n"
                                "Unknown = kept, with a comma\n"
                                "Animation = 5\n";
    dir.write("/Options.ini", before);
    ProbeMenu menu;
    menu.readSkinCfg();
    QCOMPARE(menu.animationEnable, enabled);
    QCOMPARE(menu.navFrames, enabled ? 5 : 0);
    QCOMPARE(menu.keyInterval, enabled ? 100 : 120);
    QByteArray expected = before;
    expected.replace("AnimationEnable = " + text, "AnimationEnable = " + written);
    QCOMPARE(dir.read("/Options.ini"), expected);
}

void tst_jOptionsMenu::readSkinCfgAgainTakesDefaults()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Cursor]\nHeight = 30\n[Setting]\nAnimationEnable = 0\n", 0);
    QCOMPARE(menu->itemHeight, 30);
    QCOMPARE(menu->navFrames, 0);
    QCOMPARE(menu->frameDelay, 0);
    QCOMPARE(menu->keyInterval, 120);
    dir.write("/Options.ini", "[Setting]\n");
    menu->readSkinCfg();
    QCOMPARE(menu->itemHeight, 26);
    QCOMPARE(menu->cursorPixmap.size(), QSize(180, 26));
    QVERIFY(menu->animationEnable);
    QCOMPARE(menu->navFrames, 2);
}

void tst_jOptionsMenu::hostileSkins_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::newRow("cursor-height-0") << QByteArray("[Cursor]\nHeight = 0\n");
    QTest::newRow("cursor-height-negative") << QByteArray("[Cursor]\nHeight = -26\n");
    QTest::newRow("cursor-height-huge")
        << QByteArray("[Cursor]\nHeight = 2147483647\n3dColor = 1\n");
    QTest::newRow("cursor-height-min") << QByteArray("[Cursor]\nHeight = -2147483648\n");
    QTest::newRow("width-negative") << QByteArray("[BgSetting]\nWidth = -50\n");
    QTest::newRow("width-huge") << QByteArray("[BgSetting]\nWidth = 2147483647\n");
    QTest::newRow("width-min") << QByteArray("[BgSetting]\nWidth = -2147483648\n");
    QTest::newRow("height-huge") << QByteArray("[BgSetting]\nHeight = 2147483647\n");
    QTest::newRow("height-negative") << QByteArray("[BgSetting]\nHeight = -2147483648\n");
    QTest::newRow("font-size-huge") << QByteArray("[FontIconName]\nSize = 2147483647\n");
    QTest::newRow("font-size-min") << QByteArray("[FontIconName]\nSize = -2147483648\n");
    QTest::newRow("scroll-width-huge") << QByteArray("[ScrollBar]\nScrollWidth = 2147483647\n");
    QTest::newRow("scroll-width-min") << QByteArray("[ScrollBar]\nScrollWidth = -2147483648\n");
    QTest::newRow("all-at-max") << QByteArray("[BgSetting]\nWidth = 2147483647\n"
                                              "Height = 2147483647\n"
                                              "[Cursor]\nHeight = 2147483647\n"
                                              "[ScrollBar]\nScrollWidth = 2147483647\n"
                                              "[FontIconName]\nSize = 2147483647\n");
    QTest::newRow("all-at-min") << QByteArray("[BgSetting]\nWidth = -2147483648\n"
                                              "Height = -2147483648\n"
                                              "[Cursor]\nHeight = -2147483648\n"
                                              "[ScrollBar]\nScrollWidth = -2147483648\n"
                                              "[FontIconName]\nSize = -2147483648\n");
    QTest::newRow("days-long-animation")
        << QByteArray("[Setting]\nAnimation = 2147483647\nAnimationDelay = 2147483647\n"
                      "AnimationKeyDelay = 2147483647\n");
    QTest::newRow("garbage") << QByteArray("[BgSetting]\nWidth = \xff\xfe\nColor = nonsense\n"
                                           "[Cursor]\nColor = #12\n");
}

void tst_jOptionsMenu::hostileSkins()
{
    QFETCH(QByteArray, skin);
    SkinDir dir;
    auto menu = makeMenu(dir, skin, 12, {0, -1, 0, 1});
    menu->addItem(QString(300, 'M'), "long", 0);
    QVERIFY(menu->cursorPixmap.width() <= 240);
    QVERIFY(menu->cursorPixmap.height() <= 320);
    QVERIFY((menu->navFrames + 1) * std::max(menu->frameDelay, 1) <= 2000);
    menu->showOptionMenu(20);
    QVERIFY(menu->width() <= 240);
    QVERIFY(menu->height() <= 320);
    menu->keyTimer->stop();
    Keypad::press(menu.get(), Qt::Key_Down);
    menu->keyBoardProcess();
    Keypad::release(menu.get(), Qt::Key_Down);
    for (int tick = 0; tick < 12; ++tick)
        menu->keyBoardProcess();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Keypad::tap(menu.get(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::frameColours()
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

void tst_jOptionsMenu::cursorBarRows_data()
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

void tst_jOptionsMenu::cursorBarRows()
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

void tst_jOptionsMenu::tallCursorBarRows()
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

void tst_jOptionsMenu::scrollBarRectangles()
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

void tst_jOptionsMenu::greyedEntryColour_data()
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

void tst_jOptionsMenu::greyedEntryColour()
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

void tst_jOptionsMenu::marqueeWidthOfCurrent_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("runs");
    QTest::newRow("10-wider-runs") << -10 << true;
    QTest::newRow("1-wider-runs") << -1 << true;
    QTest::newRow("exactly-as-wide-fits") << 0 << false;
    QTest::newRow("narrower-fits") << 10 << false;
}

void tst_jOptionsMenu::marqueeWidthOfCurrent()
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
void tst_jOptionsMenu::wideCaptionStaysInsideMenu()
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

void tst_jOptionsMenu::marqueeWidthMeasuredInPressedFont()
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

void tst_jOptionsMenu::paintTwoDrawsThreeFrames()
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

    // paint(0) is one frame, the final picture.
    recorder.presents = 0;
    menu->paint(0);
    QCOMPARE(recorder.presents, 1);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::scrollMovesRowsNotBar()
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

void tst_jOptionsMenu::cachedFramesMatchUncached_data()
{
    QTest::addColumn<QString>("scene");
    QTest::newRow("moves-select-marquee") << "moves";
    QTest::newRow("captions-of-all-kinds") << "captions";
    QTest::newRow("caption-and-font-changes") << "changes";
    QTest::newRow("repeats-and-every-frame-of-moves") << "glide";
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
    } else if (scene == "glide") {
        // Every copy onto the screen, so the frames with the bar between rows count.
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

void tst_jOptionsMenu::cachedFramesMatchUncached()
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

void tst_jOptionsMenu::goldenMenu_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<int>("marqueeTicks");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("default") << QByteArray() << 0 << false;
    QTest::newRow("3d-pressed-marquee") << QByteArray("[Cursor]\nColor = #2050a0\n3dColor = 1\n"
                                                      "[FontIconName]\nActiveColor = #ffff80\n")
                                        << 15 << true;
}

void tst_jOptionsMenu::goldenMenu()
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
void tst_jOptionsMenu::captionCacheKeepsWhatIsShown()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 20000);
    const MenuCaptionCache &captions = jOptionsMenuPrivate::get(menu.get())->captions;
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

void tst_jOptionsMenu::captionsFallBackToRegularFace_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fallsBack");
    // The light face of DejaVu Sans has no Hebrew, and Qt would draw its
    // Arabic from another family; its Cyrillic is its own.
    QTest::newRow("hebrew") << QString::fromUtf8("שלום") << true;
    QTest::newRow("arabic") << QString::fromUtf8("مرحبا") << true;
    QTest::newRow("cyrillic") << QString::fromUtf8("Привет") << false;
}

void tst_jOptionsMenu::captionsFallBackToRegularFace()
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

void tst_jOptionsMenu::stepsAndWindow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("top");
    const int down = LegacyDown, up = LegacyUp;
    QTest::newRow("5/3-wrap-down-from-last") << 5 << 78 << 4 << 2 << down << 0 << 0;
    QTest::newRow("5/3-wrap-up-from-first") << 5 << 78 << 0 << 0 << up << 4 << 2;
    QTest::newRow("5/3-down-within-view") << 5 << 78 << 0 << 0 << down << 1 << 0;
    QTest::newRow("5/3-down-to-bottom-row") << 5 << 78 << 1 << 0 << down << 2 << 0;
    QTest::newRow("5/3-down-scrolls") << 5 << 78 << 2 << 0 << down << 3 << 1;
    QTest::newRow("10/7-down-6-to-7") << 10 << 200 << 6 << 0 << down << 7 << 1;
    QTest::newRow("10/7-up-7-to-6") << 10 << 200 << 7 << 1 << up << 6 << 0;
    QTest::newRow("10/7-down-8-to-9") << 10 << 200 << 8 << 2 << down << 9 << 3;
    QTest::newRow("10/7-up-9-to-8") << 10 << 200 << 9 << 3 << up << 8 << 2;
    QTest::newRow("10/7-wrap-down") << 10 << 200 << 9 << 3 << down << 0 << 0;
    QTest::newRow("10/7-wrap-up") << 10 << 200 << 0 << 0 << up << 9 << 3;
    QTest::newRow("4/1-every-step-scrolls") << 4 << 26 << 1 << 1 << down << 2 << 2;
    QTest::newRow("4/1-wrap-up") << 4 << 26 << 0 << 0 << up << 3 << 3;
    QTest::newRow("page-down-as-down") << 5 << 78 << 0 << 0 << int(LegacyKey::Next) << 1 << 0;
    QTest::newRow("page-up-as-up") << 5 << 78 << 0 << 0 << int(LegacyKey::Prior) << 4 << 2;
    QTest::newRow("qt-code-down") << 5 << 78 << 0 << 0 << int(Qt::Key_Down) << 1 << 0;
    QTest::newRow("qt-code-page-up") << 5 << 78 << 0 << 0 << int(Qt::Key_PageUp) << 4 << 2;
}

void tst_jOptionsMenu::stepsAndWindow()
{
    QFETCH(int, count);
    QFETCH(int, height);
    QFETCH(int, start);
    QFETCH(int, startTop);
    QFETCH(int, key);
    QFETCH(int, current);
    QFETCH(int, top);
    SkinDir dir;
    auto menu = makeMenu(dir, "[BgSetting]\nHeight = " + QByteArray::number(height) + "\n", count);
    menu->frameDelay = 0;
    menu->currentIndex = start;
    menu->topIndex = menu->drawnTop = startTop;
    Keypad::press(menu.get(), key);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
    QCOMPARE(menu->topIndex, top);
    QCOMPARE(menu->drawnTop, top);
    Keypad::release(menu.get(), key);
    QVERIFY(!menu->upHeld && !menu->downHeld);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
}

void tst_jOptionsMenu::passOverSkipped_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    const QVector<int> twoSkipped{0, -1, -1, 0, 0};
    QTest::newRow("skip-two-down") << twoSkipped << 0 << LegacyDown << 3;
    QTest::newRow("skip-two-up") << twoSkipped << 3 << LegacyUp << 0;
    QTest::newRow("greyed-1-is-a-stop") << QVector<int>{0, 1, 0} << 0 << LegacyDown << 1;
    QTest::newRow("skip-wraps-down") << QVector<int>{0, 0, 0, -1} << 2 << LegacyDown << 0;
    QTest::newRow("skip-first-wrapping-up") << QVector<int>{-1, 0, 0} << 1 << LegacyUp << 2;
}

void tst_jOptionsMenu::passOverSkipped()
{
    QFETCH(QVector<int>, states);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, current);
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), states.size(), states);
    menu->frameDelay = 0;
    menu->currentIndex = start;
    Keypad::press(menu.get(), key);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, current);
}

void tst_jOptionsMenu::bothDirectionsInOneTick()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    menu->frameDelay = 0;
    menu->currentIndex = 2;
    menu->marqueeOffset = -9;
    menu->marqueePause = 0;
    Keypad::press(menu.get(), LegacyUp);
    Keypad::press(menu.get(), LegacyDown);
    PresentRecorder recorder(menu.get());
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 2);
    // The move is still drawn, and the marquee reset (and counted down once).
    QCOMPARE(recorder.presents, 3);
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(menu->marqueeStep, -1);
    QCOMPARE(menu->marqueePause, 10);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::pressAndReleaseBetweenTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    Keypad::tap(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 0);
    // Events that wait in the queue are handled at the start of the tick.
    QCoreApplication::postEvent(menu.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    QCoreApplication::postEvent(menu.get(),
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 0);
    QCoreApplication::postEvent(menu.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    menu->frameDelay = 0;
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 1);
}

void tst_jOptionsMenu::heldKeyMovesOncePerTick()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 5);
    menu->frameDelay = 0;
    Keypad::press(menu.get(), LegacyDown);
    // Auto-repeated presses are handled like any other.
    QKeyEvent repeat(QEvent::KeyPress, LegacyDown, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(menu.get(), &repeat);
    for (int tick = 1; tick <= 7; ++tick) {
        menu->keyBoardProcess();
        QCOMPARE(menu->currentIndex, tick % 5);
    }
    Keypad::release(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 2);
}

void tst_jOptionsMenu::vibrateTypeKeepsMoving()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nVibrateType = 1\n", 3);
    menu->frameDelay = 0;
    Keypad::tap(menu.get(), LegacyDown);
    QVERIFY(menu->downHeld);
    QVector<int> seen;
    for (int tick = 0; tick < 4; ++tick) {
        menu->keyBoardProcess();
        seen << menu->currentIndex;
    }
    QCOMPARE(seen, (QVector<int>{1, 2, 0, 1}));
    // The other direction as well: both held, the entry stays.
    Keypad::tap(menu.get(), LegacyUp);
    QVERIFY(menu->upHeld && menu->downHeld);
    menu->keyBoardProcess();
    QCOMPARE(menu->currentIndex, 1);
    menu->hideOptionMenu();
    QVERIFY(!menu->upHeld && !menu->downHeld);
}

void tst_jOptionsMenu::selectKey_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QVector<int>>("keys"); // positive: press, negative: release
    QTest::addColumn<int>("emitted");
    const int ret = LegacyKey::Return, right = LegacyKey::Right;
    QTest::newRow("return-on-state-0") << 0 << QVector<int>{ret, -ret} << 1;
    QTest::newRow("right-on-state-0") << 0 << QVector<int>{right, -right} << 1;
    QTest::newRow("qt-code-return") << 0 << QVector<int>{Qt::Key_Return, -Qt::Key_Return} << 1;
    QTest::newRow("state-1-does-nothing") << 1 << QVector<int>{ret, -ret} << 0;
    QTest::newRow("state-minus-1-runs") << -1 << QVector<int>{ret, -ret} << 1;
    QTest::newRow("other-state-runs") << 3 << QVector<int>{ret, -ret} << 1;
    QTest::newRow("second-press-no-effect") << 0 << QVector<int>{ret, ret, -ret, -ret} << 1;
    QTest::newRow("release-without-press") << 0 << QVector<int>{-ret, -right} << 0;
    QTest::newRow("press-return-release-right") << 0 << QVector<int>{ret, -right} << 1;
    QTest::newRow("press-right-release-return") << 0 << QVector<int>{right, -ret} << 1;
    QTest::newRow("both-pressed-one-run") << 0 << QVector<int>{ret, right, -right, -ret} << 1;
}

void tst_jOptionsMenu::selectKey()
{
    QFETCH(int, state);
    QFETCH(QVector<int>, keys);
    QFETCH(int, emitted);
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3, {state});
    menu->showOptionMenu(20);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    for (const int key : keys) {
        if (key > 0)
            Keypad::press(menu.get(), key);
        else
            Keypad::release(menu.get(), -key);
    }
    QCOMPARE(spy.count(), emitted);
    if (emitted) {
        QCOMPARE(spy.at(0).at(0).toString(), QString("action-0"));
        QVERIFY(!menu->isVisible());
    } else {
        QVERIFY(menu->isVisible());
    }
    QVERIFY(!menu->selectPressed);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::selectPressDrawsPressedFont()
{
    SkinDir dir;
    auto menu =
        makeMenu(dir, "[Setting]\nAnimationEnable = 0\n[FontIconName]\nActiveColor = #ff0000\n", 3);
    menu->showOptionMenu(20);
    const QImage before = menu->picture();
    Keypad::press(menu.get(), LegacyKey::Return);
    QVERIFY(menu->selectPressed);
    const QImage pressed = menu->picture();
    // The current row is drawn in the heavier font; the other rows stay.
    QVERIFY(pressed.copy(0, 0, 170, 26) != before.copy(0, 0, 170, 26));
    QCOMPARE(pressed.copy(0, 26, 170, 52), before.copy(0, 26, 170, 52));
    Keypad::release(menu.get(), LegacyKey::Return);
    QVERIFY(!menu->isVisible());
}

void tst_jOptionsMenu::closingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("left") << int(LegacyKey::Left);
    QTest::newRow("f2") << int(LegacyKey::F2);
    QTest::newRow("f3") << int(LegacyKey::F3);
    QTest::newRow("f11") << int(LegacyKey::F11);
    QTest::newRow("qt-code-left") << int(Qt::Key_Left);
    QTest::newRow("qt-code-f11") << int(Qt::Key_F11);
}

void tst_jOptionsMenu::closingKeys()
{
    QFETCH(int, key);
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    QVERIFY(menu->keyTimer->isActive());
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Keypad::press(menu.get(), LegacyKey::Return); // a pending select is dropped too
    Keypad::press(menu.get(), key);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->shown);
    QVERIFY(!menu->keyTimer->isActive());
    QVERIFY(!menu->selectPressed);
    Keypad::release(menu.get(), key);
    Keypad::release(menu.get(), LegacyKey::Return);
    QCOMPARE(spy.count(), 0);
}

void tst_jOptionsMenu::otherKeysIgnored()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(menu.get(), &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(!menu->upHeld && !menu->downHeld && !menu->selectPressed);
}

void tst_jOptionsMenu::asteriskTogglesTwice()
{
    SkinDir dir;
    dir.write("/Options.ini",
              "[Setting]\n; keep\nAnimationEnable = 1\nAnimation = 4\nAnimationDelay = 3\n"
              "AnimationKeyDelay = 70\n");
    ProbeMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < 3; ++i)
        menu.addItem(QString("Entry %1").arg(i), "x", 0);
    const QByteArray fileBefore = dir.read("/Options.ini");
    sendFocus(&menu, QEvent::FocusIn);
    QCOMPARE(menu.keyTimer->interval(), 70);

    Keypad::tap(&menu, LegacyKey::Asterisk);
    QVERIFY(!menu.animationEnable);
    QCOMPARE(menu.navFrames, 0);
    QCOMPARE(menu.frameDelay, 0);
    QCOMPARE(menu.keyInterval, 120);
    QVERIFY(dir.read("/Options.ini").contains("AnimationEnable = 0"));
    // The running timer keeps its interval until the next focus-in.
    QCOMPARE(menu.keyTimer->interval(), 70);
    // A move is now one frame.
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.keyTimer->stop();
    PresentRecorder recorder(&menu);
    Keypad::press(&menu, LegacyDown);
    menu.keyBoardProcess();
    QCOMPARE(recorder.presents, 1);
    Keypad::release(&menu, LegacyDown);

    Keypad::tap(&menu, Qt::Key_Asterisk);
    QVERIFY(menu.animationEnable);
    QCOMPARE(menu.navFrames, 4);
    QCOMPARE(menu.frameDelay, 3);
    QCOMPARE(menu.keyInterval, 70);
    QCOMPARE(dir.read("/Options.ini"), fileBefore);
    menu.hideOptionMenu();
}

void tst_jOptionsMenu::focusOutCloses()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    menu->downHeld = true;
    menu->currentIndex = 2;
    sendFocus(menu.get(), QEvent::FocusOut);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->keyTimer->isActive());
    QVERIFY(!menu->downHeld);
    QCOMPARE(menu->currentIndex, 0);
}

void tst_jOptionsMenu::focusInStartsTimerAndRepaints()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    // Without the slide nothing is on screen yet.
    QCOMPARE(qAlpha(menu->shownImage().pixel(50, 40)), 0);
    sendFocus(menu.get(), QEvent::FocusIn);
    QVERIFY(menu->keyTimer->isActive());
    QVERIFY(!menu->keyTimer->isSingleShot());
    QCOMPARE(menu->keyTimer->interval(), 120);
    QTRY_COMPARE(colourAt(menu->shownImage(), 50, 40), DefaultBg);
    sendFocus(menu.get(), QEvent::FocusOut);
    QVERIFY(!menu->keyTimer->isActive());
    sendFocus(menu.get(), QEvent::FocusIn);
    QVERIFY(menu->keyTimer->isActive());
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::activationGivesFocus()
{
    // The window system activating the shown menu is what starts its timer.
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    menu->showOptionMenu(20);
    QVERIFY(!menu->keyTimer->isActive());
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu.get()));
    QTRY_VERIFY(menu->hasFocus());
    QVERIFY(menu->keyTimer->isActive());
    QTRY_COMPARE(colourAt(menu->shownImage(), 50, 40), DefaultBg);
    menu->hideOptionMenu();
    QVERIFY(!menu->keyTimer->isActive());
}

void tst_jOptionsMenu::timerDrivesTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[Setting]\nAnimationKeyDelay = 5\nAnimationDelay = 1\n", 4);
    menu->showOptionMenu(20);
    sendFocus(menu.get(), QEvent::FocusIn);
    Keypad::press(menu.get(), LegacyDown);
    QTRY_VERIFY(menu->currentIndex != 0);
    Keypad::release(menu.get(), LegacyDown);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::marqueeThroughTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, "[FontIconName]\nActiveColor = #ff0000\n", 0);
    const QString caption = Blocks + " Marquee caption wider than the menu";
    const int width = QFontMetrics(menu->itemFont).horizontalAdvance(caption);
    QVERIFY(width > 200);
    menu->addItem(caption, "long", 0);
    menu->addItem("Short", "short", 0);
    menu->frameDelay = 0;
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, width);
    const int unshifted = firstColumnOfColour(menu->picture(), QColor("#ff0000"), 13, 1);
    const int leftTurn = 180 - 12 - width;
    QVector<int> expected;
    for (int x = -1; x >= leftTurn; --x)
        expected << x;
    for (int x = leftTurn + 1; x <= 2; ++x)
        expected << x;
    for (int x = 1; x >= leftTurn; --x)
        expected << x;
    for (int tick = 0; tick < 10; ++tick) {
        menu->keyBoardProcess();
        QCOMPARE(menu->marqueeOffset, 0);
    }
    QVector<int> offsets;
    while (offsets.size() < expected.size()) {
        menu->keyBoardProcess();
        offsets << menu->marqueeOffset;
        // Each step is drawn at once: the caption starts at 5 + offset.
        if (unshifted + menu->marqueeOffset >= 2)
            QCOMPARE(firstColumnOfColour(menu->picture(), QColor("#ff0000"), 13, 1),
                     unshifted + menu->marqueeOffset);
    }
    QCOMPARE(offsets, expected);
}

void tst_jOptionsMenu::marqueePausesAfterEveryMove()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    const QString caption(60, 'W');
    menu->addItem(caption, "long-0", 0);
    menu->addItem(caption, "long-1", 0);
    menu->frameDelay = 0;
    menu->paint(0);
    for (int tick = 0; tick < 15; ++tick)
        menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, -5);
    Keypad::press(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    Keypad::release(menu.get(), LegacyDown);
    QCOMPARE(menu->currentIndex, 1);
    // The tick of the move resets the marquee and already counts down once.
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(menu->marqueePause, 9);
    for (int tick = 0; tick < 9; ++tick)
        menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, 0);
    menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, -1);
    // Closing resets it as well.
    menu->hideOptionMenu();
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(menu->marqueePause, 10);
    QCOMPARE(menu->marqueeStep, -1);
}

void tst_jOptionsMenu::fittingCaptionNeverMoves()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    menu->keyTimer->stop();
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, 0);
    PresentRecorder recorder(menu.get());
    for (int tick = 0; tick < 40; ++tick)
        menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, 0);
    QCOMPARE(recorder.presents, 0);
    menu->hideOptionMenu();
}

// The key tick reads marqueeWidth: a caption changed while the menu is open
// starts (or stops) the marquee without waiting for a frame to be drawn.
void tst_jOptionsMenu::marqueeFollowsChangedCaption()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    menu->frameDelay = 0;
    menu->paint(0);
    QCOMPARE(menu->marqueeWidth, 0);
    const QString wide(60, 'W');
    menu->changeItem(1, wide, QString(), 0);
    QCOMPARE(menu->marqueeWidth, 0);
    menu->changeItem(0, wide, QString(), 0);
    const int width = QFontMetrics(menu->itemFont).horizontalAdvance(wide);
    QCOMPARE(menu->marqueeWidth, width);
    for (int tick = 0; tick < 12; ++tick)
        menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, -2);
    menu->changeItem(0, "Short again", QString(), 0);
    QCOMPARE(menu->marqueeWidth, 0);

    // A smaller font from a skin read again: the caption fits now.
    menu->changeItem(0, wide, QString(), 0);
    const int fitting = QFontMetrics(menu->itemFont).horizontalAdvance(wide) / 2 + 20;
    dir.write("/Options.ini", "[FontIconName]\nSize = 7\n[BgSetting]\nWidth = "
                                  + QByteArray::number(fitting) + "\n");
    QVERIFY(menu->marqueeWidth > 0);
    menu->readSkinCfg();
    QCOMPARE(menu->marqueeWidth, 0);
}

void tst_jOptionsMenu::walkEndsWhenAllSkipped()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 4, {-1, -1, -1, -1});
    menu->frameDelay = 0;
    Keypad::press(menu.get(), LegacyDown);
    menu->keyBoardProcess();
    QVERIFY(menu->currentIndex >= 0 && menu->currentIndex < 4);
    Keypad::press(menu.get(), LegacyUp);
    menu->keyBoardProcess();
    QVERIFY(menu->currentIndex >= 0 && menu->currentIndex < 4);

    // Both keys held on a skipped entry: the walk ends on a real entry.
    auto other = makeMenu(dir, QByteArray(), 4, {0, -1, -1, 0});
    other->frameDelay = 0;
    other->currentIndex = 1;
    Keypad::press(other.get(), LegacyUp);
    Keypad::press(other.get(), LegacyDown);
    other->keyBoardProcess();
    QCOMPARE(other->items.at(other->currentIndex).state, 0);
}

void tst_jOptionsMenu::emptyListTicks()
{
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 3);
    menu->clear();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Keypad::press(menu.get(), LegacyDown);
    Keypad::press(menu.get(), LegacyUp);
    for (int tick = 0; tick < 20; ++tick)
        menu->keyBoardProcess();
    Keypad::tap(menu.get(), LegacyKey::Return);
    menu->runFunction();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(menu->currentIndex, 0);
}

void tst_jOptionsMenu::pointerTapRunsRow_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action"); // null: nothing runs
    using Pointer::Source;
    const QVector<int> plain;
    QTest::newRow("mouse") << Source::Mouse << plain << 2 << "action-2";
    QTest::newRow("window-system") << Source::Window << plain << 3 << "action-3";
    QTest::newRow("touch") << Source::Touch << plain << 1 << "action-1";
    QTest::newRow("current-row") << Source::Mouse << plain << 0 << "action-0";
    QTest::newRow("sent-by-the-host") << Source::Sent << plain << 4 << "action-4";
    QTest::newRow("state-1-current-never-runs")
        << Source::Touch << QVector<int>{0, 0, 1} << 2 << QString();
    QTest::newRow("state-minus-1-runs") << Source::Touch << QVector<int>{0, -1} << 1 << "action-1";
}

// A tap runs its row as the select key runs the current entry: the same
// picture while held, select() once, then closing.
void tst_jOptionsMenu::pointerTapRunsRow()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QVector<int>, states);
    QFETCH(int, row);
    QFETCH(QString, action);
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 5, states);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::press(menu.get(), rowPoint(row), source);
    QCOMPARE(menu->currentIndex, row);
    QCOMPARE(menu->selectPressed, !action.isNull());
    const QImage held = menu->picture();
    QCOMPARE(spy.count(), 0);
    Pointer::release(menu.get(), rowPoint(row), source);
    QCOMPARE(spy.count(), action.isNull() ? 0 : 1);
    if (!action.isNull())
        QCOMPARE(spy.at(0).at(0).toString(), action);
    QCOMPARE(menu->isVisible(), action.isNull());
    QVERIFY(!menu->selectPressed);

    // The select key held on the same entry draws the same picture.
    menu->showOptionMenu(20);
    menu->currentIndex = row;
    menu->paint(0);
    Keypad::press(menu.get(), LegacyKey::Return);
    QCOMPARE(menu->picture(), held);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::pointerPressGlidesToRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("firstBarTop");
    QTest::addColumn<int>("top");
    // Three frames of offsets 18, 10 and 0, as the keys draw a move.
    QTest::newRow("down-starts-above") << 0 << 2 << 52 - 18 << 0;
    QTest::newRow("up-starts-below") << 3 << 1 << 26 + 18 << 0;
    // The row cut off at the bottom comes up onto the bottom row, drawn as
    // a scroll: the bar waits on that row while the rows move.
    QTest::newRow("cut-off-row-scrolls") << 0 << 7 << 156 << 1;
}

void tst_jOptionsMenu::pointerPressGlidesToRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, firstBarTop);
    QFETCH(int, top);
    SkinDir dir;
    auto menu = openMenu(dir, QByteArray(), 10);
    QVERIFY(menu);
    menu->keyTimer->stop();
    menu->currentIndex = from;
    menu->paint(0);
    QCOMPARE(menu->navFrames, 2);
    PresentRecorder recorder(menu.get());
    Pointer::press(menu.get(), rowPoint(to), Pointer::Source::Mouse);
    QCOMPARE(menu->currentIndex, to);
    QCOMPARE(menu->topIndex, top);
    // The move in three frames, then the pressed look.
    QCOMPARE(recorder.pictures.size(), 4);
    QCOMPARE(firstRowOfColour(recorder.pictures.at(0), QColor("#ffffff")), firstBarTop);
    QCOMPARE(firstRowOfColour(recorder.pictures.at(2), QColor("#ffffff")), (to - top) * 26);
    QCOMPARE(menu->marqueePause, 10);
    Pointer::release(menu.get(), rowPoint(to, top), Pointer::Source::Mouse);
    QVERIFY(!menu->isVisible());
}

void tst_jOptionsMenu::releaseElsewhereRunsNothing_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QVector<QPoint>>("path"); // from the press on row 1 to the release
    QTest::addColumn<bool>("runs");
    using Pointer::Source;
    QTest::newRow("next-row") << Source::Mouse << QVector<QPoint>{{60, 52}} << false;
    QTest::newRow("next-row-by-touch") << Source::Touch << QVector<QPoint>{{60, 52}} << false;
    QTest::newRow("beside-the-menu") << Source::Mouse << QVector<QPoint>{{200, 39}} << false;
    QTest::newRow("across-the-row")
        << Source::Window << QVector<QPoint>{{10, 30}, {170, 34}} << true;
    QTest::newRow("out-and-back") << Source::Mouse << QVector<QPoint>{{200, 39}, {60, 39}} << true;
    // Past the drag distance and back: a drag, not a tap.
    QTest::newRow("dragged-and-back")
        << Source::Mouse << QVector<QPoint>{{60, 50}, {60, 39}} << false;
}

void tst_jOptionsMenu::releaseElsewhereRunsNothing()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QVector<QPoint>, path);
    QFETCH(bool, runs);
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::press(menu.get(), rowPoint(1), source);
    QVERIFY(menu->selectPressed);
    for (const QPoint &point : qAsConst(path))
        Pointer::move(menu.get(), point, source);
    // Pressed while over its row, as a button.
    const bool over = menu->rect().contains(path.last()) && path.last().y() / 26 == 1;
    QCOMPARE(menu->selectPressed, runs && over);
    Pointer::release(menu.get(), path.last(), source);
    QCOMPARE(spy.count(), runs ? 1 : 0);
    QCOMPARE(menu->isVisible(), !runs);
    QVERIFY(!menu->selectPressed);
    if (!runs) {
        // The pressed look has gone from the picture too.
        const QImage unpressed = menu->picture();
        menu->paint(0);
        QCOMPARE(menu->picture(), unpressed);
        QCOMPARE(menu->currentIndex, 1);
    }
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::dragScrollsWholeRows_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::newRow("mouse") << Pointer::Source::Mouse;
    QTest::newRow("window-system") << Pointer::Source::Window;
    QTest::newRow("touch") << Pointer::Source::Touch;
}

// The rows follow the finger in whole rows, the scroll thumb with them, and
// nothing runs.
void tst_jOptionsMenu::dragScrollsWholeRows()
{
    QFETCH(Pointer::Source, source);
    SkinDir dir;
    auto menu = openMenu(dir, "[ScrollBar]\nColor = #00ff00\n", 10);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    const auto thumbTop = [&menu] {
        return firstRowOfColour(menu->picture(), QColor("#00ff00"), 178);
    };
    QCOMPARE(thumbTop(), 1);
    Pointer::press(menu.get(), QPoint(60, 150), source);
    QCOMPARE(menu->currentIndex, 5);
    QVector<int> tops;
    for (const int y : {144, 138, 124, 98, 40, 0, 98, 150, 199})
        Pointer::move(menu.get(), QPoint(60, y), source), tops << menu->topIndex;
    // 12 pixels is no row yet, 26 is one, 110 would be four: held at the last
    // view (rows 3 to 9); back down to the start.
    QCOMPARE(tops, (QVector<int>{0, 0, 1, 2, 3, 3, 2, 0, 0}));
    Pointer::move(menu.get(), QPoint(60, 124), source);
    QCOMPARE(menu->topIndex, 1);
    QCOMPARE(menu->drawnTop, 1);
    // (200 - 140 - 2) * 1 / 3 = 19, below the track's outline.
    QCOMPARE(thumbTop(), 20);
    QVERIFY(!menu->selectPressed);
    // Released after a pause: no flick.
    Pointer::release(menu.get(), QPoint(60, 124), source, 300);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    QTest::qWait(3 * MenuPointer::FlickStepInterval);
    QCOMPARE(menu->topIndex, 1);
    QCOMPARE(menu->currentIndex, 5);
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::flickKeepsMoving()
{
    SkinDir dir;
    auto menu = openMenu(dir, QByteArray(), 60);
    QVERIFY(menu);
    menu->keyTimer->stop();
    const Pointer::Source source = Pointer::Source::Window;
    // 60 pixels up in 40 ms: 1500 pixels a second.
    Pointer::press(menu.get(), QPoint(60, 150), source);
    for (const int y : {135, 120, 105, 90})
        Pointer::move(menu.get(), QPoint(60, y), source, 10);
    QCOMPARE(menu->topIndex, 2);
    Pointer::release(menu.get(), QPoint(60, 90), source, 1);
    // It keeps moving a few rows, one at a time, and stops.
    QTRY_VERIFY(menu->topIndex > 4);
    int top = -1;
    while (top != menu->topIndex) {
        top = menu->topIndex;
        QTest::qWait(3 * MenuPointer::FlickStepInterval);
    }
    QVERIFY(top > 4 && top <= 2 + MenuPointer::MaxFlickRows);
    QCOMPARE(menu->drawnTop, top);

    // A press stops a flick and runs nothing; a key stops one too.
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    for (const bool byKey : {false, true}) {
        Pointer::press(menu.get(), QPoint(60, 40), source);
        for (const int y : {20, 0})
            Pointer::move(menu.get(), QPoint(60, y), source, 10);
        Pointer::release(menu.get(), QPoint(60, 0), source, 1);
        const int released = menu->topIndex;
        QTRY_VERIFY(menu->topIndex > released);
        if (byKey) {
            Keypad::tap(menu.get(), LegacyKey::Asterisk);
        } else {
            Pointer::tap(menu.get(), QPoint(60, 40), source);
        }
        const int stopped = menu->topIndex;
        QTest::qWait(3 * MenuPointer::FlickStepInterval);
        QCOMPARE(menu->topIndex, stopped);
    }
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    menu->hideOptionMenu();
}

void tst_jOptionsMenu::wheelStepsAsKeys_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<QVector<int>>("deltas");
    QTest::addColumn<int>("keySteps"); // positive: down
    const QVector<int> plain;
    QTest::newRow("notch-towards-the-user-is-down") << plain << QVector<int>{-120} << 1;
    QTest::newRow("notch-away-wraps-up") << plain << QVector<int>{120} << -1;
    QTest::newRow("three-notches-at-once") << plain << QVector<int>{-360} << 3;
    QTest::newRow("halves-make-a-notch") << plain << QVector<int>{-60, -60} << 1;
    QTest::newRow("half-a-notch-waits") << plain << QVector<int>{-60} << 0;
    QTest::newRow("down-scrolls-the-view") << plain << QVector<int>{-120, -120, -120} << 3;
    QTest::newRow("passes-over-skipped") << QVector<int>{0, -1, -1, 0} << QVector<int>{-120} << 1;
}

// One entry a notch, as the up and down keys move: the same entry, view and
// picture.
void tst_jOptionsMenu::wheelStepsAsKeys()
{
    QFETCH(QVector<int>, states);
    QFETCH(QVector<int>, deltas);
    QFETCH(int, keySteps);
    SkinDir dir;
    const QByteArray skin = "[BgSetting]\nHeight = 78\n";
    auto menu = openMenu(dir, skin, 6, states);
    QVERIFY(menu);
    menu->keyTimer->stop();
    for (const int delta : qAsConst(deltas)) {
        QWheelEvent wheel(QPointF(60, 13), QPointF(menu->mapToGlobal(QPoint(60, 13))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(menu.get(), &wheel);
    }
    const int current = menu->currentIndex;
    const int top = menu->topIndex;
    const QImage picture = menu->picture();
    menu->hideOptionMenu();

    auto keyed = openMenu(dir, skin, 6, states);
    QVERIFY(keyed);
    keyed->keyTimer->stop();
    const int key = keySteps > 0 ? LegacyDown : LegacyUp;
    for (int i = 0; i < std::abs(keySteps); ++i) {
        Keypad::press(keyed.get(), key);
        keyed->keyBoardProcess();
        Keypad::release(keyed.get(), key);
    }
    QCOMPARE(current, keyed->currentIndex);
    QCOMPARE(top, keyed->topIndex);
    // The menu's area: a bar reaches a pixel past it, where no frame wipes it.
    const QRect area(0, 0, keyed->menuWidth, keyed->menuHeight);
    QCOMPARE(picture.copy(area), keyed->picture().copy(area));
    keyed->hideOptionMenu();
}

void tst_jOptionsMenu::pressOutsideCloses_data()
{
    QTest::addColumn<Pointer::Source>("source");
    QTest::addColumn<QPoint>("point"); // on the window beneath
    QTest::newRow("mouse") << Pointer::Source::Mouse << QPoint(200, 150);
    QTest::newRow("window-system") << Pointer::Source::Window << QPoint(200, 150);
    QTest::newRow("touch") << Pointer::Source::Touch << QPoint(200, 150);
    QTest::newRow("touch-above-the-menu") << Pointer::Source::Touch << QPoint(60, 20);
}

// As a closing key, and the press goes no further: the host beneath never
// sees it, while the next press, with the menu gone, reaches it.
void tst_jOptionsMenu::pressOutsideCloses()
{
    QFETCH(Pointer::Source, source);
    QFETCH(QPoint, point);
    SkinDir dir;
    Beneath beneath;
    QVERIFY(QTest::qWaitForWindowExposed(&beneath));
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 10);
    QVERIFY(menu);
    sendFocus(menu.get(), QEvent::FocusIn);
    menu->currentIndex = 3;
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::tap(&beneath, point, source);
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->keyTimer->isActive());
    QCOMPARE(menu->currentIndex, 0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(beneath.presses, 0);
    Pointer::tap(&beneath, point, source);
    QCOMPARE(beneath.presses, 1);

    // A press that reaches the menu itself outside its rows closes it too.
    menu->showOptionMenu(20);
    QTest::mouseClick(menu.get(), Qt::LeftButton, Qt::NoModifier, QPoint(-3, 40));
    QVERIFY(!menu->isVisible());
    // Hidden by the host, the menu no longer takes presses.
    menu->showOptionMenu(20);
    menu->hide();
    Pointer::tap(&beneath, point, source);
    QCOMPARE(beneath.presses, 2);
}

void tst_jOptionsMenu::heldKeyBlocksPointer()
{
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 5);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    for (const int key : {LegacyDown, LegacyUp, int(LegacyKey::Return)}) {
        Keypad::press(menu.get(), key);
        Pointer::tap(menu.get(), rowPoint(3), Pointer::Source::Touch);
        QCOMPARE(menu->currentIndex, 0);
        if (key == int(LegacyKey::Return))
            break;
        Keypad::release(menu.get(), key);
    }
    QCOMPARE(spy.count(), 0);
    Keypad::release(menu.get(), LegacyKey::Return);
    QCOMPARE(spy.count(), 1);
    // Once the keys are up the pointer acts again.
    menu->showOptionMenu(20);
    Pointer::tap(menu.get(), rowPoint(3), Pointer::Source::Touch);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QString("action-3"));
}

void tst_jOptionsMenu::keyEndsDrag()
{
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 10);
    QVERIFY(menu);
    menu->keyTimer->stop();
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    const Pointer::Source source = Pointer::Source::Window;
    Pointer::press(menu.get(), QPoint(60, 150), source);
    Pointer::move(menu.get(), QPoint(60, 124), source);
    QCOMPARE(menu->topIndex, 1);
    Keypad::tap(menu.get(), LegacyKey::Asterisk);
    Pointer::move(menu.get(), QPoint(60, 40), source, 5);
    QCOMPARE(menu->topIndex, 1);
    // No flick follows the fast end of the drag either.
    Pointer::release(menu.get(), QPoint(60, 20), source, 5);
    QTest::qWait(3 * MenuPointer::FlickStepInterval);
    QCOMPARE(menu->topIndex, 1);

    // A key during a tap takes the press back: the release runs nothing.
    Pointer::press(menu.get(), rowPoint(2, 1), source);
    QVERIFY(menu->selectPressed);
    Keypad::tap(menu.get(), LegacyKey::Asterisk);
    QVERIFY(!menu->selectPressed);
    Pointer::release(menu.get(), rowPoint(2, 1), source);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->isVisible());
    menu->hideOptionMenu();
}

// The select key's release without its press does nothing, also while a
// finger holds a row down; the finger's release runs the row once.
void tst_jOptionsMenu::strayReleaseLeavesPointersPress()
{
    SkinDir dir;
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    QVERIFY(menu);
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    Pointer::press(menu.get(), rowPoint(2), Pointer::Source::Touch);
    Keypad::release(menu.get(), LegacyKey::Return);
    Keypad::release(menu.get(), LegacyKey::Right);
    QCOMPARE(spy.count(), 0);
    QVERIFY(menu->selectPressed);
    Pointer::release(menu.get(), rowPoint(2), Pointer::Source::Touch);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QString("action-2"));
}

// Receivers of select() run while the menu is still up, and may wait for
// answers there (a dialog's Show()): the presses they wait for are theirs.
void tst_jOptionsMenu::selectReceiverWindowGetsPresses()
{
    SkinDir dir;
    Beneath other;
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    auto menu = openMenu(dir, "[Setting]\nAnimationEnable = 0\n", 3);
    QVERIFY(menu);
    bool stillOpen = false;
    ProbeMenu *open = menu.get();
    connect(open, &jOptionsMenu::select, open, [&other, &stillOpen, open] {
        stillOpen = open->isVisible();
        Pointer::tap(&other, QPoint(200, 150), Pointer::Source::Window);
    });
    Pointer::tap(menu.get(), rowPoint(1), Pointer::Source::Window);
    QVERIFY(stillOpen);
    QCOMPARE(other.presses, 1);
    QVERIFY(!menu->isVisible());
}

QTEST_MAIN(tst_jOptionsMenu)
#include "tst_joptionsmenu.moc"
