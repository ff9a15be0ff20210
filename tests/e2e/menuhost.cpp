// The README's menu host: a plain program that opens the menu and does
// nothing about the keyboard focus itself.
//   menuhost SKINDIR
// Prints "open" once the menu is shown and "chosen: ACTION" for the entry
// run, then quits.

#include "joptionsmenu.h"
#include "zconfig.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: menuhost SKINDIR\n");
        return 2;
    }
    ZConfig::setRootPath(QString::fromLocal8Bit(argv[1]));

    jOptionsMenu menu;
    menu.readSkinCfg();
    menu.addItem("First", "first", 0);
    menu.addItem("Second", "second", 0);
    menu.addItem("Third", "third", 0);
    QObject::connect(&menu, &jOptionsMenu::select, [&app](const QString &action) {
        std::printf("chosen: %s\n", qPrintable(action));
        std::fflush(stdout);
        app.quit();
    });
    menu.showOptionMenu(20);
    std::printf("open\n");
    std::fflush(stdout);
    return app.exec();
}
