#include <QTest>
class tst_ZConfig : public QObject
{
    Q_OBJECT
};
QTEST_GUILESS_MAIN(tst_ZConfig)
#include "tst_zconfig.moc"
