/*
 * Checks a cache that keeps drawn menu rows as pictures and calls a drawing function when it has
 * none for a key. The tests see hits and misses through that function alone: if it ran, the
 * picture was not in the cache. Two limits, on the number of rows and on bytes, are tested by
 * filling a cache, using an old entry again and looking at which one has gone. Each lookup also
 * counts as a use, so the order of the calls in the limit tests is part of what they check.
 */
#include "menurowcache.h"

#include <QPainter>
#include <QTest>

using namespace jorvint;

namespace {

MenuRowCache::Key keyOf(const QString &caption, const QSize &size)
{
    MenuRowCache::Key key;
    key.caption = caption;
    key.size = size;
    key.text = QPoint(5, size.height() - 4);
    return key;
}

// Asks @p cache for @p key and tells whether the picture had to be drawn.
bool composed(MenuRowCache &cache, const MenuRowCache::Key &key)
{
    bool drawn = false;
    // The flag is read as soon as picture() returns, so the test relies on the drawing function
    // running within the call.
    cache.picture(key, [&](QPainter &painter) {
        drawn = true;
        painter.fillRect(QRect(QPoint(0, 0), key.size), Qt::black);
    });
    return drawn;
}

} // namespace

class tst_MenuRowCache : public QObject
{
    Q_OBJECT
private slots:
    void keptPictureIsReused();
    void everyKeyFieldCounts();
    void oversizedPictureIsNotKept_data();
    void oversizedPictureIsNotKept();
    void rowLimitDropsLeastRecentlyUsed();
    void byteLimitDropsLeastRecentlyUsed();
    void clearForgetsEverything();
};

void tst_MenuRowCache::keptPictureIsReused()
{
    MenuRowCache cache;
    const MenuRowCache::Key key = keyOf(QStringLiteral("Entry"), QSize(178, 26));
    int drawn = 0;
    const auto compose = [&](QPainter &painter) {
        ++drawn;
        painter.fillRect(0, 0, 178, 13, Qt::red);
    };
    const QImage first = cache.picture(key, compose).toImage();
    const QImage again = cache.picture(key, compose).toImage();
    // One drawing for two requests: the second came from the cache.
    QCOMPARE(drawn, 1);
    QCOMPARE(first.size(), QSize(178, 26));
    QCOMPARE(again, first);
    // Composed on a transparent picture: what it leaves alone stays see-through.
    QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(first.pixelColor(0, 25).alpha(), 0);
}

void tst_MenuRowCache::everyKeyFieldCounts()
{
    MenuRowCache cache;
    const MenuRowCache::Key key = keyOf(QStringLiteral("Entry"), QSize(178, 26));
    QVERIFY(composed(cache, key));
    QList<MenuRowCache::Key> others;
    // One copy of the key for each field, each changed in a single field below. A field left out
    // of the comparison would make its copy a hit, and the menu would show a wrong row.
    for (int field = 0; field < 7; ++field)
        others << key;
    others[0].caption = QStringLiteral("Entrz");
    others[1].font.setItalic(true);
    others[2].pen = 1;
    others[3].background = 1;
    others[4].direction = Qt::RightToLeft;
    others[5].size = QSize(178, 27);
    others[6].text = QPoint(6, 22);
    for (const MenuRowCache::Key &other : std::as_const(others))
        QVERIFY(composed(cache, other));
    // The first key is still there, so the misses above came from the changed fields and not from
    // entries being pushed out.
    QVERIFY(!composed(cache, key));
}

void tst_MenuRowCache::oversizedPictureIsNotKept_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("empty") << QSize(0, 26);
    // At four bytes a pixel this is 328960 bytes, too much even for an empty cache.
    QTest::newRow("over-byte-limit") << QSize(257, 320);
}

void tst_MenuRowCache::oversizedPictureIsNotKept()
{
    QFETCH(QSize, size);
    MenuRowCache cache;
    bool drawn = false;
    const QPixmap picture =
        cache.picture(keyOf(QStringLiteral("Entry"), size), [&](QPainter &) { drawn = true; });
    // A refused size gives a null picture without any drawing, so a caller has to be ready for
    // null.
    QVERIFY(picture.isNull());
    QVERIFY(!drawn);
}

void tst_MenuRowCache::rowLimitDropsLeastRecentlyUsed()
{
    MenuRowCache cache;
    // At 200 bytes each these pictures are meant to reach the row limit well before the byte
    // limit.
    const QSize small(10, 5);
    for (int i = 0; i < MenuRowCache::MaxRows; ++i)
        QVERIFY(composed(cache, keyOf(QString::number(i), small)));
    // This lookup also makes "0" the row used last, which leaves "1" as the oldest.
    QVERIFY(!composed(cache, keyOf(QStringLiteral("0"), small)));
    // One more row goes in place of the one used longest ago: "1", not "0".
    QVERIFY(composed(cache, keyOf(QStringLiteral("new"), small)));
    QVERIFY(!composed(cache, keyOf(QStringLiteral("0"), small)));
    QVERIFY(composed(cache, keyOf(QStringLiteral("1"), small)));
}

void tst_MenuRowCache::byteLimitDropsLeastRecentlyUsed()
{
    MenuRowCache cache;
    const QSize screen(240, 320);
    const QSize row(240, 16);
    QVERIFY(composed(cache, keyOf(QStringLiteral("row"), row)));
    QVERIFY(composed(cache, keyOf(QStringLiteral("screen"), screen)));
    QVERIFY(240 * 320 * 4 + 240 * 16 * 4 <= MenuRowCache::MaxBytes);
    // Using the small row again makes "screen" the oldest, so that is the one to go when the other
    // screen needs its space.
    QVERIFY(!composed(cache, keyOf(QStringLiteral("row"), row)));
    // A second screen-sized picture does not fit beside the first.
    QVERIFY(2 * 240 * 320 * 4 > MenuRowCache::MaxBytes);
    QVERIFY(composed(cache, keyOf(QStringLiteral("other screen"), screen)));
    QVERIFY(composed(cache, keyOf(QStringLiteral("screen"), screen)));
}

void tst_MenuRowCache::clearForgetsEverything()
{
    MenuRowCache cache;
    const MenuRowCache::Key key = keyOf(QStringLiteral("Entry"), QSize(178, 26));
    QVERIFY(composed(cache, key));
    cache.clear();
    QVERIFY(composed(cache, key));
}

// QPixmap needs a GUI application object, which this main creates.
QTEST_MAIN(tst_MenuRowCache)
#include "tst_menurowcache.moc"
