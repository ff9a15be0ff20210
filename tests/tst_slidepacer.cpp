/*
 * Tests the timing of SlidePacer, which spreads the copies of a slide over a duration. dueTimes()
 * checks the pure calculation, and the other tests run a pacer on a widget, calling waitAfter()
 * once per copy as a slide would. They cover that waiting keeps the due times while handling
 * events, and that hiding or deleting the widget or quitting the application ends the pacing
 * early.
 */
#include "slidepacer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

using namespace jorvint;

class tst_SlidePacer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void dueTimes_data();
    void dueTimes();
    void copiesKeepTheirTimes();
    void withoutDurationNothingWaits();
    void durationIsBounded();
    void eventsAreHandledWhileWaiting();
    void hidingEndsThePacing();
    void deletingTheWidgetEndsThePacing();
    void quitEndsThePacing();
};

void tst_SlidePacer::cleanup()
{
    // Runs after each test, when its local widgets are gone; a top-level widget found here has
    // been left behind.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_SlidePacer::dueTimes_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QList<qint64>>("due");
    // 36 copies have 35 gaps, so 175 ms gives 5 ms a gap: copies 1 and 2 are due at 5 and 10, copy
    // 35 at 175, and an index past the end stays at 175.
    QTest::newRow("menu-36-over-175") << 36 << 175 << QList<qint64>{0, 5, 10, 175, 175};
    QTest::newRow("dialog-3-over-200") << 3 << 200 << QList<qint64>{0, 100, 200, 200, 200};
    // A single copy has no gap to divide the duration by; it is due at once.
    QTest::newRow("one-copy-is-never-late") << 1 << 200 << QList<qint64>{0, 0, 0, 0, 0};
    // Three gaps in 100 ms: 100 / 3 gives 33 and 200 / 3 gives 66, yet the last copy lands on
    // exactly 100.
    QTest::newRow("uneven-rounds-down") << 4 << 100 << QList<qint64>{0, 33, 66, 100, 100};
}

void tst_SlidePacer::dueTimes()
{
    QFETCH(int, copies);
    QFETCH(int, duration);
    QFETCH(QList<qint64>, due);
    // Copies 0, 1, 2, then the last and past the last.
    const QList<int> indexes{0, 1, 2, copies - 1, copies + 5};
    for (int i = 0; i < indexes.size(); ++i)
        QCOMPARE(SlidePacer::dueMs(indexes.at(i), copies, duration), due.at(i));
}

void tst_SlidePacer::copiesKeepTheirTimes()
{
    QWidget widget;
    widget.show();
    const int copies = 6;
    SlidePacer pacer(&widget, copies, 100);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < copies; ++i) {
        // Never before its time; the last one 100 ms after the first.
        QVERIFY2(clock.elapsed() >= SlidePacer::dueMs(i, copies, 100),
                 qPrintable(QString("copy %1 at %2 ms").arg(i).arg(clock.elapsed())));
        pacer.waitAfter(i);
    }
    QVERIFY(clock.elapsed() >= 100);
    QVERIFY(!pacer.ended());
}

void tst_SlidePacer::withoutDurationNothingWaits()
{
    QWidget widget;
    widget.show();
    SlidePacer pacer(&widget, 100, 0);
    bool ran = false;
    // A zero timer fires as soon as events are handled, so it reveals whether waitAfter() handled
    // any.
    QTimer::singleShot(0, &widget, [&] { ran = true; });
    for (int i = 0; i < 100; ++i)
        pacer.waitAfter(i);
    // Events are handled only where the caller handles them, as without pacing.
    QVERIFY(!ran);
    QCoreApplication::processEvents();
    QVERIFY(ran);
}

void tst_SlidePacer::durationIsBounded()
{
    QWidget widget;
    QCOMPARE(SlidePacer(&widget, 2, 1000000).durationMs(), SlidePacer::MaxDurationMs);
    // Pins the limit itself to 2000 ms; the line above only shows that larger values are cut to
    // it.
    QCOMPARE(SlidePacer(&widget, 2, SlidePacer::MaxDurationMs).durationMs(), 2000);
    QCOMPARE(SlidePacer(&widget, 2, -5).durationMs(), 0);
}

void tst_SlidePacer::eventsAreHandledWhileWaiting()
{
    QWidget widget;
    widget.show();
    SlidePacer pacer(&widget, 2, 200);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, &widget, [&] { ++ticks; });
    timer.start(10);
    pacer.waitAfter(0);
    // The second copy is due after 200 ms, room for about 20 ticks of 10 ms; asking for 5 leaves
    // slack for a busy machine.
    QVERIFY(ticks >= 5);
}

void tst_SlidePacer::hidingEndsThePacing()
{
    QWidget widget;
    widget.show();
    SlidePacer pacer(&widget, 10, 2000);
    QElapsedTimer clock;
    clock.start();
    // Ten copies over 2000 ms are about 222 ms apart, so the widget is hidden during the first
    // wait. Pacing to the end would take 2000 ms, well over the 1000 ms allowed below.
    QTimer::singleShot(20, &widget, [&] { widget.hide(); });
    for (int i = 0; i < 10; ++i)
        pacer.waitAfter(i);
    QVERIFY(pacer.ended());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void tst_SlidePacer::deletingTheWidgetEndsThePacing()
{
    auto widget = std::make_unique<QWidget>();
    widget->show();
    SlidePacer pacer(widget.get(), 10, 2000);
    QElapsedTimer clock;
    clock.start();
    // The widget is destroyed from inside waitAfter(0), while the pacer is still in use.
    QTimer::singleShot(20, widget.get(), [&] { widget.reset(); });
    pacer.waitAfter(0);
    QVERIFY(!widget);
    QVERIFY(pacer.ended());
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // A further call after the widget is gone must return without touching it.
    pacer.waitAfter(1);
}

void tst_SlidePacer::quitEndsThePacing()
{
    QWidget widget;
    widget.show();
    bool ended = false;
    // Stays at -1 if the callback does not reach its end, which the last check then reports.
    qint64 took = -1;
    // Posted as a zero timer so that the slide runs inside exec() below.
    QTimer::singleShot(0, &widget, [&] {
        SlidePacer pacer(&widget, 10, 2000);
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(20, [] { QCoreApplication::quit(); });
        for (int i = 0; i < 10; ++i)
            pacer.waitAfter(i);
        ended = pacer.ended();
        took = clock.elapsed();
    });
    // As a host quits: only a loop in exec() hears quit(); it ends once the slide has.
    QCoreApplication::exec();
    QVERIFY(ended);
    QVERIFY2(took >= 0 && took < 1000, qPrintable(QString::number(took)));
}

QTEST_MAIN(tst_SlidePacer)
#include "tst_slidepacer.moc"
