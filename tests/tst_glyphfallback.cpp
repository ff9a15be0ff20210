#include "glyphfallback.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace jorvint;

namespace {

QFont face(QFont::Weight weight)
{
    QFont font(QApplication::font().family(), 15, weight, false);
    font.setPixelSize(15);
    return font;
}

using Ranges = QList<QPair<int, int>>;

Ranges rangesOf(const QString &text, const QFont &font)
{
    Ranges ranges;
    for (const QTextLayout::FormatRange &range : GlyphFallback::formats(text, font)) {
        ranges.append({range.start, range.length});
        // Every range is drawn in the regular face of the family.
        if (range.format.font().weight() != QFont::Normal
            || range.format.font().family() != font.family())
            ranges.append({-1, -1});
    }
    return ranges;
}

// @p text drawn black on white with its baseline at (4, 30), by @p draw.
QImage drawn(const QFont &font, const std::function<void(QPainter &)> &draw)
{
    QImage image(320, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

const QString Hebrew = QString::fromUtf8("שלום עולם");
const QString Arabic = QString::fromUtf8("مرحبا بالعالم");
const QString Cyrillic = QString::fromUtf8("Привет мир");

} // namespace

class tst_GlyphFallback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ranges_data();
    void ranges();
    void drawnFromRegularFace_data();
    void drawnFromRegularFace();
    void alignedTextFromRegularFace_data();
    void alignedTextFromRegularFace();
};

void tst_GlyphFallback::initTestCase()
{
    // What the cases rest on: Debian's DejaVu Sans, whose light face lacks Hebrew.
    QCOMPARE(QFontInfo(face(QFont::Light)).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(face(QFont::Light)).styleName(), QStringLiteral("ExtraLight"));
}

void tst_GlyphFallback::ranges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    QTest::addColumn<Ranges>("expected");
    const int light = QFont::Light;
    QTest::newRow("hebrew-in-light") << Hebrew << light << Ranges{{0, 4}, {5, 4}};
    // The space between the words is the light face's own.
    QTest::newRow("arabic-in-light") << Arabic << light << Ranges{{0, 5}, {6, 7}};
    QTest::newRow("cyrillic-in-light") << Cyrillic << light << Ranges{};
    QTest::newRow("latin-in-light") << QStringLiteral("Reply all") << light << Ranges{};
    QTest::newRow("mixed-only-the-hebrew")
        << QString::fromUtf8("Reply עברית 123") << light << Ranges{{6, 5}};
    // Points over letters stay with their letters.
    QTest::newRow("hebrew-with-points") << QString::fromUtf8("a שָׁלוֹם") << light << Ranges{{2, 7}};
    QTest::newRow("hebrew-in-black") << Hebrew << int(QFont::Black) << Ranges{};
    QTest::newRow("regular-face-itself") << Hebrew << int(QFont::Normal) << Ranges{};
    // No DejaVu face has Japanese: Qt's own fallback stays.
    QTest::newRow("in-no-face") << QString::fromUtf8("日本語") << light << Ranges{};
    QTest::newRow("empty") << QString() << light << Ranges{};
}

void tst_GlyphFallback::ranges()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    QFETCH(Ranges, expected);
    QCOMPARE(rangesOf(text, face(QFont::Weight(weight))), expected);
}

void tst_GlyphFallback::drawnFromRegularFace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallsBack");
    QTest::newRow("hebrew") << Hebrew << true;
    QTest::newRow("arabic") << Arabic << true;
    QTest::newRow("cyrillic") << Cyrillic << false;
}

void tst_GlyphFallback::drawnFromRegularFace()
{
    QFETCH(QString, text);
    QFETCH(bool, fallsBack);
    const QFont light = face(QFont::Light);
    const QImage ours = drawn(
        light, [&](QPainter &painter) { GlyphFallback::drawText(painter, QPointF(4, 30), text); });
    const QImage plain =
        drawn(light, [&](QPainter &painter) { painter.drawText(QPointF(4, 30), text); });
    const QImage regular = drawn(GlyphFallback::regularOf(light), [&](QPainter &painter) {
        painter.drawText(QPointF(4, 30), text);
    });
    // All of it is the regular face's, or all of it the light face's own.
    QCOMPARE(ours == regular, fallsBack);
    QCOMPARE(ours == plain, !fallsBack);
    QCOMPARE(
        GlyphFallback::advance(text, light),
        QFontMetrics(fallsBack ? GlyphFallback::regularOf(light) : light).horizontalAdvance(text));
}

void tst_GlyphFallback::alignedTextFromRegularFace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    // Words with no space of the light face between them: every glyph is the
    // regular face's, so drawText() in that face is the reference.
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const QString word = QString::fromUtf8("مرحبا");
    QTest::newRow("hebrew-centred") << Hebrew << centred;
    QTest::newRow("arabic-centred") << word << centred;
    QTest::newRow("hebrew-top-centred") << Hebrew << int(Qt::AlignHCenter);
    QTest::newRow("two-lines") << QString::fromUtf8("שלום\n") + word << centred;
}

void tst_GlyphFallback::alignedTextFromRegularFace()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    const QFont light = face(QFont::Light);
    const QRect rect(10, 2, 300, 44);
    const QImage ours = drawn(
        light, [&](QPainter &painter) { GlyphFallback::drawText(painter, rect, flags, text); });
    const QImage regular = drawn(GlyphFallback::regularOf(light),
                                 [&](QPainter &painter) { painter.drawText(rect, flags, text); });
    QCOMPARE(ours, regular);
}

QTEST_MAIN(tst_GlyphFallback)
#include "tst_glyphfallback.moc"
