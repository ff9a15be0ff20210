// A host of both widgets in their top-level form, for the X server test
// without a compositing manager: a home screen of one colour, the menu
// opened and closed, then a notice shown, each step printed once done.
//   slidehost SKINDIR

#include "joptionsmenu.h"
#include "jshowdlg.h"
#include "zconfig.h"

#include <QApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class HomeScreen : public QWidget
{
public:
    HomeScreen() : QWidget(nullptr, Qt::FramelessWindowHint) { setFixedSize(240, 320); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor("#16384f")); }
};

void report(const char *step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: slidehost SKINDIR\n");
        return 2;
    }
    ZConfig::setRootPath(QString::fromLocal8Bit(argv[1]));
    HomeScreen home;
    home.move(0, 0);
    home.show();

    jOptionsMenu menu;
    menu.readSkinCfg();
    for (int i = 0; i < 4; ++i)
        menu.addItem(QStringLiteral("Entry %1").arg(i), QStringLiteral("entry"), 0);
    jShowDlg dialog;

    // The script starts each step with a line on standard input; the end of
    // the input quits.
    int step = 0;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin))
            return app.quit();
        // The slides handle events: no second step may start inside one.
        input.setEnabled(false);
        switch (step++) {
        case 0:
            menu.showOptionMenu(20);
            report("menu open");
            break;
        case 1:
            menu.hideOptionMenu();
            dialog.Show(QStringLiteral("Notice"), QStringLiteral("Copying the files..."), 3);
            report("dialog up");
            break;
        default:
            return app.quit();
        }
        input.setEnabled(true);
    });
    QTimer::singleShot(0, [] { report("home"); });
    return app.exec();
}
