/*
 * Shows a jShowDlg in each of its forms and compares what its accessibility interface reports, and
 * the events it raises, with the expected tree and event lines. Show() holds the caller until it
 * is answered, except for a notice, so the checks are queued on a ModalAnswerer and run() makes
 * the call they act on. The event recorder is created before the show, so that it has the opening
 * events too. The interface is asked for once per test and read before, during and after a show,
 * since the dialog object stays the same.
 */
#include "accessibleevents.h"
#include "accessibletestcase.h"
#include "jshowdlg.h"
#include "modalanswerer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Outside the form numbers 0 to 3 that the rows pass to Show(), so one int column can also stand
// for the overload that takes a preset text.
const int InputForm = -1;

// forms() compares the recorded lines whole and in order, so adding a type here can lengthen the
// list a row has to expect.
const QList<QAccessible::Event> DialogEvents = {QAccessible::Alert, QAccessible::DialogStart,
                                                QAccessible::DialogEnd, QAccessible::Focus};

// The child of @p iface described as @p description ("PushButton 'OK, right soft key'").
QAccessibleInterface *childNamed(QAccessibleInterface *iface, const QString &description)
{
    // Looks at direct children only, and role and name have to match together. The first match
    // wins.
    for (int i = 0; i < iface->childCount(); ++i) {
        if (AccessibleEvents::describe(iface->child(i)) == description)
            return iface->child(i);
    }
    // Callers verify the result before they use it, so a missing button fails the check and is not
    // dereferenced.
    return nullptr;
}

// Returns the answer of Show(). For a form that waits, it comes back only after something has
// answered the dialog, so such calls belong inside ModalAnswerer::run().
bool showForm(jShowDlg &dialog, int form, const QString &title, const QString &body)
{
    if (form == InputForm)
        return dialog.Show(title, body, QStringLiteral("preset"));
    return dialog.Show(title, body, form);
}

} // namespace

class tst_DialogAccessible : public AccessibleTestCase
{
    Q_OBJECT
private slots:
    void init();

    void forms_data();
    void forms();
    void softKeyStatesAndPlaces();
    void outerDialogReadAfterNestedShow();
};

// Qt Test calls this before each test function and again for each data row. It hides the base
// class's init(), which therefore has to be called by hand.
void tst_DialogAccessible::init()
{
    AccessibleTestCase::init();
    // The expected button names, such as 'OK, right soft key', begin with these captions, so they
    // are fixed here and do not depend on a loaded language.
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
}

// One row for each way a form can be shown and answered. The children are listed in the order the
// interface must give them, and the last event of a waiting form is the one its answer causes.
void tst_DialogAccessible::forms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("description"); // which key answers what
    QTest::addColumn<QString>("pressed"); // the button the test presses; empty: none
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("events");

    // The body wraps on the 240-pixel dialog and keeps its line break and
    // double space: the reader gets the text, not the wrapped lines.
    const QString body = "First line.\nThen a sentence  long enough to wrap over two lines.";
    // The expected name is built from the unwrapped body, so a reader that got the painted lines
    // would fail the comparison.
    const QString text = "StaticText '" + body + "'";
    const QString ok = "OK, right soft key.";
    const QString both = "Cancel, left soft key. OK, right soft key.";
    // The one form with the AlertMessage role; its event lines carry that role as well.
    QTest::newRow("error") << 0 << "AlertMessage"
                           << QStringList{text, "PushButton 'OK, right soft key'"} << ok
                           << "PushButton 'OK, right soft key'" << true
                           << QStringList{"Alert AlertMessage 'Title'",
                                          "DialogStart AlertMessage 'Title'",
                                          "DialogEnd AlertMessage 'Title'"};
    const QStringList dialogEvents{"Alert Dialog 'Title'", "DialogStart Dialog 'Title'",
                                   "DialogEnd Dialog 'Title'"};
    QTest::newRow("message") << 1 << "Dialog"
                             << QStringList{text, "PushButton 'OK, right soft key'"} << ok
                             << "PushButton 'OK, right soft key'" << true << dialogEvents;
    const QStringList confirmation{text, "PushButton 'Cancel, left soft key'",
                                   "PushButton 'OK, right soft key'"};
    QTest::newRow("confirmation-ok") << 2 << "Dialog" << confirmation << both
                                     << "PushButton 'OK, right soft key'" << true << dialogEvents;
    // Same tree as the row above. Only the button pressed, and with it the answer, differs.
    QTest::newRow("confirmation-cancel")
        << 2 << "Dialog" << confirmation << both << "PushButton 'Cancel, left soft key'" << false
        << dialogEvents;
    // A notice does not wait: no dialog start, no end.
    QTest::newRow("notice") << 3 << "Dialog" << QStringList{text} << QString() << QString() << false
                            << QStringList{"Alert Dialog 'Title'"};
    // No Alert here: the dialog gets the focus first, then starts, then hands the focus to its
    // field. The field's name is the body text because the body is its label; the preset is its
    // value.
    QTest::newRow("input") << InputForm << "Dialog"
                           << QStringList{text, "EditableText '" + body + "'",
                                          "PushButton 'Cancel, left soft key'",
                                          "PushButton 'OK, right soft key'"}
                           << both << "PushButton 'OK, right soft key'" << true
                           << QStringList{"Focus Dialog 'Title'", "DialogStart Dialog 'Title'",
                                          "Focus EditableText '" + body + "'",
                                          "DialogEnd Dialog 'Title'"};
}

void tst_DialogAccessible::forms()
{
    QFETCH(int, form);
    QFETCH(QString, role);
    QFETCH(QStringList, children);
    QFETCH(QString, description);
    QFETCH(QString, pressed);
    QFETCH(bool, answer);
    QFETCH(QStringList, events);

    // Has to stay equal to the body in forms_data(), since the expected children are built from
    // that copy.
    const QString body = "First line.\nThen a sentence  long enough to wrap over two lines.";
    jShowDlg dialog;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dialog);
    QVERIFY(iface);
    AccessibleEvents recorded(DialogEvents);

    // Used while the dialog is up, from whichever branch below applies. A failing check leaves
    // only this lambda: the test counts as failed, but the caller goes on.
    const auto checkTree = [&] {
        QCOMPARE(AccessibleEvents::roleName(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), QString("Title"));
        // The body is said once, by its text; the description says the keys.
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(AccessibleEvents::describeChildren(iface), children);
        // Parent, index and child have to agree in both directions, or a reader that walks the
        // tree gets lost.
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            QCOMPARE(child->parent(), iface);
            QCOMPARE(iface->indexOfChild(child), i);
            QVERIFY(!child->state().invisible);
        }
        if (form == InputForm) {
            // The field, holding the preset text.
            QAccessibleInterface *field = iface->child(1);
            QVERIFY(qobject_cast<QLineEdit *>(field->object()));
            QCOMPARE(field->text(QAccessible::Value), QString("preset"));
            // Labelled by the body, which says so too.
            QAccessibleInterface *text = iface->child(0);
            // Each relation is a pair of interface and kind. The link is checked from both ends,
            // and exactly one is expected at each.
            const auto labels = field->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first, text);
            const auto labelled = text->relations(QAccessible::Labelled);
            QCOMPARE(labelled.size(), 1);
            QCOMPARE(labelled.first().first, field);
        }
    };

    // The notice: Show() returns at once with the dialog still up, so the tree is read after the
    // call. Hiding it afterwards must add no event, as the final comparison expects the Alert
    // alone.
    if (pressed.isEmpty()) {
        QCOMPARE(showForm(dialog, form, "Title", body), answer);
        checkTree();
        dialog.hide();
    } else {
        ModalAnswerer answerer(&dialog);
        if (form == InputForm) {
            // The window becomes active while the dialog rises, as a host
            // activates it when it shows: the dialog has the focus until its
            // field takes it.
            answerer.call([&] {
                dialog.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
            });
        }
        // The press goes out once Show() waits, which its last event before
        // the answer tells; the first show may still be rising at the first step.
        std::function<void()> pressWhenWaiting = [&] {
            // The last expected event comes only with the answer, so one fewer is waited for: the
            // error form expects three lines and is pressed after two. Until then this tries again
            // every 10 ms, and the timer is dropped if the dialog is destroyed.
            if (recorded.lines().size() < events.size() - 1) {
                QTimer::singleShot(10, &dialog, pressWhenWaiting);
                return;
            }
            QCOMPARE(recorded.lines(), events.mid(0, events.size() - 1));
            checkTree();
            QAccessibleInterface *button = childNamed(iface, pressed);
            QVERIFY(button);
            QCOMPARE(button->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
            // Pressing through the interface ends the wait in Show(), whose answer then comes out
            // of run() below.
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        answerer.call(pressWhenWaiting, 20);
        QCOMPARE(answerer.run([&] { return showForm(dialog, form, "Title", body); }), answer);
        // Differs if the dialog was answered before all queued steps had their turn.
        QCOMPARE(answerer.stepsRun(), answerer.stepCount());
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(recorded.lines(), events);
}

// Reads the buttons while the right soft key is held, then again after the answer. Key_F11 acts as
// OK and Key_F9, used in the next test, as Cancel.
void tst_DialogAccessible::softKeyStatesAndPlaces()
{
    jShowDlg dialog;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dialog);
    ModalAnswerer answerer(&dialog);
    // Pressed but not released: the dialog must go on waiting, so that the next step sees the
    // button down.
    answerer.press(Qt::Key_F11, 20);
    answerer.call([&] {
        QAccessibleInterface *cancel = childNamed(iface, "PushButton 'Cancel, left soft key'");
        QAccessibleInterface *ok = childNamed(iface, "PushButton 'OK, right soft key'");
        QVERIFY(cancel && ok);
        QVERIFY(ok->state().pressed);
        QVERIFY(!cancel->state().pressed);
        // Default skin: 240 wide, title 50, padding 20, soft keys 20 high.
        const QPoint origin = dialog.mapToGlobal(QPoint(0, 0));
        // The keys fill the bottom 20 pixels and share the 240 of width, 120 each, with Cancel
        // starting at 0 and OK at 120.
        const int keysTop = dialog.height() - 20;
        QCOMPARE(cancel->rect(), QRect(origin + QPoint(0, keysTop), QSize(120, 20)));
        QCOMPARE(ok->rect(), QRect(origin + QPoint(120, keysTop), QSize(120, 20)));
        QAccessibleInterface *text = iface->child(0);
        // 70 is the title's 50 plus the padding of 20.
        QCOMPARE(text->rect().topLeft(), origin + QPoint(0, 70));
        // bottom() is the last row inside the rectangle, so strictly less means that the text ends
        // above the keys.
        QVERIFY(text->rect().bottom() < origin.y() + keysTop);
        QCOMPARE(iface->childAt(ok->rect().center().x(), ok->rect().center().y()), ok);
    });
    answerer.release(Qt::Key_F11);
    QCOMPARE(answerer.run([&] { return dialog.Show("Title", "Body", 2); }), true);
    QCOMPARE(answerer.stepsRun(), answerer.stepCount());
    // The button is still found by name after the dialog has closed: it turns invisible and is not
    // taken out of the tree.
    QAccessibleInterface *ok = childNamed(iface, "PushButton 'OK, right soft key'");
    QVERIFY(ok);
    QVERIFY(ok->state().invisible);
    QVERIFY(!ok->state().pressed);
}

// Calls Show() on a dialog that is already waiting in Show(). The inner call has to finish before
// the outer step returns, and each call must get its own answer: true inside, false outside.
void tst_DialogAccessible::outerDialogReadAfterNestedShow()
{
    jShowDlg dialog;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dialog);
    ModalAnswerer outer(&dialog);
    outer.call(
        [&] {
            // A host message interrupts the confirmation and is answered.
            ModalAnswerer inner(&dialog);
            // A second answerer, because the outer one is still in the middle of this step.
            inner.tap(Qt::Key_F11, 20);
            QCOMPARE(inner.run([&] { return dialog.Show("Inner", "Inner body", 1); }), true);
        },
        20);
    // Once the outer show has taken over again, it is read again.
    outer.call(
        [&] {
            // Title, keys and body must all be those of the outer show again, although the inner
            // one had replaced them on the same interface.
            QCOMPARE(iface->text(QAccessible::Name), QString("Outer"));
            QCOMPARE(iface->text(QAccessible::Description),
                     QString("Cancel, left soft key. OK, right soft key."));
            QCOMPARE(iface->child(0)->text(QAccessible::Name), QString("Outer body"));
        },
        20);
    outer.tap(Qt::Key_F9, 20);
    QCOMPARE(outer.run([&] { return dialog.Show("Outer", "Outer body", 2); }), false);
    QCOMPARE(outer.stepsRun(), outer.stepCount());
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_DialogAccessible)
#include "tst_dialogaccessible.moc"
