/*
 * Types on a ZLineEdit with keypad entry on and checks what its accessibility interface shows and
 * which events it raises. One test follows the letter being chosen, which the interface presents
 * as selected text until it is committed; the other follows changes of the keypad mode, which are
 * told through a short-lived notification. Keypad entry and the commit delay are set on the class
 * and so outlast a single field, which is why they are put back after use. The recorder is created
 * once the field is ready, so that only the keys or the mode change count.
 */
#include "accessibleevents.h"
#include "accessibletestcase.h"
#include "keypad.h"
#include "zlineedit.h"

#include <QAccessible>
#include <QTest>

namespace {

// The rows of letterBeingChosen() expect insertions and removals only. The other two types are
// recorded so that a stray one breaks the comparison.
const QList<QAccessible::Event> TextEvents = {QAccessible::TextInserted, QAccessible::TextRemoved,
                                              QAccessible::TextUpdated,
                                              QAccessible::DescriptionChanged};

// The field's text as its interface reads, the selection in brackets.
QString shownText(QAccessibleInterface *field)
{
    QAccessibleTextInterface *text = field->textInterface();
    QString shown = text->text(0, text->characterCount());
    // Without a selection the text comes back with no brackets, as it does once a letter is
    // committed.
    if (text->selectionCount() == 1) {
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        // The closing bracket goes in first, since an opening one would shift the end by one. With
        // 'G' selected from 0 to 1 this gives 'G]' and then '[G]'.
        shown.insert(end, QLatin1Char(']'));
        shown.insert(start, QLatin1Char('['));
    }
    return shown;
}

} // namespace

class tst_FieldAccessible : public AccessibleTestCase
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void letterBeingChosen_data();
    void letterBeingChosen();
    void modeChangeIsAnnounced_data();
    void modeChangeIsAnnounced();
};

// Runs before each data row, so a row starts with keypad entry on unless its test turns it off.
void tst_FieldAccessible::init()
{
    AccessibleTestCase::init();
    ZLineEdit::setKeypadEntry(true);
}

void tst_FieldAccessible::cleanup()
{
    // The setting belongs to the class, not to a field, so it would otherwise stay on after the
    // test.
    ZLineEdit::setKeypadEntry(false);
    AccessibleTestCase::cleanup();
}

// The expected text leaves out the preset, but the offsets in the events count it.
void tst_FieldAccessible::letterBeingChosen_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("keys"); // digits tapped; 'c' waits for the commit
    QTest::addColumn<QString>("shown"); // after the preset, as the interface reads it
    QTest::addColumn<QStringList>("events");

    // The name that letterBeingChosen() gives the field; both have to change together.
    const QString field = "EditableText 'Name'";
    QTest::newRow("first-letter") << ""
                                  << "4"
                                  << "[G]" << QStringList{"TextInserted " + field + " 0 +'G'"};
    // The next letter goes in behind the one it replaces before that one leaves.
    QTest::newRow("step") << ""
                          << "44"
                          << "[H]"
                          << QStringList{"TextInserted " + field + " 0 +'G'",
                                         "TextInserted " + field + " 1 +'H'",
                                         "TextRemoved " + field + " 0 -'G'"};
    // The field reports the typed letter, then the one being chosen leaves.
    QTest::newRow("commit") << ""
                            << "44c"
                            << "H"
                            << QStringList{"TextInserted " + field + " 0 +'G'",
                                           "TextInserted " + field + " 1 +'H'",
                                           "TextRemoved " + field + " 0 -'G'",
                                           "TextInserted " + field + " 0 +'H'",
                                           "TextRemoved " + field + " 1 -'H'"};
    // One tap on 9 behind 'Jo' gives a small 'w', where the first letter of an empty field is a
    // capital. Its offset is 2, the length of the preset.
    QTest::newRow("after-text") << "Jo"
                                << "9"
                                << "[w]" << QStringList{"TextInserted " + field + " 2 +'w'"};
    // Another key types the letter and starts the next one.
    QTest::newRow("next-key") << ""
                              << "42"
                              << "G[a]"
                              << QStringList{"TextInserted " + field + " 0 +'G'",
                                             "TextInserted " + field + " 0 +'G'",
                                             "TextRemoved " + field + " 1 -'G'",
                                             "TextInserted " + field + " 1 +'a'"};
}

void tst_FieldAccessible::letterBeingChosen()
{
    QFETCH(QString, preset);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QStringList, events);

    // Short, so that a 'c' in the script does not wait long. Taps on the same key still have to
    // arrive within it to step the letter.
    ZLineEdit::setKeypadCommitDelay(100);
    QWidget window;
    auto *edit = new ZLineEdit(&window, "field", 0);
    edit->setAccessibleName(QStringLiteral("Name"));
    edit->setText(preset);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(iface && iface->textInterface());

    AccessibleEvents recorded(TextEvents);
    for (const QChar key : keys) {
        if (key == QLatin1Char('c')) {
            // text() leaves out the letter being chosen, so this polls until the delay has
            // committed it. It suits only rows whose expected text has no brackets, such as '44c'
            // with 'H'.
            QTRY_COMPARE(edit->text(), preset + shown);
            continue;
        }
        // Qt's key codes for the digits equal their character codes, so the character serves as
        // the key.
        Keypad::tap(edit, key.unicode());
    }
    QCOMPARE(shownText(iface), preset + shown);
    // The cursor stands behind the letter being chosen. The brackets are not in the field, so two
    // are taken off if there are any: '[G]' gives 3 - 2 = 1, 'Jo[w]' gives 5 - 2 = 3, and a
    // committed 'H' stays 1.
    QCOMPARE(iface->textInterface()->cursorPosition(),
             int(preset.size() + shown.size()) - 2 * shown.contains(QLatin1Char('[')));
    // The field's own events keep their order; only the text changes count here.
    QStringList changes = recorded.lines();
    QCOMPARE(changes, events);
    // Put back because the delay, too, is shared by all fields.
    ZLineEdit::setKeypadCommitDelay(1000);
}

// A change is spoken only if the field has the focus and keypad entry applies to it. Otherwise at
// most its description changes.
void tst_FieldAccessible::modeChangeIsAnnounced_data()
{
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("setMode"); // -1: tap '#'
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("events");

    // The four events of a spoken change, in order: the field's description, then a notification
    // that gets its name, is shown and is hidden again. The field's name is empty as this test
    // sets none.
    const auto announced = [](const QString &mode) {
        const QString part = "Notification '" + mode + "'";
        return QStringList{"DescriptionChanged EditableText ''", "NameChanged " + part,
                           "ObjectShow " + part + " shown", "ObjectHide " + part + " hidden"};
    };
    QTest::newRow("hash-steps-to-lower")
        << true << false << true << -1 << "Lower case" << announced("Lower case");
    QTest::newRow("host-sets-digits")
        << true << false << true << int(ZLineEdit::Digits) << "Digits" << announced("Digits");
    // A new field starts in this mode, so setting it again must be silent while the description
    // still tells it.
    QTest::newRow("host-sets-same-mode")
        << true << false << true << int(ZLineEdit::Sentence) << "Sentence case" << QStringList();
    // Without keypad entry '#' is a character and there is no mode to tell.
    QTest::newRow("keypad-off") << false << false << true << -1 << "" << QStringList();
    // A read-only field has no mode to tell either, even with keypad entry on.
    QTest::newRow("read-only") << true << true << true << -1 << "" << QStringList();
    // The mode moves on for later, but means nothing to the user now.
    QTest::newRow("keypad-off-host-sets-upper")
        << false << false << true << int(ZLineEdit::Upper) << ""
        << QStringList{"DescriptionChanged EditableText ''"};
    // A field the user is not in says its mode when it takes the focus.
    QTest::newRow("unfocused-host-sets-digits")
        << true << false << false << int(ZLineEdit::Digits) << "Digits"
        << QStringList{"DescriptionChanged EditableText ''"};
}

void tst_FieldAccessible::modeChangeIsAnnounced()
{
    QFETCH(bool, keypad);
    QFETCH(bool, readOnly);
    QFETCH(bool, focused);
    QFETCH(int, setMode);
    QFETCH(QString, description);
    QFETCH(QStringList, events);

    // Overrides what init() has set; cleanup() turns it off whatever the row chose.
    ZLineEdit::setKeypadEntry(keypad);
    QWidget window;
    auto *edit = new ZLineEdit(&window, "field", 0);
    auto *other = new ZLineEdit(&window, "other", 0);
    edit->setReadOnly(readOnly);
    window.show();
    // A widget has the focus only in an active window, so without this the focused rows could not
    // be told from the unfocused one.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    (focused ? edit : other)->setFocus();
    QCOMPARE(edit->hasFocus(), focused);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(iface);

    // Created after the focus has settled, so nothing from showing the window is in the list.
    AccessibleEvents recorded({QAccessible::DescriptionChanged, QAccessible::NameChanged,
                               QAccessible::ObjectShow, QAccessible::ObjectHide});
    if (setMode < 0)
        Keypad::tap(edit, '#');
    else
        edit->setKeypadMode(ZLineEdit::KeypadMode(setMode));
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(recorded.lines(), events);
    // The notification stands on its own, not inside the field and what holds
    // it: a reader would speak those around it as its context.
    for (int i = 1; i < events.size(); ++i) {
        QAccessibleInterface *part = recorded.source(i);
        QVERIFY(part && part->parent());
        QCOMPARE(part->parent()->role(), QAccessible::Application);
    }
}

QTEST_MAIN(tst_FieldAccessible)
#include "tst_fieldaccessible.moc"
