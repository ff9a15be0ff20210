/*
 * Drives ZLineEdit with made-up key, mouse and host calls and checks its multi-tap keypad entry
 * along with its plain line-edit behaviour. A letter still being chosen lives only in the pre-edit
 * text of the input-method events, so KeypadField filters those events and keeps the pre-edit and
 * commit strings for comparison with the field's text(). KeyRecorder stands in as the parent and
 * shows which keys the field passed on. Keypad entry, letters and commit delay are process-wide,
 * so a test that changes them has to put them back; the KeypadField destructor does so, and
 * cleanup() checks that entry is off again.
 */
#include "jshowdlg.h"
#include "modalanswerer.h"
#include "multitap.h"
#include "skindir.h"
#include "zlineedit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTextCharFormat>
#include <QWidget>

#include <functional>
#include <limits>

using namespace jorvint;

namespace {

// The old codes lie between 0x100 and 0xffffff, the range that KeypadField::tap() sends as bare
// events. Qt's own Key_Backspace is 0x01000003 and falls outside it.
constexpr int LegacyBackspace = 0x1003;
// The old function-key codes run in step with the key number: F2 is 4145, so F9 is 4145 + 7 = 4152
// and F11 is 4145 + 9 = 4154.
constexpr int LegacyF2 = 4145;
constexpr int LegacyF11 = 4154;

// A parent that records the keys its child left to it, and the child's text
// at the moment each one arrived.
class KeyRecorder : public QWidget
{
public:
    // Event type and key code in order of arrival, so a comparison with a list also catches a key
    // that was passed on twice.
    QList<QPair<QEvent::Type, int>> keys;
    // Grows by one with each recorded key, but only while a QLineEdit child exists. Entry n then
    // belongs to keys entry n.
    QStringList fieldTexts;

protected:
    // The base handler is not called and the event is not ignored, so it stays accepted here and
    // goes no further up.
    void keyPressEvent(QKeyEvent *event) override { record(event); }
    void keyReleaseEvent(QKeyEvent *event) override { record(event); }

private:
    void record(QKeyEvent *event)
    {
        // The text is read during the delivery of the key, so it shows what a dialog acting on
        // that very key would find in its field.
        keys.append({event->type(), event->key()});
        if (auto *field = findChild<QLineEdit *>())
            fieldTexts.append(field->text());
    }
};

// A focused field with keypad entry on, in its own window, that remembers the
// input-method events it was sent: the pre-edit text is visible only there.
// The commit delay is the longest, so only what a test does commits a letter.
class KeypadField : public QObject
{
public:
    // Lower is the default mode because it leaves the case of a letter independent of the text
    // before it. Tests about capitals ask for Sentence or Upper.
    explicit KeypadField(ZLineEdit::KeypadMode mode = ZLineEdit::Lower)
    {
        // Entry and delay are static settings and reach every ZLineEdit in the process, not just
        // the one made below.
        ZLineEdit::setKeypadEntry(true);
        ZLineEdit::setKeypadCommitDelay(5000);
        field = new ZLineEdit(&window, "LineEdit", 39);
        field->setKeypadMode(mode);
        field->setGeometry(5, 5, 230, 24);
        // The filter sees an event before the field does, and eventFilter() lets it through, so
        // recording does not change how the field behaves.
        field->installEventFilter(this);
        window.resize(240, 34);
        window.show();
        window.activateWindow();
        // Kept as a flag because a failing QVERIFY only returns from the function it stands in. A
        // test therefore checks ready in its own body, before it sends keys that depend on focus.
        ready = QTest::qWaitForWindowActive(&window);
        field->setFocus();
    }

    // Runs on an early return from a failed check too, so one failing test does not leave its
    // settings to the next. The window member is destroyed after this body, so the field still
    // exists when entry is switched off.
    ~KeypadField() override
    {
        ZLineEdit::setKeypadEntry(false);
        ZLineEdit::setKeypadLetters(MultiTap::latinLetters());
        ZLineEdit::setKeypadCommitDelay(1000);
    }

    // A press and a release: today's codes as a keyboard sends them (with their
    // text), the old codes above 0xff as a host posts them.
    void tap(int key) const
    {
        // Example: 0x1014 goes out as a bare press and release, while '4' (0x34) and Qt::Key_Right
        // (0x01000014) take the keyClick() branch.
        if (key > 0xff && key < 0x01000000) {
            send(QEvent::KeyPress, key);
            send(QEvent::KeyRelease, key);
        } else {
            QTest::keyClick(field, Qt::Key(key));
        }
    }
    void tapAll(const QList<int> &keys) const
    {
        for (int key : keys)
            tap(key);
    }
    // Sends one half of a keystroke, which tests need for holds, repeats and keys that are still
    // down. The event carries no text, so the field has only the key code to go by.
    void send(QEvent::Type type, int key, bool autoRepeat = false) const
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        // sendEvent() delivers before it returns. The event can live on the stack, and its effect
        // can be checked on the next line.
        QApplication::sendEvent(field, &event);
    }

    KeyRecorder window;
    ZLineEdit *field = nullptr;
    bool ready = false;
    // The pre-edit string of the latest input-method event. It becomes empty when a letter is
    // typed or dropped, so an empty value alone does not tell which of the two happened; commits
    // does.
    QString preedit;
    // True only if the latest event underlined the whole pre-edit text, not just a part of it.
    bool underlined = false;
    // Non-empty commit strings in order. A letter typed twice would show up here as two entries.
    QStringList commits;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const auto *ime = static_cast<QInputMethodEvent *>(event);
            preedit = ime->preeditString();
            // Reset with each event, so an underline from an earlier letter cannot vouch for a
            // later one that has none.
            underlined = false;
            // Only a text format that starts at 0 and spans the full pre-edit length counts. Other
            // attributes, such as a cursor position, are passed over.
            for (const QInputMethodEvent::Attribute &attribute : ime->attributes()) {
                if (attribute.type == QInputMethodEvent::TextFormat && attribute.start == 0
                    && attribute.length == preedit.size())
                    underlined =
                        qvariant_cast<QTextFormat>(attribute.value).toCharFormat().fontUnderline();
            }
            // One event can carry both a commit and a new pre-edit string, as when another digit
            // types the old letter and starts the next, so both are read from the same event.
            if (!ime->commitString().isEmpty())
                commits.append(ime->commitString());
        }
        // False hands the event on to the field; true would swallow it and no letter would ever be
        // shown or typed.
        return false;
    }
};

// Works because Qt's key codes for digits, '*' and '#' equal their ASCII values: "443" gives 0x34,
// 0x34, 0x33. An empty string gives an empty list.
QList<int> keysOf(const char *digits)
{
    QList<int> keys;
    for (const char *c = digits; *c; ++c)
        keys.append(*c);
    return keys;
}

// Pixels of @p image inside @p area that differ from @p background.
int inkIn(const QImage &image, const QRect &area, QRgb background)
{
    // Both loops include their end value, since QRect::bottom() and right() name the last row and
    // column inside the rectangle. The comparison covers alpha as well, so the image has to be
    // opaque, which the callers get by converting to Format_RGB32.
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background;
    }
    return ink;
}

// Rows of @p area that hold ink.
int inkRows(const QImage &image, const QRect &area, QRgb background)
{
    // Measures each row as a rectangle one pixel high and counts it once however much ink it
    // holds. The result follows the height of what is drawn, not its width or weight.
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        rows += inkIn(image, QRect(area.left(), y, area.width(), 1), background) > 0;
    return rows;
}

} // namespace

// Qt Test runs the slots in the order declared here. A slot ending in _data only fills the table
// for the test of the same name, which then runs once per row, with cleanup() after each run.
class tst_ZLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void construction();
    void dialogKeysReachParent_data();
    void dialogKeysReachParent();
    void typingStaysInField();
    void heightFollowsFixedHeight();
    void fontScale_data();
    void fontScale();

    void keyCycles_data();
    void keyCycles();
    void typing_data();
    void typing();
    void commitByDelay();
    void commitDelayRunsFromRelease();
    void commitDelayBounds_data();
    void commitDelayBounds();
    void commitBeforeFieldGoes_data();
    void commitBeforeFieldGoes();
    void commitBeforeSoftKey_data();
    void commitBeforeSoftKey();
    void dialogAnswerHoldsPendingLetter_data();
    void dialogAnswerHoldsPendingLetter();
    void holdTypesDigit_data();
    void holdTypesDigit();
    void backspace_data();
    void backspace();
    void hostLetters();
    void lettersOfWrongLengthIgnored_data();
    void lettersOfWrongLengthIgnored();
    void switchOffTypesDigits();
    void switchOffCommitsPendingLetter();
    void modeTagAtRightEnd();
    void pressInFieldEndsPendingLetter_data();
    void pressInFieldEndsPendingLetter();
    void hostEditWhilePending_data();
    void hostEditWhilePending();
    void fullFieldShowsOnlyWhatFits_data();
    void fullFieldShowsOnlyWhatFits();
    void readOnlyFieldTakesNoPendingLetter();
    void hashLetGoAfterShiftStepsAgain();
    void modeTagFollowsRightToLeft();
};

void tst_ZLineEdit::initTestCase()
{
    // The process-wide defaults, before any test changes them.
    QVERIFY(!ZLineEdit::keypadEntry());
    // The same 1000 is put back by the KeypadField destructor and by the tests that change the
    // delay themselves, so a new default has to be entered there too.
    QCOMPARE(ZLineEdit::keypadCommitDelay(), 1000);
    QCOMPARE(ZLineEdit::keypadLetters(), MultiTap::latinLetters());
}

void tst_ZLineEdit::cleanup()
{
    // The locals of a test are gone by now, so a window still listed here was left behind by it.
    // It could take the focus away from the fields of later tests.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QVERIFY(!ZLineEdit::keypadEntry());
}

// The edits made with new in these tests belong to the parent on the stack, which deletes them
// when the test returns.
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
    // A new field starts in Sentence mode even though keypad entry is off here. The mode belongs
    // to the field, while entry is a setting for the whole process.
    QCOMPARE(edit->keypadMode(), ZLineEdit::Sentence);
    edit->setEditText(QStringLiteral("preset"));
    QCOMPARE(edit->text(), QStringLiteral("preset"));
    // The lookup goes by base class and object name, which shows that the second constructor
    // argument becomes the name and that the field can be found as a plain QLineEdit.
    QCOMPARE(parent.findChild<QLineEdit *>(QStringLiteral("LineEdit")), edit);
}

void tst_ZLineEdit::dialogKeysReachParent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("f2-modern") << int(Qt::Key_F2) << false;
    QTest::newRow("f9-modern") << int(Qt::Key_F9) << false;
    QTest::newRow("f11-modern") << int(Qt::Key_F11) << false;
    QTest::newRow("f2-legacy") << 4145 << false;
    QTest::newRow("f9-legacy") << 4152 << false;
    QTest::newRow("f11-legacy") << 4154 << false;
    // The same keys once more with keypad entry on. No letter is pending, so the field has nothing
    // to type first and must leave them to the parent just as it does with entry off.
    QTest::newRow("f2-keypad") << int(Qt::Key_F2) << true;
    QTest::newRow("f9-legacy-keypad") << 4152 << true;
    QTest::newRow("f11-keypad") << int(Qt::Key_F11) << true;
}

void tst_ZLineEdit::dialogKeysReachParent()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    // Set before the field is made, so the field is built with the setting under test.
    ZLineEdit::setKeypadEntry(keypad);
    KeyRecorder parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    parent.show();
    edit->setFocus();

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    // Switched off before the comparison, because a failed QCOMPARE returns at once and would
    // leave entry on for the tests that follow.
    ZLineEdit::setKeypadEntry(false);

    // Qt hands an ignored key event on to the parent.
    const QList<QPair<QEvent::Type, int>> expected{{QEvent::KeyPress, key},
                                                   {QEvent::KeyRelease, key}};
    // Comparing the whole list asks for exactly one press and one release in this order, with the
    // key code unchanged, old codes included.
    QCOMPARE(parent.keys, expected);
}

void tst_ZLineEdit::typingStaysInField()
{
    KeyRecorder parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    parent.show();
    edit->setFocus();
    // Keypad entry is off here, so the letters go straight into the text. A press found in
    // parent.keys would mean that the field had ignored it; an empty list passes as well.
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
    // The parent is never shown and has no layout, so the new size has to come from the setter
    // itself and not from a later layout pass.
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
    // NaN compares false with every number, so a check for "zero or less" would let it through. It
    // needs a row of its own.
    QTest::newRow("nan-keeps-one") << std::numeric_limits<float>::quiet_NaN() << 1.0f;
    // Eight is the upper limit: 10000 is cut down to it, while zero, negative and NaN values leave
    // the scale at one.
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
    // pointSizeF() is -1 for a font set in pixels, and then there is no point size to compare.
    // Otherwise the expected size is the application font times the kept scale: 9 points at 2
    // gives 18.
    if (base.pointSizeF() > 0)
        QCOMPARE(edit->font().pointSizeF(), base.pointSizeF() * kept);
}

// A digit key cycles through its letters and then its own digit, so press n shows entry (n - 1)
// modulo the length of the cycle.
void tst_ZLineEdit::keyCycles_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");

    QTest::newRow("2-first") << int('2') << 1 << "a";
    QTest::newRow("2-third") << int('2') << 3 << "c";
    QTest::newRow("2-digit-after-letters") << int('2') << 4 << "2";
    // The cycle of 2 is a, b, c, 2. Press 5 gives (5 - 1) % 4 = 0, the first letter again.
    QTest::newRow("2-wraps-to-first") << int('2') << 5 << "a";
    QTest::newRow("7-fourth-letter") << int('7') << 4 << "s";
    QTest::newRow("7-digit") << int('7') << 5 << "7";
    QTest::newRow("9-wraps") << int('9') << 6 << "w";
    QTest::newRow("0-space") << int('0') << 1 << " ";
    QTest::newRow("0-digit") << int('0') << 2 << "0";
    QTest::newRow("0-wraps") << int('0') << 3 << " ";
    QTest::newRow("1-full-stop") << int('1') << 1 << ".";
    // Key 1 has 13 symbols before its digit, which makes 14 entries: press 13 shows the
    // underscore, press 14 the digit, and press 15 gives 14 % 14 = 0, the full stop.
    QTest::newRow("1-underscore") << int('1') << 13 << "_";
    QTest::newRow("1-digit") << int('1') << 14 << "1";
    QTest::newRow("1-wraps") << int('1') << 15 << ".";
    QTest::newRow("star-first") << int('*') << 1 << "*";
    // The star key has ten symbols and no digit after them, so press 11 already wraps: (11 - 1) %
    // 10 = 0.
    QTest::newRow("star-pound") << int('*') << 10 << QString::fromUtf8("£");
    QTest::newRow("star-wraps") << int('*') << 11 << "*";
}

void tst_ZLineEdit::keyCycles()
{
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, shown);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    // The taps follow each other far faster than the delay of 5000 ms, so the timer does not break
    // the cycle between two of them.
    for (int i = 0; i < presses; ++i)
        keypad.tap(key);
    // Shown as underlined pre-edit text, nothing typed yet.
    QCOMPARE(keypad.preedit, shown);
    QVERIFY(keypad.underlined);
    QVERIFY(keypad.field->text().isEmpty());
    // Checked besides the empty text, because a letter that was typed and then replaced would
    // leave the text empty but an entry here.
    QVERIFY(keypad.commits.isEmpty());
}

// A row gives the starting mode, the text before ("^" in front means selected), the keys, and then
// what must be typed, what must still be pending and the mode at the end.
void tst_ZLineEdit::typing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<int>("modeAfter");

    // The enum values are copied to int because the mode columns are declared as int and a row has
    // to match its column types.
    const int sentence = ZLineEdit::Sentence, lower = ZLineEdit::Lower;
    const int upper = ZLineEdit::Upper, digits = ZLineEdit::Digits;
    // Right serves as a way to type the pending letter without waiting. At the end of the text the
    // cursor has nowhere to go, so nothing else changes.
    const int right = Qt::Key_Right, hash = Qt::Key_NumberSign;

    // Another key types the letter being chosen.
    QTest::newRow("other-digit-commits") << lower << "" << keysOf("443") << "h"
                                         << "d" << lower;
    // Without the Right in between, five presses of 4 would run g, h, i, 4, g. With it, the second
    // run starts at g again and its third press shows i.
    QTest::newRow("same-key-after-commit-starts-anew")
        << lower << "" << QList<int>{'4', '4', right, '4', '4', '4'} << "h"
        << "i" << lower;
    QTest::newRow("star-commits-letter") << lower << "" << keysOf("22*") << "b"
                                         << "*" << lower;
    QTest::newRow("letter-commits-symbol") << lower << "" << keysOf("**2") << "+"
                                           << "a" << lower;
    // Shift on its way to '#' or '*' on a desktop keyboard is no other key.
    QTest::newRow("shift-alone-keeps-letter")
        << lower << "" << QList<int>{'2', int(Qt::Key_Shift), '2'} << ""
        << "b" << lower;
    QTest::newRow("return-commits") << lower << "" << QList<int>{'6', int(Qt::Key_Return)} << "m"
                                    << "" << lower;
    // X is no keypad key, so it types itself. The pending b has to go in first, or the text would
    // read "xb".
    QTest::newRow("desktop-letter-commits")
        << lower << "" << QList<int>{'2', '2', int(Qt::Key_X)} << "bx"
        << "" << lower;
    // The 3 puts a d on show after "ab". Left types it, giving "abd", and moves the cursor in
    // front of it, so the g of the next 4 is pending between b and d.
    QTest::newRow("left-commits-then-moves")
        << lower << "ab" << QList<int>{'3', int(Qt::Key_Left), '4'} << "abd"
        << "g" << lower;
    QTest::newRow("legacy-right-commits") << lower << "" << QList<int>{'2', 0x1014, '2'} << "a"
                                          << "a" << lower;

    // The four modes, and '#' stepping through them.
    QTest::newRow("sentence-first-letter") << sentence << "" << keysOf("44") << ""
                                           << "H" << sentence;
    // The mode remains Sentence throughout. The i is small because a letter stands before it, not
    // because the mode has changed.
    QTest::newRow("sentence-then-lower")
        << sentence << "" << QList<int>{'4', '4', right, '4', '4', '4'} << "H"
        << "i" << sentence;
    // The 1 shows the full stop, the 0 types it and shows the space, and the first 4 types the
    // space. The second 4 turns G into H, a capital since a full stop and a space come before it.
    QTest::newRow("sentence-after-full-stop-and-space")
        << sentence << "Hi" << keysOf("1044") << "Hi. "
        << "H" << sentence;
    // The selected preset goes with the first letter, which starts the field.
    QTest::newRow("sentence-replaces-selection") << sentence << "^ab" << keysOf("4") << ""
                                                 << "G" << sentence;
    // A full stop without a space after it does not start a sentence, as inside an abbreviation or
    // an address, so the h stays small.
    QTest::newRow("sentence-after-full-stop-alone")
        << sentence << "Hi" << QList<int>{'1', right, '4', '4'} << "Hi."
        << "h" << sentence;
    QTest::newRow("lower") << lower << "" << keysOf("44") << ""
                           << "h" << lower;
    QTest::newRow("upper-inside-word") << upper << "ab" << keysOf("44") << "ab"
                                       << "H" << upper;
    // In Digits mode there is nothing to choose between, so a digit is typed on its press and
    // repeated presses of 4 give "44" instead of stepping to the next letter.
    QTest::newRow("digits-type-at-once") << digits << "" << keysOf("4420") << "4420"
                                         << "" << digits;
    QTest::newRow("digits-star-types-star") << digits << "" << keysOf("**") << "**"
                                            << "" << digits;
    QTest::newRow("hash-sentence-to-lower") << sentence << "" << QList<int>{hash, '4', '4'} << ""
                                            << "h" << lower;
    QTest::newRow("hash-lower-to-upper") << lower << "" << QList<int>{hash, '4'} << ""
                                         << "G" << upper;
    QTest::newRow("hash-upper-to-digits") << upper << "" << QList<int>{hash, '4'} << "4"
                                          << "" << digits;
    QTest::newRow("hash-digits-to-sentence") << digits << "" << QList<int>{hash, '4'} << ""
                                             << "G" << sentence;
    // The h is typed in the case it was shown in before the mode steps to Upper. Only the G that
    // follows takes the new mode.
    QTest::newRow("hash-commits-first") << lower << "" << QList<int>{'4', '4', hash, '4'} << "h"
                                        << "G" << upper;
    // The steps go Sentence, Lower, Upper, Digits and back to Sentence, so four presses of '#' end
    // where they began.
    QTest::newRow("hash-four-times-round")
        << sentence << "" << QList<int>{hash, hash, hash, hash, '2'} << ""
        << "A" << sentence;
}

void tst_ZLineEdit::typing()
{
    QFETCH(int, mode);
    QFETCH(QString, preset);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(QString, pending);
    QFETCH(int, modeAfter);
    KeypadField keypad(static_cast<ZLineEdit::KeypadMode>(mode));
    QVERIFY(keypad.ready);
    // A preset starting with "^" is selected, as the input form selects it.
    keypad.field->setEditText(preset.startsWith(u'^') ? preset.mid(1) : preset);
    if (preset.startsWith(u'^'))
        keypad.field->selectAll();
    keypad.tapAll(keys);
    // QLineEdit::text() leaves out pre-edit text, which is why the typed and the pending part can
    // be checked apart.
    QCOMPARE(keypad.field->text(), text);
    QCOMPARE(keypad.preedit, pending);
    QCOMPARE(int(keypad.field->keypadMode()), modeAfter);
}

void tst_ZLineEdit::commitByDelay()
{
    KeypadField keypad;
    QVERIFY(keypad.ready);
    // Set after the KeypadField is built, since its constructor sets the delay to 5000. The field
    // already on show takes the new value for its next letter.
    ZLineEdit::setKeypadCommitDelay(100);
    // "hi": 4 4, a pause, 4 4 4.
    keypad.tapAll(keysOf("44"));
    QCOMPARE(keypad.preedit, QStringLiteral("h"));
    QVERIFY(keypad.field->text().isEmpty());
    // QTRY_COMPARE runs the event loop while it waits, which the commit timer needs in order to
    // fire.
    QTRY_COMPARE(keypad.field->text(), QStringLiteral("h"));
    QVERIFY(keypad.preedit.isEmpty());
    // The pause has ended the first letter, so the count starts anew: three presses give g, h, i.
    // Had the cycle gone on from h, they would end at g.
    keypad.tapAll(keysOf("444"));
    QCOMPARE(keypad.preedit, QStringLiteral("i"));
    QTRY_COMPARE(keypad.field->text(), QStringLiteral("hi"));
    QCOMPARE(keypad.commits, QStringList({"h", "i"}));
}

void tst_ZLineEdit::commitDelayRunsFromRelease()
{
    KeypadField keypad;
    QVERIFY(keypad.ready);
    ZLineEdit::setKeypadCommitDelay(100);
    // Only the press is sent, which leaves the key down until the release further on.
    keypad.send(QEvent::KeyPress, '5');
    // Three delays with the key down (well short of a hold): nothing is typed.
    QTest::qWait(300);
    // Had the delay run from the press, the j would have been typed about 100 ms into this wait.
    QVERIFY(keypad.field->text().isEmpty());
    QCOMPARE(keypad.preedit, QStringLiteral("j"));
    keypad.send(QEvent::KeyRelease, '5');
    QTRY_COMPARE(keypad.field->text(), QStringLiteral("j"));
}

void tst_ZLineEdit::commitDelayBounds_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("kept");
    QTest::newRow("zero") << 0 << 100;
    QTest::newRow("negative") << -5 << 100;
    QTest::newRow("below") << 99 << 100;
    QTest::newRow("lowest") << 100 << 100;
    QTest::newRow("default") << 1000 << 1000;
    QTest::newRow("highest") << 5000 << 5000;
    QTest::newRow("above") << 5001 << 5000;
    QTest::newRow("int-max") << std::numeric_limits<int>::max() << 5000;
}

// The setter clamps to 100 to 5000 ms: 99 becomes 100 and 5001 becomes 5000. setKeypadLetters()
// works differently and ignores an unusable list.
void tst_ZLineEdit::commitDelayBounds()
{
    QFETCH(int, ms);
    QFETCH(int, kept);
    ZLineEdit::setKeypadCommitDelay(ms);
    QCOMPARE(ZLineEdit::keypadCommitDelay(), kept);
    ZLineEdit::setKeypadCommitDelay(1000);
}

void tst_ZLineEdit::commitBeforeFieldGoes_data()
{
    // The name of a way to leave the field. The test turns it into a call through a chain of
    // comparisons in which both window rows share the last branch.
    QTest::addColumn<QString>("how");
    QTest::newRow("focus-to-other-field") << "focus";
    QTest::newRow("focus-cleared") << "clear";
    QTest::newRow("field-hidden") << "hide";
    QTest::newRow("window-hidden") << "window";
    // On X the window's focus goes later, through the event loop: the hide
    // alone must type the letter, as when the dialog hides itself on an answer.
    QTest::newRow("inactive-window-hidden") << "inactive";
}

void tst_ZLineEdit::commitBeforeFieldGoes()
{
    QFETCH(QString, how);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    // A tiny second field in the same window, only there to take the focus in the first row.
    auto *other = new QLineEdit(&keypad.window);
    other->setGeometry(0, 0, 4, 4);
    other->show();
    // QLineEdit sends editingFinished when it loses the focus. A listener reads the text at that
    // moment, so the letter must be in by then and not just afterwards.
    QString textWhenGone;
    connect(keypad.field, &QLineEdit::editingFinished, this,
            [&] { textWhenGone = keypad.field->text(); });
    QWidget otherWindow;
    // Another window becomes active first, so the field has already lost its active window when
    // its own window is hidden.
    if (how == QLatin1String("inactive")) {
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
    }
    // The field may have lost its active window by now, but keyClick() sends to the widget
    // directly, so the r is still chosen.
    keypad.tapAll(keysOf("777"));
    QCOMPARE(keypad.preedit, QStringLiteral("r"));

    if (how == QLatin1String("focus"))
        other->setFocus();
    else if (how == QLatin1String("clear"))
        keypad.field->clearFocus();
    else if (how == QLatin1String("hide"))
        keypad.field->hide();
    else
        keypad.window.hide();

    // No event loop runs between leaving and this check, so the letter has to be typed within the
    // call that hides the field or takes its focus.
    QCOMPARE(keypad.field->text(), QStringLiteral("r"));
    QVERIFY(keypad.preedit.isEmpty());
    if (how != QLatin1String("window") && how != QLatin1String("inactive"))
        QCOMPARE(textWhenGone, QStringLiteral("r"));
    // The letter went once; the focus coming back brings nothing more.
    keypad.window.show();
    keypad.field->setFocus();
    // Exactly one entry: leaving can bring both a focus loss and a hide, and the two together must
    // not type the letter twice.
    QCOMPARE(keypad.commits, QStringList{"r"});
}

void tst_ZLineEdit::commitBeforeSoftKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("f2") << int(Qt::Key_F2);
    QTest::newRow("left-soft") << int(Qt::Key_F9);
    QTest::newRow("right-soft") << int(Qt::Key_F11);
    QTest::newRow("right-soft-legacy") << LegacyF11;
    QTest::newRow("f2-legacy") << LegacyF2;
}

void tst_ZLineEdit::commitBeforeSoftKey()
{
    QFETCH(int, key);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    // The 88 shows u, the first 4 types it, and the second 4 leaves h pending. Only the soft key
    // itself can turn "u" into "uh".
    keypad.tapAll(keysOf("8844"));
    // Qt 5's QLineEdit leaves the digits' releases to the parent too.
    keypad.window.keys.clear();
    keypad.window.fieldTexts.clear();
    keypad.send(QEvent::KeyPress, key);
    keypad.send(QEvent::KeyRelease, key);
    // Both reach the parent, which sees the letter already typed.
    const QList<QPair<QEvent::Type, int>> expected{{QEvent::KeyPress, key},
                                                   {QEvent::KeyRelease, key}};
    QCOMPARE(keypad.window.keys, expected);
    // The first entry was read at the press. A dialog that closes on the press therefore gets the
    // full text and need not wait for the release.
    QCOMPARE(keypad.window.fieldTexts, QStringList({"uh", "uh"}));
    QVERIFY(keypad.preedit.isEmpty());
}

void tst_ZLineEdit::dialogAnswerHoldsPendingLetter_data()
{
    QTest::addColumn<int>("key");
    // False sends the key through the answerer as the tapped digits are; true sends it to the
    // dialog object, so the field does not receive it first and the pending letter has to be typed
    // another way.
    QTest::addColumn<bool>("toDialog");
    QTest::addColumn<bool>("answer");
    QTest::newRow("right-soft-ok") << int(Qt::Key_F11) << false << true;
    QTest::newRow("left-soft-cancel") << int(Qt::Key_F9) << false << false;
    QTest::newRow("f2") << int(Qt::Key_F2) << false << false;
    // A host may answer by sending the key to the dialog itself.
    QTest::newRow("f2-to-dialog") << int(Qt::Key_F2) << true << false;
    QTest::newRow("right-soft-to-dialog") << int(Qt::Key_F11) << true << true;
}

void tst_ZLineEdit::dialogAnswerHoldsPendingLetter()
{
    QFETCH(int, key);
    QFETCH(bool, toDialog);
    QFETCH(bool, answer);
    SkinDir skin;
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
    ZLineEdit::setKeypadEntry(true);
    ZLineEdit::setKeypadCommitDelay(5000);
    jShowDlg dialog;
    auto *field = dialog.findChild<ZLineEdit *>(QStringLiteral("LineEdit"));
    QVERIFY(field);
    // The steps are laid down before run() is called, since Show() returns only the answer that
    // these keys bring about.
    ModalAnswerer answerer(&dialog);
    // The field comes up once the slide-in is over.
    answerer.holdUntil([field] { return field->isVisible(); });
    answerer.call([field] { QCOMPARE(QApplication::focusWidget(), field); }, 100);
    // "Hi" with the pending "i" still on show when the key answers.
    answerer.tap('4').tap('4').tap(Qt::Key_Right).tap('4').tap('4').tap('4');
    if (toDialog) {
        // The key is captured by value and the events are made inside the lambda, because it runs
        // later, while the dialog is up.
        answerer.call([&dialog, key] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &press);
            QApplication::sendEvent(&dialog, &release);
        });
    } else {
        answerer.press(key).release(key);
    }
    // The text starts as "old" and must end as plain "Hi", so the first letter typed replaces the
    // preset instead of adding to it.
    const bool result =
        answerer.run([&] { return dialog.Show("Name", "Name this phone:", QString("old")); });
    // Both settings are put back before the first check, since a failed one returns at once. No
    // KeypadField is in play here to do it.
    ZLineEdit::setKeypadEntry(false);
    ZLineEdit::setKeypadCommitDelay(1000);
    QVERIFY(!answerer.hung());
    QCOMPARE(result, answer);
    // Checked for the cancelling rows as well: the pending i belongs to the text whichever way the
    // dialog is answered.
    QCOMPARE(dialog.editText(), QStringLiteral("Hi"));
}

// A hold types the letter that was on show before the key went down, then the digit. The press
// itself may have moved the shown letter on, and that step is undone.
void tst_ZLineEdit::holdTypesDigit_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<bool>("x11Repeats");
    QTest::addColumn<QString>("text");

    QTest::newRow("fresh-key") << QList<int>() << true << "4";
    // The tap shows g and the held press moves on to h. When the hold is reached, the result is
    // the earlier g and the digit, not "h4".
    QTest::newRow("after-same-key-tap") << keysOf("4") << true << "g4";
    // Four taps go g, h, i, 4, so the digit is on show. The held press wraps to g, and the hold
    // gives the earlier 4 followed by its own.
    QTest::newRow("after-same-key-round") << keysOf("4444") << true << "44";
    // The held 4 types the b at once, being another key. Only the g it put on show gives way to
    // the digit.
    QTest::newRow("after-other-key") << keysOf("22") << true << "b4";
    // Here the repeats come as plain presses with no release between them and no auto-repeat flag,
    // so only the missing release tells them from new taps.
    QTest::newRow("presses-without-release") << keysOf("4") << false << "g4";
}

void tst_ZLineEdit::holdTypesDigit()
{
    QFETCH(QList<int>, before);
    QFETCH(bool, x11Repeats);
    QFETCH(QString, text);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    keypad.tapAll(before);
    const QString pendingBefore = keypad.preedit;

    keypad.send(QEvent::KeyPress, '4');
    const QString shownOnPress = keypad.preedit;
    // The key's repeats before the hold is reached change nothing.
    for (int i = 0; i < 3; ++i) {
        // With x11Repeats a repeat is a release and a press, both flagged as auto-repeat. Taken
        // for a real release, it would end the hold each time.
        if (x11Repeats)
            keypad.send(QEvent::KeyRelease, '4', true);
        keypad.send(QEvent::KeyPress, '4', x11Repeats);
    }
    QCOMPARE(keypad.preedit, shownOnPress);
    // The digit is still to come: with "b4" the b is in already, so the size is 1 of 2, and in the
    // other rows the text is empty.
    QVERIFY(keypad.field->text().size() < text.size());
    if (before.isEmpty())
        QVERIFY(pendingBefore.isEmpty());

    // The key is still down, and the commit delay runs from the release, so it is the hold that
    // types the digit here.
    QTRY_COMPARE(keypad.field->text(), text);
    QVERIFY(keypad.preedit.isEmpty());
    // Repeats after the hold and the release type nothing more.
    keypad.send(QEvent::KeyRelease, '4', true);
    keypad.send(QEvent::KeyPress, '4', true);
    // The real release, without the auto-repeat flag. It ends the hold and must not leave a letter
    // pending.
    keypad.send(QEvent::KeyRelease, '4');
    QCOMPARE(keypad.field->text(), text);
    QVERIFY(keypad.preedit.isEmpty());
    // The next press is a new letter.
    keypad.tap('4');
    // The g shows that the hold has closed the cycle; a cycle still open would have moved on to a
    // later entry.
    QCOMPARE(keypad.preedit, QStringLiteral("g"));
}

void tst_ZLineEdit::backspace_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pending");

    const int backspace = Qt::Key_Backspace;
    // Backspace drops the pending b as a whole. It neither steps back to a nor touches the "ab"
    // typed before.
    QTest::newRow("pending-letter") << QList<int>{'2', '2', backspace} << "ab"
                                    << "";
    QTest::newRow("pending-letter-legacy") << QList<int>{'2', LegacyBackspace} << "ab"
                                           << "";
    QTest::newRow("committed-text") << QList<int>{backspace} << "a"
                                    << "";
    QTest::newRow("committed-text-legacy") << QList<int>{LegacyBackspace} << "a"
                                           << "";
    // The first Backspace uses itself up on the pending letter, and only the second reaches the
    // text and takes its b.
    QTest::newRow("pending-then-committed") << QList<int>{'2', backspace, backspace} << "a"
                                            << "";
    // Two presses had reached b. After the Backspace the next 2 begins at a again and does not
    // move on to c.
    QTest::newRow("same-key-after-backspace-starts-anew")
        << QList<int>{'2', '2', backspace, '2'} << "ab"
        << "a";
}

void tst_ZLineEdit::backspace()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(QString, pending);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    keypad.field->setEditText(QStringLiteral("ab"));
    keypad.tapAll(keys);
    QCOMPARE(keypad.field->text(), text);
    QCOMPARE(keypad.preedit, pending);
    // A deleted pre-edit letter was never typed.
    QVERIFY(keypad.commits.isEmpty());
}

void tst_ZLineEdit::hostLetters()
{
    KeypadField keypad(ZLineEdit::Sentence);
    QVERIFY(keypad.ready);
    // The list is indexed by digit, so it holds ten entries from key 0 to key 9.
    const QStringList greek{" ",
                            ".,?!1",
                            QString::fromUtf8("αβγ"),
                            QString::fromUtf8("δεζ"),
                            "ηθι",
                            "κλμ",
                            "νξο",
                            "πρσ",
                            "τυφ",
                            "χψω"};
    ZLineEdit::setKeypadLetters(greek);
    QCOMPARE(ZLineEdit::keypadLetters(), greek);
    keypad.tapAll(keysOf("2"));
    // The expected character is the Greek capital alpha and not the Latin A it resembles, so the
    // Sentence capital also applies to letters from the host.
    QCOMPARE(keypad.preedit, QString::fromUtf8("Α"));
    keypad.tapAll(keysOf("3"));
    QCOMPARE(keypad.field->text(), QString::fromUtf8("Α"));
    QCOMPARE(keypad.preedit, QString::fromUtf8("δ"));
    // Key 1's entry holds its digit already, so the cycle has it once.
    keypad.tapAll(keysOf("111111"));
    // Six presses on the five entries of ".,?!1" give (6 - 1) % 5 = 0, the full stop. With a
    // second 1 added, the sixth press would show that digit.
    QCOMPARE(keypad.field->text(), QString::fromUtf8("Αδ"));
    QCOMPARE(keypad.preedit, QStringLiteral("."));
}

// The list must have ten entries, one per digit. Nine and eleven test either side of that, and
// zero the empty list.
void tst_ZLineEdit::lettersOfWrongLengthIgnored_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0;
    QTest::newRow("nine") << 9;
    QTest::newRow("eleven") << 11;
}

void tst_ZLineEdit::lettersOfWrongLengthIgnored()
{
    QFETCH(int, count);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    QStringList letters;
    for (int i = 0; i < count; ++i)
        letters.append(QStringLiteral("xyz"));
    ZLineEdit::setKeypadLetters(letters);
    // The earlier list stays as a whole. The tap below confirms it: had "xyz" been taken for key
    // 2, it would show x.
    QCOMPARE(ZLineEdit::keypadLetters(), MultiTap::latinLetters());
    keypad.tapAll(keysOf("2"));
    QCOMPARE(keypad.preedit, QStringLiteral("a"));
}

void tst_ZLineEdit::switchOffTypesDigits()
{
    KeyRecorder parent;
    auto *edit = new ZLineEdit(&parent, "LineEdit", 39);
    parent.show();
    edit->setFocus();
    // With entry off the second 4 is simply another 4, and '#' and '*' are plain characters with
    // no mode or symbol cycle behind them.
    QTest::keyClicks(edit, QStringLiteral("44#*0"));
    QCOMPARE(edit->text(), QStringLiteral("44#*0"));
    // No mode tag is drawn with entry off, so no room is kept for it at the right end.
    QCOMPARE(edit->textMargins().right(), 0);
}

void tst_ZLineEdit::switchOffCommitsPendingLetter()
{
    KeypadField keypad;
    QVERIFY(keypad.ready);
    keypad.tapAll(keysOf("33"));
    // A static call, yet the field on show has to act on it: its pending e is typed before the
    // keys go back to plain digits.
    ZLineEdit::setKeypadEntry(false);
    QCOMPARE(keypad.field->text(), QStringLiteral("e"));
    QVERIFY(keypad.preedit.isEmpty());
    // Off, the same keys type as they always did.
    keypad.tapAll(keysOf("33"));
    QCOMPARE(keypad.field->text(), QStringLiteral("e33"));
}

void tst_ZLineEdit::modeTagAtRightEnd()
{
    KeypadField keypad(ZLineEdit::Sentence);
    QVERIFY(keypad.ready);
    ZLineEdit *field = keypad.field;
    const QRgb base = field->palette().color(QPalette::Base).rgb();
    // Takes a new picture at each call. The conversion gives opaque pixels that compare directly
    // with the base colour.
    const auto picture = [field] {
        return field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Works from the current margin, which grows with the font, so it has to be called again after
    // a change. The 4 pixels at top and bottom and the 2 at the right keep the border of the field
    // from counting as ink.
    const auto tagArea = [field] {
        const int margin = field->textMargins().right();
        return QRect(field->width() - margin, 4, margin - 2, field->height() - 8);
    };
    // Room for the widest tag, in the field's font.
    QVERIFY(field->textMargins().right() >= QFontMetrics(field->font()).horizontalAdvance("ABC"));

    QList<QImage> tags;
    // Relies on the mode values being consecutive from Sentence to Digits.
    for (int mode = ZLineEdit::Sentence; mode <= ZLineEdit::Digits; ++mode) {
        field->setKeypadMode(ZLineEdit::KeypadMode(mode));
        const QImage image = picture();
        QVERIFY2(inkIn(image, tagArea(), base) > 0, qPrintable(QString::number(mode)));
        tags.append(image.copy(tagArea()));
    }
    // Compares each pair of tags once. The font and so the area stay the same during the loop
    // above, so the pictures have equal size and differ only by what is drawn.
    for (int i = 0; i < tags.size(); ++i) {
        for (int j = i + 1; j < tags.size(); ++j)
            QVERIFY2(tags.at(i) != tags.at(j), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }

    // The field's own font: a larger one gives a taller tag.
    field->setKeypadMode(ZLineEdit::Upper);
    // Made taller first, so that the tag at double size has the height it needs and is not cut
    // down to the old 24 pixels.
    field->setFixedHeight(60);
    const int rowsAtOne = inkRows(picture(), tagArea(), base);
    field->setFontScale(2.0f);
    const int rowsAtTwo = inkRows(picture(), tagArea(), base);
    QVERIFY2(rowsAtTwo > rowsAtOne,
             qPrintable(QStringLiteral("%1 %2").arg(rowsAtOne).arg(rowsAtTwo)));

    // Off, the tag and its room go.
    const QRect wasTag = tagArea();
    ZLineEdit::setKeypadEntry(false);
    QCOMPARE(field->textMargins().right(), 0);
    QCOMPARE(inkIn(picture(), wasTag, base), 0);
}

void tst_ZLineEdit::pressInFieldEndsPendingLetter_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("text");
    // "Jo" and the w on show; the press types the w where it stands, and the
    // next 9 starts a letter of its own where the cursor went.
    QTest::newRow("at-start") << true << "WJow";
    QTest::newRow("past-the-end") << false << "Joww";
}

void tst_ZLineEdit::pressInFieldEndsPendingLetter()
{
    QFETCH(bool, atStart);
    QFETCH(QString, text);
    KeypadField keypad(ZLineEdit::Sentence);
    QVERIFY(keypad.ready);
    keypad.field->setEditText(QStringLiteral("Jo"));
    keypad.tap('9');
    QCOMPARE(keypad.preedit, QStringLiteral("w"));
    // One pixel from the left edge puts the cursor at the start. The other point lies 4 pixels
    // before the tag's room, well past the end of "Jow".
    const int x = atStart ? 1 : keypad.field->width() - keypad.field->textMargins().right() - 4;
    QTest::mouseClick(keypad.field, Qt::LeftButton, {}, QPoint(x, keypad.field->height() / 2));
    // The w goes in at its old place before the cursor moves. In the other order a press at the
    // start would give "wJo".
    QCOMPARE(keypad.field->text(), QStringLiteral("Jow"));
    QVERIFY(keypad.preedit.isEmpty());
    keypad.tapAll({'9', Qt::Key_Return});
    // At the start of the text Sentence mode makes the new letter a capital, hence "WJow". After
    // "Jow" it is small, hence "Joww".
    QCOMPARE(keypad.field->text(), text);
}

void tst_ZLineEdit::hostEditWhilePending_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    // setText() and clear() replace everything, the letter on show too.
    QTest::newRow("set-text") << "setText"
                              << "Hello" << 5;
    QTest::newRow("clear") << "clear"
                           << "" << 0;
    // insert() comes after the letter the user saw, the cursor after both.
    QTest::newRow("insert") << "insert"
                            << "JogX" << 4;
    // A cursor the host moves leaves the letter where it was shown.
    QTest::newRow("cursor-moved") << "setCursorPosition"
                                  << "Jog" << 0;
}

void tst_ZLineEdit::hostEditWhilePending()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    keypad.field->setEditText(QStringLiteral("Jo"));
    keypad.tap('4');
    QCOMPARE(keypad.preedit, QStringLiteral("g"));
    // Each of these is called on the field with no key or focus change, so the call itself has to
    // settle the pending letter.
    if (edit == QLatin1String("setText"))
        keypad.field->setText(QStringLiteral("Hello"));
    else if (edit == QLatin1String("clear"))
        keypad.field->clear();
    else if (edit == QLatin1String("insert"))
        keypad.field->insert(QStringLiteral("X"));
    else
        keypad.field->setCursorPosition(0);
    QCOMPARE(keypad.field->text(), text);
    QVERIFY(keypad.preedit.isEmpty());
    // The letter counts in the position: for insert(), "Jo", the g and the X put the cursor at 4.
    // For the moved cursor it stays at 0 although the g was typed further on.
    QCOMPARE(keypad.field->cursorPosition(), cursor);
    // Nothing is left to be typed later.
    keypad.tap(Qt::Key_Return);
    // Return types a pending letter, so an unchanged text shows that none was left, not even one
    // missing from the pre-edit string.
    QCOMPARE(keypad.field->text(), text);
}

// The free places decide what a key can show: an entry that does not fit is left out of the cycle.
// With no place free, nothing is shown, the digit included.
void tst_ZLineEdit::fullFieldShowsOnlyWhatFits_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("keyTwo");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");

    // One character on screen but two QChars, and maxLength counts QChars.
    const QString emoji = QString::fromUtf8("\U0001F600");
    QTest::newRow("full") << 3 << "abc"
                          << "abc"
                          << ""
                          << "abc";
    // A character outside the BMP takes two places: it is passed over, never halved.
    QTest::newRow("one-place-passes-over-emoji") << 3 << "ab" << emoji + "x"
                                                 << "x"
                                                 << "abx";
    // The emoji needs two places and one is free, so the cycle goes on to the digit that follows
    // the letters, which fits.
    QTest::newRow("one-place-emoji-alone") << 3 << "ab" << emoji << "2"
                                           << "ab2";
    QTest::newRow("two-places-take-emoji") << 4 << "ab" << emoji + "x" << emoji << "ab" + emoji;
}

void tst_ZLineEdit::fullFieldShowsOnlyWhatFits()
{
    QFETCH(int, maxLength);
    QFETCH(QString, preset);
    QFETCH(QString, keyTwo);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    KeypadField keypad;
    QVERIFY(keypad.ready);
    QStringList letters = MultiTap::latinLetters();
    // Index 2 is the entry of key 2; the other keys keep their Latin letters.
    letters[2] = keyTwo;
    ZLineEdit::setKeypadLetters(letters);
    // The limit comes before the preset, so the places left are maxLength minus the length of the
    // preset: 3 - 2 = 1 for the rows with one place.
    keypad.field->setMaxLength(maxLength);
    keypad.field->setEditText(preset);
    keypad.tap('2');
    QCOMPARE(keypad.preedit, shown);
    keypad.tap(Qt::Key_Return);
    QCOMPARE(keypad.field->text(), text);
    QVERIFY(keypad.preedit.isEmpty());
}

void tst_ZLineEdit::readOnlyFieldTakesNoPendingLetter()
{
    KeypadField keypad;
    QVERIFY(keypad.ready);
    ZLineEdit::setKeypadCommitDelay(100);
    keypad.tapAll(keysOf("777"));
    QCOMPARE(keypad.preedit, QStringLiteral("r"));
    // Unlike a focus loss or a hide, which type the pending letter, turning read-only drops it,
    // because the text may no longer change.
    keypad.field->setReadOnly(true);
    QVERIFY(keypad.preedit.isEmpty());
    // Past the commit delay: still nothing typed.
    QTest::qWait(300);
    // The wait was three delays long, so a commit timer still running would have typed the r by
    // now.
    QVERIFY(keypad.field->text().isEmpty());
    QVERIFY(keypad.commits.isEmpty());
}

void tst_ZLineEdit::hashLetGoAfterShiftStepsAgain()
{
    KeypadField keypad(ZLineEdit::Sentence);
    QVERIFY(keypad.ready);
    // A desktop keyboard's '#' is Shift and 3: with Shift let go first, the
    // key comes up as a 3. The physical key is the same, so the next '#' counts.
    constexpr quint32 threeKey = 12;
    // Two rounds go from Sentence to Lower and then to Upper. If the release as 3 were not matched
    // to the '#' that went down, the second press could pass for a repeat and the mode would stay
    // at Lower.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, threeKey, 0, 0,
                        QStringLiteral("#"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, threeKey, 0, 0,
                          QStringLiteral("3"));
        // The pair shares one native scan code and differs in key, modifiers and text, so only the
        // scan code links the release to its press.
        QApplication::sendEvent(keypad.field, &press);
        QApplication::sendEvent(keypad.field, &release);
    }
    QCOMPARE(keypad.field->keypadMode(), ZLineEdit::Upper);
    keypad.tap('2');
    QCOMPARE(keypad.preedit, QStringLiteral("A"));
}

// A right-to-left field ends at its left edge, so its tag and the tag's room
// go there, and back when the field turns left to right again.
void tst_ZLineEdit::modeTagFollowsRightToLeft()
{
    KeypadField keypad(ZLineEdit::Upper);
    QVERIFY(keypad.ready);
    ZLineEdit *field = keypad.field;
    const QRgb base = field->palette().color(QPalette::Base).rgb();
    const QMargins before = field->textMargins();
    const int room = before.right();
    QVERIFY(room > 0);
    // Both areas are worked out before the direction changes, because the right margin they are
    // based on drops to 0 afterwards.
    const QRect rightTag(field->width() - room, 4, room - 2, field->height() - 8);
    const QRect leftTag(2, 4, room - 2, field->height() - 8);

    field->setLayoutDirection(Qt::RightToLeft);
    // Comparing all four margins shows that the room moves from right to left as a whole and is
    // added to the left margin already there.
    QCOMPARE(field->textMargins(),
             QMargins(before.left() + room, before.top(), 0, before.bottom()));
    QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(inkIn(image, leftTag, base) > 0);
    // The old place must be empty too, or a tag drawn at both ends would pass.
    QCOMPARE(inkIn(image, rightTag, base), 0);

    field->setLayoutDirection(Qt::LeftToRight);
    // Back to the very same margins, so the room does not add up when the direction changes
    // repeatedly.
    QCOMPARE(field->textMargins(), before);
    image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(inkIn(image, rightTag, base) > 0);
}

// Creates the QApplication that the widgets need and runs the slots. The moc file comes after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_ZLineEdit)
#include "tst_zlineedit.moc"
