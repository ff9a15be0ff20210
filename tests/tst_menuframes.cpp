// The menu's frames drawn and presented only where they change, against the
// same frames drawn and presented whole: what reaches the window's backing
// store and what the buffer holds, frame by frame, over moves, scrolls,
// wraps, the marquee and slides, with every sample skin. CTest runs it at
// device pixel ratios 1, 1.5 and 2.
#include "joptionsmenu_p.h"
#include "keypad.h"
#include "menufixtures.h"
#include "menuprobe.h"
#include "screenrecorder.h"
#include "skindir.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace jorvint;

using Scene = std::function<void(ProbeMenu &menu)>;
Q_DECLARE_METATYPE(Scene)

namespace {

// The test drives the ticks itself: the window system's focus neither
// starts the key timer nor closes the menu.
class NoFocus : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    }
};

// Nor does the key timer tick by itself: a held key or a scrolling marquee
// starts it, and a tick of its own between the test's would make a run's
// frames depend on how fast the machine draws.
class NoTicks : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer; }
};

void open(ProbeMenu &menu)
{
    menu.showOptionMenu(20);
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
}

void tap(ProbeMenu &menu, int key, int ticks = 1)
{
    Keypad::tap(&menu, key);
    for (int i = 0; i < ticks; ++i)
        menu.keyBoardProcess();
}

void moves(ProbeMenu &menu)
{
    open(menu);
    for (int i = 0; i < 3; ++i)
        tap(menu, LegacyDown);
    // Held for a few ticks, over the greyed and the skipped entries.
    Keypad::press(&menu, LegacyDown);
    for (int i = 0; i < 4; ++i)
        menu.keyBoardProcess();
    Keypad::release(&menu, LegacyDown);
    tap(menu, LegacyUp, 2);
    // Both ends wrap, scrolling the whole list.
    menu.currentIndex = 0;
    menu.topIndex = menu.drawnTop = 0;
    menu.paint(0);
    tap(menu, LegacyUp);
    tap(menu, LegacyDown);
}

void scrolls(ProbeMenu &menu)
{
    open(menu);
    jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(&menu);
    d->scrollTo(4);
    d->stepCurrent(3);
    d->stepCurrent(-6);
    d->pointCurrent(menu.topIndex + menu.visibleRows - 1);
    d->scrollTo(0);
    Keypad::press(&menu, LegacyDown);
    for (int i = 0; i < 12; ++i)
        menu.keyBoardProcess();
    Keypad::release(&menu, LegacyDown);
}

void marquee(ProbeMenu &menu)
{
    open(menu);
    for (int i = 0; i < 40; ++i)
        menu.keyBoardProcess();
    jOptionsMenuPrivate *d = jOptionsMenuPrivate::get(&menu);
    d->selectPress();
    for (int i = 0; i < 14; ++i)
        menu.keyBoardProcess();
    d->dropSelectLook();
    menu.changeItem(0, QStringLiteral("Shorter, yet still wider than this menu"), QString(), 0);
    for (int i = 0; i < 14; ++i)
        menu.keyBoardProcess();
    // A caption too long to measure closely, drawn from its kept glyphs.
    menu.changeItem(0, QString("Gjq ").repeated(120), QString(), 0);
    for (int i = 0; i < 14; ++i)
        menu.keyBoardProcess();
    tap(menu, LegacyDown);
    tap(menu, LegacyUp, 14);
}

void slides(ProbeMenu &menu)
{
    menu.animationEnable = true;
    // A tick while the menu slides in.
    QTimer::singleShot(0, &menu, [&menu] { tap(menu, LegacyDown); });
    open(menu);
    QTest::qWait(20);
    tap(menu, LegacyDown);
    menu.hideOptionMenu();
    open(menu);
    tap(menu, LegacyDown, 3);
}

const QByteArray SeeThrough = "[BgSetting]\nColor = #80203040\nBorderColor = #c0a0a0a0\n"
                              "[Cursor]\nColor = #6000ff00\n[FontIconName]\nSize = 22\n";

// The frames @p scene shows with skin @p skin, drawn only where they change
// or (@p whole) whole.
QList<QByteArray> framesOf(const QByteArray &skin, const Scene &scene, bool whole)
{
    SkinDir dir;
    auto menu = makeMenu(dir, skin, 0);
    const QStringList captions{QStringLiteral("A caption far wider than the menu it stands in"),
                               QStringLiteral("Entry 1"),
                               QStringLiteral("Greyed"),
                               Blocks,
                               QStringLiteral("Ünïcödé ÅÇÉ gjpqy"),
                               QStringLiteral("Skipped"),
                               QStringLiteral("שלום עולם"),
                               QString()};
    for (int i = 0; i < 16; ++i)
        menu->addItem(i < captions.size() ? captions.at(i) : QString("Entry %1").arg(i), "x",
                      i == 2 ? 1 : (i == 5 ? -1 : 0));
    menu->frameDelay = 0;
    jOptionsMenuPrivate::get(menu.get())->renderer.setWholeFrames(whole);
    NoFocus noFocus;
    menu->installEventFilter(&noFocus);
    NoTicks noTicks;
    menu->keyTimer->installEventFilter(&noTicks);
    ProbeMenu *probe = menu.get();
    ScreenRecorder recorder(probe, [probe] { return probe->devicePicture(); });
    scene(*menu);
    // Pictures asked for later, by an expose, show the same.
    menu->repaint();
    menu->hideOptionMenu();
    return recorder.frames();
}

QByteArray sampleSkin(const char *name)
{
    QFile file(QStringLiteral(JORVINT_SKINS_DIR "/%1/Options.ini").arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_MenuFrames : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void changedPartsMatchWholeFrames_data();
    void changedPartsMatchWholeFrames();
    void marqueeTickPresentsItsRow_data();
    void marqueeTickPresentsItsRow();
};

void tst_MenuFrames::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_MenuFrames::changedPartsMatchWholeFrames_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<Scene>("scene");
    const QList<std::pair<const char *, QByteArray>> skins{{"default", sampleSkin("default")},
                                                           {"dark", sampleSkin("dark")},
                                                           {"light", sampleSkin("light")},
                                                           {"see-through", SeeThrough}};
    const QList<std::pair<const char *, Scene>> scenes{
        {"moves-and-wraps", moves}, {"scrolls", scrolls}, {"marquee", marquee}, {"slides", slides}};
    for (const auto &skin : skins) {
        for (const auto &scene : scenes)
            QTest::addRow("%s-%s", skin.first, scene.first) << skin.second << scene.second;
    }
}

void tst_MenuFrames::changedPartsMatchWholeFrames()
{
    QFETCH(QByteArray, skin);
    QFETCH(Scene, scene);
    QVERIFY(!skin.isEmpty());
    const QList<QByteArray> whole = framesOf(skin, scene, true);
    const QList<QByteArray> changed = framesOf(skin, scene, false);
    // A scene shows many different pictures.
    QVERIFY(whole.size() > 5);
    for (int i = 0; i < std::min(whole.size(), changed.size()); ++i)
        QVERIFY2(whole.at(i) == changed.at(i),
                 qPrintable(QString("frame %1 of %2, %3 drawn in parts")
                                .arg(i)
                                .arg(whole.size())
                                .arg(changed.size())));
    QCOMPARE(changed.size(), whole.size());
}

// A marquee step reaches the screen as the current row's band alone.
void tst_MenuFrames::marqueeTickPresentsItsRow_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("measured-caption") << QString(40, 'W');
    QTest::newRow("caption-of-kept-glyphs") << QString("Wgjq ").repeated(400);
}

void tst_MenuFrames::marqueeTickPresentsItsRow()
{
    QFETCH(QString, caption);
    SkinDir dir;
    auto menu = makeMenu(dir, QByteArray(), 0);
    menu->addItem(caption, "long", 0);
    for (int i = 1; i < 6; ++i)
        menu->addItem(QString("Entry %1").arg(i), "x", 0);
    NoFocus noFocus;
    menu->installEventFilter(&noFocus);
    NoTicks noTicks;
    menu->keyTimer->installEventFilter(&noTicks);
    open(*menu);
    struct Paints : QObject
    {
        QRegion area;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                area += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } paints;
    menu->installEventFilter(&paints);
    const QRegion &presented = paints.area;
    for (int i = 0; i < 10; ++i)
        menu->keyBoardProcess();
    QVERIFY(presented.isEmpty());
    menu->keyBoardProcess();
    QCOMPARE(menu->marqueeOffset, -1);
    const QRect area = presented.boundingRect();
    QVERIFY(!area.isEmpty());
    QVERIFY2(area.top() >= 0 && area.bottom() < menu->itemHeight,
             qPrintable(QString("presented rows %1 to %2").arg(area.top()).arg(area.bottom())));
    menu->hideOptionMenu();
}

QTEST_MAIN(tst_MenuFrames)
#include "tst_menuframes.moc"
