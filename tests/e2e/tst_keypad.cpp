/*
 * Tests the on-screen keypad with simulated input: each test that needs a window builds a Phone,
 * sends mouse or touch events to its native window and checks the keys a focused widget recorded.
 * Going through the window lets application-wide event filters and Qt's own delivery take part.
 * The layout test uses only the static key table.
 */
#include "keypad.h"
#include "keypadlayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A widget that records the keys it is sent, as "press 4 '4'".
class KeyTarget : public QWidget
{
public:
    KeyTarget() { setFocusPolicy(Qt::StrongFocus); }
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { record(QStringLiteral("press"), event); }
    void keyReleaseEvent(QKeyEvent *event) override { record(QStringLiteral("release"), event); }

private:
    // The key code is in hexadecimal, so the 4 key gives "press 34 '4'".
    void record(const QString &what, QKeyEvent *event)
    {
        keys << QStringLiteral("%1 %2 '%3'").arg(what).arg(event->key(), 0, 16).arg(event->text());
    }
};

// Eats every press it sees, as the open menu's watch on presses outside it does.
class PressEater : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
    }
};

// A window with a focused key target and the keypad beside it.
struct Phone
{
    Phone()
    {
        target = new KeyTarget;
        target->setParent(&window);
        target->setGeometry(0, 0, 100, 100);
        keypad = new Keypad(target, &window);
        keypad->move(110, 0);
        // QRect::right() is the last column inside, hence the + 1: a keypad 120 wide at x = 110
        // ends at 229 and needs a window 230 wide.
        window.resize(keypad->geometry().right() + 1, keypad->height());
        window.show();
        window.activateWindow();
        target->setFocus();
        // Kept for the tests to check: a failed QVERIFY returns only from the function it stands
        // in, so here it would not stop the test.
        exposed = QTest::qWaitForWindowActive(&window);
    }
    QPoint keyPoint(int key) const
    {
        // The key must be in the layout, as the index goes into at() unchecked.
        const int index = KeypadLayout::indexOf(key);
        return keypad->mapTo(&window, KeypadLayout::keys().at(index).box.center());
    }
    QWindow *handle() const { return window.windowHandle(); }

    QWidget window;
    bool exposed = false;
    KeyTarget *target;
    Keypad *keypad;
};

QString hex(int key)
{
    return QString::number(key, 16);
}

} // namespace

class tst_Keypad : public QObject
{
    Q_OBJECT
private slots:
    void layoutHasEveryKeyOnce();
    void clickSendsPressAndRelease_data();
    void clickSendsPressAndRelease();
    void pressBetweenKeysSendsNothing();
    void keypadComesBeforeLaterFilters();
    void touchSendsTheKey();
};

void tst_Keypad::layoutHasEveryKeyOnce()
{
    const QList<PadKey> &keys = KeypadLayout::keys();
    QCOMPARE(keys.size(), 20);
    for (int i = 0; i < keys.size(); ++i) {
        QVERIFY(QRect(QPoint(), KeypadLayout::size()).contains(keys.at(i).box));
        // This also proves the key codes distinct: of two equal ones, indexOf() could match only
        // one position.
        QCOMPARE(KeypadLayout::indexOf(keys.at(i).key), i);
        QCOMPARE(KeypadLayout::keyAt(keys.at(i).box.center()), i);
        for (int j = 0; j < i; ++j)
            QVERIFY(!keys.at(i).box.intersects(keys.at(j).box));
    }
}

void tst_Keypad::clickSendsPressAndRelease_data()
{
    // The sent column leaves out the "press " or "release " in front, as both must carry the same
    // key and text.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("sent");

    QTest::newRow("left-soft-key") << int(Qt::Key_F9) << hex(Qt::Key_F9) + " ''";
    QTest::newRow("select") << int(Qt::Key_Return) << hex(Qt::Key_Return) + " ''";
    QTest::newRow("digit-types-itself") << int(Qt::Key_5) << "35 '5'";
    QTest::newRow("hash-types-itself") << int(Qt::Key_NumberSign) << "23 '#'";
    // Clear is Backspace, which outside a text field stands for F2.
    QTest::newRow("clear-is-f2-outside-a-field")
        << int(Qt::Key_Backspace) << hex(Qt::Key_F2) + " ''";
}

void tst_Keypad::clickSendsPressAndRelease()
{
    QFETCH(int, key);
    QFETCH(QString, sent);
    Phone phone;
    QVERIFY(phone.exposed);
    const QPoint point = phone.keyPoint(key);

    QTest::mousePress(phone.handle(), Qt::LeftButton, Qt::NoModifier, point);
    // Checked before the release: the press must be sent at once, not when the click is complete.
    QCOMPARE(phone.target->keys, QStringList{"press " + sent});
    QTest::mouseRelease(phone.handle(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(phone.target->keys, (QStringList{"press " + sent, "release " + sent}));
    // The keypad never takes the keyboard from the widget that has it.
    QCOMPARE(QApplication::focusWidget(), phone.target);
}

void tst_Keypad::pressBetweenKeysSendsNothing()
{
    Phone phone;
    QVERIFY(phone.exposed);
    // The gap left of Down, where the navigation cross has no key.
    const QPoint gap = phone.keypad->mapTo(&phone.window, QPoint(30, 2 * 46 + 20));
    // keyAt() counts from the keypad's corner, so its position is taken off again; the check fails
    // if a changed layout puts a key at this point.
    QCOMPARE(KeypadLayout::keyAt(gap - phone.keypad->pos()), -1);
    QTest::mouseClick(phone.handle(), Qt::LeftButton, Qt::NoModifier, gap);
    QVERIFY(phone.target->keys.isEmpty());
}

void tst_Keypad::keypadComesBeforeLaterFilters()
{
    Phone phone;
    QVERIFY(phone.exposed);
    PressEater eater;
    qApp->installEventFilter(&eater);
    // Qt asks the filter installed last first, so the eater would swallow the press before the
    // keypad saw it; this call must come after the eater's installation.
    phone.keypad->stayFirst();
    QTest::mouseClick(phone.handle(), Qt::LeftButton, Qt::NoModifier, phone.keyPoint(Qt::Key_Down));
    qApp->removeEventFilter(&eater);
    QCOMPARE(phone.target->keys.size(), 2);
    QVERIFY(phone.target->keys.at(0).startsWith("press " + hex(Qt::Key_Down)));
}

void tst_Keypad::touchSendsTheKey()
{
    Phone phone;
    QVERIFY(phone.exposed);
    // Even past a filter that eats touches: the keypad takes the touch's
    // pointer events, which Qt makes of a touch no one took.
    PressEater eater;
    qApp->installEventFilter(&eater);
    phone.keypad->stayFirst();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Under Qt 6 the caller has to delete the device; it must outlive both touch events.
    std::unique_ptr<QPointingDevice> owned(QTest::createTouchDevice());
    QPointingDevice *screen = owned.get();
#else
    QTouchDevice *screen = QTest::createTouchDevice();
#endif
    const QPoint point = phone.keyPoint(Qt::Key_7);
    // Each temporary sends its event when it is destroyed at the end of the statement, so press
    // and release arrive as two events.
    QTest::touchEvent(phone.handle(), screen).press(0, point, phone.handle());
    QTest::touchEvent(phone.handle(), screen).release(0, point, phone.handle());
    qApp->removeEventFilter(&eater);
    // The exact list also shows that the key is not sent twice, once for the touch and once for a
    // mouse event made from it.
    QCOMPARE(phone.target->keys, (QStringList{"press 37 '7'", "release 37 '7'"}));
}

QTEST_MAIN(tst_Keypad)
#include "tst_keypad.moc"
