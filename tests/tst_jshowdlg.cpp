/*
 * Checks how a dialog reads its settings, breaks body text into lines and draws itself, mostly by
 * reading pixels of the picture it leaves in its buffer. A test first writes an ini file into the
 * skin directory made by init(), then constructs a ProbeDlg, because the settings are taken in
 * during construction. drawMessage() fills in title, labels and text, works out the height and
 * paints, and picture() hands back the result. Pixel helpers then look for given colours or text
 * at computed places, while referencePicture() redraws the same members plainly for an exact
 * comparison. Layout numbers such as 50, 20 and 4 in the tests are the default title height,
 * padding or strip height, and line gap.
 */
#include "dialogforms.h"
#include "dialogsettings.h"
#include "glyphfallback.h"
#include "showdlgprobe.h"
#include "skindir.h"
#include "zconfig.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QPointer>
#include <QTest>

#include <functional>

using namespace jorvint;

namespace {

const QString settingsFile = QStringLiteral("/ShowDlg.ini");

// A skin where every colour is different, so a probe tells which step drew a pixel.
const QByteArray paletteSkin = R"(
[MainRegion]
BgColor = #ffffff
BorderColor = #ff0000
FontColor = #00ffff
[Title]
BgColor = #00ff00
BorderColor = #0000ff
FontColor = #ffff00
FontErrorColor = #ff00ff
[SoftKey]
BgColor = #000080
BorderColor = #800000
FontColor = #ff8000
BgActiveColor = #808000
BorderActiveColor = #008000
FontActiveColor = #80ff80
)";

// Alpha is kept, so comparing the result with a pixel of an ARGB image also checks that the pixel
// is opaque when the colour is.
QRgb rgb(const QColor &colour)
{
    return colour.rgba();
}

// Sum of the red, green and blue differences, from 0 to 765. Alpha is left out, so pixels that
// differ only in alpha have distance 0. Example: #ffff00 and #ff00ff are 0 + 255 + 255 = 510
// apart.
int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The pixel inside @p area that differs most from @p background: the core of the text there.
QRgb strongestInk(const QImage &image, const QRect &area, QRgb background)
{
    // Starting from the background means an area without any other colour gives the background
    // back, which is the result hasInk() tests for.
    QRgb best = background;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. The area has to lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (distance(pixel, background) > distance(best, background))
                best = pixel;
        }
    }
    return best;
}

// True when @p ink is @p pen laid over @p background, fully or in part: the thin
// strokes of a light font rarely reach the pen's own colour.
bool isBlendOf(QRgb ink, QRgb background, QRgb pen)
{
    // The background itself would pass the range check below, so an area without text has to be
    // turned away here.
    if (ink == background)
        return false;
    // Each channel may lie anywhere between background and pen, with 8 to spare for rounding. From
    // fill #000080 to label #ff8000, green may run from -8 to 136 and blue likewise. The channels
    // are judged separately, so they need not be mixed in the same proportion.
    auto within = [](int value, int a, int b) {
        return value >= qMin(a, b) - 8 && value <= qMax(a, b) + 8;
    };
    return within(qRed(ink), qRed(background), qRed(pen))
           && within(qGreen(ink), qGreen(background), qGreen(pen))
           && within(qBlue(ink), qBlue(background), qBlue(pen));
}

bool hasInk(const QImage &image, const QRect &area, QRgb background)
{
    return strongestInk(image, area, background) != background;
}

// Title, body and labels laid out as a message form would, then drawn.
void drawMessage(ProbeDlg &dialog, const QString &body, const QString &left = QString(),
                 const QString &right = QString())
{
    dialog.title = QStringLiteral("Title");
    // This also clears both pressed flags, so a test that wants a pressed key must set the flag
    // afterwards and paint again.
    dialog.initSoftKey(left, right);
    // Must come before the height is worked out, since it fills the lines and lineHeight that
    // messageHeight() is given.
    dialog.setText(body);
    // The height fixes where the soft key strip starts, so it has to be set before painting. With
    // the defaults and n lines it is 106 + n * (lineHeight + 4).
    dialog.dlgHeight =
        DialogForms::messageHeight(dialog.titleHeight, dialog.lines.size(), dialog.lineHeight,
                                   dialog.verticalPadding, dialog.softKeyHeight);
    dialog.paint();
}

// Whether @p a and @p b differ by no more than @p tolerance in any channel of any pixel.
bool nearlySame(const QImage &a, const QImage &b, int tolerance)
{
    // Pictures of different sizes are never similar, and stopping here also keeps the loops from
    // reading outside the smaller one.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance
                || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance
                || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                return false;
        }
    }
    return true;
}

// The picture the drawing steps give, drawn plainly with the painter's own
// rectangles and texts: what the dialog's faster drawing must match pixel for pixel.
// Drawn over @p base, the picture the buffer held before.
QImage referencePicture(const ProbeDlg &d, const QImage &base)
{
    // The base matters wherever a fill is not opaque: the old pixels then show through, and a
    // reference begun on an empty picture would differ.
    QPixmap pixmap = QPixmap::fromImage(base);
    QPainter p(&pixmap);
    // The border size applies to this frame alone, as the setPen() calls below take a plain colour
    // and so give a one pixel pen. A size of 0 is Qt's cosmetic pen, which still draws a line one
    // pixel wide.
    p.setPen(QPen(d.borderColor, d.borderSize, Qt::SolidLine));
    p.setBrush(d.bgColor);
    // An outlined rectangle covers one pixel more than its size in each direction. With a width of
    // 240 the right edge falls on column 240, outside a buffer that ends at column 239.
    p.drawRect(0, 0, d.dlgWidth, d.dlgHeight);
    p.setPen(d.titleBorderColor);
    p.setBrush(d.titleBgColor);
    // Drawn after the frame, so the title bar's own outline replaces the frame along the top and
    // upper sides.
    p.drawRect(0, 0, d.dlgWidth, d.titleHeight);
    p.setPen(d.errorTitle ? d.titleErrorColor : d.titleFontColor);
    p.setFont(d.titleFont);
    p.drawText(0, 0, d.dlgWidth, d.titleHeight, Qt::AlignHCenter | Qt::AlignVCenter, d.title);
    p.setPen(d.fontColor);
    p.setFont(d.textFont);
    // With the defaults the first line starts at 50 + 20 = 70, the figure bodyLinePositions()
    // counts from.
    int y = d.titleHeight + d.verticalPadding;
    for (const QString &line : d.lines) {
        p.drawText(0, y, d.dlgWidth, d.lineHeight, Qt::AlignHCenter, line);
        // The 4 pixel gap follows the last line too, but the message height takes that one off
        // again.
        y += d.lineHeight + 4;
    }
    // Integer division: a width of 239 gives halves of 119, so the two boxes together end one
    // pixel short of the dialog's width.
    const int top = d.dlgHeight - d.softKeyHeight, half = d.dlgWidth / 2;
    p.setFont(d.softKeyFont);
    p.setPen(d.leftPressed ? d.softKeyBorderActiveColor : d.softKeyBorderColor);
    p.setBrush(d.leftPressed ? d.softKeyBgActiveColor : d.softKeyBgColor);
    p.drawRect(0, top, half, d.softKeyHeight);
    p.setPen(d.rightPressed ? d.softKeyBorderActiveColor : d.softKeyBorderColor);
    p.setBrush(d.rightPressed ? d.softKeyBgActiveColor : d.softKeyBgColor);
    // The left box's right outline and this box's left outline share column half. This box is
    // drawn second, so that column shows the right key's border colour.
    p.drawRect(half, top, half, d.softKeyHeight);
    p.setPen(d.leftPressed ? d.softKeyFontActiveColor : d.softKeyFontColor);
    // Labels come after both boxes, otherwise the right box could paint over the end of the left
    // label.
    p.drawText(0, top, half, d.softKeyHeight, Qt::AlignHCenter | Qt::AlignVCenter, d.leftSoftKey);
    p.setPen(d.rightPressed ? d.softKeyFontActiveColor : d.softKeyFontColor);
    p.drawText(half, top, half, d.softKeyHeight, Qt::AlignHCenter | Qt::AlignVCenter,
               d.rightSoftKey);
    // Painting has to be finished before the pixmap is turned into an image.
    p.end();
    // QImage's comparison counts the pixel format as well as the pixels, so the result is brought
    // to one fixed format.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

using IntMember = std::function<int(const ProbeDlg &)>;

// Lets a data row name the member it checks as a string, since a test table can hold a name more
// easily than an accessor. Names with a dot reach into a font or the text field.
IntMember intMember(const QString &name)
{
    static const QHash<QString, IntMember> members = {
        {"dlgWidth", [](const ProbeDlg &d) { return d.dlgWidth; }},
        {"posX", [](const ProbeDlg &d) { return d.posX; }},
        {"vibrateDuration", [](const ProbeDlg &d) { return d.vibrateDuration; }},
        {"vibrateLevel", [](const ProbeDlg &d) { return d.vibrateLevel; }},
        {"borderSize", [](const ProbeDlg &d) { return d.borderSize; }},
        {"fontSize", [](const ProbeDlg &d) { return d.fontSize; }},
        {"verticalPadding", [](const ProbeDlg &d) { return d.verticalPadding; }},
        {"titleHeight", [](const ProbeDlg &d) { return d.titleHeight; }},
        {"softKeyHeight", [](const ProbeDlg &d) { return d.softKeyHeight; }},
        {"titleFont.pixelSize", [](const ProbeDlg &d) { return d.titleFont.pixelSize(); }},
        {"textFont.pixelSize", [](const ProbeDlg &d) { return d.textFont.pixelSize(); }},
        {"softKeyFont.pixelSize", [](const ProbeDlg &d) { return d.softKeyFont.pixelSize(); }},
        {"lineEdit.width", [](const ProbeDlg &d) { return d.field()->width(); }},
        {"lineEdit.height", [](const ProbeDlg &d) { return d.field()->height(); }},
    };
    // A misspelt name in a data row stops here in debug builds. Where asserts are compiled out,
    // value() returns an empty function and calling it throws std::bad_function_call.
    Q_ASSERT(members.contains(name));
    return members.value(name);
}

} // namespace

// Qt Test calls the private slots in the order they are declared, with init() before and cleanup()
// after every test function and every data row. A slot ending in _data supplies the rows of the
// function with the same name.
class tst_jShowDlg : public QObject
{
    Q_OBJECT
private slots:
    // Declared first so that in a full run no dialog has been constructed before the labels are
    // looked at.
    void labelsAreNullAtLoad();
    void init();
    void cleanup();

    void freshDialog();
    void initSoftKeySetsLabelsAndClearsPresses();
    void destructionDeletesTextField();

    void derivedDefaults_data();
    void derivedDefaults();
    void defaultFonts();
    void settingsFromFile_data();
    void settingsFromFile();
    void fontScaleReachesTextField();
    void colourSpellings();
    void bodyFontIsTheDialogs_data();
    void bodyFontIsTheDialogs();

    void setTextFillsGreedily_data();
    void setTextFillsGreedily();
    void setTextReplacesEarlierLines();
    void setTextOfNothing();
    void setTextKeepsClustersWhole_data();
    void setTextKeepsClustersWhole();

    void frameAndTitleBar();
    void titleColour_data();
    void titleColour();
    void bodyLinePositions();
    void emptyBodyDrawsNoText();
    void softKeyBoxes_data();
    void softKeyBoxes();
    void pressedKeyChangesOnlyItsBox_data();
    void pressedKeyChangesOnlyItsBox();
    void pictureMatchesPlainDrawing_data();
    void pictureMatchesPlainDrawing();
    void textsFallBackToRegularFace_data();
    void textsFallBackToRegularFace();
    void fittingBodyIsDrawnWhole_data();
    void fittingBodyIsDrawnWhole();
    void repaintHidesFieldOnlyInInputForm();
    void repaintCopiesPictureToScreen();
    void hostileSkinIsBounded();
    void screenshotOfConfirmation();

private:
    // Owned by the fixture and valid from init() to cleanup(). Tests write their settings through
    // it before they construct a dialog.
    SkinDir *m_skin = nullptr;
};

void tst_jShowDlg::labelsAreNullAtLoad()
{
    // Null is asked for rather than empty: a label already set to an empty string would fail.
    QVERIFY(lng_Ok.isNull());
    QVERIFY(lng_Cancel.isNull());
}

void tst_jShowDlg::init()
{
    // Made anew for each data row as well, so every row begins with its own skin directory object.
    m_skin = new SkinDir;
}

void tst_jShowDlg::cleanup()
{
    delete m_skin;
    m_skin = nullptr;
    // A dialog is a top-level window, so one that a test leaves alive is caught here, right after
    // the test that leaked it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_jShowDlg::freshDialog()
{
    ProbeDlg dialog;
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.objectName(), QStringLiteral("jShowDlg"));
    // ProbeDlg must not carry Q_OBJECT of its own: the meta object would then name the probe, and
    // the superclass and method counts below would shift by one level.
    QCOMPARE(dialog.metaObject()->className(), "jShowDlg");
    QCOMPARE(dialog.metaObject()->superClass()->className(), "QWidget");
    QCOMPARE(dialog.dlgHeight, 320);
    QVERIFY(dialog.title.isNull());
    QVERIFY(dialog.leftSoftKey.isNull());
    QVERIFY(dialog.rightSoftKey.isNull());
    QVERIFY(dialog.lines.isEmpty());
    QVERIFY(!dialog.hasLineEdit && !dialog.leftPressed && !dialog.rightPressed);
    QVERIFY(!dialog.errorTitle && !dialog.running && !dialog.result);
    QVERIFY(dialog.painter.isActive());
    // The buffer has this size whatever the skin says; hostileSkinIsBounded() finds the same size
    // with a huge dialog width.
    QCOMPARE(dialog.buffer->size(), QSize(240, 320));

    auto *field = dialog.findChild<ZLineEdit *>(QStringLiteral("LineEdit"));
    QVERIFY(field);
    QCOMPARE(field, dialog.field());
    QCOMPARE(field->parentWidget(), &dialog);
    QVERIFY(field->isHidden());
    QCOMPARE(field->classId(), 39);
    QCOMPARE(field->insertionMethod(), 0);
    // The field's title is empty but not null, and the two checks together hold it to that
    // difference.
    QVERIFY(!field->title().isNull());
    QVERIFY(field->title().isEmpty());

    const QMetaObject *meta = dialog.metaObject();
    // Subtracting the offset leaves just the methods the dialog class declares itself. Adding a
    // signal, slot or invokable there, or changing their order, fails these checks.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 2);
    QCOMPARE(meta->method(meta->methodOffset()).methodSignature(), QByteArray("repaint()"));
    QCOMPARE(meta->method(meta->methodOffset() + 1).methodSignature(), QByteArray("showLine()"));
    QCOMPARE(meta->method(meta->methodOffset()).access(), QMetaMethod::Public);
    QCOMPARE(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Slot);
}

void tst_jShowDlg::initSoftKeySetsLabelsAndClearsPresses()
{
    ProbeDlg dialog;
    // Both flags are raised first, as they start out false and clearing them would otherwise go
    // unnoticed.
    dialog.leftPressed = true;
    dialog.rightPressed = true;
    dialog.initSoftKey(QString(), QStringLiteral("OK"));
    QVERIFY(dialog.leftSoftKey.isNull());
    QCOMPARE(dialog.rightSoftKey, QStringLiteral("OK"));
    QVERIFY(!dialog.leftPressed);
    QVERIFY(!dialog.rightPressed);

    // A null label and an empty one must stay distinguishable, so initSoftKey() may not turn one
    // into the other.
    dialog.initSoftKey(QStringLiteral(""), QString());
    QVERIFY(!dialog.leftSoftKey.isNull());
    QVERIFY(dialog.leftSoftKey.isEmpty());
    QVERIFY(dialog.rightSoftKey.isNull());
}

void tst_jShowDlg::destructionDeletesTextField()
{
    auto *dialog = new ProbeDlg;
    // QPointer becomes null when its object is destroyed, which shows the deletion without
    // touching freed memory.
    QPointer<QLineEdit> field = dialog->field();
    QVERIFY(field);
    delete dialog;
    QVERIFY(!field);
}

void tst_jShowDlg::derivedDefaults_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("expected");
    // What the defaults give beyond the members they fill (those: tst_skinkeys).
    QTest::newRow("title-font-pixels") << "titleFont.pixelSize" << 19;
    QTest::newRow("text-font-pixels") << "textFont.pixelSize" << 13;
    QTest::newRow("soft-key-font-pixels") << "softKeyFont.pixelSize" << 15;
    // The field is 10 pixels narrower than the dialog: 240 - 10 here, and 200 - 10 = 190 in the
    // settings rows.
    QTest::newRow("field-width") << "lineEdit.width" << 230;
    QTest::newRow("field-height") << "lineEdit.height" << 24;
}

void tst_jShowDlg::derivedDefaults()
{
    QFETCH(QString, member);
    QFETCH(int, expected);
    ProbeDlg dialog; // no settings file at all
    QCOMPARE(intMember(member)(dialog), expected);
}

void tst_jShowDlg::defaultFonts()
{
    ProbeDlg dialog;
    // The platform's default family; bold title, light body and labels.
    const QString family = QApplication::font().family();
    // The expected family is asked for at run time, so the test does not depend on which fonts a
    // machine has.
    QCOMPARE(dialog.titleFont.family(), family);
    QCOMPARE(dialog.textFont.family(), family);
    QCOMPARE(dialog.softKeyFont.family(), family);
    QCOMPARE(dialog.titleFont.weight(), int(QFont::Black));
    QCOMPARE(dialog.textFont.weight(), int(QFont::Light));
    QCOMPARE(dialog.softKeyFont.weight(), int(QFont::Light));
    QVERIFY(!dialog.titleFont.italic());
}

void tst_jShowDlg::settingsFromFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("expected");

    // The level is held to the range 0 to 3, and values outside go to the nearer end.
    QTest::newRow("vibrate-level-above-3")
        << QByteArray("[Setting]\nVibrateLevel = 9\n") << "vibrateLevel" << 3;
    QTest::newRow("vibrate-level-negative")
        << QByteArray("[Setting]\nVibrateLevel = -1\n") << "vibrateLevel" << 0;
    QTest::newRow("vibrate-level-kept")
        << QByteArray("[Setting]\nVibrateLevel = 2\n") << "vibrateLevel" << 2;
    QTest::newRow("vibrate-duration-negative")
        << QByteArray("[Setting]\nVibrateDuration = -40\n") << "vibrateDuration" << 0;
    QTest::newRow("vibrate-duration-kept")
        << QByteArray("[Setting]\nVibrateDuration = 250\n") << "vibrateDuration" << 250;
    QTest::newRow("width-200") << QByteArray("[Setting]\nWidth = 200\n") << "dlgWidth" << 200;
    QTest::newRow("width-200-field")
        << QByteArray("[Setting]\nWidth = 200\n") << "lineEdit.width" << 190;
    // Digits at the start count and the rest is ignored.
    QTest::newRow("width-200px") << QByteArray("[Setting]\nWidth = 200px\n") << "dlgWidth" << 200;
    // Without leading digits the value is 0; the default of 240 does not come back.
    QTest::newRow("width-letters-only")
        << QByteArray("[Setting]\nWidth = wide\n") << "dlgWidth" << 0;
    QTest::newRow("pos-x") << QByteArray("[Setting]\nPosX = -20\n") << "posX" << -20;
    // A written 0 is a real choice and must not be mistaken for a missing key.
    QTest::newRow("border-size-0-stays")
        << QByteArray("[MainRegion]\nBorderSize = 0\n") << "borderSize" << 0;
    QTest::newRow("body-font-size")
        << QByteArray("[MainRegion]\nFontSize = 11\n") << "textFont.pixelSize" << 11;
    QTest::newRow("title-font-size")
        << QByteArray("[Title]\nFontSize = 24\n") << "titleFont.pixelSize" << 24;
    QTest::newRow("soft-key-font-size")
        << QByteArray("[SoftKey]\nFontSize = 12\n") << "softKeyFont.pixelSize" << 12;
    QTest::newRow("edit-height") << QByteArray("[EditLine]\nHeight = 30\n") << "lineEdit.height"
                                 << 30;
    // Negative padding is allowed and moves the body up, even over the title bar; one row of
    // pictureMatchesPlainDrawing() relies on that.
    QTest::newRow("padding-negative-kept")
        << QByteArray("[MainRegion]\nVerticalPadding = -8\n") << "verticalPadding" << -8;

    // Hostile values are limited; everything within the limits is kept as it is.
    QTest::newRow("width-huge") << QByteArray("[Setting]\nWidth = 2000000000\n") << "dlgWidth"
                                << 32767;
    QTest::newRow("width-negative") << QByteArray("[Setting]\nWidth = -5\n") << "dlgWidth" << 0;
    // The dialog width is limited to 0 first, and taking 10 off that would give -10, yet the field
    // must end up with width 0.
    QTest::newRow("width-negative-field")
        << QByteArray("[Setting]\nWidth = -5\n") << "lineEdit.width" << 0;
    QTest::newRow("width-above-screen-kept")
        << QByteArray("[Setting]\nWidth = 300\n") << "dlgWidth" << 300;
    // A number too long for the integer type must settle at the upper limit and not wrap round or
    // become 0.
    QTest::newRow("width-past-long")
        << QByteArray("[Setting]\nWidth = 99999999999999999999\n") << "dlgWidth" << 32767;
    QTest::newRow("pos-x-huge") << QByteArray("[Setting]\nPosX = -2000000000\n") << "posX"
                                << -32767;
    QTest::newRow("border-size-huge")
        << QByteArray("[MainRegion]\nBorderSize = 100000\n") << "borderSize" << 32767;
    QTest::newRow("border-size-negative")
        << QByteArray("[MainRegion]\nBorderSize = -3\n") << "borderSize" << 0;
    // Font sizes have a lower limit of 1, because QFont accepts only pixel sizes above 0.
    QTest::newRow("font-size-0") << QByteArray("[MainRegion]\nFontSize = 0\n") << "fontSize" << 1;
    QTest::newRow("font-size-0-pixels")
        << QByteArray("[MainRegion]\nFontSize = 0\n") << "textFont.pixelSize" << 1;
    QTest::newRow("font-size-huge")
        << QByteArray("[Title]\nFontSize = 100000\n") << "titleFont.pixelSize" << 1024;
    QTest::newRow("title-height-huge")
        << QByteArray("[Title]\nHeight = 2000000000\n") << "titleHeight" << 32767;
    // The strip height is limited on both sides but keeps its sign, unlike the dialog width and
    // border size, where negatives become 0.
    QTest::newRow("soft-key-height-negative-huge")
        << QByteArray("[SoftKey]\nHeight = -2000000000\n") << "softKeyHeight" << -32767;
    QTest::newRow("edit-height-negative")
        << QByteArray("[EditLine]\nHeight = -24\n") << "lineEdit.height" << 0;
}

void tst_jShowDlg::settingsFromFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, member);
    QFETCH(int, expected);
    // Has to precede the construction below, which is when the file is read.
    m_skin->write(settingsFile, ini);
    ProbeDlg dialog;
    QCOMPARE(intMember(member)(dialog), expected);
}

void tst_jShowDlg::fontScaleReachesTextField()
{
    {
        // The inner block destroys this dialog before the file is written, so the default scale
        // and the scale from the file come from two separate constructions.
        ProbeDlg dialog;
        QCOMPARE(dialog.field()->fontScale(), 1.0f);
    }
    m_skin->write(settingsFile, "[EditLine]\nFontSize = 25\n");
    ProbeDlg dialog;
    QCOMPARE(dialog.editFontSize, 25);
    QCOMPARE(dialog.field()->fontScale(), 2.0f);
}

void tst_jShowDlg::colourSpellings()
{
    // The soft key colours are left out of this file, so softKeyFontActiveColor keeps its default
    // and serves as the expected value for the upper-case #0088FF.
    m_skin->write(settingsFile, "[MainRegion]\nBgColor = nonsense\nFontColor = #ABCDEF\n"
                                "[Title]\nFontColor = #0088FF\n");
    ProbeDlg dialog;
    // Upper and lower case give the same colour.
    QCOMPARE(dialog.titleFontColor, dialog.softKeyFontActiveColor);
    QCOMPARE(dialog.fontColor, QColor(0xab, 0xcd, 0xef));
    // An unparsable colour stays invalid; the default is not used in its place.
    QVERIFY(!dialog.bgColor.isValid());
}

void tst_jShowDlg::bodyFontIsTheDialogs_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("default") << QByteArray() << 13;
    QTest::newRow("font-size-11") << QByteArray("[MainRegion]\nFontSize = 11\n") << 11;
    QTest::newRow("font-size-0-limited") << QByteArray("[MainRegion]\nFontSize = 0\n") << 1;
}

void tst_jShowDlg::bodyFontIsTheDialogs()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, pixelSize);
    m_skin->write(settingsFile, ini);
    ProbeDlg dialog;
    // A skin tool measures the body text with this font; it must be the dialog's own.
    QCOMPARE(dialog.textFont, DialogForms::bodyFont(dialog.fontSize));
    QCOMPARE(DialogForms::bodyFont(dialog.fontSize).pixelSize(), pixelSize);
    QCOMPARE(dialog.titleFont.family(), DialogForms::initialFont(QFont::Black).family());
}

void tst_jShowDlg::setTextFillsGreedily_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("default-13") << 13;
    QTest::newRow("large-24") << 24;
}

void tst_jShowDlg::setTextFillsGreedily()
{
    QFETCH(int, pixelSize);
    ProbeDlg dialog;
    // A font change after construction must not reuse widths measured in the old font.
    dialog.setText(QStringLiteral("warm the width cache"));
    // The font is changed directly on the member, with no call that would tell the dialog about
    // it; setText() has to notice by itself.
    dialog.textFont.setPixelSize(pixelSize);

    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog and keeps "
                                        "running until the line is full of words again");
    dialog.setText(text);
    const QFontMetrics metrics(dialog.textFont);
    // The room for a line is the dialog width less the widest character of the font and a further
    // 10 pixels.
    const int available = dialog.dlgWidth - metrics.maxWidth() - 10;
    // Adds up the advance of each character by itself, so kerning between neighbours plays no
    // part. Measuring the whole string at once could give another width near the limit.
    auto widthOf = [&](const QString &s) {
        int width = 0;
        for (QChar c : s)
            width += metrics.horizontalAdvance(c);
        return width;
    };

    QCOMPARE(dialog.lineHeight, metrics.height());
    // With a single line the greedy check in the loop would have nothing to compare.
    QVERIFY(dialog.lines.size() > 1);
    // Single spaces only: the dropped break spaces put back give the text again.
    QCOMPARE(dialog.lines.join(QLatin1Char(' ')), text);
    for (int i = 0; i < dialog.lines.size(); ++i) {
        // First half of the rule: no line is wider than the room it has.
        QVERIFY2(widthOf(dialog.lines.at(i)) <= available, qPrintable(dialog.lines.at(i)));
        if (i + 1 < dialog.lines.size()) {
            // Second half: the first word of the following line must not have fitted on this one.
            // If "The quick brown" is followed by "fox jumps", then "The quick brown fox" has to
            // be too wide. The last line has no follower and is left out.
            const QString withNextWord = dialog.lines.at(i) + QLatin1Char(' ')
                                         + dialog.lines.at(i + 1).section(QLatin1Char(' '), 0, 0);
            QVERIFY2(widthOf(withNextWord) > available, qPrintable(withNextWord));
        }
    }
}

void tst_jShowDlg::setTextReplacesEarlierLines()
{
    ProbeDlg dialog;
    dialog.setText(QStringLiteral("One\nTwo\nThree"));
    // A newline always ends a line, however much room is left on it.
    QCOMPARE(dialog.lines, (QStringList{"One", "Two", "Three"}));
    dialog.setText(QStringLiteral("Four"));
    QCOMPARE(dialog.lines, QStringList{"Four"});
}

void tst_jShowDlg::setTextOfNothing()
{
    ProbeDlg dialog;
    dialog.setText(QStringLiteral("Something"));
    // An impossible value, so the check below proves that setText() sets the height even when
    // there is no text. The message height needs it in that case too.
    dialog.lineHeight = -1;
    dialog.setText(QString());
    QVERIFY(dialog.lines.isEmpty());
    QCOMPARE(dialog.lineHeight, QFontMetrics(dialog.textFont).height());
    dialog.lineHeight = -1;
    dialog.setText(QStringLiteral(""));
    QVERIFY(dialog.lines.isEmpty());
    QCOMPARE(dialog.lineHeight, QFontMetrics(dialog.textFont).height());
}

void tst_jShowDlg::setTextKeepsClustersWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineCount");
    // A code point above 0xffff takes two QChars in a QString, a high and a low surrogate. The
    // single "a" in front puts the pairs at odd positions, so a break at an even index such as 2
    // would cut one in half.
    const char32_t grin = 0x1f600;
    QTest::newRow("a-and-40-emoji") << "a" + QString::fromUcs4(&grin, 1).repeated(40) << -1;
    // All 60 accents combine with the one letter, so there is no place where a break is allowed
    // and the text must stay on one line.
    QTest::newRow("e-and-60-accents") << "e" + QString(QChar(0x0301)).repeated(60) << 1;
}

void tst_jShowDlg::setTextKeepsClustersWhole()
{
    QFETCH(QString, text);
    QFETCH(int, lineCount);
    ProbeDlg dialog;
    dialog.setText(text);
    // -1: wider than the dialog, so it must break somewhere.
    if (lineCount < 0)
        QVERIFY(dialog.lines.size() > 1);
    else
        QCOMPARE(dialog.lines.size(), lineCount);
    // Neither text has a space, so no character may be dropped at a break and joining with nothing
    // must give the text back.
    QCOMPARE(dialog.lines.join(QString()), text);
    for (const QString &line : std::as_const(dialog.lines)) {
        // A line that starts with a low surrogate or a combining mark was cut off from what it
        // belongs to, and so was one that ends with a high surrogate.
        QVERIFY2(!line.front().isLowSurrogate() && !line.front().isMark(), qPrintable(line));
        QVERIFY2(!line.back().isHighSurrogate(), qPrintable(line));
    }
}

void tst_jShowDlg::frameAndTitleBar()
{
    m_skin->write(settingsFile, paletteSkin);
    ProbeDlg dialog;
    drawMessage(dialog, QStringLiteral("Body"));
    const QImage image = dialog.picture();

    const QRgb frame = rgb(dialog.borderColor), fill = rgb(dialog.bgColor);
    QCOMPARE(image.pixel(0, 80), frame); // left edge below the title bar
    QCOMPARE(image.pixel(3, 80), fill);
    // The title bar is drawn after the frame, so here its border colour replaces the frame's on
    // column 0.
    QCOMPARE(image.pixel(0, 25), rgb(dialog.titleBorderColor)); // the title bar covers the frame
    QCOMPARE(image.pixel(5, 0), rgb(dialog.titleBorderColor));
    // A bar of height 50 has its lower outline on row 50, one past its size, so the dialog's fill
    // starts at row 51.
    QCOMPARE(image.pixel(5, 50), rgb(dialog.titleBorderColor));
    QCOMPARE(image.pixel(5, 25), rgb(dialog.titleBgColor));
    QCOMPARE(image.pixel(5, 51), fill);
    // Nothing is drawn below the dialog: the buffer stays transparent there.
    QCOMPARE(qAlpha(image.pixel(5, dialog.dlgHeight + 2)), 0);
}

void tst_jShowDlg::titleColour_data()
{
    QTest::addColumn<bool>("error");
    QTest::newRow("normal") << false;
    QTest::newRow("error") << true;
}

void tst_jShowDlg::titleColour()
{
    QFETCH(bool, error);
    m_skin->write(settingsFile, paletteSkin);
    ProbeDlg dialog;
    drawMessage(dialog, QStringLiteral("Body"), "L", "R");
    // Kept before the flag changes, as the picture everything outside the title is compared with.
    // In the "normal" row it also shows that a second paint() changes nothing.
    const QImage normal = dialog.picture();
    dialog.errorTitle = error;
    dialog.paint();
    const QImage image = dialog.picture();

    // Leaves out the outline, whose blue would otherwise win as the pixel farthest from the green
    // fill.
    const QRect titleInside(1, 1, dialog.dlgWidth - 2, dialog.titleHeight - 2);
    const QRgb ink = strongestInk(image, titleInside, rgb(dialog.titleBgColor));
    const QRgb wanted = rgb(error ? dialog.titleErrorColor : dialog.titleFontColor);
    const QRgb other = rgb(error ? dialog.titleFontColor : dialog.titleErrorColor);
    // The two candidate colours are 510 apart, and the black title face has strokes thick enough
    // to come close to the pen colour. A plain distance therefore does here, while the light
    // labels need isBlendOf().
    QVERIFY(distance(ink, wanted) < distance(ink, other));
    QVERIFY(distance(ink, wanted) < 60);

    // The title text's colour is all that changes.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!titleInside.contains(x, y))
                QCOMPARE(image.pixel(x, y), normal.pixel(x, y));
        }
    }
}

void tst_jShowDlg::bodyLinePositions()
{
    m_skin->write(settingsFile, paletteSkin);
    ProbeDlg dialog;
    drawMessage(dialog, QStringLiteral("One\nTwo\nThree"));
    QCOMPARE(dialog.lines.size(), 3);
    const QImage image = dialog.picture();
    const QRgb fill = rgb(dialog.bgColor);
    // From the top of one line to the top of the next: the text height and the 4 pixel gap.
    const int step = dialog.lineHeight + 4;
    const int stripTop = dialog.dlgHeight - dialog.softKeyHeight;
    // The last line's rectangle ends one padding above the strip.
    QCOMPARE(70 + 3 * step - 4 + 20, stripTop);

    for (int i = 0; i < 3; ++i) {
        const QRect line(1, 70 + i * step, dialog.dlgWidth - 2, dialog.lineHeight);
        QVERIFY2(hasInk(image, line, fill), qPrintable(QString::number(i)));
        // Centred: as much room left of the text as right of it, within a pixel or two.
        int left = line.right(), right = line.left();
        // left begins at the right end and right at the left end, so the first text pixel found
        // sets both.
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x <= line.right(); ++x) {
                if (image.pixel(x, y) != fill) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        // Text on columns 100 to 139 of a 240 wide dialog leaves 100 on the left and 240 - 1 - 139
        // = 100 on the right.
        QVERIFY(qAbs(left - (dialog.dlgWidth - 1 - right)) <= 3);
    }
    // Goes through the rows between title bar and strip and expects plain fill wherever no line
    // lies.
    for (int y = 51; y < stripTop; ++y) {
        const int offset = y - 70;
        // With a line height of 16 the step is 20, so offset 17 falls in a gap. The test for a
        // negative offset is needed because C++ division rounds towards zero: at offset -10 the
        // remainder is -10 and the quotient 0, which would count as inside the first line.
        const bool inLine = offset >= 0 && offset % step < dialog.lineHeight && offset / step < 3;
        if (!inLine)
            QVERIFY2(!hasInk(image, QRect(1, y, dialog.dlgWidth - 2, 1), fill),
                     qPrintable(QString::number(y)));
    }
}

void tst_jShowDlg::emptyBodyDrawsNoText()
{
    m_skin->write(settingsFile, paletteSkin);
    ProbeDlg dialog;
    drawMessage(dialog, QString(), "L", "R");
    // Title, padding above and below, and strip. The gap of 4 is taken off even though there is no
    // line, which makes 106.
    QCOMPARE(dialog.dlgHeight, 50 + 40 + 20 - 4);
    const QImage image = dialog.picture();
    const int stripTop = dialog.dlgHeight - dialog.softKeyHeight;
    QVERIFY(!hasInk(image, QRect(1, 51, 238, stripTop - 51), rgb(dialog.bgColor)));
    QCOMPARE(image.pixel(5, 25), rgb(dialog.titleBgColor));
    QCOMPARE(image.pixel(5, stripTop + 5), rgb(dialog.softKeyBgColor));
}

void tst_jShowDlg::softKeyBoxes_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("half");
    QTest::newRow("width-240") << QByteArray() << 120;
    QTest::newRow("odd-width-239") << QByteArray("[Setting]\nWidth = 239\n") << 119;
}

void tst_jShowDlg::softKeyBoxes()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, half);
    // The palette text ends with a newline, so the added section starts on a line of its own.
    m_skin->write(settingsFile, paletteSkin + ini);
    ProbeDlg dialog;
    drawMessage(dialog, QStringLiteral("Body")); // no labels: empty boxes
    const QImage image = dialog.picture();
    const int top = dialog.dlgHeight - 20;
    const QRgb border = rgb(dialog.softKeyBorderColor), fill = rgb(dialog.softKeyBgColor);

    // Left box (0, top, half, 20).
    QCOMPARE(image.pixel(0, top + 5), border);
    QCOMPARE(image.pixel(5, top), border);
    // The left box's right outline falls on column half, where the right box covers it, so the
    // last column of the left half is still fill.
    QCOMPARE(image.pixel(half - 1, top + 5), fill);
    // Right box (half, top, half, 20).
    QCOMPARE(image.pixel(half, top + 5), border);
    QCOMPARE(image.pixel(half + 5, top), border);
    QCOMPARE(image.pixel(half + 5, top + 5), fill);
    if (2 * half < 240) {
        // One pixel short of the dialog's right edge, where the frame shows.
        QCOMPARE(image.pixel(2 * half, top + 5), border);
        QCOMPARE(image.pixel(2 * half - 1, top + 5), fill);
        QCOMPARE(image.pixel(239, top + 5), rgb(dialog.borderColor));
    } else {
        // For width 240 the right outline would be on column 240, outside the picture, so the fill
        // runs to the edge.
        QCOMPARE(image.pixel(239, top + 5), fill);
    }
    QCOMPARE(image.pixel(5, top - 1), rgb(dialog.bgColor));
    // A box without a label holds no text.
    for (int x = 1; x < half; ++x) {
        // Starts below the top outline and stops before row dlgHeight, which holds the bottom one.
        for (int y = top + 1; y < dialog.dlgHeight; ++y)
            QCOMPARE(image.pixel(x, y), fill);
    }
}

void tst_jShowDlg::pressedKeyChangesOnlyItsBox_data()
{
    QTest::addColumn<bool>("left");
    QTest::newRow("left-pressed") << true;
    QTest::newRow("right-pressed") << false;
}

void tst_jShowDlg::pressedKeyChangesOnlyItsBox()
{
    QFETCH(bool, left);
    m_skin->write(settingsFile, paletteSkin);
    ProbeDlg dialog;
    drawMessage(dialog, QStringLiteral("Body"), QStringLiteral("Cancel"), QStringLiteral("OK"));
    // Taken before the flag is set, to serve both as the picture of the released key and as the
    // yardstick for everything outside the box.
    const QImage normal = dialog.picture();
    (left ? dialog.leftPressed : dialog.rightPressed) = true;
    dialog.paint();
    const QImage pressed = dialog.picture();

    // The strip is 20 high and its lower outline adds a row, making 21. Column 120 belongs to the
    // right box, which is drawn second, so the left box counts 120 columns and the right one 121.
    const int top = dialog.dlgHeight - 20;
    // The box with its outline: one pixel more each way than its size.
    const QRect box = left ? QRect(0, top, 120, 21) : QRect(120, top, 121, 21);
    for (const QImage *image : {&normal, &pressed}) {
        const bool active = image == &pressed;
        const QRgb border =
            rgb(active ? dialog.softKeyBorderActiveColor : dialog.softKeyBorderColor);
        const QRgb fill = rgb(active ? dialog.softKeyBgActiveColor : dialog.softKeyBgColor);
        const QRgb label = rgb(active ? dialog.softKeyFontActiveColor : dialog.softKeyFontColor);
        QCOMPARE(image->pixel(box.left() + 5, top), border);
        QCOMPARE(image->pixel(box.left() + 3, top + 3), fill);
        // Trims the outline from the searched area, since a border pixel could be farther from the
        // fill than the text. On the right key it also keeps the search inside the buffer: column
        // 240 becomes 238.
        const QRgb ink = strongestInk(*image, box.adjusted(1, 1, -2, -2), fill);
        QVERIFY(isBlendOf(ink, fill, label));
    }
    // The other key and everything above the strip stay as they were.
    for (int y = 0; y < pressed.height(); ++y) {
        for (int x = 0; x < pressed.width(); ++x) {
            if (!box.contains(x, y))
                QCOMPARE(pressed.pixel(x, y), normal.pixel(x, y));
        }
    }
}

void tst_jShowDlg::pictureMatchesPlainDrawing_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    // Long enough to wrap in the default font, so the rows also compare where the lines are
    // placed.
    const QString body = QStringLiteral("The message and its attachments will be removed");
    QTest::newRow("defaults") << QByteArray() << "Delete" << body << "Cancel"
                              << "OK";
    QTest::newRow("palette") << paletteSkin << "Delete" << body << "Cancel"
                             << "OK";
    QTest::newRow("thick-border") << QByteArray("[MainRegion]\nBorderSize = 3\n") << "Delete"
                                  << body << "Cancel"
                                  << "OK";
    QTest::newRow("no-border") << QByteArray("[MainRegion]\nBorderSize = 0\n") << "Delete" << body
                               << QString() << "OK";
    // What was in the buffer shows through these fills, so the reference is right only if it is
    // drawn over the same earlier picture.
    QTest::newRow("translucent-colours")
        << QByteArray("[MainRegion]\nBgColor = #80ffffff\nBorderColor = #40ff0000\n"
                      "FontColor = #80000000\n[Title]\nBgColor = #800000ff\n"
                      "[SoftKey]\nBorderColor = #8000ff00\n")
        << "Delete" << body << "Cancel"
        << "OK";
    QTest::newRow("invalid-colours")
        << QByteArray("[MainRegion]\nBgColor = none\n[Title]\nFontColor = none\n"
                      "[SoftKey]\nBgColor = none\n")
        << "Delete" << body << "Cancel"
        << "OK";
    // 139 halves to 69, leaving an uncovered column beside the right box, and the narrow width
    // forces more line breaks.
    QTest::newRow("odd-narrow-width")
        << QByteArray("[Setting]\nWidth = 139\n") << "Delete" << body << "Cancel"
        << "OK";
    QTest::newRow("texts-wider-than-boxes")
        << QByteArray() << "A title far too long for the dialog to hold" << body
        << "A long cancel label"
        << "A long OK label";
    // The first line starts at 50 - 120 = -70, above the buffer, while the repeated text makes the
    // body long enough to run on below it.
    QTest::newRow("lines-above-and-below-buffer")
        << QByteArray("[MainRegion]\nVerticalPadding = -120\n") << "Delete"
        << QString(body + QLatin1Char(' ')).repeated(12) << "Cancel"
        << "OK";
    // The body starts at -10 + 20 = 10 here, and the soft key boxes have no inside at all.
    QTest::newRow("negative-and-zero-heights")
        << QByteArray("[Title]\nHeight = -10\n[SoftKey]\nHeight = 0\n") << "Delete" << body
        << "Cancel"
        << "OK";
    QTest::newRow("big-fonts") << QByteArray("[Title]\nFontSize = 90\n[MainRegion]\nFontSize = 60\n"
                                             "[SoftKey]\nFontSize = 40\n")
                               << "Delete" << body << "Cancel"
                               << "OK";
}

void tst_jShowDlg::pictureMatchesPlainDrawing()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, left);
    QFETCH(QString, right);
    m_skin->write(settingsFile, ini);
    ProbeDlg dialog;
    drawMessage(dialog, body, left, right);
    // Set after drawMessage(), which puts its own title in place and paints once with it.
    dialog.title = title;
    // The reference needs the buffer exactly as it is just before the paint() it is compared with,
    // so this must stay directly above that call.
    QImage before = dialog.picture();
    dialog.paint();
    QCOMPARE(dialog.picture(), referencePicture(dialog, before));

    // Every change of what is drawn shows in the next picture.
    dialog.title = QStringLiteral("Changed");
    dialog.errorTitle = true;
    dialog.leftPressed = true;
    // Swaps the labels and clears the left flag raised just above, so the next picture has the
    // left key released and, after the line below, the right key pressed.
    dialog.initSoftKey(right, left);
    dialog.rightPressed = true;
    dialog.textFont.setPixelSize(dialog.textFont.pixelSize() + 3);
    // The new font size takes effect on line breaks and line height only through setText(). The
    // dialog height stays as it was, which does no harm as both drawings use the same members.
    dialog.setText(QStringLiteral("Other\nlines"));
    dialog.fontColor = QColor(Qt::darkRed);
    before = dialog.picture();
    dialog.paint();
    QCOMPARE(dialog.picture(), referencePicture(dialog, before));
}

void tst_jShowDlg::textsFallBackToRegularFace_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("fallsBack");
    // The body and the soft keys are in the light face, which has no Hebrew
    // (and Qt would draw Arabic from another family); the title's black face
    // has both. Words without a space of the light face between them.
    QTest::newRow("hebrew") << QString::fromUtf8("שאלה") << QString::fromUtf8("שלום\nעולם")
                            << QString::fromUtf8("ביטול") << true;
    QTest::newRow("arabic") << QString::fromUtf8("سؤال") << QString::fromUtf8("مرحبا\nبالعالم")
                            << QString::fromUtf8("إلغاء") << true;
    QTest::newRow("cyrillic") << QString::fromUtf8("Вопрос") << QString::fromUtf8("Привет\nмир")
                              << QString::fromUtf8("Отмена") << false;
}

void tst_jShowDlg::textsFallBackToRegularFace()
{
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, label);
    QFETCH(bool, fallsBack);
    ProbeDlg dialog;
    // The untouched buffer, used as base for both references below. The dialog itself paints twice
    // over it, so the match relies on the default fills being opaque.
    const QImage before = dialog.picture();
    drawMessage(dialog, body, label, label);
    dialog.title = title;
    dialog.paint();
    const QImage picture = dialog.picture();
    QCOMPARE(dialog.lines.size(), 2);

    // Has to be drawn before the two fonts are replaced, because referencePicture() reads them
    // from the dialog.
    const QImage plain = referencePicture(dialog, before);
    // The same texts drawn plainly in the regular face of the family.
    dialog.textFont = GlyphFallback::regularOf(dialog.textFont);
    dialog.softKeyFont = GlyphFallback::regularOf(dialog.softKeyFont);
    const QImage regular = referencePicture(dialog, before);
    // A text stamped from a layout is smoothed a little apart from drawText()
    // at an edge here and there; a missing-glyph box or another face is far apart.
    QCOMPARE(nearlySame(picture, regular, 48), fallsBack);
    // When a fallback is due, the picture must differ from a drawing with the light face; when
    // none is, it must equal that drawing exactly.
    QCOMPARE(picture == plain, !fallsBack);
}

void tst_jShowDlg::fittingBodyIsDrawnWhole_data()
{
    QTest::addColumn<bool>("fillScreen");
    QTest::newRow("one-line") << false;
    QTest::newRow("as-many-lines-as-fit") << true;
}

void tst_jShowDlg::fittingBodyIsDrawnWhole()
{
    QFETCH(bool, fillScreen);
    ProbeDlg dialog;
    // Measured here because the number of lines is needed before the dialog has laid out any text.
    const int step = QFontMetrics(dialog.textFont).height() + 4;
    // The message form's height is 106 and a step a line with the defaults.
    const int lineCount = fillScreen ? (320 - 106) / step : 1;
    QStringList body;
    for (int i = 1; i <= lineCount; ++i)
        body.append(QStringLiteral("Line %1").arg(i));
    const QImage before = dialog.picture();
    // A notice slides in and returns; the picture stays as it was drawn.
    QCOMPARE(dialog.Show(QStringLiteral("Title"), body.join(QLatin1Char('\n')), 3), false);
    QCOMPARE(dialog.lines.size(), lineCount);
    QCOMPARE(dialog.dlgHeight, 106 + lineCount * step);
    if (fillScreen)
        QVERIFY(dialog.dlgHeight + step > 320); // one line more would not fit
    QCOMPARE(dialog.picture(), referencePicture(dialog, before));
}

void tst_jShowDlg::repaintHidesFieldOnlyInInputForm()
{
    ProbeDlg dialog;
    dialog.field()->show();
    dialog.hasLineEdit = false;
    dialog.repaint();
    // The dialog is not on screen, so isVisible() would be false for any child. isVisibleTo()
    // tells whether the field would appear along with its parent.
    QVERIFY(dialog.field()->isVisibleTo(&dialog));
    dialog.hasLineEdit = true;
    dialog.repaint();
    QVERIFY(dialog.field()->isHidden());

    // The slot by its name is the dialog's own, not the toolkit's repaint().
    dialog.field()->show();
    QVERIFY(QMetaObject::invokeMethod(&dialog, "repaint"));
    QVERIFY(dialog.field()->isHidden());
}

void tst_jShowDlg::repaintCopiesPictureToScreen()
{
    m_skin->write(settingsFile, paletteSkin);
    ProbeDlg dialog;
    drawMessage(dialog, QStringLiteral("On screen"), "L", "R");
    // drawMessage() sets the dialog's members but not the widget's size, and the grabbed picture
    // has to match the cropped buffer.
    dialog.resize(dialog.dlgWidth, dialog.dlgHeight);
    dialog.show();
    // Shown afresh, the dialog is see-through until a copy reaches it.
    QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // This point lies in the title bar, which is already drawn in the buffer, so a transparent
    // pixel shows that paint() alone puts nothing on the widget.
    QCOMPARE(qAlpha(shown.pixel(5, 25)), 0);

    dialog.repaint();
    shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The buffer is taller than this dialog, so only the part the dialog covers is compared.
    QCOMPARE(shown, dialog.picture().copy(0, 0, dialog.dlgWidth, dialog.dlgHeight));
}

void tst_jShowDlg::hostileSkinIsBounded()
{
    m_skin->write(settingsFile, "[Setting]\nWidth = 2000000000\nPosX = 2147483647\n"
                                "[MainRegion]\nBorderSize = 100000\nFontSize = 100000\n"
                                "VerticalPadding = 2147483647\n"
                                "[Title]\nHeight = 2147483647\nFontSize = 0\n"
                                "[SoftKey]\nHeight = 2147483647\nFontSize = -4\n"
                                "[EditLine]\nHeight = 2147483647\nFontSize = -2147483648\n");
    ProbeDlg dialog;
    QCOMPARE(dialog.dlgWidth, DialogSettings::MaxCoordinate);
    QCOMPARE(dialog.textFont.pixelSize(), DialogSettings::MaxFontPixelSize);
    // The title size was 0 and the soft key size -4; both are raised to the lower limit.
    QCOMPARE(dialog.titleFont.pixelSize(), 1);
    QCOMPARE(dialog.softKeyFont.pixelSize(), 1);
    QCOMPARE(dialog.field()->height(), DialogSettings::MaxCoordinate);

    dialog.title = QStringLiteral("Title");
    dialog.initSoftKey(QStringLiteral("Cancel"), QStringLiteral("OK"));
    // One word of 2000 letters offers no space to break at, so setText() has to break inside it
    // and still come to an end.
    dialog.setText(QString(2000, QLatin1Char('W')) + QStringLiteral(" end"));
    QVERIFY(dialog.lineHeight > 0);
    // Every height given here is at or near its limit, and the sum must come out as
    // MaxDialogHeight rather than overflow.
    dialog.dlgHeight = DialogForms::inputHeight(dialog.titleHeight, dialog.lines.size(),
                                                dialog.lineHeight, dialog.verticalPadding,
                                                dialog.softKeyHeight, dialog.field()->height());
    QCOMPARE(dialog.dlgHeight, DialogForms::MaxDialogHeight);
    // The members now place most of the drawing far outside the buffer; painting must still finish
    // and leave the buffer's size alone.
    dialog.paint();
    QCOMPARE(dialog.buffer->size(), QSize(240, 320));
}

void tst_jShowDlg::screenshotOfConfirmation()
{
    ProbeDlg dialog;
    drawMessage(dialog,
                QStringLiteral("The message and its attachments will be removed from "
                               "this phone."),
                QStringLiteral("Cancel"), QStringLiteral("OK"));
    // drawMessage() has already painted with its own title, so the new one needs the second
    // paint() below.
    dialog.title = QStringLiteral("Delete message");
    dialog.paint();
    const QImage shot = dialog.picture().copy(0, 0, dialog.dlgWidth, dialog.dlgHeight);
    // The picture goes to the directory the test is run from, under a fixed name, so each run
    // replaces the last one.
    const QString path =
        QDir::current().absoluteFilePath(QStringLiteral("jshowdlg-confirmation.png"));
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
    // Checked after saving, so the picture is there to look at even when the line count is wrong.
    QCOMPARE(dialog.lines.size(), 3);
}

// Supplies main() and the QApplication that widgets and fonts need. The moc file included below
// must follow the class, because Q_OBJECT is used in a source file here and not in a header.
QTEST_MAIN(tst_jShowDlg)
#include "tst_jshowdlg.moc"
