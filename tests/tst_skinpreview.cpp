#include "skindir.h"
#include "skinfiles.h"
#include "skinpreviewer.h"
#include "zconfig.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList Names{"menu",         "menu-pressed", "error", "message",
                        "confirmation", "notice",       "input"};

// The default skin's geometry: a menu 180 wide and 200 high above the
// 20-pixel soft-key bar, rows of 26, the second entry current.
constexpr int MenuTop = 320 - 20 - 200;
constexpr int RowHeight = 26;

QRect differingArea(const QImage &a, const QImage &b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// Top row of the dialog: the first row, from the top of the screen, in the
// title bar's outline colour at x = 5.
int dialogTop(const QImage &image, QRgb outline)
{
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(5, y) == outline)
            return y;
    }
    return -1;
}

QList<Preview> renderFolder(const QByteArray &menu, const QByteArray &dialog)
{
    const SkinDir dir;
    if (!menu.isNull())
        dir.write("/Options.ini", menu);
    if (!dialog.isNull())
        dir.write("/ShowDlg.ini", dialog);
    return SkinPreviewer::render(dir.path());
}

} // namespace

class tst_SkinPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFormInOrder();
    void pressedChangesOnlyTheCurrentRow();
    void dialogsShownWhole();
    void errorTitleInErrorColour();
    void defaultSkinLooksLikeNoSkin();
    void pacedSkinLooksUnpaced_data();
    void pacedSkinLooksUnpaced();
    void narrowDialogHidesBackdropLabels();
    void hostileSkinRenders();
    void toolWritesPicturesAndLeavesSkinAlone();
    void cleanup();

private:
    QList<Preview> m_defaults;
};

void tst_SkinPreview::initTestCase()
{
    m_defaults = renderFolder(QByteArray(), QByteArray());
}

void tst_SkinPreview::everyFormInOrder()
{
    QStringList names;
    for (const Preview &preview : std::as_const(m_defaults)) {
        names << preview.name;
        QCOMPARE(preview.image.size(), QSize(240, 320));
        QVERIFY(!preview.label.isEmpty());
    }
    QCOMPARE(names, Names);
}

void tst_SkinPreview::pressedChangesOnlyTheCurrentRow()
{
    // The default bar is as white as the current entry's text, which hides the
    // pressed font; a dark bar shows it.
    const QList<Preview> previews = renderFolder("[Cursor]\nColor = #204080\n", QByteArray());
    const QImage menu = previews.at(0).image;
    const QImage pressed = previews.at(1).image;
    // The menu's fill around the entries, and the cursor bar on the second row.
    QCOMPARE(menu.pixel(170, MenuTop + 5), qRgb(0x33, 0x33, 0x33));
    QCOMPARE(menu.pixel(170, MenuTop + RowHeight + 5), qRgb(0x20, 0x40, 0x80));
    QCOMPARE(menu.pixel(170, MenuTop - 5), pressed.pixel(170, MenuTop - 5));

    const QRect changed = differingArea(menu, pressed);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(QRect(0, MenuTop + RowHeight, 180, RowHeight).contains(changed),
             qPrintable(QStringLiteral("changed area %1,%2 %3x%4")
                            .arg(changed.x())
                            .arg(changed.y())
                            .arg(changed.width())
                            .arg(changed.height())));
}

void tst_SkinPreview::dialogsShownWhole()
{
    const QRgb outline = qRgb(0x55, 0x55, 0x55);
    const QRgb softKeys = qRgb(0x11, 0x11, 0x11);
    for (int i = 2; i < Names.size(); ++i) {
        const QImage &image = m_defaults.at(i).image;
        QCOMPARE(image.pixel(5, 319), softKeys);
        QVERIFY2(dialogTop(image, outline) > 0, qPrintable(Names.at(i)));
    }
    // A message and a notice of one line each are equally tall: caught in the
    // middle of its slide, the message would stand lower.
    QCOMPARE(dialogTop(m_defaults.at(3).image, outline),
             dialogTop(m_defaults.at(5).image, outline));
    // Two lines stand higher than one, and the input form higher still.
    QVERIFY(dialogTop(m_defaults.at(2).image, outline)
            < dialogTop(m_defaults.at(3).image, outline));
    QVERIFY(dialogTop(m_defaults.at(6).image, outline)
            < dialogTop(m_defaults.at(3).image, outline));
}

void tst_SkinPreview::errorTitleInErrorColour()
{
    const QRgb errorColour = qRgb(0xff, 0x33, 0x00);
    const QRgb titleColour = qRgb(0x00, 0x88, 0xff);
    QVERIFY(pixelsOf(m_defaults.at(2).image, errorColour) > 20);
    QCOMPARE(pixelsOf(m_defaults.at(2).image, titleColour), 0);
    QVERIFY(pixelsOf(m_defaults.at(3).image, titleColour) > 20);
    QCOMPARE(pixelsOf(m_defaults.at(3).image, errorColour), 0);
}

void tst_SkinPreview::defaultSkinLooksLikeNoSkin()
{
    const QList<Preview> skin = SkinPreviewer::render(QStringLiteral(JORVINT_SKINS_DIR "/default"));
    QCOMPARE(skin.size(), m_defaults.size());
    for (int i = 0; i < skin.size(); ++i) {
        // The status bar names the folder; everything below it must match.
        const QRect below(0, 20, 240, 300);
        QVERIFY2(skin.at(i).image.copy(below) == m_defaults.at(i).image.copy(below),
                 qPrintable(skin.at(i).name));
    }
}

void tst_SkinPreview::pacedSkinLooksUnpaced_data()
{
    QTest::addColumn<QString>("folder");

    // Every sample skin, so that a new one joins by itself.
    const QDir samples(QStringLiteral(JORVINT_SKINS_DIR));
    const QStringList names = samples.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << samples.filePath(name);
}

void tst_SkinPreview::pacedSkinLooksUnpaced()
{
    QFETCH(QString, folder);

    // The same skin with its slides back to back: its pictures are whole, as
    // dialogsShownWhole() shows. A paced slide must end in the same pictures.
    const SkinDir unpaced;
    for (const QString &name : SkinFiles::names()) {
        const SkinFiles::Contents contents = SkinFiles::read(folder + name);
        if (contents.state != SkinFiles::Contents::Read)
            continue;
        unpaced.write(name, contents.bytes);
        ZConfig config(name, true);
        config.writeEntry(QStringLiteral("Setting"), QStringLiteral("SlideDuration"),
                          QStringLiteral("0"));
        QVERIFY(config.flush());
    }
    const QList<Preview> expected = SkinPreviewer::render(unpaced.path());
    const QList<Preview> actual = SkinPreviewer::render(folder);
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        // The status bar names the folder; everything below it must match.
        const QRect below(0, 20, 240, 300);
        QVERIFY2(actual.at(i).image.copy(below) == expected.at(i).image.copy(below),
                 qPrintable(actual.at(i).name));
    }
}

void tst_SkinPreview::narrowDialogHidesBackdropLabels()
{
    // The home screen's soft-key bar shows beside a dialog 40 pixels narrower
    // than the screen; only the bar (one colour a row) may show there, not its
    // labels.
    const QList<Preview> previews =
        renderFolder(QByteArray(), "[Setting]\nWidth = 200\nPosX = 20\n");
    for (int i = 2; i < Names.size(); ++i) {
        for (int y = 300; y < 320; ++y) {
            const QImage row = previews.at(i).image.copy(0, y, 20, 1);
            QVERIFY2(pixelsOf(row, row.pixel(0, 0)) == 20,
                     qPrintable(QStringLiteral("%1, row %2").arg(Names.at(i)).arg(y)));
        }
    }
}

void tst_SkinPreview::hostileSkinRenders()
{
    const QList<Preview> previews =
        renderFolder("[BgSetting]\nWidth = 99999999\nHeight = -7\n[Cursor]\nHeight = 0\n"
                     "[Setting]\nAnimation = 2147483647\nAnimationDelay = 2147483647\n",
                     "[Setting]\nWidth = -1\nPosX = 2147483647\n[Title]\nHeight = 99999\n"
                     "[SoftKey]\nHeight = -99999\n[MainRegion]\nFontSize = 99999\n");
    QCOMPARE(previews.size(), Names.size());
    for (const Preview &preview : previews)
        QCOMPARE(preview.image.size(), QSize(240, 320));
}

void tst_SkinPreview::toolWritesPicturesAndLeavesSkinAlone()
{
    const SkinDir skin;
    QTemporaryDir out;
    QVERIFY(skin.isValid() && out.isValid());
    // Without the animation switch in the file the menu would add it on reading.
    const QByteArray menu("; mine\n[Cursor]\nHeight = 30\n");
    skin.write("/Options.ini", menu);

    QProcess tool;
    const QString target = out.path() + "/shots";
    tool.start(QStringLiteral(JORVINT_SKIN_TOOL),
               QStringList{"preview", skin.path(), "-o", target});
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);

    QStringList expected;
    for (const QString &name : Names)
        expected << target + '/' + name + ".png";
    expected << target + "/contact-sheet.png";
    QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardOutput())
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             expected);
    for (const QString &path : std::as_const(expected)) {
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
    }
    QCOMPARE(QImage(expected.first()).size(), QSize(240, 320));
    QVERIFY(QImage(expected.last()).width() > 240 * 6);

    QCOMPARE(skin.read("/Options.ini"), menu);
    QVERIFY(!QFile::exists(skin.filePath("/ShowDlg.ini")));

    QProcess missing;
    missing.start(QStringLiteral(JORVINT_SKIN_TOOL),
                  QStringList{"preview", skin.path() + "/none", "-o", target});
    QVERIFY(missing.waitForFinished(60000));
    QCOMPARE(missing.exitCode(), 1);
}

void tst_SkinPreview::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(tst_SkinPreview)
#include "tst_skinpreview.moc"
