#include "accessibleevents.h"
#include "accessibletestcase.h"
#include "contextfield.h"

#include <QAccessible>
#include <QTest>

Q_DECLARE_METATYPE(Qt::InputMethodHints)

namespace {

const QList<QAccessible::Event> NotificationEvents{
    QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::ObjectHide};

QStringList announced(const QString &mode)
{
    const QString part = "Notification '" + mode + "'";
    return {"NameChanged " + part, "ObjectShow " + part + " shown",
            "ObjectHide " + part + " hidden"};
}

// Each event is about a part that stands on its own: a reader would speak
// the window and the field around it as its context.
void verifyOutsideTheTree(const AccessibleEvents &recorded)
{
    for (int i = 0; i < recorded.lines().size(); ++i) {
        QAccessibleInterface *part = recorded.source(i);
        QVERIFY(part && part->parent());
        QCOMPARE(part->parent()->role(), QAccessible::Application);
    }
}

} // namespace

class tst_InputModeAccessible : public AccessibleTestCase
{
    Q_OBJECT
private slots:
    void keysAnnounceNewMode_data();
    void keysAnnounceNewMode();
    void focusMoveAnnouncesNewMode_data();
    void focusMoveAnnouncesNewMode();
};

void tst_InputModeAccessible::keysAnnounceNewMode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Qt::InputMethodHints>("hints");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("line-hash") << "line" << Qt::InputMethodHints() << "#"
                               << announced("Lower case");
    QTest::newRow("line-hash-hash") << "line" << Qt::InputMethodHints() << "##"
                                    << announced("Lower case") + announced("Upper case");
    QTest::newRow("text-edit-hash-to-digits")
        << "text" << Qt::InputMethodHints() << "###"
        << announced("Lower case") + announced("Upper case") + announced("Digits");
    QTest::newRow("address-hash") << "line" << Qt::InputMethodHints(Qt::ImhEmailCharactersOnly)
                                  << "#" << announced("Lower case");
    // Letters leave the mode as it is.
    QTest::newRow("letters") << "line" << Qt::InputMethodHints() << "2233" << QStringList();
    // Where '#' is typed as it is, there is no mode to tell.
    QTest::newRow("dialable") << "line" << Qt::InputMethodHints(Qt::ImhDialableCharactersOnly)
                              << "#" << QStringList();
    QTest::newRow("digits-only") << "line" << Qt::InputMethodHints(Qt::ImhDigitsOnly) << "#"
                                 << QStringList();
}

void tst_InputModeAccessible::keysAnnounceNewMode()
{
    QFETCH(QString, kind);
    QFETCH(Qt::InputMethodHints, hints);
    QFETCH(QString, keys);
    QFETCH(QStringList, events);

    ContextField keypad(kind, hints);
    QVERIFY(keypad.ready);
    AccessibleEvents recorded(NotificationEvents);
    keypad.type(keys);
    QCOMPARE(recorded.lines(), events);
    verifyOutsideTheTree(recorded);
}

void tst_InputModeAccessible::focusMoveAnnouncesNewMode_data()
{
    QTest::addColumn<Qt::InputMethodHints>("otherHints");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("backEvents");

    QTest::newRow("to-sentence-case")
        << Qt::InputMethodHints() << announced("Sentence case") << announced("Lower case");
    QTest::newRow("to-same-mode") << Qt::InputMethodHints(Qt::ImhNoAutoUppercase) << QStringList()
                                  << QStringList();
    // A dialable field has no mode to tell; back from it, the keys have one again.
    QTest::newRow("to-dialable") << Qt::InputMethodHints(Qt::ImhDialableCharactersOnly)
                                 << QStringList() << announced("Lower case");
}

// The mode is the item's own: moving to an item whose mode differs is a new
// mode for the keys, and moving back says the first again.
void tst_InputModeAccessible::focusMoveAnnouncesNewMode()
{
    QFETCH(Qt::InputMethodHints, otherHints);
    QFETCH(QStringList, events);
    QFETCH(QStringList, backEvents);

    ContextField keypad(QStringLiteral("line"));
    QVERIFY(keypad.ready);
    auto *other = new QLineEdit(&keypad.window);
    other->setInputMethodHints(otherHints);
    other->setGeometry(0, 65, 10, 5);
    other->show();
    keypad.type(QStringLiteral("#"));

    AccessibleEvents recorded(NotificationEvents);
    other->setFocus();
    QCOMPARE(recorded.lines(), events);
    recorded.clear();
    keypad.field->setFocus();
    QCOMPARE(recorded.lines(), backEvents);
    verifyOutsideTheTree(recorded);
}

QTEST_MAIN(tst_InputModeAccessible)
#include "tst_inputmodeaccessible.moc"
