/*
 * Compares the skin keys of the options menu and the dialog with golden text tables. goldenKeys()
 * parses a table into rows, and the text() overloads turn numbers, flags and colours into the
 * spelling those rows use, so that all comparisons are between strings. compareTable() walks the
 * key table in order and looks at the settings values through each row's target, while
 * compareWidget() looks up members by name through a map of reader functions. The tests write no
 * skin file, so the values compared are the ones that apply when a key is not set.
 */
#include "dialogsettings.h"
#include "joptionsmenu_p.h"
#include "jshowdlg_p.h"
#include "menuprobe.h"
#include "menusettings.h"
#include "showdlgprobe.h"
#include "skindir.h"
#include "zconfig.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace jorvint;

namespace {

// One line of a golden key table in tests/data.
struct GoldenKey
{
    QString group;
    QString key;
    QString defaultText;
    // The members fed by this key; all of them are expected to hold the one value below.
    QStringList members;
    QString value;
};

// Gives an empty list when the file cannot be opened or when a line does not have five columns.
// Both compare functions reject an empty list, so a damaged table fails the test instead of
// quietly checking fewer keys.
QList<GoldenKey> goldenKeys(const QString &name)
{
    QList<GoldenKey> keys;
    QFile file(qEnvironmentVariable("JORVINT_TEST_DATA") + '/' + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Only a line that starts with '#' is a comment; a colour such as #333333 in a later
        // column is kept.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Columns are separated by runs of whitespace, so they can be aligned freely, but no
        // column may be empty or contain a space.
        const QStringList columns = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (columns.size() != 5)
            return {};
        // The fourth column lists members separated by commas: "a,b" gives two members, and a name
        // without a comma gives a list of one.
        keys.append({columns[0], columns[1], columns[2], columns[3].split(','), columns[4]});
    }
    return keys;
}

// A value as the golden tables write it.
QString text(int value)
{
    return QString::number(value);
}
// Without this overload a bool would convert to int and read as 1 or 0 instead of true or false.
QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString text(const QColor &colour)
{
    // This has to come first: name() of an invalid colour is "#000000", which could not be told
    // from black.
    if (!colour.isValid())
        return QStringLiteral("invalid");
    // Opaque colours are written as #rrggbb and others with alpha in front: red 255, green 51,
    // blue 0 gives #ff3300, and with alpha 128 it gives #80ff3300.
    return colour.alpha() == 255 ? colour.name() : colour.name(QColor::HexArgb);
}

// What the members @p field names hold in @p values, one text a member.
template<typename Values>
QStringList heldTexts(const Values &values, const SkinField<Values> &field)
{
    // The target holds pointers to members, and the first one set among number and flag decides
    // the type. The colour pointer is used without a check, so a row with neither number nor flag
    // must have its colour set.
    if (field.number) {
        QStringList held{text(values.*field.number)};
        // One numeric key can fill a second member as well; it then adds a second text, which has
        // to be matched by a second member name in the golden row.
        if (field.sameNumber)
            held << text(values.*field.sameNumber);
        return held;
    }
    if (field.flag)
        return {text(values.*field.flag)};
    return {text(values.*field.colour)};
}

// @p table holds the keys of @p golden in its order, and each of @p readings
// (values read from a store without the file) the golden value in every member.
template<typename Key, typename Values>
void compareTable(const SkinTable<Key> &table, const QList<GoldenKey> &golden,
                  const QList<Values> &readings)
{
    // A failed check in this template returns from the template only, not from the test slot that
    // called it. The slots make this call their last statement, so nothing runs on after a
    // failure.
    QVERIFY(!golden.isEmpty());
    // Equal sizes are required before the loop, because it uses one index for both lists.
    QCOMPARE(table.count, golden.size());
    for (int i = 0; i < table.count; ++i) {
        const Key &row = table[i];
        const GoldenKey &expected = golden[i];
        QCOMPARE(QString::fromLatin1(row.group), expected.group);
        QCOMPARE(QString::fromLatin1(row.key), expected.key);
        QCOMPARE(QString::fromLatin1(row.defaultText), expected.defaultText);
        // The golden value is repeated once per member: two members with the value 5 expect "5",
        // "5". Comparing whole lists therefore also checks how many members the row fills. The
        // member names are not compared here; compareWidget() uses them.
        QStringList values;
        for (int n = 0; n < expected.members.size(); ++n)
            values << expected.value;
        for (const Values &reading : readings) {
            const QStringList held = heldTexts(reading, row.target);
            QVERIFY2(held == values, qPrintable(QStringLiteral("%1/%2 gives %3, not %4")
                                                    .arg(expected.group, expected.key,
                                                         held.join(','), values.join(','))));
        }
    }
}

// Maps a member name, as spelled in the golden table, to a function that returns that member of
// the widget as text. This lets members of different types share one map.
template<typename Widget>
using Readers = QHash<QString, std::function<QString(const Widget &)>>;

// Every member that @p golden names holds its golden value in @p widget.
template<typename Widget>
void compareWidget(const Widget &widget, const Readers<Widget> &readers,
                   const QList<GoldenKey> &golden)
{
    // An empty table would skip the loop and pass without checking anything.
    QVERIFY(!golden.isEmpty());
    for (const GoldenKey &key : golden) {
        for (const QString &member : key.members) {
            const auto reader = readers.find(member);
            // QFAIL returns from the function, so the end iterator is never dereferenced below. A
            // new member name in a golden table needs a reader in the matching map; a reader that
            // no golden row names is not noticed.
            if (reader == readers.end())
                QFAIL(qPrintable("no reader for the member " + member));
            QVERIFY2(reader.value()(widget) == key.value,
                     qPrintable(QStringLiteral("%1 holds %2, not %3")
                                    .arg(member, reader.value()(widget), key.value)));
        }
    }
}

// The map is built on the first call and kept, so the returned reference stays valid. The keys
// must match the golden member names exactly, including case.
const Readers<ProbeMenu> &menuReaders()
{
    static const Readers<ProbeMenu> readers = {
        {QStringLiteral("menuWidth"), [](const ProbeMenu &m) { return text(m.menuWidth); }},
        {QStringLiteral("menuHeight"), [](const ProbeMenu &m) { return text(m.menuHeight); }},
        {QStringLiteral("maxHeight"), [](const ProbeMenu &m) { return text(m.maxHeight); }},
        {QStringLiteral("bgColor"), [](const ProbeMenu &m) { return text(m.bgColor); }},
        {QStringLiteral("borderColor"), [](const ProbeMenu &m) { return text(m.borderColor); }},
        {QStringLiteral("animationEnable"),
         [](const ProbeMenu &m) { return text(m.animationEnable); }},
        {QStringLiteral("animationSteps"),
         [](const ProbeMenu &m) { return text(m.animationSteps); }},
        {QStringLiteral("animationDelay"),
         [](const ProbeMenu &m) { return text(m.animationDelay); }},
        {QStringLiteral("animationKeyDelay"),
         [](const ProbeMenu &m) { return text(m.animationKeyDelay); }},
        {QStringLiteral("vibrateType"), [](const ProbeMenu &m) { return text(m.vibrateType); }},
        {QStringLiteral("vibrateDuration"),
         [](const ProbeMenu &m) { return text(m.vibrateDuration); }},
        {QStringLiteral("vibrateLevel"), [](const ProbeMenu &m) { return text(m.vibrateLevel); }},
        {QStringLiteral("vibrateLaunchDuration"),
         [](const ProbeMenu &m) { return text(m.vibrateLaunchDuration); }},
        {QStringLiteral("vibrateLaunchLevel"),
         [](const ProbeMenu &m) { return text(m.vibrateLaunchLevel); }},
        {QStringLiteral("scrollBgColor"), [](const ProbeMenu &m) { return text(m.scrollBgColor); }},
        {QStringLiteral("scrollColor"), [](const ProbeMenu &m) { return text(m.scrollColor); }},
        {QStringLiteral("scrollWidth"), [](const ProbeMenu &m) { return text(m.scrollWidth); }},
        {QStringLiteral("itemHeight"), [](const ProbeMenu &m) { return text(m.itemHeight); }},
        {QStringLiteral("cursorColor"), [](const ProbeMenu &m) { return text(m.cursorColor); }},
        {QStringLiteral("cursor3d"), [](const ProbeMenu &m) { return text(m.cursor3d); }},
        {QStringLiteral("fontSize"), [](const ProbeMenu &m) { return text(m.fontSize); }},
        {QStringLiteral("textColor"), [](const ProbeMenu &m) { return text(m.textColor); }},
        {QStringLiteral("activeTextColor"),
         [](const ProbeMenu &m) { return text(m.activeTextColor); }},
        {QStringLiteral("inactiveTextColor"),
         [](const ProbeMenu &m) { return text(m.inactiveTextColor); }},
        {QStringLiteral("slideDuration"),
         [](const ProbeMenu &m) {
             // The slide duration is not a member of the widget itself; it is held by the screen
             // object in the menu's private part, so the reader goes through get().
             return text(jOptionsMenuPrivate::get(&m)->screen.slideDuration());
         }},
    };
    return readers;
}

// The dialog's counterpart of menuReaders(), with the same rules. Several names, such as bgColor
// and fontSize, occur in both maps, which is why each widget type has its own.
const Readers<ProbeDlg> &dialogReaders()
{
    static const Readers<ProbeDlg> readers = {
        {QStringLiteral("dlgWidth"), [](const ProbeDlg &d) { return text(d.dlgWidth); }},
        {QStringLiteral("posX"), [](const ProbeDlg &d) { return text(d.posX); }},
        {QStringLiteral("vibrateDuration"),
         [](const ProbeDlg &d) { return text(d.vibrateDuration); }},
        {QStringLiteral("vibrateLevel"), [](const ProbeDlg &d) { return text(d.vibrateLevel); }},
        {QStringLiteral("bgColor"), [](const ProbeDlg &d) { return text(d.bgColor); }},
        {QStringLiteral("borderColor"), [](const ProbeDlg &d) { return text(d.borderColor); }},
        {QStringLiteral("borderSize"), [](const ProbeDlg &d) { return text(d.borderSize); }},
        {QStringLiteral("fontColor"), [](const ProbeDlg &d) { return text(d.fontColor); }},
        {QStringLiteral("fontSize"), [](const ProbeDlg &d) { return text(d.fontSize); }},
        {QStringLiteral("verticalPadding"),
         [](const ProbeDlg &d) { return text(d.verticalPadding); }},
        {QStringLiteral("titleHeight"), [](const ProbeDlg &d) { return text(d.titleHeight); }},
        {QStringLiteral("titleBgColor"), [](const ProbeDlg &d) { return text(d.titleBgColor); }},
        {QStringLiteral("titleBorderColor"),
         [](const ProbeDlg &d) { return text(d.titleBorderColor); }},
        {QStringLiteral("titleFontColor"),
         [](const ProbeDlg &d) { return text(d.titleFontColor); }},
        {QStringLiteral("titleErrorColor"),
         [](const ProbeDlg &d) { return text(d.titleErrorColor); }},
        {QStringLiteral("titleFontSize"), [](const ProbeDlg &d) { return text(d.titleFontSize); }},
        {QStringLiteral("softKeyHeight"), [](const ProbeDlg &d) { return text(d.softKeyHeight); }},
        {QStringLiteral("softKeyBgColor"),
         [](const ProbeDlg &d) { return text(d.softKeyBgColor); }},
        {QStringLiteral("softKeyBorderColor"),
         [](const ProbeDlg &d) { return text(d.softKeyBorderColor); }},
        {QStringLiteral("softKeyFontColor"),
         [](const ProbeDlg &d) { return text(d.softKeyFontColor); }},
        {QStringLiteral("softKeyBgActiveColor"),
         [](const ProbeDlg &d) { return text(d.softKeyBgActiveColor); }},
        {QStringLiteral("softKeyBorderActiveColor"),
         [](const ProbeDlg &d) { return text(d.softKeyBorderActiveColor); }},
        {QStringLiteral("softKeyFontActiveColor"),
         [](const ProbeDlg &d) { return text(d.softKeyFontActiveColor); }},
        {QStringLiteral("softKeyFontSize"),
         [](const ProbeDlg &d) { return text(d.softKeyFontSize); }},
        {QStringLiteral("editHeight"), [](const ProbeDlg &d) { return text(d.editHeight); }},
        {QStringLiteral("editFontSize"), [](const ProbeDlg &d) { return text(d.editFontSize); }},
        {QStringLiteral("slideDuration"),
         [](const ProbeDlg &d) { return text(jShowDlgPrivate::get(&d)->screen.slideDuration()); }},
    };
    return readers;
}

} // namespace

/// Both skin files against one golden table each (tests/data/*-keys.txt): the
/// tables the widgets and the skin tool read them by, and what a widget holds
/// after reading a root without the file.
class tst_SkinKeys : public QObject
{
    Q_OBJECT
private slots:
    void menuTable();
    void menuWidget();
    void dialogTable();
    void dialogWidget();
};

void tst_SkinKeys::menuTable()
{
    SkinDir skin;
    const ZConfig config(QLatin1String(MenuSettings::FileName), true);
    // Two readings go through the same comparison: values read through the store and the built-in
    // defaults. Both must agree with the golden table, and so with each other.
    compareTable(MenuSettings::table(), goldenKeys(QStringLiteral("options-keys.txt")),
                 QList<MenuSettings::Values>{MenuSettings::read(config), MenuSettings::defaults()});
}

void tst_SkinKeys::menuWidget()
{
    SkinDir skin;
    ProbeMenu menu;
    // The menu is asked to read its skin explicitly before the comparison.
    menu.readSkinCfg();
    compareWidget(menu, menuReaders(), goldenKeys(QStringLiteral("options-keys.txt")));
}

void tst_SkinKeys::dialogTable()
{
    SkinDir skin;
    const ZConfig config(DialogSettings::fileName(), true);
    // The rows must stand in the same order as in the golden file, since they are matched by
    // position; moving a key in one means moving it in the other.
    compareTable(DialogSettings::table(), goldenKeys(QStringLiteral("showdlg-keys.txt")),
                 QList<DialogSettings::Values>{DialogSettings::read(config)});
}

void tst_SkinKeys::dialogWidget()
{
    SkinDir skin;
    // Unlike the menu, the dialog gets no separate read call: its members are compared as
    // construction leaves them.
    const ProbeDlg dialog;
    compareWidget(dialog, dialogReaders(), goldenKeys(QStringLiteral("showdlg-keys.txt")));
}

// The widget tests need a QApplication, which this macro creates before running the slots.
QTEST_MAIN(tst_SkinKeys)
#include "tst_skinkeys.moc"
