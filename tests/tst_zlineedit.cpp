#include "zlineedit.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <limits>

namespace {

// A parent that records the keys its child left to it.
class KeyRecorder : public QWidget
{
public:
    QList<QPair<QEvent::Type, int>> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append({event->type(), event->key()}); }
    void keyReleaseEvent(QKeyEvent *event) override { keys.append({event->type(), event->key()}); }
};

} // namespace

class tst_ZLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void construction();
    void dialogKeysReachParent_data();
    void dialogKeysReachParent();
    void typingStaysInField();
    void heightFollowsFixedHeight();
    void fontScale_data();
    void fontScale();
};

void tst_ZLineEdit::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_ZLineEdit::construction()
{
    QWidget parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    edit->setInsertionMethod(ZLineEdit::Insert);
    edit->setTitle(QStringLiteral(""));
    QCOMPARE(edit->parent(), &parent);
    QCOMPARE(edit->objectName(), QStringLiteral("LineEdit"));
    QCOMPARE(edit->classId(), 39);
    // The value the dialog passes, under its old name too.
    QCOMPARE(edit->insertionMethod(), 0);
    QCOMPARE(int(ZLineEdit::Overwrite), 0);
    QVERIFY(edit->title().isEmpty());
    edit->setEditText(QStringLiteral("preset"));
    QCOMPARE(edit->text(), QStringLiteral("preset"));
    QCOMPARE(parent.findChild<QLineEdit *>(QStringLiteral("LineEdit")), edit);
}

void tst_ZLineEdit::dialogKeysReachParent_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("f2-modern") << int(Qt::Key_F2);
    QTest::newRow("f9-modern") << int(Qt::Key_F9);
    QTest::newRow("f11-modern") << int(Qt::Key_F11);
    QTest::newRow("f2-legacy") << 4145;
    QTest::newRow("f9-legacy") << 4152;
    QTest::newRow("f11-legacy") << 4154;
}

void tst_ZLineEdit::dialogKeysReachParent()
{
    QFETCH(int, key);
    KeyRecorder parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    parent.show();
    edit->setFocus();

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);

    // Qt hands an ignored key event on to the parent.
    const QList<QPair<QEvent::Type, int>> expected{{QEvent::KeyPress, key},
                                                   {QEvent::KeyRelease, key}};
    QCOMPARE(parent.keys, expected);
}

void tst_ZLineEdit::typingStaysInField()
{
    KeyRecorder parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    parent.show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QCOMPARE(edit->text(), QStringLiteral("ab"));
    // The presses are the field's; Qt 5's QLineEdit leaves the releases unhandled.
    for (const auto &key : std::as_const(parent.keys))
        QCOMPARE(key.first, QEvent::KeyRelease);
}

void tst_ZLineEdit::heightFollowsFixedHeight()
{
    QWidget parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    edit->setFixedHeight(23);
    QCOMPARE(edit->height(), 23);
    edit->setFixedWidth(230);
    QCOMPARE(edit->width(), 230);
}

void tst_ZLineEdit::fontScale_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("kept");
    QTest::newRow("one") << 1.0f << 1.0f;
    QTest::newRow("two") << 2.0f << 2.0f;
    QTest::newRow("zero-keeps-one") << 0.0f << 1.0f;
    QTest::newRow("negative-keeps-one") << -1.0f << 1.0f;
    QTest::newRow("nan-keeps-one") << std::numeric_limits<float>::quiet_NaN() << 1.0f;
    QTest::newRow("huge-capped") << 10000.0f << 8.0f;
}

void tst_ZLineEdit::fontScale()
{
    QFETCH(float, scale);
    QFETCH(float, kept);
    QWidget parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    edit->setFontScale(scale);
    QCOMPARE(edit->fontScale(), kept);
    const QFont base = QApplication::font();
    if (base.pointSizeF() > 0)
        QCOMPARE(edit->font().pointSizeF(), base.pointSizeF() * kept);
}

QTEST_MAIN(tst_ZLineEdit)
#include "tst_zlineedit.moc"
