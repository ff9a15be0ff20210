/*
 * Tests the skin checker at three levels: on texts in memory, on skin folders, and through the
 * command-line tool run as a separate process. The data tables pair a skin's text with the exact
 * findings expected, and compareFindings() holds the two lists against each other in order, so a
 * finding too many fails as surely as one too few. Rules about values and rules about contrast are
 * tested apart, because a file that leaves colours out is judged with the built-in ones, which
 * bring contrast findings of their own. The last tests hold the sample skins to what each is meant
 * to offer and compare the default skin with the settings tables.
 */
#include "skinchecker.h"

#include "dialogrules.h"
#include "dialogsettings.h"
#include "fileops.h"
#include "inidocument.h"
#include "menurules.h"
#include "menusettings.h"
#include "skindir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace jorvint;

namespace {

// Whether @p actual reads as @p want, in which {n} stands for any whole number
// (a line height, which the font engines of Qt 5 and 6 round apart).
bool matches(const QString &actual, const QString &want)
{
    // Most expected lines hold no placeholder and are compared as plain text, with no pattern
    // built for them.
    if (!want.contains(QLatin1String("{n}")))
        return actual == want;
    const QStringList parts = want.split(QLatin1String("{n}"));
    QStringList escaped;
    for (const QString &part : parts)
        escaped << QRegularExpression::escape(part);
    // The anchors at both ends make the pattern cover the whole line, so text added before or
    // after the expected words is a mismatch, just as in the plain comparison.
    return QRegularExpression(QLatin1Char('^') + escaped.join(QLatin1String("\\d+"))
                              + QLatin1Char('$'))
        .match(actual)
        .hasMatch();
}

// Findings as the tool prints them; an expected line ending in '*' matches any
// finding that starts with the text before it.
void compareFindings(const QList<Finding> &findings, const QStringList &expected)
{
    // The comparison works on printed text, so the file name, line number, severity and wording
    // are all part of what a row pins down.
    QStringList actual;
    for (const Finding &finding : findings)
        actual << finding.toString();
    // The lengths are compared first. This also keeps expected.at(i) in range, because the loop
    // does not start when the sizes differ.
    bool same = actual.size() == expected.size();
    for (int i = 0; same && i < actual.size(); ++i) {
        // A line ending in '*' is compared by its literal start, so a {n} in such a line would not
        // stand for a number. The two kinds of wildcard cannot be combined in one expected line.
        const QString &want = expected.at(i);
        same = want.endsWith(QLatin1Char('*')) ? actual.at(i).startsWith(want.chopped(1))
                                               : matches(actual.at(i), want);
    }
    // QVERIFY reports just that same was false, so the complete list of findings is printed here
    // to show what came instead.
    if (!same)
        qWarning().noquote() << "findings:\n" << actual.join(QLatin1Char('\n'));
    // A failing QVERIFY marks the running test as failed but returns from this helper alone. The
    // calling test goes on with its next statement, so several comparisons in one test can each
    // report.
    QVERIFY(same);
}

// The findings of every rule but contrast, which contrast() tests on its own:
// a file that sets no colours gets the built-in ones, whose current entry is
// white on white.
QList<Finding> withoutContrast(const QList<Finding> &findings)
{
    // Contrast findings are told by how their message begins. If that wording changes, this filter
    // has to change with it, or the tables for the other rules fill up with contrast findings.
    QList<Finding> kept;
    for (const Finding &finding : findings) {
        if (!finding.message.startsWith(QLatin1String("contrast ")))
            kept.append(finding);
    }
    return kept;
}

// An options menu file with the given colours, on lines 2, 4 and 6 to 8;
// @p extra follows on line 9.
QByteArray menuColours(const char *background, const char *cursor, const char *text,
                       const char *active, const char *greyed, const char *extra = "")
{
    return QByteArray("[BgSetting]\nColor = ") + background + "\n[Cursor]\nColor = " + cursor
           + "\n[FontIconName]\nColor = " + text + "\nActiveColor = " + active
           + "\nUnActiveColor = " + greyed + "\n" + extra;
}

// The lowest ratio of the pairs of both files of the sample skin @p skin,
// greyed entries or not.
double lowestRatio(const QString &skin, bool greyed)
{
    // Contrast ratios run from 1 to 21, so the search for the lowest starts at the top. 21 is also
    // the answer when no file could be opened, which is why the caller makes sure of the menu file
    // first.
    double lowest = 21.0;
    // The menu and the dialog differ in their names and in the function that lists their colour
    // pairs. Both are passed in, so that one loop serves the two files.
    const auto visit = [&](const QString &name, const SkinFileCheck::Names &names,
                           QList<ContrastPair> (*pairs)(const SkinFileCheck &)) {
        // Nothing puts a slash between skin and name, so the file name has to bring its own.
        QFile file(QStringLiteral(JORVINT_SKINS_DIR "/") + skin + name);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const SkinFileCheck check(name, file.readAll(), names);
        for (const ContrastPair &pair : pairs(check)) {
            // A pair can have several ratios, for instance over the shaded rows of a 3-D bar. The
            // worst of them is the one that counts here.
            if (pair.greyed == greyed)
                lowest = std::min(lowest, pair.worst().ratio);
        }
    };
    // Both calls lower the same variable, so the result is the minimum over the two files
    // together.
    visit(QLatin1String(MenuSettings::FileName), MenuRules::names(), MenuRules::contrastPairs);
    visit(DialogSettings::fileName(), DialogRules::names(), DialogRules::contrastPairs);
    return lowest;
}

} // namespace

class tst_SkinCheck : public QObject
{
    Q_OBJECT
private slots:
    void menuFile_data();
    void menuFile();
    void dialogFile_data();
    void dialogFile();
    void contrast_data();
    void contrast();
    void fileTooLargeReadsAsEmpty();
    void folder();
    void fileThatIsNoSkin_data();
    void fileThatIsNoSkin();
    void sampleSkins_data();
    void sampleSkins();
    void highContrastSkinReachesSevenToOne();
    void largeSkinFontsHalfAgainAsLarge();
    void defaultSkinHoldsEveryDefault();
    void commandLine_data();
    void commandLine();
};

// Each row is the whole text of a menu file and the findings it should give, contrast left out.
// Lines count from 1. A key missing from the text takes its built-in value, and rules that relate
// two keys use that value: the rows below rely on a menu 200 pixels high, rows of 26 and a screen
// of 240 by 320.
void tst_SkinCheck::menuFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty-file") << QByteArray() << QStringList();
    QTest::newRow("bom-crlf-no-last-newline")
        << QByteArray("\xEF\xBB\xBF; skin\r\n[Cursor]\r\nHeight = 30\r\nColor = #aabbcc")
        << QStringList();
    QTest::newRow("unknown-key-nearest")
        << QByteArray("[BgSetting]\nWidht = 180\n")
        << QStringList{"Options.ini:2: warning: unknown key 'Widht' in [BgSetting] is ignored; "
                       "did you mean 'Width'?"};
    // A name that differs from a known key in case alone gets a message that says so, instead of
    // the plain suggestion used for misspellings.
    QTest::newRow("unknown-key-case")
        << QByteArray("[Cursor]\nheight = 26\n")
        << QStringList{"Options.ini:2: warning: unknown key 'height' in [Cursor] is ignored; "
                       "names are case-sensitive: did you mean 'Height'?"};
    // Width exists, but in another group. Naming that group helps more than offering a similar key
    // of [Cursor].
    QTest::newRow("key-of-another-group")
        << QByteArray("[Cursor]\nWidth = 180\n")
        << QStringList{"Options.ini:2: warning: unknown key 'Width' in [Cursor] is ignored; "
                       "'Width' is a key of [BgSetting]"};
    // No key is close enough to suggest, so the message falls back to listing the keys the group
    // has.
    QTest::newRow("unknown-key-far-from-all")
        << QByteArray("[Cursor]\nBlink = 1\n")
        << QStringList{"Options.ini:2: warning: unknown key 'Blink' in [Cursor] is ignored; "
                       "the keys of [Cursor] are Height, Color, 3dColor"};
    // A name may be as long as the file allows, but the message must stay readable: 61 characters
    // are kept and three dots follow, 64 in total.
    QTest::newRow("long-name-cut-in-message")
        << QByteArray("[Cursor]\n" + QByteArray(100000, 'x') + " = 1\n")
        << QStringList{"Options.ini:2: warning: unknown key '" + QString(61, 'x')
                       + "...' in [Cursor] is ignored; the keys of [Cursor] are Height, "
                         "Color, 3dColor"};
    // The misspelt group is opened twice, yet one finding is expected, at its first header. The
    // keys inside it give none of their own, because the message already says they are ignored.
    QTest::newRow("unknown-group-nearest")
        << QByteArray("[Curser]\nHeight = 30\n[Curser]\nColor = #000000\n")
        << QStringList{"Options.ini:1: warning: unknown group [Curser]: its keys are "
                       "ignored; did you mean [Cursor]?"};
    QTest::newRow("group-of-the-dialog")
        << QByteArray("[MainRegion]\nBgColor = #ffffff\n")
        << QStringList{"Options.ini:1: warning: unknown group [MainRegion]: its keys are "
                       "ignored; [MainRegion] is a group of ShowDlg.ini"};
    QTest::newRow("key-before-any-group")
        << QByteArray("Width = 180\n[BgSetting]\n")
        << QStringList{"Options.ini:1: warning: key 'Width' before the first [group] is "
                       "ignored"};
    QTest::newRow("duplicate-key")
        << QByteArray("[BgSetting]\nWidth = 180\n[Cursor]\n[BgSetting]\nWidth = 200\n")
        << QStringList{"Options.ini:5: warning: 'Width' appears again in [BgSetting] and is "
                       "ignored; the one on line 2 counts"};
    // This row and the next share their opening words but end with different hints: one asks for
    // '=', the other for the closing bracket.
    QTest::newRow("line-without-equals")
        << QByteArray("[BgSetting]\nWidth 180\n")
        << QStringList{"Options.ini:2: warning: line is not a [group], a key = value entry "
                       "or a comment, and is ignored: an entry needs '=' between key and "
                       "value"};
    QTest::newRow("unclosed-header")
        << QByteArray("[BgSetting\n")
        << QStringList{"Options.ini:1: warning: line is not a [group], a key = value entry "
                       "or a comment, and is ignored: a group header needs a closing ']'"};
    QTest::newRow("not-a-number-reads-zero")
        << QByteArray("[ScrollBar]\nScrollWidth = wide\n")
        << QStringList{"Options.ini:2: warning: ScrollWidth = wide is not a number: it reads "
                       "as 0"};
    QTest::newRow("empty-number")
        << QByteArray("[Setting]\nVibrateDuration =\n")
        << QStringList{"Options.ini:2: warning: VibrateDuration is empty: it reads as 0"};
    // Reading and rules follow one another. The word first reads as 0, which is reported, and the
    // frame rule then raises that 0 to 1, which is reported on the same line.
    QTest::newRow("not-a-number-then-rule")
        << QByteArray("[Setting]\nAnimation = abc\n")
        << QStringList{"Options.ini:2: warning: Animation = abc is not a number: it reads as 0",
                       "Options.ini:2: warning: Animation = 0 becomes 1: a move has at least 1 "
                       "frame"};
    QTest::newRow("flag-not-a-number")
        << QByteArray("[Cursor]\n3dColor = yes\n")
        << QStringList{"Options.ini:2: warning: 3dColor = yes is not a number: it reads as 0 "
                       "(off)"};
    QTest::newRow("trailing-text")
        << QByteArray("[Cursor]\nHeight = 30px\n")
        << QStringList{"Options.ini:2: warning: Height = 30px reads as 30: the text after the "
                       "number ('px') is ignored"};
    // The value is not cut to its low 32 bits but held at the end of the range, 2147483647.
    QTest::newRow("beyond-32-bits")
        << QByteArray("[Setting]\nVibrateDuration = 99999999999\n")
        << QStringList{"Options.ini:2: warning: VibrateDuration = 99999999999 is beyond the "
                       "32-bit range: it reads as 2147483647"};
    QTest::newRow("level-clamped-high")
        << QByteArray("[Setting]\nVibrateLevel = 9\n")
        << QStringList{"Options.ini:2: warning: VibrateLevel = 9 becomes 3: levels run from 0 "
                       "to 3"};
    QTest::newRow("launch-level-clamped-low")
        << QByteArray("[Setting]\nVibrateLaunchLevel = -1\n")
        << QStringList{"Options.ini:2: warning: VibrateLaunchLevel = -1 becomes 0: levels run "
                       "from 0 to 3"};
    // The replacement is not the nearest allowed value: anything below 1 jumps to 100, not to 1.
    QTest::newRow("key-delay-zero-becomes-100")
        << QByteArray("[Setting]\nAnimationKeyDelay = 0\n")
        << QStringList{"Options.ini:2: warning: AnimationKeyDelay = 0 becomes 100: a key delay "
                       "below 1 ms is replaced by 100 ms"};
    // The bound depends on the number of frames. The text sets none, so the built-in 3 applies,
    // and 2000 / 3 in whole numbers is 666.
    QTest::newRow("frame-delay-bounded-by-move-time")
        << QByteArray("[Setting]\nAnimationDelay = 5000\n")
        << QStringList{"Options.ini:2: warning: AnimationDelay = 5000 becomes 666: one move of "
                       "3 frames may take at most 2000 ms"};
    QTest::newRow("slide-duration-bounded")
        << QByteArray("[Setting]\nSlideDuration = 5000\n")
        << QStringList{"Options.ini:2: warning: SlideDuration = 5000 becomes 2000: a slide-in "
                       "may take at most 2000 ms"};
    QTest::newRow("slide-duration-negative")
        << QByteArray("[Setting]\nSlideDuration = -3\n")
        << QStringList{"Options.ini:2: warning: SlideDuration = -3 becomes 0: a duration may "
                       "not be negative"};
    // A value exactly on the bound is kept without a finding; the limit itself is allowed.
    QTest::newRow("slide-duration-within-bound-kept")
        << QByteArray("[Setting]\nSlideDuration = 2000\n") << QStringList();
    // Four frames of 400 ms take 1600 ms, which is under 2000. With four frames a delay could go
    // up to 500.
    QTest::newRow("frame-delay-within-bound-kept")
        << QByteArray("[Setting]\nAnimation = 4\nAnimationDelay = 400\n") << QStringList();
    // The value works as a switch, but the menu later writes its own form to the file. The finding
    // warns that the user's 7 will turn into a 1.
    QTest::newRow("animation-switch-rewritten")
        << QByteArray("[Setting]\nAnimationEnable = 7\n")
        << QStringList{"Options.ini:2: warning: AnimationEnable = 7 turns animation on; the "
                       "menu writes it back as 1"};
    QTest::newRow("animation-switch-word")
        << QByteArray("[Setting]\nAnimationEnable = off\n")
        << QStringList{"Options.ini:2: warning: AnimationEnable = off is not a number: it "
                       "reads as 0 (off); the menu writes it back as 0"};
    // Five digits fit none of the hash notations, so the text is no colour at all and is not
    // filled up to six digits.
    QTest::newRow("colour-unparsable")
        << QByteArray("[BgSetting]\nColor = #12345\n")
        << QStringList{"Options.ini:2: warning: Color = #12345 is not a colour: the menu draws "
                       "black in its place; write it as #rrggbb"};
    // A semicolon starts a comment at the beginning of a line, not behind a value. The whole rest
    // of the line is taken as the colour, and the message adds a hint for this case.
    QTest::newRow("colour-with-comment-after-it")
        << QByteArray("[BgSetting]\nBorderColor = #555555 ; grey\n")
        << QStringList{"Options.ini:2: warning: BorderColor = #555555 ; grey is not a colour: "
                       "the menu draws black in its place; write it as #rrggbb (a value runs "
                       "to the end of its line: put comments on lines of their own)"};
    QTest::newRow("colour-names-parse")
        << QByteArray("[BgSetting]\nColor = navy\nBorderColor = #abc\n") << QStringList();
    // Values that are adjusted give a warning, while one that leaves the menu without entries is
    // an error. The tool's exit code depends on that difference, as commandLine() shows.
    QTest::newRow("item-height-zero")
        << QByteArray("[Cursor]\nHeight = 0\n")
        << QStringList{"Options.ini:2: error: Height = 0 is below 1: the menu's rows have no "
                       "height and it shows no entries"};
    // The text reads as 0 with a warning, and the 0 then meets the same error as in the row above.
    // One mistake may give both findings.
    QTest::newRow("item-height-not-a-number")
        << QByteArray("[Cursor]\nHeight = tall\n")
        << QStringList{"Options.ini:2: warning: Height = tall is not a number: it reads as 0",
                       "Options.ini:2: error: Height = 0 is below 1: the menu's rows have no "
                       "height and it shows no entries"};
    QTest::newRow("menu-wider-than-screen")
        << QByteArray("[BgSetting]\nWidth = 300\n")
        << QStringList{"Options.ini:2: error: Width = 300 is wider than the 240-pixel screen: "
                       "the menu is cut at 240 and its scroll bar is off the screen"};
    QTest::newRow("menu-without-width")
        << QByteArray("[BgSetting]\nWidth = -5\n")
        << QStringList{"Options.ini:2: error: Width = -5 is below 1: the menu has no width and "
                       "shows nothing"};
    // This row and the next break the same rule from opposite sides: 20 is less than the built-in
    // row of 26, and a row of 250 is more than the built-in height of 200. The finding stands on
    // the line of whichever key the file sets.
    QTest::newRow("menu-lower-than-a-row")
        << QByteArray("[BgSetting]\nHeight = 20\n")
        << QStringList{"Options.ini:2: error: the menu's height 20 ([BgSetting] Height) is "
                       "less than one row of 26 ([Cursor] Height): it shows no entries"};
    QTest::newRow("row-taller-than-menu")
        << QByteArray("[Cursor]\nHeight = 250\n")
        << QStringList{"Options.ini:2: error: the menu's height 200 ([BgSetting] Height) is "
                       "less than one row of 250 ([Cursor] Height): it shows no entries"};
    QTest::newRow("menu-taller-than-screen")
        << QByteArray("[BgSetting]\nHeight = 400\n")
        << QStringList{"Options.ini:2: error: Height = 400 is taller than the 320-pixel "
                       "screen: the top of a long menu leaves the screen"};
    // The thumb of 38 and the track of 2 make exactly the menu's 40 pixels, so being equally wide
    // is already reported.
    QTest::newRow("scroll-bar-covers-menu")
        << QByteArray("[BgSetting]\nWidth = 40\n[ScrollBar]\nScrollWidth = 38\n")
        << QStringList{"Options.ini:4: warning: the scroll bar (ScrollWidth 38 and its "
                       "2-pixel track) is as wide as the menu (40) and covers the entries"};
    QTest::newRow("negative-scroll-width")
        << QByteArray("[ScrollBar]\nScrollWidth = -2\n")
        << QStringList{"Options.ini:2: warning: ScrollWidth = -2 is negative: no scroll thumb "
                       "is drawn"};
    // The line height comes from the font engine, hence the {n} in place of a number; see
    // matches().
    QTest::newRow("font-taller-than-row")
        << QByteArray("[FontIconName]\nSize = 40\n")
        << QStringList{"Options.ini:2: warning: font size 40 ([FontIconName] Size) draws lines "
                       "{n} pixels high, taller than a row of 26 ([Cursor] Height): the text "
                       "spills into the rows next to it"};
    // The line, not the pixel size, decides: 24 pixels fit 26 rows, their line
    // (28 or 29 pixels, as Qt 6 or 5 rounds it) does not.
    QTest::newRow("font-24-line-over-26-rows")
        << QByteArray("[FontIconName]\nSize = 24\n")
        << QStringList{"Options.ini:2: warning: font size 24 ([FontIconName] Size) draws lines "
                       "{n} pixels high, taller than a row of 26 ([Cursor] Height): the text "
                       "spills into the rows next to it"};
    // The same font as above with taller rows: its line of 28 or 29 pixels now fits, which shows
    // that the rule compares the line with the row and not with a fixed limit.
    QTest::newRow("font-24-line-fits-30-rows")
        << QByteArray("[FontIconName]\nSize = 24\n[Cursor]\nHeight = 30\n") << QStringList();
    QTest::newRow("font-20-line-fits-26-rows")
        << QByteArray("[FontIconName]\nSize = 20\n") << QStringList();
    QTest::newRow("font-size-zero")
        << QByteArray("[FontIconName]\nSize = 0\n")
        << QStringList{"Options.ini:2: warning: Size = 0: the entries' font is drawn 1 pixel "
                       "high"};
    // The byte 0xE9 is a Latin-1 letter and no complete UTF-8 sequence. It stands at column 12,
    // since "Color = caf" takes up 11 bytes. The second finding quotes the value as the widgets
    // see it, with the bytes EF BF BD of U+FFFD in place of the bad one.
    QTest::newRow("value-not-utf8")
        << QByteArray("[BgSetting]\nColor = caf\xE9\n")
        << QStringList{"Options.ini:2: error: text is not UTF-8 (byte 0xe9 at column 12); "
                       "the widgets read such bytes as U+FFFD, so this line does not say what "
                       "it shows",
                       "Options.ini:2: warning: Color = caf\xEF\xBF\xBD is not a colour: the "
                       "menu draws black in its place; write it as #rrggbb"};
    // The bytes C0 AF are a two-byte spelling of '/', which UTF-8 forbids because the character
    // fits in one byte. Decoding must refuse it instead of quietly yielding a slash.
    QTest::newRow("overlong-utf8-in-group")
        << QByteArray("[Cursor\xC0\xAF]\n")
        << QStringList{"Options.ini:1: error: text is not UTF-8 (byte 0xc0 at column 8)*",
                       "Options.ini:1: warning: unknown group*"};
    // In a comment the bad byte changes nothing that is drawn, so the severity drops from error to
    // warning.
    QTest::newRow("latin1-in-comment")
        << QByteArray("; caf\xE9\n")
        << QStringList{"Options.ini:1: warning: text is not UTF-8 (byte 0xe9 at column 6); "
                       "harmless in a comment, but save the file as UTF-8"};
    // The comment holds characters of two, three and four bytes, so each length of multi-byte
    // sequence has to pass as valid.
    QTest::newRow("utf8-text-is-fine")
        << QByteArray("; caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n") << QStringList();
    QTest::newRow("findings-in-line-order")
        << QByteArray("[Cursor]\nHeight = 0\n[BgSetting]\nWidht = 1\n")
        << QStringList{"Options.ini:2: error: Height = 0*",
                       "Options.ini:4: warning: unknown key 'Widht'*"};
}

void tst_SkinCheck::menuFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    // The text is handed over directly, and the name given with it is the one the expected lines
    // begin with.
    compareFindings(
        withoutContrast(SkinChecker::checkMenuFile(QStringLiteral("Options.ini"), text)), expected);
}

// The same form as menuFile_data(), for the dialog's file. The rows rely on these built-in values:
// a dialog 240 pixels wide at the left edge, a title bar of 50, a soft key bar of 20 with a font
// of 15, and a text field 24 pixels high.
void tst_SkinCheck::dialogFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty-file") << QByteArray() << QStringList();
    QTest::newRow("slide-duration-bounded")
        << QByteArray("[Setting]\nSlideDuration = 2001\n")
        << QStringList{"ShowDlg.ini:2: warning: SlideDuration = 2001 becomes 2000: a slide-in "
                       "may take at most 2000 ms"};
    QTest::newRow("slide-duration-negative")
        << QByteArray("[Setting]\nSlideDuration = -200\n")
        << QStringList{"ShowDlg.ini:2: warning: SlideDuration = -200 becomes 0: a duration may "
                       "not be negative"};
    QTest::newRow("unknown-key-nearest")
        << QByteArray("[Title]\nFontColour = #ffffff\n")
        << QStringList{"ShowDlg.ini:2: warning: unknown key 'FontColour' in [Title] is "
                       "ignored; did you mean 'FontColor'?"};
    QTest::newRow("group-of-the-menu")
        << QByteArray("[Cursor]\nHeight = 20\n")
        << QStringList{"ShowDlg.ini:1: warning: unknown group [Cursor]: its keys are ignored; "
                       "[Cursor] is a group of Options.ini"};
    QTest::newRow("width-200px-reads-200")
        << QByteArray("[Setting]\nWidth = 200px\n")
        << QStringList{"ShowDlg.ini:2: warning: Width = 200px reads as 200: the text after the "
                       "number ('px') is ignored"};
    // Each key is bounded by itself: the negative duration becomes 0 and the level of 9 becomes 3,
    // with one finding on each line.
    QTest::newRow("vibrate-clamped")
        << QByteArray("[Setting]\nVibrateDuration = -40\nVibrateLevel = 9\n")
        << QStringList{"ShowDlg.ini:2: warning: VibrateDuration = -40 becomes 0: it may not be "
                       "negative",
                       "ShowDlg.ini:3: warning: VibrateLevel = 9 becomes 3: levels run from 0 "
                       "to 3"};
    QTest::newRow("width-wider-than-screen")
        << QByteArray("[Setting]\nWidth = 300\n")
        << QStringList{"ShowDlg.ini:2: error: Width = 300 is wider than the 240-pixel screen: "
                       "the dialog is cut at 240 and its text is centred off the screen"};
    QTest::newRow("width-letters-only")
        << QByteArray("[Setting]\nWidth = wide\n")
        << QStringList{"ShowDlg.ini:2: warning: Width = wide is not a number: it reads as 0",
                       "ShowDlg.ini:2: error: Width = 0 is below 1: the dialog has no width and "
                       "shows nothing"};
    // The input field is 10 pixels narrower than the dialog, so a width of 8 would leave it less
    // than nothing, and 10 is the least the rule accepts.
    QTest::newRow("width-leaves-field-nothing")
        << QByteArray("[Setting]\nWidth = 8\n")
        << QStringList{"ShowDlg.ini:2: error: Width = 8 is below 10: the input form's text "
                       "field (10 pixels narrower) gets no width"};
    // 12 is enough for the rule above but not for the body text, which also loses the width of the
    // font's widest glyph. That width varies with the font, so only the start of the message is
    // compared.
    QTest::newRow("width-leaves-body-no-room")
        << QByteArray("[Setting]\nWidth = 12\n")
        << QStringList{"ShowDlg.ini:2: error: the body text has no room: Width 12 less the "
                       "font's widest glyph*"};
    // The later rule sees the value after clamping, so its message speaks of 0 and not of the -3
    // in the file.
    QTest::newRow("width-negative-clamped")
        << QByteArray("[Setting]\nWidth = -3\n")
        << QStringList{"ShowDlg.ini:2: warning: Width = -3 becomes 0: a size may not be "
                       "negative",
                       "ShowDlg.ini:2: error: Width = 0 is below 1*"};
    QTest::newRow("posx-off-the-right")
        << QByteArray("[Setting]\nWidth = 200\nPosX = 60\n")
        << QStringList{"ShowDlg.ini:3: error: PosX = 60 with a width of 200 puts 20 pixels of "
                       "the dialog off the right side of the screen"};
    QTest::newRow("posx-off-the-left")
        << QByteArray("[Setting]\nPosX = -1\n")
        << QStringList{"ShowDlg.ini:2: error: PosX = -1 with a width of 240 puts 1 pixel of the "
                       "dialog off the left side of the screen"};
    // 20 pixels on the left, 200 of dialog and 20 on the right make exactly 240, so a dialog that
    // ends within the screen gives no finding.
    QTest::newRow("posx-centres-narrow-dialog")
        << QByteArray("[Setting]\nWidth = 200\nPosX = 20\n") << QStringList();
    QTest::newRow("negative-padding")
        << QByteArray("[MainRegion]\nVerticalPadding = -5\n")
        << QStringList{"ShowDlg.ini:2: error: VerticalPadding = -5 is negative: the body "
                       "overlaps the title bar and the soft keys"};
    QTest::newRow("negative-title")
        << QByteArray("[Title]\nHeight = -1\n")
        << QStringList{"ShowDlg.ini:2: error: Height = -1 is negative: the title bar and the "
                       "body overlap"};
    // The rest of the message depends on heights that come from fonts, so this row and the next
    // compare just its beginning.
    QTest::newRow("message-taller-than-screen")
        << QByteArray("[Title]\nHeight = 300\n")
        << QStringList{"ShowDlg.ini:2: error: a message of one line is *"};
    QTest::newRow("input-form-taller-than-screen")
        << QByteArray("[EditLine]\nHeight = 200\n")
        << QStringList{"ShowDlg.ini:2: error: the input form with one line of text is *"};
    QTest::newRow("field-without-height")
        << QByteArray("[EditLine]\nHeight = 0\n")
        << QStringList{"ShowDlg.ini:2: error: Height = 0: the input form's text field has no "
                       "height"};
    QTest::newRow("font-size-zero-becomes-one")
        << QByteArray("[MainRegion]\nFontSize = 0\n")
        << QStringList{"ShowDlg.ini:2: warning: FontSize = 0 becomes 1: font sizes run from 1 "
                       "to 1024 pixels"};
    QTest::newRow("title-font-over-bar")
        << QByteArray("[Title]\nFontSize = 60\n")
        << QStringList{"ShowDlg.ini:2: warning: the title's font size 60 draws lines {n} pixels "
                       "high, taller than the title bar (50): the title spills out of it"};
    // The size of 45 is below the bar's 50, but a line of that font is 53 pixels high. Comparing
    // sizes alone would let this one pass.
    QTest::newRow("title-line-over-bar-though-size-fits")
        << QByteArray("[Title]\nFontSize = 45\n")
        << QStringList{"ShowDlg.ini:2: warning: the title's font size 45 draws lines 53 pixels "
                       "high, taller than the title bar (50): the title spills out of it"};
    QTest::newRow("title-line-fits-bar") << QByteArray("[Title]\nFontSize = 40\n") << QStringList();
    // Here the bar shrinks and the font keeps its built-in size. The finding stands on the Height
    // line, as that is the key the file sets.
    QTest::newRow("soft-key-font-over-bar")
        << QByteArray("[SoftKey]\nHeight = 12\n")
        << QStringList{"ShowDlg.ini:2: warning: the soft keys' font size 15 draws lines 18 "
                       "pixels high, taller than their bar (12): the labels spill out of it"};
    QTest::newRow("soft-key-line-over-bar-though-size-fits")
        << QByteArray("[SoftKey]\nFontSize = 18\n")
        << QStringList{"ShowDlg.ini:2: warning: the soft keys' font size 18 draws lines {n} "
                       "pixels high, taller than their bar (20): the labels spill out of it"};
    // 25 is above the field's 24 even before the line's extra height is added.
    QTest::newRow("field-lower-than-its-font")
        << QByteArray("[EditLine]\nFontSize = 25\n")
        << QStringList{"ShowDlg.ini:2: warning: the text field's font size 25 draws lines {n} "
                       "pixels high, taller than the field (24): its text is cut"};
    // Twice 121 is 242, more than the width of 240. A border of 120 would be exactly half and is
    // not more than half.
    QTest::newRow("border-covers-dialog")
        << QByteArray("[MainRegion]\nBorderSize = 121\n")
        << QStringList{"ShowDlg.ini:2: warning: BorderSize = 121 is more than half the "
                       "dialog's width: the border covers it"};
    QTest::newRow("border-zero-is-fine")
        << QByteArray("[MainRegion]\nBorderSize = 0\n") << QStringList();
    // 9 / 10 is 0 in whole numbers, and a scale of 0 is taken as 1, so the field would not get the
    // size the file asks for.
    QTest::newRow("field-font-scale-zero")
        << QByteArray("[EditLine]\nFontSize = 9\n")
        << QStringList{"ShowDlg.ini:2: warning: FontSize = 9 gives the text field a font scale "
                       "of 0 (FontSize / 10 in whole numbers), which the field takes as 1: use "
                       "10 or more"};
    // 25 / 10 gives a scale of 2, which needs no finding. Height is raised to 40 so that the rule
    // about the field being lower than its font stays quiet too.
    QTest::newRow("field-font-scale-two")
        << QByteArray("[EditLine]\nFontSize = 25\nHeight = 40\n") << QStringList();
    // Quotes are not removed from a value, so the colour text starts with a quote instead of '#'.
    // The message carries an extra hint for this.
    QTest::newRow("colour-unparsable")
        << QByteArray("[SoftKey]\nFontColor = \"#ffffff\"\n")
        << QStringList{"ShowDlg.ini:2: warning: FontColor = \"#ffffff\" is not a colour: the "
                       "dialog draws black in its place; write it as #rrggbb (quotes are part "
                       "of the value: leave them out)"};
    QTest::newRow("title-colours-differ-only-in-case")
        << QByteArray("[Title]\nFontColor = #0088ff\n[SoftKey]\nFontActiveColor = #0088FF\n")
        << QStringList();
}

void tst_SkinCheck::dialogFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    compareFindings(
        withoutContrast(SkinChecker::checkDialogFile(QStringLiteral("ShowDlg.ini"), text)),
        expected);
}

// Each row names the file kind, its text and the complete list of findings, this time with
// contrast included. The menu rows set the five colours through menuColours(), so a low ratio can
// be traced to the one colour changed.
void tst_SkinCheck::contrast_data()
{
    QTest::addColumn<bool>("menu"); // else the dialog
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    const char *white = "#ffffff";
    const char *black = "#000000";
    const char *navy = "#000080";
    const char *paleBlue = "#e0e8ff";
    const char *grey = "#b0b0b0";
    const char *darkGrey = "#595959";

    QTest::newRow("menu-all-above")
        << true << menuColours(black, navy, white, white, grey) << QStringList();
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. White has 1.0 and
    // #777777 about 0.1845, which gives 1.05 / 0.2345 = 4.48, just short of 4.5.
    QTest::newRow("entries-below")
        << true << menuColours(white, paleBlue, "#777777", black, darkGrey)
        << QStringList{"Options.ini:6: warning: contrast 4.48:1 of [FontIconName] Color #777777 "
                       "on [BgSetting] Color #ffffff is below 4.5:1"};
    // One step darker than the grey above, and the pair passes. The two rows together fix where
    // the limit lies.
    QTest::newRow("entries-at-the-edge")
        << true << menuColours(white, paleBlue, "#767676", black, darkGrey) << QStringList();
    // The current entry is measured against the cursor bar, not the menu's background, and
    // reported on the line of ActiveColor.
    QTest::newRow("current-entry-below")
        << true << menuColours(black, navy, white, "#6060e0", grey)
        << QStringList{"Options.ini:7: warning: contrast 3.24:1 of [FontIconName] ActiveColor "
                       "#6060e0 on [Cursor] Color #000080 is below 4.5:1"};
    // The plain bar gives 6:1; its shaded rows under the text reach 3:1.
    QTest::newRow("current-entry-on-3d-bar-darkest-row")
        << true << menuColours(white, "#8a8a8a", black, black, black, "[Cursor]\n3dColor = 1\n")
        << QStringList{"Options.ini:7: warning: contrast 3.19:1 of [FontIconName] ActiveColor "
                       "#000000 on [Cursor] Color #8a8a8a is below 4.5:1 (at worst #000000 on "
                       "#5d5d5d, with the 3-D bar's shaded rows under the text)",
                       "Options.ini:8: note: contrast 3.19:1 of [FontIconName] UnActiveColor*"};
    // Shading the bar darkens it, which helps white text on navy, so turning on the 3-D bar does
    // not by itself lead to a finding.
    QTest::newRow("current-entry-on-3d-bar-above")
        << true << menuColours(black, navy, white, white, grey, "[Cursor]\n3dColor = 1\n")
        << QStringList();
    // A greyed entry can stand on the plain background or under the cursor bar, so one colour
    // gives two findings on the same line. Both are notes, which never make the tool fail.
    QTest::newRow("greyed-below-is-a-note")
        << true << menuColours(black, navy, white, white, "#505050")
        << QStringList{"Options.ini:8: note: contrast 2.60:1 of [FontIconName] UnActiveColor "
                       "#505050 on [BgSetting] Color #000000 is below 4.5:1; greyed entries are "
                       "exempt from the rule",
                       "Options.ini:8: note: contrast 1.99:1 of [FontIconName] UnActiveColor "
                       "#505050 on [Cursor] Color #000080 is below 4.5:1; greyed entries are "
                       "exempt from the rule"};
    // The first two hex digits of an eight-digit colour are its alpha; 0x80 is about half. Black
    // at that strength over white leaves 255 - 128 = 127, the #7f7f7f of the message, and over any
    // darker grey white text would stand out more.
    QTest::newRow("see-through-menu-over-any-grey")
        << true << menuColours("#80000000", navy, white, white, white)
        << QStringList{"Options.ini:6: warning: contrast 4.00:1 of [FontIconName] Color #ffffff "
                       "on [BgSetting] Color #80000000 is below 4.5:1 (at worst #ffffff on "
                       "#7f7f7f, with the see-through menu over any grey beneath it)",
                       "Options.ini:8: note: contrast 4.00:1 of [FontIconName] UnActiveColor*"};
    // Here the text is mixed with its background first: half black over white gives #7f7f7f again,
    // and so the same 4.00 as in the row above.
    QTest::newRow("see-through-text")
        << true << menuColours(white, paleBlue, "#80000000", black, darkGrey)
        << QStringList{"Options.ini:6: warning: contrast 4.00:1 of [FontIconName] Color "
                       "#80000000 on [BgSetting] Color #ffffff is below 4.5:1 (at worst #7f7f7f "
                       "on #ffffff, with the see-through text)"};
    // The text is judged by the colour that is really drawn. The unreadable value becomes black,
    // and navy has a luminance of about 0.0156, so the ratio is 0.0656 / 0.05 = 1.31.
    QTest::newRow("not-a-colour-draws-black")
        << true << menuColours(black, navy, white, "#12345", grey)
        << QStringList{"Options.ini:7: warning: ActiveColor = #12345 is not a colour*",
                       "Options.ini:7: warning: contrast 1.31:1 of [FontIconName] ActiveColor "
                       "#000000 on [Cursor] Color #000080 is below 4.5:1"};
    // Where the text's key is missing the finding stands on the background's line.
    QTest::newRow("on-the-background-line")
        << true << QByteArray("[Cursor]\nColor = #eeeeee\n")
        << QStringList{"Options.ini: note: contrast 3.56:1*",
                       "Options.ini:2: warning: contrast 1.16:1 of [FontIconName] ActiveColor "
                       "#ffffff on [Cursor] Color #eeeeee is below 4.5:1",
                       "Options.ini:2: note: contrast *"};
    // With no keys in the file there is no line to point at, so the findings carry the file name
    // alone. White on white gives the lowest ratio there is, 1.00.
    QTest::newRow("menu-built-in-defaults")
        << true << QByteArray()
        << QStringList{"Options.ini: warning: contrast 1.00:1 of [FontIconName] ActiveColor "
                       "#ffffff on [Cursor] Color #ffffff is below 4.5:1",
                       "Options.ini: note: contrast 3.56:1 of [FontIconName] UnActiveColor "
                       "#888888 on [BgSetting] Color #333333*",
                       "Options.ini: note: contrast 3.54:1 of [FontIconName] UnActiveColor "
                       "#888888 on [Cursor] Color #ffffff*"};

    // The dialog's built-in colours pass. Other tests rely on this when they write an empty
    // ShowDlg.ini to keep that file out of the findings.
    QTest::newRow("dialog-built-in-defaults") << false << QByteArray() << QStringList();
    // The ordinary title colour passes on this bar and the error colour does not, so the two are
    // checked as separate pairs.
    QTest::newRow("error-title-below")
        << false
        << QByteArray("[Title]\nBgColor = #2e323a\nFontColor = #f0a040\nFontErrorColor = #ff5f56\n")
        << QStringList{"ShowDlg.ini:4: warning: contrast 4.30:1 of [Title] FontErrorColor "
                       "#ff5f56 on [Title] BgColor #2e323a is below 4.5:1"};
    QTest::newRow("body-below")
        << false << QByteArray("[MainRegion]\nFontColor = #777777\n")
        << QStringList{"ShowDlg.ini:2: warning: contrast 4.48:1 of [MainRegion] FontColor "
                       "#777777 on [MainRegion] BgColor #ffffff is below 4.5:1"};
    // White on #777777 gives the same 4.48 as #777777 on white, as the ratio does not depend on
    // which of the two is the text. The text colour is not set here, so the finding stands on the
    // background's line.
    QTest::newRow("soft-keys-below-on-the-box-line")
        << false << QByteArray("[SoftKey]\nBgColor = #777777\n")
        << QStringList{"ShowDlg.ini:2: warning: contrast 4.48:1 of [SoftKey] FontColor #ffffff "
                       "on [SoftKey] BgColor #777777 is below 4.5:1"};
    // Both colours of the pair are set. In that case the line of the text's colour is used, 3 and
    // not 2.
    QTest::newRow("pressed-soft-key-below")
        << false << QByteArray("[SoftKey]\nBgActiveColor = #0088ff\nFontActiveColor = #ffffff\n")
        << QStringList{"ShowDlg.ini:3: warning: contrast 3.52:1 of [SoftKey] FontActiveColor "
                       "#ffffff on [SoftKey] BgActiveColor #0088ff is below 4.5:1"};
    // A see-through title bar shows the dialog's white fill through it.
    QTest::newRow("see-through-title-bar-over-the-dialog")
        << false << QByteArray("[Title]\nBgColor = #80111111\n")
        << QStringList{"ShowDlg.ini:2: warning: contrast 1.01:1 of [Title] FontColor #0088ff on "
                       "[Title] BgColor #80111111 is below 4.5:1 (at worst #0088ff on #888888, "
                       "with the see-through [Title] BgColor over the dialog's fill)",
                       "ShowDlg.ini:2: warning: contrast 1.03:1 of [Title] FontErrorColor*"};
    // An alpha of 00 hides the fill completely, so the text stands on whatever lies below. The
    // worst grey is the text's own colour, which leaves a ratio of 1.00.
    QTest::newRow("see-through-dialog-over-any-grey")
        << false << QByteArray("[MainRegion]\nBgColor = #00ffffff\n")
        << QStringList{"ShowDlg.ini:2: warning: contrast 1.00:1 of [MainRegion] FontColor "
                       "#111111 on [MainRegion] BgColor #00ffffff is below 4.5:1 (at worst "
                       "#111111 on #111111, with see-through colours over any grey beneath the "
                       "dialog)"};
}

void tst_SkinCheck::contrast()
{
    QFETCH(bool, menu);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    // No filter here, unlike menuFile() and dialogFile(): a row must also list findings of other
    // rules, as the one with the unreadable colour does.
    compareFindings(menu ? SkinChecker::checkMenuFile(QStringLiteral("Options.ini"), text)
                         : SkinChecker::checkDialogFile(QStringLiteral("ShowDlg.ini"), text),
                    expected);
}

void tst_SkinCheck::fileTooLargeReadsAsEmpty()
{
    // Everything past the store's limit is lost, so the whole file is: the
    // error must say so even when the start of it is a fine skin.
    QByteArray text("[Cursor]\nHeight = 30\n");
    // A full mebibyte of filler after the 21 bytes above takes the text past the limit of 1048576.
    // The filler is one long comment line, so nothing but the size is wrong with the file.
    text += QByteArray(int(1024 * 1024), ';');
    // The size error stands alone. Contrast findings for the built-in colours are not added,
    // although this call does not filter them out.
    compareFindings(SkinChecker::checkMenuFile(QStringLiteral("Options.ini"), text),
                    {"Options.ini: error: larger than 1048576 bytes: the widgets read it as empty, "
                     "so every key takes its default"});
}

void tst_SkinCheck::folder()
{
    const SkinDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path();

    // A folder that does not exist gives one error for the path itself and no findings about the
    // two files in it.
    compareFindings(SkinChecker::checkFolder(path + "/missing"),
                    {path + "/missing: error: not a folder"});
    // An existing folder without skin files is fine apart from two warnings, the menu's first. No
    // contrast findings for the built-in colours follow when a file is missing.
    compareFindings(SkinChecker::checkFolder(path),
                    {path
                         + "/Options.ini: warning: no such file: the menu runs on its built-in "
                           "defaults",
                     path
                         + "/ShowDlg.ini: warning: no such file: the dialog runs on its built-in "
                           "defaults"});

    // A folder takes the name of the dialog's file. Something does exist under that name, so the
    // result must be an error and not the "no such file" warning from above.
    QVERIFY(QDir(path).mkdir("ShowDlg.ini"));
    dir.write("/Options.ini", "[Cursor]\nHeight = 0\n");
    // The path is passed with a slash at its end, yet the findings are expected with a single one.
    // With Height = 0 the low ratios on the cursor bar, listed under menu-built-in-defaults, are
    // not reported, so the one against the background is left.
    const QList<Finding> findings = SkinChecker::checkFolder(path + "/");
    // An empty menu file would give the built-in colours: their greyed entries are a note.
    compareFindings(findings,
                    {path + "/Options.ini: note: contrast 3.56:1*",
                     path + "/Options.ini:2: error: Height = 0*",
                     path
                         + "/ShowDlg.ini: error: not a regular file (a folder): it is never read, "
                           "so the dialog runs on its built-in defaults"});
    QVERIFY(SkinChecker::hasError(findings));
    // A misspelt key and the low contrast of the built-in colours are warnings and notes. Neither
    // counts as an error.
    QVERIFY(!SkinChecker::hasError(SkinChecker::checkMenuFile("x", "[Cursor]\nHieght = 1\n")));
}

// Each row puts something other than a regular file under a skin file's name. The links column is
// a flat list of pairs, first the link's name and then its target, so its length must be even.
void tst_SkinCheck::fileThatIsNoSkin_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("links"); // name, target: symbolic links to make
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("finding"); // with DIR for the skin folder

    // Opening a pipe for reading waits for a writer: the check must not.
    QTest::newRow("named-pipe")
        << "Options.ini" << QStringList() << true << 1
        << "DIR/Options.ini: error: not a regular file (a named pipe): it is never read, so the "
           "menu runs on its built-in defaults";
    // The check looks at what the link leads to, so the message speaks of a device and not of a
    // link.
    QTest::newRow("link-to-dev-null")
        << "Options.ini" << QStringList{"Options.ini", "/dev/null"} << false << 1
        << "DIR/Options.ini: error: not a regular file (a device): it is never read, so the menu "
           "runs on its built-in defaults";
    // Two links point at each other. The message prints the chain with the targets as written,
    // which is why the last one keeps its "./". It says "read or written through" because the menu
    // also writes to its file; the dialog's message in the next row speaks of reading alone.
    QTest::newRow("symlink-loop")
        << "Options.ini" << QStringList{"Options.ini", "Loop.ini", "Loop.ini", "./Options.ini"}
        << false << 1
        << "DIR/Options.ini: error: a loop of symbolic links (Options.ini -> Loop.ini -> "
           "./Options.ini): it cannot be read or written through, so the menu runs on its "
           "built-in defaults";
    QTest::newRow("dialog-links-to-itself")
        << "ShowDlg.ini" << QStringList{"ShowDlg.ini", "ShowDlg.ini"} << false << 1
        << "DIR/ShowDlg.ini: error: a loop of symbolic links (ShowDlg.ini -> ShowDlg.ini): it "
           "cannot be read, so the dialog runs on its built-in defaults";
    // The menu's write-back creates the file the link names.
    QTest::newRow("dangling-link-is-missing")
        << "Options.ini" << QStringList{"Options.ini", "Gone.ini"} << false << 0
        << "DIR/Options.ini: warning: no such file: the menu runs on its built-in defaults";
}

void tst_SkinCheck::fileThatIsNoSkin()
{
    QFETCH(QString, file);
    QFETCH(QStringList, links);
    QFETCH(bool, fifo);
    QFETCH(int, exitCode);
    QFETCH(QString, finding);

    // Colours that pass in each pair, so the menu file adds no findings when the dialog's file is
    // the one under test.
    const QByteArray cleanMenu = menuColours("#000000", "#000080", "#ffffff", "#ffffff", "#b0b0b0");
    const SkinDir dir;
    QVERIFY(dir.isValid());
    // The file under test is not written, which leaves its name free for the link or pipe made
    // below. An empty text is enough for the dialog, whose built-in colours pass.
    for (const QString &name : {QStringLiteral("Options.ini"), QStringLiteral("ShowDlg.ini")}) {
        // The other file with colours that pass, so that only the finding shows.
        if (name != file)
            dir.write('/' + name, name == QLatin1String("Options.ini") ? cleanMenu : QByteArray());
    }
    // Steps through the pairs two at a time. The list holds the name first, but makeLink() is
    // given the target first, hence the swapped indexes. A target is handed on as written, so a
    // relative one is resolved from the skin folder.
    for (int i = 0; i + 1 < links.size(); i += 2)
        QVERIFY(FileOps::makeLink(links.at(i + 1), dir.filePath('/' + links.at(i))));
    if (fifo)
        QVERIFY(FileOps::makeFifo(dir.filePath('/' + file)));

    // The check runs in a process of its own because opening a pipe could block for good. A child
    // can be ended after a time limit, while a call in this process would hang the whole test.
    QProcess tool;
    tool.start(QStringLiteral(JORVINT_SKIN_TOOL), QStringList{"check", dir.path()});
    const bool finished = tool.waitForFinished(20000);
    // The child is ended before the verdict below, since a failing QVERIFY2 returns at once and
    // would destroy the QProcess while its program still runs.
    if (!finished) {
        tool.kill();
        tool.waitForFinished();
    }
    QVERIFY2(finished, "the check still runs after 20 s");
    QCOMPARE(tool.exitCode(), exitCode);
    // The rows give either one error with exit code 1 or one warning with exit code 0, so the
    // summary line follows from the code and needs no column. Singular and plural forms differ
    // between the two.
    const QString severity = exitCode == 0 ? QStringLiteral("0 errors, 1 warning")
                                           : QStringLiteral("1 error, 0 warnings");
    // The whole output is compared, so it has to be the finding and the summary and nothing else.
    // Skipping empty parts drops the piece after the last newline.
    QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardOutput())
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({QString(finding).replace(QLatin1String("DIR"), dir.path()),
                          dir.path() + ": " + severity}));
}

// The line numbers are those of the sample files themselves. Adding or removing a line above the
// colours in one of them means changing the numbers here.
void tst_SkinCheck::sampleSkins_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("expected"); // with DIR for the skin's folder

    // The defaults draw the current entry white on white.
    QTest::newRow("default") << QStringLiteral("default")
                             << QStringList{"DIR/Options.ini:61: warning: contrast 1.00:1 of "
                                            "[FontIconName] ActiveColor #ffffff on [Cursor] Color "
                                            "#ffffff is below 4.5:1",
                                            "DIR/Options.ini:63: note: contrast 3.56:1*",
                                            "DIR/Options.ini:63: note: contrast 3.54:1*"};
    // Greyed entries are exempt; these skins keep theirs dim.
    QTest::newRow("light") << QStringLiteral("light")
                           << QStringList{"DIR/Options.ini:32: note: contrast 2.23:1*",
                                          "DIR/Options.ini:32: note: contrast 1.94:1*"};
    // A greyed entry under the cursor bar is almost as bright as the bar, 1.01 to 1. It remains a
    // note, so the skin still passes a strict check.
    QTest::newRow("dark") << QStringLiteral("dark")
                          << QStringList{"DIR/Options.ini:33: note: contrast 2.76:1*",
                                         "DIR/Options.ini:33: note: contrast 1.01:1*"};
    // This skin has to come out without notes as well, so its greyed entries must reach 4.5:1 too.
    QTest::newRow("high-contrast") << QStringLiteral("high-contrast") << QStringList();
    QTest::newRow("large") << QStringLiteral("large")
                           << QStringList{"DIR/Options.ini:33: note: contrast 2.38:1*"};
}

void tst_SkinCheck::sampleSkins()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, expected);
    const QString dir = QStringLiteral(JORVINT_SKINS_DIR "/") + skin;
    // A missing file would show up below as a finding about built-in defaults. Testing for both
    // files first gives a clearer failure.
    QVERIFY(QFile::exists(dir + "/Options.ini"));
    QVERIFY(QFile::exists(dir + "/ShowDlg.ini"));
    for (QString &line : expected)
        line.replace(QLatin1String("DIR"), dir);
    // The complete result is compared, contrast and notes included, so a misspelt key or an
    // adjusted value in a sample skin fails here.
    compareFindings(SkinChecker::checkFolder(dir), expected);
}

void tst_SkinCheck::highContrastSkinReachesSevenToOne()
{
    // Without this, a menu file that is not found would be skipped by lowestRatio() and could not
    // lower the result.
    QVERIFY(QFile::exists(QStringLiteral(JORVINT_SKINS_DIR "/high-contrast/Options.ini")));
    // The limits here are stricter than the checker's own: 7:1 for normal text, and 4.5:1 even for
    // greyed entries, which the checker exempts. The ratio reached is handed over as the message,
    // so a failure shows how far off it is.
    QVERIFY2(lowestRatio(QStringLiteral("high-contrast"), false) >= 7.0,
             qPrintable(QString::number(lowestRatio(QStringLiteral("high-contrast"), false))));
    QVERIFY2(lowestRatio(QStringLiteral("high-contrast"), true) >= 4.5,
             qPrintable(QString::number(lowestRatio(QStringLiteral("high-contrast"), true))));
}

void tst_SkinCheck::largeSkinFontsHalfAgainAsLarge()
{
    // A file that cannot be opened comes back as a default IniDocument, so a missing file has to
    // show in the comparisons that follow.
    const auto read = [](const QString &name) {
        QFile file(QStringLiteral(JORVINT_SKINS_DIR "/large") + name);
        return file.open(QIODevice::ReadOnly) ? IniDocument(file.readAll()) : IniDocument();
    };
    const IniDocument menu = read(QLatin1String(MenuSettings::FileName));
    const IniDocument dialog = read(DialogSettings::fileName());
    // Compares 2 * size with 3 * normal to stay in whole numbers. For a normal size of 15 the
    // limit is 45: a size of 22 gives 44 and fails, 23 gives 46 and passes. The sizes are printed
    // on failure, as QVERIFY at the call would show nothing but the expression.
    const auto atLeastHalfAgain = [](const IniDocument &file, const char *group, const char *key,
                                     const char *defaultText) {
        const int size = file.value(QLatin1String(group), QLatin1String(key)).toInt();
        const int normal = QString::fromLatin1(defaultText).toInt();
        if (2 * size < 3 * normal)
            qWarning("[%s] %s = %d is less than 1.5 x %d", group, key, size, normal);
        return 2 * size >= 3 * normal;
    };
    // The row is picked by its distance from the end of the table, so keys added after it move it.
    // The comparison on the next line catches that before a wrong key is measured.
    const MenuSettings::Entry &menuFont = MenuSettings::table()[MenuSettings::KeyCount - 5];
    QCOMPARE(QLatin1String(menuFont.key), QLatin1String("Size"));
    QVERIFY(atLeastHalfAgain(menu, menuFont.group, menuFont.key, menuFont.defaultText));
    using DialogSettings::Values;
    // The rows are looked up by the member they fill, which does not depend on their order in the
    // table. The result is dereferenced at once, so each member listed here must have a row.
    for (int Values::*member :
         {&Values::fontSize, &Values::titleFontSize, &Values::softKeyFontSize}) {
        const DialogSettings::Entry &row = *DialogSettings::table().find(member);
        QVERIFY(atLeastHalfAgain(dialog, row.group, row.key, row.defaultText));
    }
    // The field's font scale counts in whole tenths: 17 gives 1, so 1.5 times needs 2.
    const DialogSettings::Entry &field = *DialogSettings::table().find(&Values::editFontSize);
    QVERIFY(DialogSettings::fontScaleOf(dialog.value(field.group, field.key).toInt())
            >= 1.5f * DialogSettings::fontScaleOf(QString::fromLatin1(field.defaultText).toInt()));
}

// Goes through the settings tables and looks each key up in the default skin, so a key added to a
// table must be added to the sample file too. The other direction, a key in the file that no table
// knows, is caught by sampleSkins() as an unknown key.
void tst_SkinCheck::defaultSkinHoldsEveryDefault()
{
    const auto read = [](const QString &name) {
        QFile file(QStringLiteral(JORVINT_SKINS_DIR "/default") + name);
        return file.open(QIODevice::ReadOnly) ? IniDocument(file.readAll()) : IniDocument();
    };

    const IniDocument menu = read(QLatin1String(MenuSettings::FileName));
    for (int i = 0; i < MenuSettings::KeyCount; ++i) {
        const MenuSettings::Entry &key = MenuSettings::table()[i];
        // The texts are compared, not the values they stand for: #333 in the file would fail
        // against a default of #333333, though both are the same colour.
        QCOMPARE(menu.value(key.group, key.key), QString::fromLatin1(key.defaultText));
    }
    const IniDocument dialog = read(DialogSettings::fileName());
    for (int i = 0; i < DialogSettings::KeyCount; ++i) {
        const DialogSettings::Entry &key = DialogSettings::table()[i];
        QCOMPARE(dialog.value(key.group, key.key), QString::fromLatin1(key.defaultText));
    }
}

// The rows cover the tool's three exit codes: 0 for a skin that passes, 1 for one that does not,
// and 2 for a call it does not understand. The output column holds standard output, with the
// summary as its last line.
void tst_SkinCheck::commandLine_data()
{
    QTest::addColumn<QByteArray>("menuText");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output"); // lines, with DIR for the skin folder

    // Colours with enough contrast everywhere, so the texts built on them show just the mistake
    // added at the end.
    const QByteArray colours = menuColours("#000000", "#000080", "#ffffff", "#ffffff", "#b0b0b0");
    const QByteArray clean = colours + "[Cursor]\nHeight = 30\n";
    const QByteArray warning = colours + "[Cursor]\nHieght = 30\n";
    const QByteArray error = colours + "[Cursor]\nHeight = 0\n";
    const QByteArray greyed = menuColours("#000000", "#000080", "#ffffff", "#ffffff", "#505050");
    // The entries' text is dark grey on black while the greyed colour stays bright, so a single
    // contrast warning results and no note.
    const QByteArray dim = menuColours("#000000", "#000080", "#595959", "#ffffff", "#b0b0b0");
    const QString warningLine("DIR/Options.ini:10: warning: unknown key 'Hieght' in [Cursor] is "
                              "ignored; did you mean 'Height'?");
    const QString errorLine("DIR/Options.ini:10: error: Height = 0 is below 1: the menu's rows "
                            "have no height and it shows no entries");
    const QStringList noteLines{
        "DIR/Options.ini:8: note: contrast 2.60:1 of [FontIconName] UnActiveColor #505050 on "
        "[BgSetting] Color #000000 is below 4.5:1; greyed entries are exempt from the rule",
        "DIR/Options.ini:8: note: contrast 1.99:1 of [FontIconName] UnActiveColor #505050 on "
        "[Cursor] Color #000080 is below 4.5:1; greyed entries are exempt from the rule"};
    const QString contrastLine("DIR/Options.ini:6: warning: contrast 3.00:1 of [FontIconName] "
                               "Color #595959 on [BgSetting] Color #000000 is below 4.5:1");

    QTest::newRow("clean") << clean << QStringList() << 0
                           << QStringList{"DIR: 0 errors, 0 warnings"};
    QTest::newRow("warning-only") << warning << QStringList() << 0
                                  << QStringList{warningLine, "DIR: 0 errors, 1 warning"};
    QTest::newRow("error") << error << QStringList() << 1
                           << QStringList{errorLine, "DIR: 1 error, 0 warnings"};
    // Quiet drops the findings and the summary, but the exit code still tells the result, which is
    // what a script needs.
    QTest::newRow("quiet-error") << error << QStringList{"--quiet"} << 1 << QStringList();
    QTest::newRow("quiet-clean") << clean << QStringList{"-q"} << 0 << QStringList();
    // Strict changes the exit code alone. The warning is still printed and counted as a warning.
    QTest::newRow("strict-warning") << warning << QStringList{"--strict"} << 1
                                    << QStringList{warningLine, "DIR: 0 errors, 1 warning"};
    QTest::newRow("strict-clean") << clean << QStringList{"--strict"} << 0
                                  << QStringList{"DIR: 0 errors, 0 warnings"};
    // The summary mentions notes when there are some; the rows without notes end after the
    // warnings.
    QTest::newRow("note-only") << greyed << QStringList() << 0
                               << noteLines + QStringList{"DIR: 0 errors, 0 warnings, 2 notes"};
    // Strict raises warnings and leaves notes alone, so a skin with dim greyed entries still
    // passes.
    QTest::newRow("strict-note-passes")
        << greyed << QStringList{"--strict"} << 0
        << noteLines + QStringList{"DIR: 0 errors, 0 warnings, 2 notes"};
    QTest::newRow("contrast-warning")
        << dim << QStringList() << 0 << QStringList{contrastLine, "DIR: 0 errors, 1 warning"};
    QTest::newRow("strict-contrast-fails") << dim << QStringList{"--strict"} << 1
                                           << QStringList{contrastLine, "DIR: 0 errors, 1 warning"};
    // With an option it does not know, the tool checks nothing: standard output stays empty
    // although the skin itself would pass.
    QTest::newRow("unknown-option") << clean << QStringList{"--fix"} << 2 << QStringList();
}

void tst_SkinCheck::commandLine()
{
    QFETCH(QByteArray, menuText);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);

    const SkinDir dir;
    QVERIFY(dir.isValid());
    dir.write("/Options.ini", menuText);
    // An empty dialog file brings no findings, while a missing one would add a warning to each
    // row's output.
    dir.write("/ShowDlg.ini", QByteArray());

    QProcess tool;
    // The options go between the command and the folder, the order in which the tool is expected
    // to take them.
    tool.start(QStringLiteral(JORVINT_SKIN_TOOL),
               QStringList{"check"} + options + QStringList{dir.path()});
    QVERIFY(tool.waitForFinished(60000));
    // The exit code has a meaning just when the process ended by itself, so a crash is ruled out
    // first.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    const QString printed = QString::fromLocal8Bit(tool.readAllStandardOutput());
    QStringList expected;
    // Works on a copy of each line, because replace() changes the string it is called on and the
    // fetched list is const here.
    for (const QString &line : std::as_const(output))
        expected << QString(line).replace(QLatin1String("DIR"), dir.path());
    // There is no wildcard in this comparison: the lines, their wording and their order must be
    // exactly those of the row.
    QCOMPARE(printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // The complaint about a wrong call belongs on standard error, so a script that reads the
    // findings does not get it mixed in.
    if (exitCode == 2)
        QVERIFY(tool.readAllStandardError().contains("unknown option --fix"));
}

// This variant of main sets up a GUI application, which the font rules need: without one there are
// no font metrics to take line heights from.
QTEST_MAIN(tst_SkinCheck)
#include "tst_skincheck.moc"
