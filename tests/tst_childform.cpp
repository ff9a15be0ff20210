// Both widgets as children of a host's screen widget: the same pictures as
// their top-level form, their places in parents of other sizes, the focus,
// the presses, and a parent deleted or changed while they are up. And the
// top-level form where nothing blends a see-through window.

#include "menuprobe.h"
#include "modalanswerer.h"
#include "screenblending.h"
#include "showdlgprobe.h"
#include "skindir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QColor HostColour("#16384f");

// The host's phone screen: a plain widget of one colour that counts the
// presses that reach it.
class HostScreen : public QWidget
{
public:
    explicit HostScreen(const QSize &size = QSize(240, 320))
    {
        setFixedSize(size);
        setFocusPolicy(Qt::StrongFocus);
    }
    int presses = 0;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), HostColour); }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

QImage deviceImage(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The top-level picture @p widget shows, laid over the host's colour at its
// place, as a compositor shows it over a host's screen of 240 x 320.
QImage overHost(QWidget *widget)
{
    const QImage own = deviceImage(widget->grab());
    const qreal ratio = own.devicePixelRatio();
    QImage screen(QSize(240, 320) * ratio, QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(ratio);
    screen.fill(HostColour);
    QPainter painter(&screen);
    painter.drawImage(widget->geometry().topLeft(), own);
    return screen;
}

const QByteArray SeeThroughDialog = "[MainRegion]\nBgColor = #00000000\n";

// Reads the skin into @p menu and gives it @p count entries "Entry i", whose
// actions are "ai", the entry @p greyed greyed; a child of @p parent when given.
void fill(ProbeMenu &menu, int count, QWidget *parent = nullptr, int greyed = -1)
{
    menu.readSkinCfg();
    for (int i = 0; i < count; ++i)
        menu.addItem(QString("Entry %1").arg(i), QString("a%1").arg(i), i == greyed ? 1 : 0);
    if (parent)
        menu.setParent(parent);
}

} // namespace

class tst_ChildForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void samePicturesAsTopLevel_data();
    void samePicturesAsTopLevel();
    void placesInParent_data();
    void placesInParent();
    void raisesTakesFocusAndGivesItBack();
    void keysAndKeyTimer();
    void inputFormKeepsSoftKeysFromHostWindow_data();
    void inputFormKeepsSoftKeysFromHostWindow();
    void menuPressElsewhereClosesAndIsEaten();
    void dialogPressElsewhereReachesHost();
    void parentDeleted_data();
    void parentDeleted();
    void reparentClosesOpenMenu();
    void reparentMovesWaitingDialog();
    void backToTopLevel();

    void blendingByPlatform_data();
    void blendingByPlatform();
    void slideLiesOnScreenBeneathWhereNothingBlends_data();
    void slideLiesOnScreenBeneathWhereNothingBlends();

private:
    std::unique_ptr<SkinDir> m_skin;
};

void tst_ChildForm::initTestCase()
{
    lng_Ok = "OK";
    lng_Cancel = "Cancel";
}

void tst_ChildForm::init()
{
    m_skin = std::make_unique<SkinDir>();
    QVERIFY(m_skin->isValid());
    // No slides: the pictures at rest; the slide tests set their own.
    m_skin->write("/Options.ini", "[Setting]\nAnimationEnable = 0\n");
}

void tst_ChildForm::cleanup()
{
    jorvint::ScreenBlending::clearForcing();
    m_skin.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Which form is shown: 0 the menu, 1 to 5 the dialog's forms.
void tst_ChildForm::samePicturesAsTopLevel_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("dialogSkin");
    QTest::newRow("menu") << 0 << QByteArray();
    QTest::newRow("error") << 1 << QByteArray();
    QTest::newRow("message") << 2 << QByteArray();
    QTest::newRow("confirmation") << 3 << QByteArray();
    QTest::newRow("notice") << 4 << QByteArray();
    QTest::newRow("input") << 5 << QByteArray();
    QTest::newRow("see-through-message") << 2 << SeeThroughDialog;
}

void tst_ChildForm::samePicturesAsTopLevel()
{
    QFETCH(int, form);
    QFETCH(QByteArray, dialogSkin);
    if (!dialogSkin.isNull())
        m_skin->write("/ShowDlg.ini", dialogSkin);
    // The menu's slide, back to back, puts its picture on screen at once.
    m_skin->write("/Options.ini", "[Setting]\nAnimationEnable = 1\n");

    // The picture of one form, taken while it is up.
    const auto pictureOf = [form](QWidget *host, const std::function<QImage()> &take) {
        QImage picture;
        if (form == 0) {
            ProbeMenu menu;
            fill(menu, 12, host, 2);
            menu.showOptionMenu(20);
            picture = take ? take() : overHost(&menu);
            menu.hideOptionMenu();
            return picture;
        }
        ProbeDlg dialog;
        if (host)
            dialog.setParent(host);
        const auto grabNow = [&] { picture = take ? take() : overHost(&dialog); };
        if (form == 4) {
            dialog.Show("Notice", "Copying the files...", 3);
            grabNow();
            dialog.hide();
            return picture;
        }
        ModalAnswerer answerer(&dialog);
        holdUntilAtRest(answerer, dialog);
        answerer.call(grabNow, 20).tap(Qt::Key_F2, 0);
        answerer.run([&] {
            if (form == 5)
                return dialog.Show("Rename", "Name of the folder:", QString("Holidays"));
            return dialog.Show("Title", "A body of two lines of text for the dialog.", form - 1);
        });
        return picture;
    };

    const QImage topLevel = pictureOf(nullptr, {});
    HostScreen host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage child = pictureOf(&host, [&host] { return deviceImage(host.grab()); });

    QImage bare(topLevel.size(), topLevel.format());
    bare.setDevicePixelRatio(topLevel.devicePixelRatio());
    bare.fill(HostColour);
    QVERIFY(topLevel != bare);
    QCOMPARE(child.size(), topLevel.size());
    QCOMPARE(child.devicePixelRatio(), topLevel.devicePixelRatio());
    if (child != topLevel) {
        child.save(QString("childform_%1_child.png").arg(QTest::currentDataTag()));
        topLevel.save(QString("childform_%1_toplevel.png").arg(QTest::currentDataTag()));
        QFAIL("the child form's picture differs from the top-level form's");
    }
}

void tst_ChildForm::placesInParent_data()
{
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("phone-screen") << QSize(240, 320) << false;
    QTest::newRow("larger") << QSize(400, 600) << false;
    QTest::newRow("smaller-than-both") << QSize(160, 120) << false;
    QTest::newRow("larger-right-to-left") << QSize(400, 600) << true;
    QTest::newRow("smaller-right-to-left") << QSize(160, 120) << true;
}

// The rules measure from the parent's left (right to left: right) and bottom
// edges, the sizes stay the skin's; a parent smaller than a widget cuts the
// widget's top and far side off, and its bottom edge (the dialog's soft keys)
// stays in view.
void tst_ChildForm::placesInParent()
{
    QFETCH(QSize, parent);
    QFETCH(bool, rightToLeft);
    HostScreen host(parent);
    if (rightToLeft)
        host.setLayoutDirection(Qt::RightToLeft);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Where a widget of @p width lies that the rule puts at @p x.
    const auto across = [&](int x, int width) {
        return rightToLeft ? parent.width() - x - width : x;
    };

    m_skin->write("/Options.ini", "[Setting]\nAnimationEnable = 1\n");
    ProbeMenu menu;
    fill(menu, 3, &host);
    menu.showOptionMenu(20);
    const int menuHeight = 3 * menu.itemHeight;
    QCOMPARE(menu.geometry(),
             QRect(across(0, 180), parent.height() - 20 - menuHeight, 180, menuHeight));
    if (!rightToLeft) {
        // The menu's bottom edge is on screen above the parent's bottom edge.
        const QImage withMenu = logicalImage(deviceImage(host.grab()));
        QCOMPARE(QColor(withMenu.pixel(0, parent.height() - 21)),
                 QColor(menu.picture().pixel(0, menuHeight - 1)));
        QCOMPARE(QColor(withMenu.pixel(0, parent.height() - 19)), HostColour);
    }
    menu.hideOptionMenu();

    ProbeDlg dialog;
    dialog.setParent(&host);
    dialog.Show("Notice", "Copying...", 3);
    const int width = qMin(dialog.dlgWidth, 240);
    QCOMPARE(dialog.geometry(), QRect(across(dialog.posX, width),
                                      parent.height() - dialog.dlgHeight, width, dialog.dlgHeight));
    if (!rightToLeft) {
        const QImage withDialog = logicalImage(deviceImage(host.grab()));
        const QImage own = dialog.picture();
        const int bottom = dialog.dlgHeight - 1;
        QCOMPARE(withDialog.pixel(dialog.posX + 5, parent.height() - 1) | 0xff000000,
                 own.pixel(5, bottom) | 0xff000000);
    }
}

void tst_ChildForm::raisesTakesFocusAndGivesItBack()
{
    HostScreen host;
    auto *field = new QLineEdit(&host);
    auto *sibling = new QWidget(&host);
    sibling->setGeometry(0, 0, 240, 320);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    field->setFocus();

    ProbeMenu menu;
    fill(menu, 1, &host);
    sibling->raise();
    QVERIFY(!menu.isVisible());
    menu.showOptionMenu(0);
    QCOMPARE(host.children().last(), &menu);
    QVERIFY(menu.hasFocus());
    menu.hideOptionMenu();
    QVERIFY(field->hasFocus());

    ProbeDlg dialog;
    dialog.setParent(&host);
    ModalAnswerer answerer(&dialog);
    bool focused = false;
    answerer.call([&] { focused = dialog.hasFocus(); }, 10).tap(Qt::Key_F11);
    QVERIFY(answerer.run([&] { return dialog.Show("Title", "Body", 2); }));
    QVERIFY(focused);
    QVERIFY(field->hasFocus());
}

// Real key events to the host's window reach the open menu, and the key
// timer moves the highlight; focus elsewhere in the window closes it.
void tst_ChildForm::keysAndKeyTimer()
{
    HostScreen host;
    auto *field = new QLineEdit(&host);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    ProbeMenu menu;
    fill(menu, 3, &host);
    QSignalSpy select(&menu, &jOptionsMenu::select);
    QVERIFY(select.isValid());
    menu.showOptionMenu(0);
    QTest::keyPress(host.windowHandle(), Qt::Key_Down);
    QTRY_COMPARE(menu.currentIndex, 1);
    QTest::keyRelease(host.windowHandle(), Qt::Key_Down);
    QTest::keyClick(host.windowHandle(), Qt::Key_Return);
    QCOMPARE(select.count(), 1);
    QCOMPARE(select.at(0).at(0).toString(), QString("a1"));
    QVERIFY(!menu.isVisible());

    menu.showOptionMenu(0);
    field->setFocus();
    QVERIFY(!menu.isVisible());
    QVERIFY(!menu.keyTimer->isActive());
}

void tst_ChildForm::inputFormKeepsSoftKeysFromHostWindow_data()
{
    QTest::addColumn<bool>("atRest");
    QTest::newRow("at-rest") << true;
    // The field of an answered dialog must not come up after the slide.
    QTest::newRow("during-slide-in") << false;
}

// The soft key's press draws the input form without its field, whose focus
// must stay in the dialog for the release to answer, though the host's
// window has widgets of its own to take it; then the host's field has it back.
void tst_ChildForm::inputFormKeepsSoftKeysFromHostWindow()
{
    QFETCH(bool, atRest);
    HostScreen host;
    auto *field = new QLineEdit(&host);
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    field->setFocus();
    ProbeDlg dialog;
    dialog.setParent(&host);
    ModalAnswerer answerer(&dialog);
    if (atRest)
        holdUntilAtRest(answerer, dialog);
    else
        answerer.call([&] { QVERIFY(!dialog.atRest()); });
    answerer.call([&] { QTest::keyPress(host.windowHandle(), Qt::Key_F11); }).call([&] {
        QTest::keyRelease(host.windowHandle(), Qt::Key_F11);
    });
    QVERIFY(answerer.run([&] { return dialog.Show("Rename", "Name:", QString("Holidays")); }));
    QVERIFY(!answerer.hung());
    QVERIFY(field->hasFocus());
    QVERIFY(dialog.field()->isHidden());
}

void tst_ChildForm::menuPressElsewhereClosesAndIsEaten()
{
    HostScreen host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ProbeMenu menu;
    fill(menu, 3, &host);
    QSignalSpy select(&menu, &jOptionsMenu::select);
    QVERIFY(select.isValid());

    // On the menu: the press and its release run the row.
    menu.showOptionMenu(0);
    const QPoint row = menu.geometry().topLeft() + QPoint(60, menu.itemHeight / 2);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, row);
    QCOMPARE(select.count(), 1);
    QCOMPARE(host.presses, 0);

    // Beside it: the menu closes and the host never sees the press.
    menu.showOptionMenu(0);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(220, 10));
    QVERIFY(!menu.isVisible());
    QCOMPARE(host.presses, 0);
    QCOMPARE(select.count(), 1);
    // Closed, the menu lets presses be.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(220, 10));
    QCOMPARE(host.presses, 1);
}

void tst_ChildForm::dialogPressElsewhereReachesHost()
{
    HostScreen host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ProbeDlg dialog;
    dialog.setParent(&host);
    ModalAnswerer answerer(&dialog);
    answerer
        .call([&] { QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(120, 10)); },
              10)
        .tap(Qt::Key_F11);
    QVERIFY(answerer.run([&] { return dialog.Show("Title", "Body", 2); }));
    QCOMPARE(host.presses, 1);
}

void tst_ChildForm::parentDeleted_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("duringSlide");
    QTest::newRow("menu-open") << false << false;
    QTest::newRow("menu-sliding") << false << true;
    QTest::newRow("dialog-waiting") << true << false;
    QTest::newRow("dialog-sliding") << true << true;
}

// The widget goes with its parent, as Qt's children do, and a Show() that
// waited returns false.
void tst_ChildForm::parentDeleted()
{
    QFETCH(bool, dialog);
    QFETCH(bool, duringSlide);
    m_skin->write("/Options.ini", "[Setting]\nAnimationEnable = 1\nSlideDuration = 400\n");
    m_skin->write("/ShowDlg.ini", "[Setting]\nSlideDuration = 400\n");
    auto *host = new HostScreen;
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));
    const int delay = duringSlide ? 100 : 0;
    if (!dialog) {
        QPointer<ProbeMenu> menu = new ProbeMenu;
        fill(*menu, 1, host);
        QTimer::singleShot(delay, host, [host] { delete host; });
        menu->showOptionMenu(0);
        QTRY_VERIFY(!menu);
        return;
    }
    QPointer<ProbeDlg> shown = new ProbeDlg;
    shown->setParent(host);
    QTimer::singleShot(delay + (duringSlide ? 0 : 600), host, [host] { delete host; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(shown->Show("Title", "Body", 2), false);
    QVERIFY(!shown);
    QVERIFY(clock.elapsed() < 5000);
}

void tst_ChildForm::reparentClosesOpenMenu()
{
    HostScreen first;
    HostScreen second(QSize(240, 400));
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    ProbeMenu menu;
    fill(menu, 2, &first);
    menu.showOptionMenu(0);
    menu.currentIndex = 1;
    menu.setParent(&second);
    QVERIFY(!menu.isVisible());
    QVERIFY(!menu.shown);
    QCOMPARE(menu.currentIndex, 0);
    QVERIFY(!menu.keyTimer->isActive());
    menu.showOptionMenu(0);
    QCOMPARE(menu.geometry().bottom(), 399);
    QVERIFY(menu.isVisible());
}

// Moved elsewhere while its Show() waits, the dialog shows in its new place
// and the wait goes on to its answer.
void tst_ChildForm::reparentMovesWaitingDialog()
{
    HostScreen first;
    HostScreen second(QSize(240, 400));
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    ProbeDlg dialog;
    dialog.setParent(&first);
    ModalAnswerer answerer(&dialog);
    QRect moved;
    bool visible = false;
    answerer.call([&] { dialog.setParent(&second); }, 20)
        .call(
            [&] {
                visible = dialog.isVisible();
                moved = dialog.geometry();
            },
            10)
        .tap(Qt::Key_F11);
    QVERIFY(answerer.run([&] { return dialog.Show("Rename", "Name:", QString("Holidays")); }));
    QVERIFY(!answerer.hung());
    QVERIFY(visible);
    QCOMPARE(moved.bottom(), 399);
    QCOMPARE(dialog.parentWidget(), &second);
}

void tst_ChildForm::backToTopLevel()
{
    HostScreen host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ProbeMenu menu;
    fill(menu, 1);
    // Flags that a host may hand over with the parent.
    menu.setParent(&host, Qt::Widget);
    QVERIFY(!menu.testAttribute(Qt::WA_TranslucentBackground));
    menu.setParent(nullptr);
    QVERIFY(menu.isWindow());
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
    menu.showOptionMenu(20);
    QCOMPARE(menu.geometry(), QRect(0, 320 - 20 - menu.itemHeight, 180, menu.itemHeight));
    menu.hideOptionMenu();
}

void tst_ChildForm::blendingByPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("blends");
    QTest::newRow("x11-compositing") << "xcb" << true << true;
    QTest::newRow("x11-bare") << "xcb" << false << false;
    QTest::newRow("linuxfb") << "linuxfb" << false << false;
    QTest::newRow("vnc") << "vnc" << false << false;
    QTest::newRow("wayland") << "wayland" << false << true;
    QTest::newRow("offscreen") << "offscreen" << false << true;
}

void tst_ChildForm::blendingByPlatform()
{
    QFETCH(QString, platform);
    QFETCH(bool, compositor);
    QFETCH(bool, blends);
    QCOMPARE(jorvint::ScreenBlending::blends(platform, compositor), blends);
}

void tst_ChildForm::slideLiesOnScreenBeneathWhereNothingBlends_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("menu") << false;
    QTest::newRow("see-through-dialog") << true;
}

// Every picture of the slide is opaque: where the widget has not yet come,
// the host's screen beneath shows.
void tst_ChildForm::slideLiesOnScreenBeneathWhereNothingBlends()
{
    QFETCH(bool, dialog);
    jorvint::ScreenBlending::forceForTests(false);
    m_skin->write("/Options.ini", "[Setting]\nAnimationEnable = 1\nSlideDuration = 200\n");
    m_skin->write("/ShowDlg.ini", SeeThroughDialog + "[Setting]\nSlideDuration = 200\n");
    HostScreen host;
    host.setWindowFlags(Qt::FramelessWindowHint);
    host.move(0, 0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCoreApplication::processEvents();
    const QImage screen = logicalImage(deviceImage(host.screen()->grabWindow(0, 0, 160, 240, 160)));
    if (QColor(screen.pixel(5, 155)) != HostColour)
        QSKIP("this platform's picture of the screen does not show the host's window here "
              "(Qt's offscreen platform at a pixel ratio above 1)");

    QList<QImage> frames;
    const auto record = [&frames](QWidget *widget) {
        auto *timer = new QTimer(widget);
        QObject::connect(timer, &QTimer::timeout, widget, [widget, &frames] {
            if (widget->isVisible())
                frames << logicalImage(deviceImage(widget->grab()));
        });
        timer->start(0);
    };
    QPoint probe;
    if (!dialog) {
        ProbeMenu menu;
        fill(menu, 1);
        record(&menu);
        menu.showOptionMenu(20);
        probe = QPoint(170, menu.itemHeight / 2);
        menu.hideOptionMenu();
    } else {
        ProbeDlg shown;
        record(&shown);
        shown.Show("Notice", "Copying the files...", 3);
        // The see-through body, between the title and the soft keys.
        probe = QPoint(120, shown.dlgHeight - shown.softKeyHeight - 3);
        frames << logicalImage(deviceImage(shown.grab()));
        shown.hide();
    }
    QVERIFY(frames.size() > 2);
    bool hostSeen = false;
    for (const QImage &frame : frames) {
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                QCOMPARE(qAlpha(frame.pixel(x, y)), 255);
            }
        }
        hostSeen = hostSeen || QColor(frame.pixel(probe)) == HostColour;
    }
    QVERIFY(hostSeen);
    if (dialog)
        QCOMPARE(QColor(frames.last().pixel(probe)), HostColour);
}

QTEST_MAIN(tst_ChildForm)
#include "tst_childform.moc"
