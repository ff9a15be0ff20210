#include "copyrecorder.h"
#include "dialogforms.h"
#include "modalanswerer.h"
#include "showdlgprobe.h"
#include "skindir.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <climits>

namespace {

const QString settingsFile = QStringLiteral("/ShowDlg.ini");

// "press F9", "release F11", "tap F2", "repeat F11" (an auto-repeated press),
// "legacy F11" (a tap with the old key codes) and "waiting" (the dialog must still wait).
void addSteps(ModalAnswerer &answerer, ProbeDlg &dialog, const QStringList &script)
{
    static const QHash<QString, int> keys = {{"F2", Qt::Key_F2},
                                             {"F9", Qt::Key_F9},
                                             {"F11", Qt::Key_F11},
                                             {"Return", Qt::Key_Return},
                                             {"Down", Qt::Key_Down}};
    static const QHash<QString, int> legacyKeys = {{"F2", 4145}, {"F9", 4152}, {"F11", 4154}};
    for (const QString &line : script) {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        if (verb == QLatin1String("press")) {
            answerer.press(keys.value(name), 10);
        } else if (verb == QLatin1String("release")) {
            answerer.release(keys.value(name), 10);
        } else if (verb == QLatin1String("tap")) {
            answerer.tap(keys.value(name), 10);
        } else if (verb == QLatin1String("repeat")) {
            answerer.press(keys.value(name), 10, true);
        } else if (verb == QLatin1String("legacy")) {
            answerer.press(legacyKeys.value(name), 10).release(legacyKeys.value(name));
        } else if (verb == QLatin1String("waiting")) {
            answerer.call(
                [&dialog] {
                    QVERIFY(dialog.running);
                    QVERIFY(dialog.isVisible());
                },
                10);
        } else {
            qFatal("unknown step %s", qPrintable(line));
        }
    }
}

// The offset at which @p frame shows @p picture: the first opaque row when the
// picture's top is on the widget, else minus the picture row that shows at the top;
// INT_MAX for a frame that shows nothing.
int copyOffset(const QImage &frame, const QImage &picture)
{
    const int top = firstOpaqueRow(frame, 5);
    if (top < 0)
        return INT_MAX;
    if (top > 0)
        return top;
    for (int row = 0; row < picture.height(); ++row) {
        if (frame.copy(0, 0, frame.width(), 1) == picture.copy(0, row, frame.width(), 1))
            return -row;
    }
    return INT_MIN;
}

// Offsets of successive distinct frames. A zero before the end is the focus-in
// refresh landing in the middle of a slow slide; the slide itself goes on after it.
QList<int> slideOffsets(const CopyRecorder &recorder, const QImage &picture)
{
    QList<int> offsets;
    for (const QImage &frame : recorder.distinctFrames()) {
        const int offset = copyOffset(frame, picture);
        if (offsets.isEmpty() || offsets.last() != offset)
            offsets.append(offset);
    }
    for (int i = offsets.size() - 2; i >= 0; --i) {
        if (offsets.at(i) == 0)
            offsets.removeAt(i);
    }
    return offsets;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class tst_jShowDlgShow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void heightFormulas_data();
    void heightFormulas();
    void messageFormSetUp_data();
    void messageFormSetUp();
    void answers_data();
    void answers();
    void noticeReturnsAtOnceAndStaysUp();
    void labelsAreCopiedAtShow();
    void placement_data();
    void placement();
    void inputFormPlacement_data();
    void inputFormPlacement();
    void slideInCopyPositions_data();
    void slideInCopyPositions();
    void answerDuringSlideIn_data();
    void answerDuringSlideIn();
    void softKeyPressDrawsItPressed_data();
    void softKeyPressDrawsItPressed();
    void autoRepeatDrawsNothingMore();
    void inputFormField();
    void inputFormKeysFocusField();
    void softKeyPressHidesField();
    void fieldStaysUpAfterFocusInRefresh();
    void focusInRefreshesScreen();
    void nestedShowOfSameDialog();
    void nestedShowOfOtherDialog();
    void deletedDuringShow_data();
    void deletedDuringShow();
    void waitDoesNotSpin();
    void tallSkinSlideIsBounded();
    void screenshotOfInputForm();

private:
    SkinDir *m_skin = nullptr;
};

void tst_jShowDlgShow::init()
{
    m_skin = new SkinDir;
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
}

void tst_jShowDlgShow::cleanup()
{
    delete m_skin;
    m_skin = nullptr;
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_jShowDlgShow::heightFormulas_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("editTop");

    // Defaults: title 50, padding 20, soft keys 20, field 24.
    QTest::newRow("message-two-lines") << false << 2 << 15 << 144 << 0;
    QTest::newRow("message-empty") << false << 0 << 15 << 106 << 0;
    QTest::newRow("input-empty") << true << 0 << 15 << 134 << 70;
    QTest::newRow("input-three-lines") << true << 3 << 15 << 191 << 127;
    QTest::newRow("message-ten-lines-of-17") << false << 10 << 17 << 316 << 0;
    QTest::newRow("message-many-lines-bounded") << false << 100000 << 17 << 2048 << 0;
    QTest::newRow("input-many-lines-bounded") << true << 100000 << 17 << 2048 << 1984;
}

void tst_jShowDlgShow::heightFormulas()
{
    QFETCH(bool, input);
    QFETCH(int, lineCount);
    QFETCH(int, lineHeight);
    QFETCH(int, height);
    QFETCH(int, editTop);
    if (input) {
        QCOMPARE(DialogForms::inputHeight(50, lineCount, lineHeight, 20, 20, 24), height);
        QCOMPARE(DialogForms::editTop(height, 24, 20, 20), editTop);
    } else {
        QCOMPARE(DialogForms::messageHeight(50, lineCount, lineHeight, 20, 20), height);
    }
    QCOMPARE(DialogForms::screenTop(height), 320 - height);
}

void tst_jShowDlgShow::messageFormSetUp_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("errorTitle");

    QTest::newRow("0-error") << 0 << QString() << "OK" << true;
    QTest::newRow("1-message") << 1 << QString() << "OK" << false;
    QTest::newRow("2-confirmation") << 2 << "Cancel"
                                    << "OK" << false;
    QTest::newRow("5-fresh-keeps-null-labels") << 5 << QString() << QString() << false;
    QTest::newRow("-1-fresh-keeps-null-labels") << -1 << QString() << QString() << false;
}

void tst_jShowDlgShow::messageFormSetUp()
{
    QFETCH(int, type);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, errorTitle);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        QCOMPARE(dialog.title, QStringLiteral("Title"));
        QCOMPARE(dialog.lines, QStringList{"Body"});
        QCOMPARE(dialog.leftSoftKey.isNull(), left.isNull());
        QCOMPARE(dialog.leftSoftKey, left);
        QCOMPARE(dialog.rightSoftKey.isNull(), right.isNull());
        QCOMPARE(dialog.rightSoftKey, right);
        QCOMPARE(dialog.errorTitle, errorTitle);
        QVERIFY(!dialog.hasLineEdit);
        QVERIFY(dialog.running);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.field()->isHidden());
    });
    answerer.tap(Qt::Key_F2);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", type); }), false);
    QVERIFY(!answerer.hung());
    QVERIFY(dialog.isHidden());
}

void tst_jShowDlgShow::answers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1-f9-does-nothing-f11-true")
        << 1 << QStringList{"tap F9", "waiting", "tap F11"} << true;
    QTest::newRow("0-f11-true") << 0 << QStringList{"tap F9", "waiting", "tap F11"} << true;
    QTest::newRow("1-f11-press-alone-waits")
        << 1 << QStringList{"press F11", "waiting", "release F11"} << true;
    QTest::newRow("2-f9-release-false") << 2 << QStringList{"press F9", "release F9"} << false;
    QTest::newRow("2-f11-true") << 2 << QStringList{"tap F11"} << true;
    QTest::newRow("2-f2-false") << 2 << QStringList{"tap F2"} << false;
    QTest::newRow("2-f2-while-f11-held-false")
        << 2 << QStringList{"press F11", "waiting", "press F2"} << false;
    QTest::newRow("2-f2-while-f9-held-false") << 2 << QStringList{"press F9", "press F2"} << false;
    QTest::newRow("2-release-without-press-does-nothing")
        << 2 << QStringList{"release F11", "release F9", "waiting", "tap F2"} << false;
    QTest::newRow("2-other-keys-do-nothing")
        << 2 << QStringList{"tap Return", "tap Down", "waiting", "tap F11"} << true;
    QTest::newRow("2-legacy-key-codes") << 2 << QStringList{"legacy F11"} << true;
    QTest::newRow("5-fresh-only-f2")
        << 5 << QStringList{"tap F9", "tap F11", "waiting", "tap F2"} << false;
}

void tst_jShowDlgShow::answers()
{
    QFETCH(int, type);
    QFETCH(QStringList, script);
    QFETCH(bool, expected);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    addSteps(answerer, dialog, script);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", type); }), expected);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!answerer.hung());
    // The answer came with the last step, not before it.
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
    QVERIFY(dialog.isHidden());
    QVERIFY(!dialog.running);
}

void tst_jShowDlgShow::noticeReturnsAtOnceAndStaysUp()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call([] { QFAIL("a notice does not wait"); }, 1000);
    QCOMPARE(answerer.run([&] { return dialog.Show("Note", "Saved", 3); }), false);
    QCOMPARE(answerer.stepsRun(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.leftSoftKey.isNull() && dialog.rightSoftKey.isNull());

    // The picture is on screen at its place, with no labels to press.
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, dialog.picture().copy(0, 0, dialog.width(), dialog.height()));
    for (int key : {int(Qt::Key_F9), int(Qt::Key_F11)}) {
        answerer.sendKey(QEvent::KeyPress, key);
        answerer.sendKey(QEvent::KeyRelease, key);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.leftPressed && !dialog.rightPressed);
    }
    // F2 hides the notice; with no Show() running it leaves the answer alone.
    dialog.result = true;
    answerer.sendKey(QEvent::KeyPress, Qt::Key_F2);
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.result);

    // A label that is present but empty answers.
    lng_Ok = QStringLiteral("");
    ModalAnswerer emptyLabel(&dialog);
    emptyLabel.tap(Qt::Key_F11, 10);
    QCOMPARE(emptyLabel.run([&] { return dialog.Show("Title", "Body", 1); }), true);
    QVERIFY(!emptyLabel.hung());
}

void tst_jShowDlgShow::labelsAreCopiedAtShow()
{
    ProbeDlg dialog;
    {
        // A label still null when the dialog is shown leaves F2 the only answer.
        lng_Ok = QString();
        ModalAnswerer answerer(&dialog);
        addSteps(answerer, dialog, {"tap F11", "waiting", "tap F2"});
        QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 1); }), false);
        QVERIFY(!answerer.hung());
    }
    lng_Ok = QStringLiteral("OK");
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        lng_Ok = QStringLiteral("Later");
        QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK"));
    });
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), true);
    // A type outside the table keeps the labels of the show before it.
    ModalAnswerer kept(&dialog);
    kept.call([&] { QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK")); });
    kept.tap(Qt::Key_F11, 10);
    QCOMPARE(kept.run([&] { return dialog.Show("Title", "Body", 7); }), true);
    QVERIFY(!kept.hung());
}

void tst_jShowDlgShow::placement_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");

    QTest::newRow("defaults-two-lines") << QByteArray() << "One\nTwo" << 2 << 0 << 240;
    QTest::newRow("error-empty-body") << QByteArray() << QString() << 0 << 0 << 240;
    QTest::newRow("narrow-at-x") << QByteArray(
        "[Setting]\nWidth = 200\nPosX = 20\n[Title]\nHeight = 30\n")
                                 << "Body" << 1 << 20 << 200;
    QTest::newRow("wider-than-screen")
        << QByteArray("[Setting]\nWidth = 300\n") << "Body" << 1 << 0 << 240;
}

void tst_jShowDlgShow::placement()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, body);
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(int, width);
    m_skin->write(settingsFile, ini);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        const int height =
            DialogForms::messageHeight(dialog.titleHeight, dialog.lines.size(), dialog.lineHeight,
                                       dialog.verticalPadding, dialog.softKeyHeight);
        QCOMPARE(dialog.dlgHeight, height);
        QCOMPARE(dialog.geometry(), QRect(x, 320 - height, width, height));
        QCOMPARE(dialog.lines.size(), body.isEmpty() ? 0 : body.count('\n') + 1);
    });
    answerer.tap(Qt::Key_F2);
    answerer.run([&] { return dialog.Show("Title", body, type); });
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::inputFormPlacement_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("empty-body") << QByteArray() << QString() << 0;
    QTest::newRow("three-lines") << QByteArray() << "One\nTwo\nThree" << 3;
    QTest::newRow("own-sizes") << QByteArray(
        "[Setting]\nWidth = 180\nPosX = 30\n[MainRegion]\nVerticalPadding = "
        "6\n[Title]\nHeight = 28\n[SoftKey]\nHeight = 26\n[EditLine]\nHeight "
        "= 31\n") << "One\nTwo" << 2;
}

void tst_jShowDlgShow::inputFormPlacement()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, body);
    QFETCH(int, lineCount);
    m_skin->write(settingsFile, ini);

    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.call([&] {
        QCOMPARE(dialog.lines.size(), lineCount);
        const int h = dialog.editHeight;
        const int height = dialog.titleHeight + lineCount * (dialog.lineHeight + 4)
                           + 2 * dialog.verticalPadding + dialog.softKeyHeight + h;
        QCOMPARE(dialog.dlgHeight, height);
        QCOMPARE(dialog.geometry(), QRect(dialog.posX, 320 - height, dialog.dlgWidth, height));
        // Right under the last line's gap, ending one padding above the soft keys.
        const int top =
            dialog.titleHeight + dialog.verticalPadding + lineCount * (dialog.lineHeight + 4);
        QCOMPARE(dialog.field()->geometry(), QRect(5, top, dialog.dlgWidth - 10, h));
        QCOMPARE(dialog.field()->geometry().bottom() + 1 + dialog.verticalPadding,
                 height - dialog.softKeyHeight);
    });
    answerer.tap(Qt::Key_F2);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", body, QString("x")); }), false);
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::slideInCopyPositions_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("offsets");

    QList<int> even;
    for (int y = 142; y >= 0; y -= 2)
        even.append(y);
    QTest::newRow("even-144") << QByteArray("[Title]\nHeight = 88\n") << even;
    QTest::newRow("odd-5") << QByteArray("[Title]\nHeight = 3\n[MainRegion]\nVerticalPadding = 2\n"
                                         "[SoftKey]\nHeight = 2\n")
                           << QList<int>{3, 1, -1, 0};
}

void tst_jShowDlgShow::slideInCopyPositions()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, offsets);
    m_skin->write(settingsFile, ini);

    ProbeDlg dialog;
    CopyRecorder recorder(&dialog);
    ModalAnswerer answerer(&dialog);
    answerer.call([&] { recorder.stop(); }, 50);
    answerer.tap(Qt::Key_F2);
    recorder.start();
    answerer.run([&] { return dialog.Show(QString(), QString(), 1); });
    QVERIFY(!answerer.hung());
    QCOMPARE(dialog.dlgHeight, offsets.first() + 2);

    const QImage picture = dialog.picture().copy(0, 0, 240, dialog.dlgHeight);
    QCOMPARE(slideOffsets(recorder, picture), offsets);
}

void tst_jShowDlgShow::answerDuringSlideIn_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("message") << false;
    QTest::newRow("input") << true;
}

void tst_jShowDlgShow::answerDuringSlideIn()
{
    QFETCH(bool, input);
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // The first step runs while the first copies are made.
    answerer.call([&] {
        QVERIFY(dialog.isVisible());
        // The picture's top has not reached the top of the dialog yet.
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(firstOpaqueRow(shown, 5) > 0);
    });
    answerer.tap(Qt::Key_F2);
    answerer.call([] { QFAIL("Show kept waiting after F2"); }, 2000);
    const bool result = answerer.run([&] {
        return input ? dialog.Show("Title", "Body", QString("text"))
                     : dialog.Show("Title", "Body", 2);
    });
    QCOMPARE(result, false);
    QCOMPARE(answerer.stepsRun(), 2);
    QVERIFY(dialog.isHidden());
}

void tst_jShowDlgShow::softKeyPressDrawsItPressed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("left");
    QTest::newRow("f9-left") << int(Qt::Key_F9) << true;
    QTest::newRow("f11-right") << int(Qt::Key_F11) << false;
}

void tst_jShowDlgShow::softKeyPressDrawsItPressed()
{
    QFETCH(int, key);
    QFETCH(bool, left);
    m_skin->write(settingsFile, "[SoftKey]\nBgColor = #000080\nBgActiveColor = #808000\n");
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.press(key, 20);
    answerer.call([&] {
        const int y = dialog.dlgHeight - dialog.softKeyHeight + 5;
        const QPoint pressed(left ? 5 : 125, y), other(left ? 125 : 5, y);
        const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QImage &image : {dialog.picture(), shown}) {
            QCOMPARE(image.pixel(pressed), dialog.softKeyBgActiveColor.rgba());
            QCOMPARE(image.pixel(other), dialog.softKeyBgColor.rgba());
        }
    });
    answerer.release(key, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), !left);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::autoRepeatDrawsNothingMore()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    const QPoint marker(1, 1);
    answerer.press(Qt::Key_F11, 10);
    answerer.call([&] {
        QVERIFY(dialog.rightPressed);
        // Any further paint() would draw over this.
        dialog.painter.fillRect(QRect(marker, QSize(1, 1)), Qt::magenta);
    });
    for (int i = 0; i < 3; ++i)
        answerer.press(Qt::Key_F11, 5, true).release(Qt::Key_F11, 0, true);
    answerer.press(Qt::Key_F11, 5); // a second plain press changes nothing either
    answerer.call([&] {
        QCOMPARE(dialog.picture().pixel(marker), qRgb(255, 0, 255));
        QVERIFY(dialog.running);
        QVERIFY(dialog.rightPressed);
    });
    answerer.release(Qt::Key_F11, 5);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), true);
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
}

void tst_jShowDlgShow::inputFormField()
{
    ProbeDlg dialog;
    ZLineEdit *field = dialog.field();
    ModalAnswerer answerer(&dialog);
    answerer.call(
        [&] {
            QVERIFY(dialog.hasLineEdit);
            QCOMPARE(dialog.leftSoftKey, QStringLiteral("Cancel"));
            QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK"));
            QVERIFY(!dialog.errorTitle);
            QVERIFY(field->isVisible());
            QCOMPARE(dialog.focusWidget(), field);
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->text(), QStringLiteral("preset"));
            QCOMPARE(field->selectedText(), QStringLiteral("preset"));
        },
        20);
    // Typing replaces the selected preset.
    answerer.call([&] { QTest::keyClicks(field, QStringLiteral("typed")); });
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Your name", QString("preset")); }),
             true);
    QVERIFY(!answerer.hung());
    QCOMPARE(answerer.stepsRun(), 3);
    QVERIFY(field->isHidden());
    QCOMPARE(dialog.editText(), QStringLiteral("typed"));

    // A message form leaves the field's text alone; the next input form presets it.
    ModalAnswerer message(&dialog);
    message.tap(Qt::Key_F2, 10);
    message.run([&] { return dialog.Show("Title", "Body", 1); });
    QCOMPARE(dialog.editText(), QStringLiteral("typed"));
    QVERIFY(field->isHidden());

    ModalAnswerer again(&dialog);
    again.call([&] { QCOMPARE(field->selectedText(), QStringLiteral("second")); }, 20);
    again.press(Qt::Key_F9).release(Qt::Key_F9);
    QCOMPARE(again.run([&] { return dialog.Show("Name", QString(), QString("second")); }), false);
    QCOMPARE(dialog.editText(), QStringLiteral("second"));
}

void tst_jShowDlgShow::inputFormKeysFocusField()
{
    ProbeDlg dialog;
    ZLineEdit *field = dialog.field();
    ModalAnswerer answerer(&dialog);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Up), int(Qt::Key_Down)}) {
        answerer.call([&] { dialog.setFocus(); }, 10);
        answerer.call([&, key] {
            QCOMPARE(answerer.keyTarget(), &dialog);
            answerer.sendKey(QEvent::KeyPress, key);
            QCOMPARE(dialog.focusWidget(), field);
            QVERIFY(dialog.running);
        });
    }
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("x")); }), true);
    QVERIFY(!answerer.hung());

    // In a message form the same keys do nothing.
    ModalAnswerer message(&dialog);
    message.call([&] {
        message.sendKey(QEvent::KeyPress, Qt::Key_Down);
        QCOMPARE(dialog.focusWidget(), &dialog);
        QVERIFY(field->isHidden());
    });
    message.tap(Qt::Key_F2, 10);
    message.run([&] { return dialog.Show("Title", "Body", 2); });
    QVERIFY(!message.hung());
}

void tst_jShowDlgShow::softKeyPressHidesField()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.press(Qt::Key_F11, 20);
    answerer.call([&] {
        QVERIFY(dialog.rightPressed);
        QVERIFY(dialog.field()->isHidden());
        // While a key is held, showLine() focuses the field but does not show it.
        dialog.showLine();
        QVERIFY(dialog.field()->isHidden());
    });
    answerer.release(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("x")); }), true);
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::fieldStaysUpAfterFocusInRefresh()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // Well past the refresh that follows the dialog's focus-in.
    answerer.call(
        [&] {
            QVERIFY(dialog.field()->isVisible());
            QCOMPARE(QApplication::focusWidget(), dialog.field());
        },
        400);
    answerer.tap(Qt::Key_F11, 10);
    QCOMPARE(answerer.run([&] { return dialog.Show("Name", "Body", QString("x")); }), true);
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::focusInRefreshesScreen()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    // What the window's backing store holds, the screen itself: a grab would
    // repaint from the buffer, where the marker is drawn behind the copies' back.
    auto shownMarker = [&] {
        const QPaintDevice *device = dialog.backingStore()->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return QRgb(0);
        const auto *screen = static_cast<const QImage *>(device);
        const qreal ratio = screen->devicePixelRatio();
        return screen->pixel(qRound(3 * ratio), qRound(60 * ratio)) | 0xff000000u;
    };
    answerer.call(
        [&] {
            dialog.painter.fillRect(QRect(3, 60, 1, 1), Qt::magenta);
            QFocusEvent focusOut(QEvent::FocusOut);
            QApplication::sendEvent(&dialog, &focusOut);
            QFocusEvent focusIn(QEvent::FocusIn);
            QApplication::sendEvent(&dialog, &focusIn);
            QVERIFY(shownMarker() != qRgb(255, 0, 255)); // not yet
        },
        250);
    answerer.call([&] { QCOMPARE(shownMarker(), qRgb(255, 0, 255)); }, 300);
    answerer.tap(Qt::Key_F2);
    answerer.run([&] { return dialog.Show("Title", "Body", 1); });
    QVERIFY(!answerer.hung());
}

void tst_jShowDlgShow::nestedShowOfSameDialog()
{
    ProbeDlg dialog;
    bool inner = false;
    ModalAnswerer outer(&dialog);
    outer.call(
        [&] {
            ModalAnswerer answerer(&dialog);
            answerer.tap(Qt::Key_F11, 10);
            inner = answerer.run([&] { return dialog.Show("Inner", "Body", 1); });
            QVERIFY(!answerer.hung());
        },
        10);
    outer.call([] { QFAIL("the outer Show should have returned with the inner one"); }, 1000);
    // The inner show replaced the outer one's state, its answer included.
    QCOMPARE(outer.run([&] { return dialog.Show("Outer", "Body", 2); }), true);
    QVERIFY(inner);
    QCOMPARE(outer.stepsRun(), 1);
    QCOMPARE(dialog.title, QStringLiteral("Inner"));
}

void tst_jShowDlgShow::nestedShowOfOtherDialog()
{
    ProbeDlg first;
    ProbeDlg second;
    QStringList returns;
    ModalAnswerer outer(&first);
    outer.call(
        [&] {
            ModalAnswerer answerer(&second);
            // Answer the first dialog while the second still waits.
            answerer.call([&] { outer.sendKey(QEvent::KeyPress, Qt::Key_F2); }, 10);
            answerer.tap(Qt::Key_F11, 10);
            const bool answer = answerer.run([&] { return second.Show("Second", "B", 1); });
            returns.append(QStringLiteral("second %1").arg(answer));
        },
        10);
    const bool answer = outer.run([&] { return first.Show("First", "A", 2); });
    returns.append(QStringLiteral("first %1").arg(answer));
    QCOMPARE(returns, (QStringList{"second 1", "first 0"}));
}

void tst_jShowDlgShow::deletedDuringShow_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("input");
    QTest::newRow("in-slide-in") << 0 << false;
    QTest::newRow("in-wait") << 50 << false;
    QTest::newRow("input-form-in-wait") << 50 << true;
}

void tst_jShowDlgShow::deletedDuringShow()
{
    QFETCH(int, delayMs);
    QFETCH(bool, input);
    QPointer<ProbeDlg> dialog = new ProbeDlg;
    ModalAnswerer answerer(dialog);
    answerer.call([&] { delete dialog.data(); }, delayMs);
    ProbeDlg *raw = dialog;
    const bool result = answerer.run([&] {
        return input ? raw->Show("Title", "Body", QString("x")) : raw->Show("Title", "Body", 2);
    });
    QVERIFY(!dialog);
    QCOMPARE(result, false);
    QCOMPARE(answerer.stepsRun(), 1);
}

void tst_jShowDlgShow::waitDoesNotSpin()
{
    ProbeDlg dialog;
    ModalAnswerer answerer(&dialog);
    answerer.tap(Qt::Key_F11, 500);
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuSeconds();
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 1); }), true);
    const double cpu = cpuSeconds() - cpuBefore;
    QVERIFY(wall.elapsed() >= 500);
    // A spinning wait would use all of a core for the whole half second.
    QVERIFY2(cpu < 0.25 * wall.elapsed() / 1000.0, qPrintable(QString::number(cpu)));
}

void tst_jShowDlgShow::tallSkinSlideIsBounded()
{
    m_skin->write(settingsFile, "[Setting]\nWidth = 2000000000\nPosX = -2000000000\n"
                                "[MainRegion]\nVerticalPadding = 2000000000\n"
                                "[Title]\nHeight = 2000000000\n[SoftKey]\nHeight = 2000000000\n");
    ProbeDlg dialog;
    // Counts the times the slide-in lets events through: once per copy.
    int steps = 0;
    QTimer counter;
    counter.setInterval(0);
    connect(&counter, &QTimer::timeout, [&] { ++steps; });
    counter.start();
    // A notice slides all the way in before it returns.
    QCOMPARE(dialog.Show("Title", QString(5000, QLatin1Char('x')), 3), false);
    counter.stop();
    QCOMPARE(dialog.dlgHeight, DialogForms::MaxDialogHeight);
    QCOMPARE(dialog.geometry(), QRect(-32767, 320 - 2048, 240, 2048));
    QCOMPARE(steps, 2048 / 2);
    QTest::keyClick(&dialog, Qt::Key_F2);
    QVERIFY(dialog.isHidden());
}

void tst_jShowDlgShow::screenshotOfInputForm()
{
    ProbeDlg dialog;
    QImage shot;
    ModalAnswerer answerer(&dialog);
    answerer.call([&] { shot = dialog.grab().toImage(); }, 150);
    answerer.tap(Qt::Key_F2);
    answerer.run(
        [&] { return dialog.Show("New folder", "Name of the folder:", QString("Photos")); });
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("jshowdlg-input.png"));
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
    QCOMPARE(shot.size(), QSize(240, dialog.dlgHeight));
}

QTEST_MAIN(tst_jShowDlgShow)
#include "tst_jshowdlg_show.moc"
