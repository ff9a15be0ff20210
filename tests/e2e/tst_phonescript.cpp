/*
 * Checks how PhoneScript turns a line of text into steps, and how PhoneKeys maps desktop keys to
 * phone keys. For good scripts, describe() flattens the parsed steps into one string, so a table
 * row can state a whole result in a single comparison. For bad scripts, a row gives the beginning
 * of the error message, and the step list must come back empty. Each _data() function fills the
 * rows that the test slot of the same name fetches, so column names and types must agree between
 * the two.
 */
#include "phonekeys.h"
#include "phonescript.h"

#include <QKeySequence>
#include <QTest>

namespace {

// A script's steps in a form a table row can spell out.
QString describe(const PhoneScript &script)
{
    QStringList parts;
    for (const ScriptStep &step : script.steps()) {
        // Worked out before the switch because several kinds print it; the others ignore it.
        // toString() uses Qt's portable names, which is why the tables expect Esc, PgUp and PgDown
        // whatever word the script used.
        const QString key = QKeySequence(step.key).toString();
        // There is no default case, so a compiler that checks enum switches can point out a new
        // kind that is not described here.
        switch (step.kind) {
        case ScriptStep::Key:
            parts << key;
            break;
        case ScriptStep::Hold:
            parts << QStringLiteral("hold %1 %2").arg(key).arg(step.ms);
            break;
        case ScriptStep::Wait:
            parts << QStringLiteral("wait %1").arg(step.ms);
            break;
        case ScriptStep::Type:
            parts << QStringLiteral("type '%1'").arg(step.text);
            break;
        case ScriptStep::Frames:
            parts << QStringLiteral("frames %1").arg(key);
            break;
        case ScriptStep::Click:
            parts << QStringLiteral("click %1 %2").arg(step.from.x()).arg(step.from.y());
            break;
        case ScriptStep::Drag:
            parts << QStringLiteral("drag %1 %2 to %3 %4")
                         .arg(step.from.x())
                         .arg(step.from.y())
                         .arg(step.to.x())
                         .arg(step.to.y());
            break;
        }
    }
    // A script without steps joins to an empty string, which is what the "empty" row expects.
    return parts.join(QStringLiteral(", "));
}

} // namespace

class tst_PhoneScript : public QObject
{
    Q_OBJECT
private slots:
    void parsesSteps_data();
    void parsesSteps();
    void rejectsBadSteps_data();
    void rejectsBadSteps();
    void labelsKeepTheScriptsWords();
    void aliases_data();
    void aliases();
};

void tst_PhoneScript::parsesSteps_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("steps");

    QTest::newRow("tour") << "F1 Down Down Return F11"
                          << "F1, Down, Down, Return, F11";
    // Case is ignored for key names, and rightsoft is another name for F11.
    QTest::newRow("names-any-case") << "f1 DOWN rightsoft"
                                    << "F1, Down, F11";
    QTest::newRow("soft-key-names") << "LeftSoft RightSoft"
                                    << "F9, F11";
    // The parser leaves the bracket keys as they are; turning them into F9 and F11 is the job of
    // PhoneKeys::aliasFor(), tested further down. Enter likewise stays distinct from Return.
    QTest::newRow("desktop-keys") << "[ ] * Escape Enter"
                                  << "[, ], *, Esc, Enter";
    QTest::newRow("keypad-keys") << "0 1 2 9 # Hash"
                                 << "0, 1, 2, 9, #, #";
    // The 4 is the name of a key and the 900 is the time, so a digit in the name's place must not
    // be read as a number.
    QTest::newRow("hold-digit") << "hold:4:900"
                                << "hold 4 900";
    // Prior and Next name the same keys as PageUp and PageDown, so both pairs print alike.
    QTest::newRow("page-keys") << "Prior Next PageUp PageDown"
                               << "PgUp, PgDown, PgUp, PgDown";
    // Spaces, tabs and line breaks all separate steps, and runs of them or blanks at either end
    // add no empty step.
    QTest::newRow("white-space") << "  F1\t\nDown  "
                                 << "F1, Down";
    // An empty script is valid, since parsesSteps() checks isValid() before it compares.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("wait") << "wait:300"
                          << "wait 300";
    // Both ends of the range are allowed; the rejection table holds the neighbours, -1 and 60001.
    QTest::newRow("wait-bounds") << "wait:0 wait:60000"
                                 << "wait 0, wait 60000";
    QTest::newRow("hold") << "hold:Down:450"
                          << "hold Down 450";
    // 10000 is the longest hold accepted, as 10001 is among the rejected rows.
    QTest::newRow("hold-desktop-key") << "hold:]:10000"
                                      << "hold ] 10000";
    // White space ends a step, so a space inside the text has to be written as %20.
    QTest::newRow("type-with-space") << "type:Hello%20you"
                                     << "type 'Hello you'";
    // Only the first colon splits the step; later ones belong to the text.
    QTest::newRow("type-keeps-colons") << "type:a:b"
                                       << "type 'a:b'";
    // The two bytes C3 A9 form one letter, so the escapes must be decoded to bytes first and read
    // as UTF-8 afterwards.
    QTest::newRow("type-utf8") << "type:%C3%A9t%C3%A9" << QString::fromUtf8("type 'été'");
    QTest::newRow("frames") << "frames:F1 frames:Return"
                            << "frames F1, frames Return";
    QTest::newRow("click") << "click:30,310 CLICK:0,0"
                           << "click 30 310, click 0 0";
    // The last pixel of a 240 x 320 screen: x runs from 0 to 239 and y from 0 to 319.
    QTest::newRow("click-screen-corner") << "click:239,319"
                                         << "click 239 319";
    QTest::newRow("drag") << "drag:60,180,60,40"
                          << "drag 60 180 to 60 40";
}

void tst_PhoneScript::parsesSteps()
{
    QFETCH(QString, source);
    QFETCH(QString, steps);
    const PhoneScript script = PhoneScript::parse(source);
    // On failure this prints the parser's own message and leaves the function, so the comparison
    // below sees valid scripts only.
    QVERIFY2(script.isValid(), qPrintable(script.errorString()));
    QCOMPARE(describe(script), steps);
}

void tst_PhoneScript::rejectsBadSteps_data()
{
    // The error column holds just the start of the message, so the rest of the wording can change
    // without breaking a row.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("error");

    // Steps are counted from 1, so the bad word after F1 is step 2.
    QTest::newRow("unknown-key") << "F1 Dwn"
                                 << "step 2 'Dwn': unknown key name";
    QTest::newRow("unknown-step") << "shout:F1"
                                  << "step 1 'shout:F1': unknown step";
    QTest::newRow("wait-too-long") << "wait:60001"
                                   << "step 1 'wait:60001': wait:MS takes";
    QTest::newRow("wait-negative") << "wait:-1"
                                   << "step 1 'wait:-1': wait:MS takes";
    QTest::newRow("wait-not-a-number") << "wait:1s"
                                       << "step 1 'wait:1s': wait:MS takes";
    QTest::newRow("wait-empty") << "F2 wait:"
                                << "step 2 'wait:': wait:MS takes";
    // This number does not fit in 32 bits; it must be refused and not wrap round to a time within
    // the range.
    QTest::newRow("wait-huge") << "wait:99999999999"
                               << "step 1 'wait:99999999999': wait:MS";
    QTest::newRow("hold-without-time") << "hold:Down"
                                       << "step 1 'hold:Down': hold:NAME:MS needs";
    QTest::newRow("hold-unknown-key") << "hold:Dn:100"
                                      << "step 1 'hold:Dn:100': unknown key";
    QTest::newRow("hold-too-long") << "hold:Down:10001"
                                   << "step 1 'hold:Down:10001': hold:NAME";
    QTest::newRow("type-empty") << "type:"
                                << "step 1 'type:': type:TEXT needs a text";
    // One character past a limit of 256 or less. The message quotes the step, so the expected
    // start stops after a few of the x's.
    QTest::newRow("type-too-long")
        << "type:" + QString(257, QLatin1Char('x')) << "step 1 'type:xxx";
    QTest::newRow("frames-unknown-key") << "frames:Nope"
                                        << "step 1 'frames:Nope': unknown key";
    QTest::newRow("click-off-the-screen") << "click:240,10"
                                          << "step 1 'click:240,10': click:X,Y takes";
    QTest::newRow("click-below-the-screen") << "click:10,320"
                                            << "step 1 'click:10,320': click:X,Y takes";
    QTest::newRow("click-negative") << "click:-1,10"
                                    << "step 1 'click:-1,10': click:X,Y takes";
    QTest::newRow("click-one-number") << "click:10"
                                      << "step 1 'click:10': click:X,Y takes";
    // Extra numbers are an error and are not ignored, which keeps a drag written as a click from
    // passing.
    QTest::newRow("click-two-points") << "click:1,2,3,4"
                                      << "step 1 'click:1,2,3,4': click:X,Y takes";
    QTest::newRow("click-not-a-number") << "click:1x,2"
                                        << "step 1 'click:1x,2': click:X,Y takes";
    QTest::newRow("drag-one-point") << "drag:10,10"
                                    << "step 1 'drag:10,10': drag:X,Y,X,Y takes";
    QTest::newRow("drag-off-the-screen") << "drag:10,10,10,999"
                                         << "step 1 'drag:10,10,10,999': drag:X,Y,X,Y takes";
}

void tst_PhoneScript::rejectsBadSteps()
{
    QFETCH(QString, source);
    QFETCH(QString, error);
    const PhoneScript script = PhoneScript::parse(source);
    QVERIFY(!script.isValid());
    QVERIFY2(script.errorString().startsWith(error), qPrintable(script.errorString()));
    // A bad script runs nothing, not even the good steps before the bad one.
    QVERIFY(script.steps().isEmpty());
}

void tst_PhoneScript::labelsKeepTheScriptsWords()
{
    const PhoneScript script = PhoneScript::parse(QStringLiteral("f1 wait:20 type:a%20b"));
    // QCOMPARE leaves the function on a mismatch, so the at() calls below never index past the end
    // of a shorter list.
    QCOMPARE(script.steps().size(), 3);
    QCOMPARE(script.steps().at(0).label, QStringLiteral("f1"));
    QCOMPARE(script.steps().at(1).label, QStringLiteral("wait:20"));
    // The label is the word as written: the escape stays undecoded here, just as f1 above keeps
    // its small letter.
    QCOMPARE(script.steps().at(2).label, QStringLiteral("type:a%20b"));
}

// A phoneKey of 0 means that the key has no alias and stands for itself, as F9, Return and the
// letter A do.
void tst_PhoneScript::aliases_data()
{
    QTest::addColumn<int>("desktopKey");
    QTest::addColumn<bool>("inTextField");
    QTest::addColumn<int>("phoneKey");

    QTest::newRow("left-bracket-left-soft-key")
        << int(Qt::Key_BracketLeft) << false << int(Qt::Key_F9);
    QTest::newRow("left-bracket-in-text-field")
        << int(Qt::Key_BracketLeft) << true << int(Qt::Key_F9);
    QTest::newRow("right-bracket-right-soft-key")
        << int(Qt::Key_BracketRight) << true << int(Qt::Key_F11);
    QTest::newRow("escape-f2") << int(Qt::Key_Escape) << true << int(Qt::Key_F2);
    QTest::newRow("backspace-f2") << int(Qt::Key_Backspace) << false << int(Qt::Key_F2);
    // Backspace is the key whose answer depends on inTextField in these rows: F2 outside a field,
    // no alias inside one, where it has to delete text. The left bracket gives F9 either way.
    QTest::newRow("backspace-deletes-in-text-field") << int(Qt::Key_Backspace) << true << 0;
    QTest::newRow("keypad-enter-return") << int(Qt::Key_Enter) << false << int(Qt::Key_Return);
    QTest::newRow("phone-key-itself") << int(Qt::Key_F9) << false << 0;
    QTest::newRow("return-itself") << int(Qt::Key_Return) << true << 0;
    QTest::newRow("letter-itself") << int(Qt::Key_A) << true << 0;
    QTest::newRow("asterisk-itself") << int(Qt::Key_Asterisk) << false << 0;
}

void tst_PhoneScript::aliases()
{
    QFETCH(int, desktopKey);
    QFETCH(bool, inTextField);
    QFETCH(int, phoneKey);
    QCOMPARE(PhoneKeys::aliasFor(desktopKey, inTextField), phoneKey);
}

// Runs the slots under a QCoreApplication, so the test needs no display. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_PhoneScript)
#include "tst_phonescript.moc"
