/*
 * Drives a jOptionsMenu and checks the tree, item states, rectangles, events and press action that
 * its accessibility interface offers. makeMenu() builds the menu from a list of entry states, and
 * two of the tests then run it through short scripts, one word per action, so that a data row can
 * describe a whole sequence. Moves are made by calling the key handler directly, one per step, and
 * do not depend on a timer. Animation is switched off by a skin file that init() writes, which has
 * to exist before makeMenu() reads it.
 */
#include "accessibleevents.h"
#include "accessibletestcase.h"
#include "joptionsmenu.h"
#include "keypad.h"
#include "legacykey.h"

#include <QAccessible>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace jorvint;

namespace {

// No animation: a move is one frame and opening no slide-in. Default sizes:
// 180 x 200, rows of 26, so rows 0 to 7 show (row 7 in part).
const QByteArray StillSkin = "[Setting]\nAnimationEnable = 0\n";

// events() and pressAction() compare the recorded lines whole, so one of these arriving
// unexpectedly fails a row just as a missing one does.
const QList<QAccessible::Event> MenuEvents = {
    QAccessible::PopupMenuStart,  QAccessible::PopupMenuEnd,  QAccessible::Focus,
    QAccessible::NameChanged,     QAccessible::StateChanged,  QAccessible::ObjectCreated,
    QAccessible::ObjectDestroyed, QAccessible::ObjectReorder,
};

// Builds a closed menu that the caller owns. State 0 is a plain entry, 1 a greyed one that can
// still be current, and -1 one that moves pass over. Entry N reads 'Entry N' and carries
// 'action-N', which the tests rely on.
std::unique_ptr<jOptionsMenu> makeMenu(const QVector<int> &states)
{
    auto menu = std::make_unique<jOptionsMenu>();
    // Picks up the skin file with the animation off; without it a move would take more than one
    // frame.
    menu->readSkinCfg();
    for (int i = 0; i < states.size(); ++i)
        menu->addItem(QString("Entry %1").arg(i), QString("action-%1").arg(i), states.at(i));
    return menu;
}

// One move of the key timer with @p key held.
void step(jOptionsMenu *menu, int key)
{
    // The handler moves only for a key that is down, so it is called between press and release,
    // once for one move.
    Keypad::send(menu, QEvent::KeyPress, key);
    menu->keyBoardProcess();
    Keypad::send(menu, QEvent::KeyRelease, key);
}

// The states of the menu's items, one word each: f focused, s selected,
// d disabled, h hidden (invisible and offscreen), - none of them.
QString statesOfItems(QAccessibleInterface *menu)
{
    // The letters are added in a fixed order, so a greyed current entry always reads 'fsd'.
    QStringList words;
    for (int i = 0; i < menu->childCount(); ++i) {
        const QAccessible::State state = menu->child(i)->state();
        QString word;
        if (state.focused)
            word += 'f';
        if (state.selected)
            word += 's';
        if (state.disabled)
            word += 'd';
        // A hidden item has to carry both flags. One without the other gives '?', which no row
        // expects, so it fails visibly.
        if (state.invisible && state.offscreen)
            word += 'h';
        else if (state.invisible || state.offscreen)
            word += '?';
        // An item without flags still needs a word, or the words would no longer line up with the
        // entries.
        words << (word.isEmpty() ? QStringLiteral("-") : word);
    }
    return words.join(' ');
}

// Runs one of the words of an event script on @p menu:
//   open close down up add del:N clear name:N:TEXT state:N:S keep:N
bool runWord(jOptionsMenu *menu, const QString &word)
{
    // 'name:1:' splits into three parts with an empty last one, which sets an empty caption. The
    // words 'state' and 'keep' pass a null string, which leaves the caption as it is. Both 'name'
    // and 'keep' pass state 0, the state that the entries they are used on already have.
    const QStringList parts = word.split(':');
    const QString &verb = parts.at(0);
    // Words without an index get 0, which they do not use.
    const int index = parts.size() > 1 ? parts.at(1).toInt() : 0;
    if (verb == "open") {
        menu->showOptionMenu(20);
        // The menu takes the focus once its window is active, and the reader
        // hears of it then: let that happen before the next word.
        if (!QTest::qWaitFor([menu] { return menu->hasFocus(); }))
            return false;
        QTest::qWait(1);
    } else if (verb == "close")
        Keypad::tap(menu, Qt::Key_Left);
    else if (verb == "down")
        step(menu, Qt::Key_Down);
    else if (verb == "up")
        step(menu, Qt::Key_Up);
    else if (verb == "add")
        menu->addItem(QStringLiteral("Added"), QStringLiteral("added"), 0);
    else if (verb == "del")
        menu->delItem(index);
    else if (verb == "clear")
        menu->clear();
    else if (verb == "name")
        menu->changeItem(index, parts.at(2), QString(), 0);
    else if (verb == "state")
        menu->changeItem(index, QString(), QString(), parts.at(2).toInt());
    else if (verb == "keep")
        menu->changeItem(index, QString(), QString(), 0);
    else if (verb == "hide")
        menu->hideOptionMenu();
    else
        return false;
    // True means that the word was known and carried out, not that it changed anything: 'del:3' on
    // three entries is true as well. A misspelt word gives false, and the caller's check then
    // names it.
    return true;
}

} // namespace

class tst_MenuAccessible : public AccessibleTestCase
{
    Q_OBJECT
private slots:
    void init();

    void popupAndItems_data();
    void popupAndItems();
    void itemStates_data();
    void itemStates();
    void itemRectsFollowTheView();
    void events_data();
    void events();
    void focusReturnsToEntryAfterMenuFocus();
    void itemsFollowTheirEntries();
    void pressAction_data();
    void pressAction();
};

// Runs before each data row; the base class's init() is hidden by this one and so is called first.
void tst_MenuAccessible::init()
{
    AccessibleTestCase::init();
    skin().write("/Options.ini", StillSkin);
}

// A null host name means that none is set, and the menu then calls itself 'Options'. Entries of
// all three states are listed, passed-over ones included.
void tst_MenuAccessible::popupAndItems_data()
{
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("children");

    QTest::newRow("default-name") << QString() << QVector<int>{0, 1, -1} << "Options"
                                  << QStringList{"MenuItem 'Entry 0'", "MenuItem 'Entry 1'",
                                                 "MenuItem 'Entry 2'"};
    QTest::newRow("host-name") << "Message actions" << QVector<int>{0} << "Message actions"
                               << QStringList{"MenuItem 'Entry 0'"};
    QTest::newRow("no-entries") << QString() << QVector<int>{} << "Options" << QStringList{};
}

void tst_MenuAccessible::popupAndItems()
{
    QFETCH(QString, hostName);
    QFETCH(QVector<int>, states);
    QFETCH(QString, name);
    QFETCH(QStringList, children);

    auto menu = makeMenu(states);
    // Tests for null, not for empty, because a null name in the row stands for a host that sets
    // nothing.
    if (!hostName.isNull())
        menu->setAccessibleName(hostName);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::PopupMenu);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(AccessibleEvents::describeChildren(iface), children);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *item = iface->child(i);
        QCOMPARE(item->parent(), iface);
        QCOMPARE(iface->indexOfChild(item), i);
        // Asking twice must give the same object, since readers compare and keep these pointers.
        QCOMPARE(iface->child(i), item);
    }
    // Both ends out of range have to give null; with no entries this asks for child 0.
    QVERIFY(!iface->child(iface->childCount()));
    QVERIFY(!iface->child(-1));
}

// Each expected string has one word per entry, in the letters of statesOfItems(). An empty script
// leaves the menu as built, and in a closed menu all items are hidden.
void tst_MenuAccessible::itemStates_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    const QVector<int> plain{0, 0, 0};
    QTest::newRow("closed") << plain << ""
                            << "h h h";
    QTest::newRow("opened") << plain << "open"
                            << "fs - -";
    QTest::newRow("moved") << plain << "open down"
                           << "- fs -";
    QTest::newRow("closed-again") << plain << "open down close"
                                  << "h h h";
    // Greyed and passed-over entries look alike to a reader: both are disabled.
    QTest::newRow("greyed-and-passed-over") << QVector<int>{0, 1, -1} << "open"
                                            << "fs d d";
    // Moving down stops on the greyed entry, which is then focused and disabled at once.
    QTest::newRow("greyed-current") << QVector<int>{0, 1, 0} << "open down"
                                    << "- fsd -";
    const QVector<int> ten(10, 0);
    // 200 pixels hold seven whole rows of 26, which take 182, and part of an eighth. Entries 0 to
    // 7 show, and 8 and 9 are hidden.
    QTest::newRow("rows-below-the-view") << ten << "open"
                                         << "fs - - - - - - - h h";
    // Up from the first entry wraps to entry 9, which is placed on the last whole row. The view
    // then starts at 9 - 6 = 3, so entries 0 to 2 are hidden.
    QTest::newRow("rows-above-the-view") << ten << "open up"
                                         << "h h h - - - - - - fs";
    // The change is made while the menu is open and must show in the next reading.
    QTest::newRow("changed-state") << plain << "open state:1:-1"
                                   << "fs d -";
}

void tst_MenuAccessible::itemStates()
{
    QFETCH(QVector<int>, states);
    QFETCH(QString, script);
    QFETCH(QString, expected);

    auto menu = makeMenu(states);
    // Stops at the first word that fails and prints it.
    for (const QString &word : script.split(' ', Qt::SkipEmptyParts))
        QVERIFY2(runWord(menu.get(), word), qPrintable(word));
    QCOMPARE(statesOfItems(QAccessible::queryAccessibleInterface(menu.get())), expected);
}

void tst_MenuAccessible::itemRectsFollowTheView()
{
    auto menu = makeMenu(QVector<int>(10, 0));
    menu->showOptionMenu(20);
    // Wraps from entry 0 to entry 9 and so scrolls the view by three rows.
    step(menu.get(), Qt::Key_Up);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu.get());
    // Entry 9 is current on the bottom row of seven: entries 3 to 9 show.
    const QPoint origin = menu->mapToGlobal(QPoint(0, 0));
    // Entry 3 is at the top, so entry N lies at (N - 3) * 26: entry 9 at 156, and entry 0 at -78,
    // above the menu. A scrolled-out item keeps the rectangle it would have there.
    QCOMPARE(iface->child(3)->rect(), QRect(origin, QSize(180, 26)));
    QCOMPARE(iface->child(9)->rect(), QRect(origin + QPoint(0, 6 * 26), QSize(180, 26)));
    QCOMPARE(iface->child(0)->rect(), QRect(origin + QPoint(0, -3 * 26), QSize(180, 26)));
    // 26 + 3 = 29 lies in the second row, from 26 to 51, which is entry 4's.
    QCOMPARE(iface->childAt(origin.x() + 10, origin.y() + 26 + 3), iface->child(4));
    // A row scrolled out is not found under the point where it would be.
    QVERIFY(!iface->childAt(origin.x() + 10, origin.y() - 3));
    QCOMPARE(iface->focusChild(), iface->child(9));
}

// Each row expects exactly the events after the bar, so repeated, missing or reordered ones all
// fail.
void tst_MenuAccessible::events_data()
{
    QTest::addColumn<QVector<int>>("states");
    // Words before "|" set up; the events of the words after it are compared.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    const QVector<int> plain{0, 0, 0};
    // The entry is reported twice: once as the menu opens, and again after the menu widget's own
    // focus event, which would otherwise leave the reader on the menu.
    QTest::newRow("open") << plain << "| open"
                          << QStringList{"PopupMenuStart PopupMenu 'Options'",
                                         "Focus MenuItem 'Entry 0'",
                                         "StateChanged PopupMenu 'Options'",
                                         "Focus PopupMenu 'Options'", "Focus MenuItem 'Entry 0'"};
    // Two moves give two events, with none for the menu itself in between.
    QTest::newRow("one-focus-per-step")
        << plain << "open | down down"
        << QStringList{"Focus MenuItem 'Entry 1'", "Focus MenuItem 'Entry 2'"};
    QTest::newRow("wrap-down-from-last")
        << plain << "open down down | down" << QStringList{"Focus MenuItem 'Entry 0'"};
    QTest::newRow("wrap-up-from-first")
        << plain << "open | up" << QStringList{"Focus MenuItem 'Entry 2'"};
    // Entries 1 and 2 are passed over in one move, and no event names them.
    QTest::newRow("pass-over-two-skipped")
        << QVector<int>{0, -1, -1, 0} << "open | down" << QStringList{"Focus MenuItem 'Entry 3'"};
    // Opening leaves entry 0 current although moves pass over it, so two downs reach entry 2. The
    // third wraps, passes over entry 0 and lands on entry 1.
    QTest::newRow("pass-over-skipped-on-wrap") << QVector<int>{-1, 0, 0} << "open down down | down"
                                               << QStringList{"Focus MenuItem 'Entry 1'"};
    QTest::newRow("greyed-is-reached")
        << QVector<int>{0, 1, 0} << "open | down" << QStringList{"Focus MenuItem 'Entry 1'"};
    // The menu is already closed when 'hide' comes, and the end must not be reported again.
    QTest::newRow("close-once") << plain << "open | close hide"
                                << QStringList{"PopupMenuEnd PopupMenu 'Options'"};
    QTest::newRow("hide-while-closed") << plain << "| hide" << QStringList{};
    QTest::newRow("caption-changed")
        << plain << "| name:1:Renamed" << QStringList{"NameChanged MenuItem 'Renamed'"};
    // An empty caption differs from a null one: it replaces the old text and is reported with an
    // empty name.
    QTest::newRow("empty-caption-is-a-caption")
        << plain << "| name:1:" << QStringList{"NameChanged MenuItem ''"};
    QTest::newRow("state-changed")
        << plain << "| state:2:1" << QStringList{"StateChanged MenuItem 'Entry 2'"};
    QTest::newRow("nothing-changed") << plain << "| keep:1" << QStringList{};
    // Valid indexes are 0 to 2, so 3 must change nothing and raise nothing.
    QTest::newRow("change-outside-the-list") << plain << "| name:3:Nothing" << QStringList{};
    QTest::newRow("added") << plain << "| add" << QStringList{"ObjectCreated MenuItem 'Added'"};
    // Entry 1 was current. Adding sends an open menu back to its first entry, so a focus event
    // follows the creation.
    QTest::newRow("added-while-open")
        << plain << "open down | add"
        << QStringList{"ObjectCreated MenuItem 'Added'", "Focus MenuItem 'Entry 0'"};
    // The name is empty because the entry is already gone when the event is read.
    QTest::newRow("removed") << plain << "| del:1" << QStringList{"ObjectDestroyed MenuItem ''"};
    QTest::newRow("removed-outside-the-list") << plain << "| del:3" << QStringList{};
    // Here too the focus goes to the first entry, which is entry 1 once entry 0 is removed.
    QTest::newRow("removed-while-open")
        << plain << "open down down | del:0"
        << QStringList{"ObjectDestroyed MenuItem ''", "Focus MenuItem 'Entry 1'"};
    // Clearing is told once, on the menu, and not as one destroyed item after another.
    QTest::newRow("cleared") << plain << "| clear"
                             << QStringList{"ObjectReorder PopupMenu 'Options'"};
}

void tst_MenuAccessible::events()
{
    QFETCH(QVector<int>, states);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    auto menu = makeMenu(states);
    // Asked for before anything happens, as a reader that is already listening does.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu.get());
    for (int i = 0; i < iface->childCount(); ++i)
        iface->child(i);
    AccessibleEvents events(MenuEvents);
    const QStringList words = script.split(' ', Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // Drops what the setup has recorded. A script that begins with the bar has no setup.
        if (word == "|")
            events.clear();
        else
            QVERIFY2(runWord(menu.get(), word), qPrintable(word));
    }
    QCOMPARE(events.lines(), expected);
}

void tst_MenuAccessible::focusReturnsToEntryAfterMenuFocus()
{
    // Qt reports the menu widget as focused when it takes the focus on
    // opening; a reader must end up on the current entry.
    auto menu = makeMenu({0, 0, 0});
    AccessibleEvents events({QAccessible::Focus});
    menu->showOptionMenu(20);
    QVERIFY(QTest::qWaitForWindowActive(menu.get()));
    // value() gives an empty string for an index out of range, so this can poll before the first
    // event has arrived.
    QTRY_COMPARE(events.lines().value(events.lines().size() - 1),
                 QString("Focus MenuItem 'Entry 0'"));
    QVERIFY(events.lines().contains("Focus PopupMenu 'Options'"));
    // Exactly one line may follow the last focus event of the menu, and it is the entry's. With
    // entry, menu, entry the menu is at 1, and 1 + 1 equals 3 - 1.
    QCOMPARE(events.lines().lastIndexOf("Focus PopupMenu 'Options'") + 1,
             events.lines().size() - 1);
    menu->hideOptionMenu();
}

// An item belongs to its entry and not to a row number: it keeps its object and id while others
// come and go, and goes when its entry does.
void tst_MenuAccessible::itemsFollowTheirEntries()
{
    auto menu = makeMenu({0, 0, 0, 0});
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu.get());
    QAccessibleInterface *first = iface->child(0);
    QAccessibleInterface *third = iface->child(2);
    // Ids are kept because the pointers die with their items. Looking up an id that is gone gives
    // null, while the old pointer must not be touched.
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    const QAccessible::Id thirdId = QAccessible::uniqueId(third);

    menu->delItem(0);
    // The removed entry's item is gone; the others keep standing for their entries.
    QVERIFY(!QAccessible::accessibleInterface(firstId));
    QCOMPARE(QAccessible::accessibleInterface(thirdId), third);
    // The index moved from 2 to 1 with the removal; the object and its name did not change.
    QCOMPARE(iface->indexOfChild(third), 1);
    QCOMPARE(third->text(QAccessible::Name), QString("Entry 2"));
    QCOMPARE(iface->childCount(), 3);

    menu->addItem("Entry 4", "action-4", 0);
    QCOMPARE(AccessibleEvents::describeChildren(iface),
             (QStringList{"MenuItem 'Entry 1'", "MenuItem 'Entry 2'", "MenuItem 'Entry 3'",
                          "MenuItem 'Entry 4'"}));

    // Clearing must drop the items too, not just empty the list, or their ids would still lead
    // somewhere.
    menu->clear();
    QVERIFY(!QAccessible::accessibleInterface(thirdId));
    QCOMPARE(iface->childCount(), 0);

    // Items still asked for when the menu is deleted go with it.
    menu->addItem("Last", "last", 0);
    const QAccessible::Id lastId = QAccessible::uniqueId(iface->child(0));
    // Deletes the menu, and its interface is not to be used after this. Only the saved id can
    // still be looked up.
    menu.reset();
    QVERIFY(!QAccessible::accessibleInterface(lastId));
}

// An item offers the press action only if its entry is in state 0. The selected text is what the
// menu's signal has to carry.
void tst_MenuAccessible::pressAction_data()
{
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("selected"); // null: nothing runs, the menu stays as it was
    QTest::addColumn<QStringList>("expected");

    const QVector<int> states{0, 1, -1, 0};
    const QStringList press{QAccessibleActionInterface::pressAction()};
    QTest::newRow("current-entry") << states << true << 0 << press << "action-0"
                                   << QStringList{"PopupMenuEnd PopupMenu 'Options'"};
    // The pressed entry becomes current before the menu closes, so its focus event comes first.
    QTest::newRow("other-entry") << states << true << 3 << press << "action-3"
                                 << QStringList{"Focus MenuItem 'Entry 3'",
                                                "PopupMenuEnd PopupMenu 'Options'"};
    QTest::newRow("greyed") << states << true << 1 << QStringList() << QString() << QStringList();
    QTest::newRow("passed-over") << states << true << 2 << QStringList() << QString()
                                 << QStringList();
    // The action is still listed while the menu is closed, but doing it must have no effect.
    QTest::newRow("closed-menu") << states << false << 0 << press << QString() << QStringList();
}

void tst_MenuAccessible::pressAction()
{
    QFETCH(QVector<int>, states);
    QFETCH(bool, open);
    QFETCH(int, pressed);
    QFETCH(QStringList, actions);
    QFETCH(QString, selected);
    QFETCH(QStringList, expected);

    auto menu = makeMenu(states);
    // Attached before the press, since a spy counts only what is emitted after it is created.
    QSignalSpy spy(menu.get(), &jOptionsMenu::select);
    QVERIFY(spy.isValid());
    if (open)
        menu->showOptionMenu(20);
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(menu.get())->child(pressed);
    QAccessibleActionInterface *action = item->actionInterface();
    // Disabled items have an action interface as well; it just lists no actions.
    QVERIFY(action);
    QCOMPARE(action->actionNames(), actions);

    AccessibleEvents events(MenuEvents);
    // Done even where the action is not listed, to show that it is ignored there. Nothing waits
    // afterwards, so the events, the signal and the closing all have to be complete when this
    // returns.
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(events.lines(), expected);
    if (selected.isNull()) {
        QCOMPARE(spy.count(), 0);
        // Nothing was selected, so an open menu stays open and a closed one stays closed.
        QCOMPARE(menu->isVisible(), open);
    } else {
        QCOMPARE(spy.count(), 1);
        // The first argument of the signal is the action text given by makeMenu(), such as
        // 'action-3', and not the caption.
        QCOMPARE(spy.at(0).at(0).toString(), selected);
        QVERIFY(!menu->isVisible());
    }
}

// Supplies main() with an application object; the moc output follows because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(tst_MenuAccessible)
#include "tst_menuaccessible.moc"
