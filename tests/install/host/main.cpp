// A tiny host that links the installed library, as an application would.
#include <jorvint/joptionsmenu.h>
#include <jorvint/jshowdlg.h>
#include <jorvint/zconfig.h>
#include <jorvint/zlineedit.h>

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

// Returns 0 only when every step passes; the first failed check ends the run with 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    ZConfig::setRootPath(root.path());
    {
        ZConfig config(QStringLiteral("/Host.ini"), true);
        config.writeEntry(QStringLiteral("Group"), QStringLiteral("Key"), QStringLiteral("value"));
        // The writing object is flushed and gone before the next one opens the file, so the value
        // has to be found without it.
        config.flush();
    }
    const ZConfig config(QStringLiteral("/Host.ini"), true);
    // The empty default makes a missing entry fail the comparison.
    if (config.readEntry(QStringLiteral("Group"), QStringLiteral("Key"), QString()) != "value")
        return 1;

    QWidget parent;
    ZLineEdit edit(&parent, "LineEdit", 39);
    edit.setEditText(QStringLiteral("typed"));
    jOptionsMenu menu;
    menu.readSkinCfg();
    menu.addItem(QStringLiteral("One"), QStringLiteral("one"), 0);
    QString selected;
    // The action is stored by reference and checked right after runFunction(), so the signal has
    // to arrive during that call.
    QObject::connect(&menu, &jOptionsMenu::select,
                     [&](const QString &action) { selected = action; });
    menu.runFunction();
    if (selected != "one")
        return 1;
    jShowDlg dialog;
    dialog.initSoftKey(QStringLiteral("Cancel"), QStringLiteral("OK"));
    // The widgets' accessible interfaces come with the library.
    QAccessibleInterface *menuInterface = QAccessible::queryAccessibleInterface(&menu);
    QAccessibleInterface *dialogInterface = QAccessible::queryAccessibleInterface(&dialog);
    // The order matters: child(0) is asked for its name only once the interface is known to exist
    // and to have one child.
    if (!menuInterface || menuInterface->role() != QAccessible::PopupMenu
        || menuInterface->childCount() != 1
        || menuInterface->child(0)->text(QAccessible::Name) != "One" || !dialogInterface
        || dialogInterface->role() != QAccessible::Dialog)
        return 1;
    std::printf("host ok: %s\n", qPrintable(edit.text()));
    return edit.text() == "typed" ? 0 : 1;
}
