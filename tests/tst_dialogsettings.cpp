#include "dialogsettings.h"

#include <QTest>

using namespace jorvint;

using namespace DialogSettings;

class tst_DialogSettings : public QObject
{
    Q_OBJECT
private slots:
    void fontScaleOfEditFontSize_data();
    void fontScaleOfEditFontSize();
};

void tst_DialogSettings::fontScaleOfEditFontSize_data()
{
    QTest::addColumn<int>("editFontSize");
    QTest::addColumn<float>("scale");
    QTest::newRow("9") << 9 << 0.0f;
    QTest::newRow("10") << 10 << 1.0f;
    QTest::newRow("17-truncated-before-conversion") << 17 << 1.0f;
    QTest::newRow("25") << 25 << 2.0f;
    QTest::newRow("-15-toward-zero") << -15 << -1.0f;
}

void tst_DialogSettings::fontScaleOfEditFontSize()
{
    QFETCH(int, editFontSize);
    QFETCH(float, scale);
    QCOMPARE(fontScaleOf(editFontSize), scale);
}

QTEST_GUILESS_MAIN(tst_DialogSettings)
#include "tst_dialogsettings.moc"
