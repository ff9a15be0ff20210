// The simulator stopped by SIGTERM (a test runner, `timeout`) or SIGINT
// (Ctrl+C) at the home screen, with the menu open and while a dialog waits:
// it quits as on Ctrl+Q, and its private copy of the skin goes with it.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class tst_PhoneSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalQuitsAndRemovesSkinCopy_data();
    void signalQuitsAndRemovesSkinCopy();
};

void tst_PhoneSignals::signalQuitsAndRemovesSkinCopy_data()
{
    QTest::addColumn<QString>("keys"); // empty: no script, the phone waits for the user
    QTest::addColumn<QString>("ready"); // a line the phone prints once it is there
    QTest::addColumn<int>("signal");

    QTest::newRow("sigterm-at-home") << QString() << QString() << int(SIGTERM);
    QTest::newRow("sigint-at-home") << QString() << QString() << int(SIGINT);
    QTest::newRow("sigint-menu-open") << "F1 wait:60000"
                                      << "-f1.png" << int(SIGINT);
    // F1, then the third entry, "Confirmation": Show() waits for an answer.
    QTest::newRow("sigterm-dialog-waiting") << "F1 Down Down Return wait:60000"
                                            << "-return.png" << int(SIGTERM);
}

void tst_PhoneSignals::signalQuitsAndRemovesSkinCopy()
{
    QFETCH(QString, keys);
    QFETCH(QString, ready);
    QFETCH(int, signal);

    // The copy goes into the temporary folder: a private one, empty but for it.
    QTemporaryDir temp;
    QTemporaryDir runtime;
    QTemporaryDir shots;
    QVERIFY(temp.isValid() && runtime.isValid() && shots.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QStringList arguments{QStringLiteral("--skin"), QStringLiteral(JORVINT_SKINS_DIR "/dark")};
    if (!keys.isEmpty())
        arguments << QStringLiteral("--keys") << keys << QStringLiteral("--shots") << shots.path();
    QProcess phone;
    phone.setProcessEnvironment(environment);
    phone.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    phone.start(QStringLiteral(JORVINT_PHONE), arguments);
    QVERIFY(phone.waitForStarted());

    const QDir tempDir(temp.path());
    const auto entries = [&tempDir] {
        return tempDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                 | QDir::NoDotAndDotDot);
    };
    QByteArray printed;
    QElapsedTimer clock;
    clock.start();
    const auto isReady = [&] {
        printed += phone.readAllStandardOutput();
        return !entries().isEmpty() && (ready.isEmpty() || printed.contains(ready.toUtf8()));
    };
    while (!isReady() && phone.state() == QProcess::Running && clock.elapsed() < 60000)
        phone.waitForReadyRead(50);
    QVERIFY2(isReady(), printed.constData());
    QCOMPARE(entries().size(), 1);
    QVERIFY(entries().constFirst().startsWith(QLatin1String("jorvint-phone-")));

    QCOMPARE(::kill(pid_t(phone.processId()), signal), 0);
    const bool finished = phone.waitForFinished(30000);
    if (!finished) {
        phone.kill();
        phone.waitForFinished();
    }
    QVERIFY2(finished, "the phone still runs 30 s after the signal");
    QCOMPARE(entries(), QStringList());
    QCOMPARE(phone.exitStatus(), QProcess::NormalExit);
    QCOMPARE(phone.exitCode(), 128 + signal);
}

QTEST_GUILESS_MAIN(tst_PhoneSignals)
#include "tst_phonesignals.moc"
