/*
 * Sends keys to a field and checks the two places a letter can be: the field's own text, once
 * typed, and the pre-edit text, while it is still being chosen. Each test builds its own
 * ContextField, makes sure it is ready, types, and compares text() and preedit, in many cases with
 * the engine's composing(). What ends the choice differs: another key, a held key, a focus or
 * cursor move, or a call on the context. A waiting letter is compared before that step, which
 * empties the pre-edit text.
 */
#include "contextfield.h"

#include <QApplication>

#include <memory>

Q_DECLARE_METATYPE(Qt::InputMethodHints)

class tst_KeypadInputContext : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void typesAsHintsSay_data();
    void typesAsHintsSay();
    void heldZeroTypesPlus();
    void keysHandedOnByReaderCompose();
    void otherKeysReachField_data();
    void otherKeysReachField();
    void fieldWithOwnKeypadKeepsItsKeys_data();
    void fieldWithOwnKeypadKeepsItsKeys();
    void commitsWhenFieldChanges_data();
    void commitsWhenFieldChanges();
    void cursorMovedElsewhereCommits();
    void modeKeptPerField();
};

// Qt Test calls this after each data row too, so a window that outlives its test is reported right
// where it was left.
void tst_KeypadInputContext::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_KeypadInputContext::typesAsHintsSay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Qt::InputMethodHints>("hints");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pending");

    const Qt::InputMethodHints none = Qt::ImhNone;
    // An empty field starts a sentence: the first 4 offers G, the second turns it into H, still
    // waiting.
    QTest::newRow("line-sentence") << "line" << none << "" << 0 << "44"
                                   << ""
                                   << "H";
    // The 3 ends the choice on 4, so H goes in; the sentence has then begun, hence a small d.
    QTest::newRow("line-another-key-types") << "line" << none << "" << 0 << "443"
                                            << "H"
                                            << "d";
    QTest::newRow("text-edit-new-paragraph") << "text" << none << "Hi.\n"
                                             << 0 << "44"
                                             << "Hi.\n"
                                             << "H";
    // The letter waits as pre-edit text, and goes in masked like any other.
    QTest::newRow("password-no-auto-upper") << "password" << none << "" << 0 << "44"
                                            << ""
                                            << "h";
    QTest::newRow("digits-only-as-typed")
        << "line" << Qt::InputMethodHints(Qt::ImhDigitsOnly) << "" << 0 << "44*#"
        << "44*#"
        << "";
    QTest::newRow("formatted-numbers-as-typed")
        << "line" << Qt::InputMethodHints(Qt::ImhFormattedNumbersOnly) << "" << 0 << "4#"
        << "4#"
        << "";
    QTest::newRow("dialable-as-typed")
        << "line" << Qt::InputMethodHints(Qt::ImhDialableCharactersOnly) << "" << 0 << "40*#"
        << "40*#"
        << "";
    QTest::newRow("email-one-key")
        << "line" << Qt::InputMethodHints(Qt::ImhEmailCharactersOnly) << "" << 0 << "11"
        << ""
        << "@";
    // The digit itself comes late among the choices on 1: the seventh press shows it, still
    // waiting and not yet typed.
    QTest::newRow("url-one-key-digit")
        << "line" << Qt::InputMethodHints(Qt::ImhUrlCharactersOnly) << "" << 0 << "1111111"
        << ""
        << "1";
    // After an x the automatic case would give a small letter; the hint makes it A all the same.
    QTest::newRow("prefer-uppercase")
        << "line" << Qt::InputMethodHints(Qt::ImhPreferUppercase) << "x" << 0 << "2"
        << "x"
        << "A";
    QTest::newRow("prefer-lowercase")
        << "line" << Qt::InputMethodHints(Qt::ImhPreferLowercase) << "" << 0 << "2"
        << ""
        << "a";
    QTest::newRow("no-auto-uppercase")
        << "line" << Qt::InputMethodHints(Qt::ImhNoAutoUppercase) << "" << 0 << "2"
        << ""
        << "a";
    QTest::newRow("prefer-numbers")
        << "line" << Qt::InputMethodHints(Qt::ImhPreferNumbers) << "" << 0 << "2*"
        << "2*"
        << "";
    // Two characters of two allowed leave no room, so a letter that could not go in is not offered
    // either.
    QTest::newRow("full-field-shows-nothing") << "line" << none << "ab" << 2 << "4"
                                              << "ab"
                                              << "";
    QTest::newRow("no-input-method-plain-keys") << "no-input-method" << none << "" << 0 << "44#"
                                                << "44#"
                                                << "";
}

// Each row is checked twice, with the last letter waiting and after commit(), when the text has
// grown by just that letter: "443" gives H, then Hd.
void tst_KeypadInputContext::typesAsHintsSay()
{
    QFETCH(QString, kind);
    QFETCH(Qt::InputMethodHints, hints);
    QFETCH(QString, preset);
    QFETCH(int, maxLength);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, pending);
    ContextField keypad(kind, hints);
    QVERIFY(keypad.ready);
    // 0 leaves the field's own limit; a row that sets one must be of kind "line".
    if (maxLength > 0)
        keypad.line->setMaxLength(maxLength);
    keypad.setText(preset);
    keypad.type(keys);
    QCOMPARE(keypad.text(), text);
    QCOMPARE(keypad.preedit, pending);
    // Engine and field have to agree: a letter shown without composing, or composing without a
    // letter shown, fails here.
    QCOMPARE(keypad.context.engine().composing(), !pending.isEmpty());
    keypad.context.commit();
    QCOMPARE(keypad.text(), text + pending);
    QVERIFY(keypad.preedit.isEmpty());
}

void tst_KeypadInputContext::heldZeroTypesPlus()
{
    ContextField keypad(QStringLiteral("line"), Qt::ImhDialableCharactersOnly);
    QVERIFY(keypad.ready);
    QTest::keyPress(keypad.window.windowHandle(), '0');
    QCOMPARE(keypad.preedit, QStringLiteral("0"));
    // The hold takes effect with time, so this runs the event loop until the text changes or the
    // wait times out. The + replaces the 0: "+", not "0+".
    QTRY_COMPARE(keypad.text(), QStringLiteral("+"));
    QVERIFY(keypad.preedit.isEmpty());
    QTest::keyRelease(keypad.window.windowHandle(), '0');
    QCOMPARE(keypad.text(), QStringLiteral("+"));
}

void tst_KeypadInputContext::keysHandedOnByReaderCompose()
{
    ContextField keypad(QStringLiteral("line"));
    QVERIFY(keypad.ready);
    keypad.typeThroughReader(QStringLiteral("44"));
    QCOMPARE(keypad.preedit, QStringLiteral("H"));
    QVERIFY(keypad.keysReceived.isEmpty());
    // '#' does two things: it puts the waiting H in as it stands, and it moves the mode to lower
    // case for later letters.
    keypad.typeThroughReader(QStringLiteral("#"));
    QCOMPARE(keypad.text(), QStringLiteral("H"));
    QCOMPARE(keypad.context.engine().mode(), jorvint::MultiTap::Mode::Lower);
}

void tst_KeypadInputContext::otherKeysReachField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");

    // The letter being chosen is typed first, then the key does what it does.
    QTest::newRow("letter-key") << int(Qt::Key_X) << int(Qt::NoModifier) << "gx";
    // With Control the 4 types nothing; with Alt, in the next row, it goes in as a digit. Neither
    // is a second keypad press, which would make h.
    QTest::newRow("ctrl-digit") << int(Qt::Key_4) << int(Qt::ControlModifier) << "g";
    QTest::newRow("alt-digit") << int(Qt::Key_4) << int(Qt::AltModifier) << "g4";
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << "g";
    QTest::newRow("backspace-after-commit") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "";
}

void tst_KeypadInputContext::otherKeysReachField()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    ContextField keypad(QStringLiteral("line"), Qt::ImhNoAutoUppercase);
    QVERIFY(keypad.ready);
    QWindow *window = keypad.window.windowHandle();
    if (key == Qt::Key_Backspace) {
        // The first Backspace takes the letter being chosen; the next one reaches the field.
        keypad.type(QStringLiteral("4"));
        // Ends the first g, so that the next 4 starts a letter of its own; otherwise the two
        // presses would make h.
        keypad.context.commit();
        keypad.type(QStringLiteral("4"));
        QTest::keyClick(window, Qt::Key_Backspace);
        QCOMPARE(keypad.text(), QStringLiteral("g"));
        QVERIFY(keypad.preedit.isEmpty());
    } else {
        keypad.type(QStringLiteral("4"));
    }
    // Leaves only the next click's keys to look at. On an empty list value() gives a default, so a
    // key that does not arrive fails the comparison.
    keypad.keysReceived.clear();
    QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // After the modifiers' own presses.
    QCOMPARE(keypad.keysReceived.value(keypad.keysReceived.size() - 1), key);
    QCOMPARE(keypad.text(), text);
    QVERIFY(keypad.preedit.isEmpty());
    QVERIFY(!keypad.context.engine().composing());
}

void tst_KeypadInputContext::fieldWithOwnKeypadKeepsItsKeys_data()
{
    QTest::addColumn<bool>("ownKeypad");
    QTest::newRow("own-keypad-on") << true;
    QTest::newRow("own-keypad-off") << false;
}

void tst_KeypadInputContext::fieldWithOwnKeypadKeepsItsKeys()
{
    QFETCH(bool, ownKeypad);
    ZLineEdit::setKeypadEntry(ownKeypad);
    ContextField keypad(QStringLiteral("zlineedit"));
    QVERIFY(keypad.ready);
    keypad.type(QStringLiteral("44"));
    // Either types the letter, never both.
    QCOMPARE(keypad.preedit, QStringLiteral("H"));
    // The H looks the same in both rows; composing() tells who made it: the context with the
    // switch off, the field with it on.
    QCOMPARE(keypad.context.engine().composing(), !ownKeypad);
    QTest::keyClick(keypad.window.windowHandle(), Qt::Key_Right);
    // The switch belongs to the class, so it goes off before the last checks: a failure in them
    // does not carry it into later tests.
    ZLineEdit::setKeypadEntry(false);
    QCOMPARE(keypad.text(), QStringLiteral("H"));
    QVERIFY(keypad.preedit.isEmpty());
}

void tst_KeypadInputContext::commitsWhenFieldChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::newRow("reset") << "reset"
                           << "abh";
    QTest::newRow("commit") << "commit"
                            << "abh";
    QTest::newRow("click-on-letter") << "click"
                                     << "abh";
    // Focus leaves: the letter goes into the field it was chosen in.
    QTest::newRow("focus-to-other-field") << "other"
                                          << "abh";
    QTest::newRow("focus-to-nothing") << "none"
                                      << "abh";
    // The letter goes in as it was chosen: the new uppercase hint does not turn h into H.
    QTest::newRow("hints-changed") << "hints"
                                   << "abh";
}

void tst_KeypadInputContext::commitsWhenFieldChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    ContextField keypad(QStringLiteral("line"));
    QVERIFY(keypad.ready);
    auto *other = new QLineEdit(&keypad.window);
    other->setGeometry(0, 65, 10, 5);
    other->show();
    keypad.setText(QStringLiteral("ab"));
    keypad.type(QStringLiteral("44"));
    QCOMPARE(keypad.preedit, QStringLiteral("h"));

    if (change == QLatin1String("reset")) {
        keypad.context.reset();
    } else if (change == QLatin1String("commit")) {
        keypad.context.commit();
    } else if (change == QLatin1String("click")) {
        keypad.context.invokeAction(QInputMethod::Click, 0);
    } else if (change == QLatin1String("other")) {
        other->setFocus();
    } else if (change == QLatin1String("none")) {
        keypad.field->clearFocus();
    } else {
        keypad.field->setInputMethodHints(Qt::ImhPreferUppercase);
        keypad.context.update(Qt::ImHints);
    }
    QCOMPARE(keypad.text(), text);
    QVERIFY(keypad.preedit.isEmpty());
    QVERIFY(!keypad.context.engine().composing());
    // A letter committed only after the focus had moved would land here.
    QVERIFY(other->text().isEmpty());
}

void tst_KeypadInputContext::cursorMovedElsewhereCommits()
{
    ContextField keypad(QStringLiteral("text"));
    QVERIFY(keypad.ready);
    keypad.setText(QStringLiteral("ab"));
    keypad.type(QStringLiteral("44"));
    QCOMPARE(keypad.preedit, QStringLiteral("h"));
    // Text put in before the cursor moves it, and the letter with it.
    keypad.context.update(Qt::ImQueryInput);
    QVERIFY(keypad.context.engine().composing());
    // A new cursor on the document stands at position 0, so X goes in ahead of "ab" and moves the
    // field's cursor from 2 to 3 without a key.
    QTextCursor start(keypad.edit->document());
    start.insertText(QStringLiteral("X"));
    keypad.context.update(Qt::ImQueryInput);
    // The letter goes in where the cursor is now; at the old position 2 the text would be "Xahb".
    QCOMPARE(keypad.text(), QStringLiteral("Xabh"));
    QVERIFY(keypad.preedit.isEmpty());
}

void tst_KeypadInputContext::modeKeptPerField()
{
    ContextField keypad(QStringLiteral("line"));
    QVERIFY(keypad.ready);
    auto *other = new QLineEdit(&keypad.window);
    other->setGeometry(0, 65, 10, 5);
    other->show();
    // '#' takes this field to lower case; the other starts as it always does.
    keypad.type(QStringLiteral("#2"));
    QCOMPARE(keypad.preedit, QStringLiteral("a"));
    // Leaving puts the waiting a into the first field, so the next 2 starts a new letter and does
    // not step on to b.
    other->setFocus();
    keypad.type(QStringLiteral("2"));
    QCOMPARE(other->text(), QString());
    // The letter was only waiting until here; a capital A shows that lower case did not come along
    // with the focus.
    keypad.context.commit();
    QCOMPARE(other->text(), QStringLiteral("A"));
    keypad.field->setFocus();
    keypad.type(QStringLiteral("2"));
    QCOMPARE(keypad.preedit, QStringLiteral("a"));
}

// Makes the QApplication the widgets need and runs the private slots as tests, with the _data()
// slots supplying rows and cleanup() following each.
QTEST_MAIN(tst_KeypadInputContext)
#include "tst_keypadinputcontext.moc"
