// Soak: the host's everyday sequence over and over, open the menu, move, run
// an entry, show a dialog, answer it, with the skins read again every so
// often. Prints cycles per second and the resident memory at the start and
// the end; exits non-zero when a cycle went wrong.
//
//   jorvint-soak [--cycles N] [--reload-every N] [--skin FOLDER]

#include "joptionsmenu.h"
#include "jshowdlg.h"
#include "keypad.h"
#include "zconfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// Animation off: no frame sleeps, so the figures are the widgets' own work.
const char OptionsSkin[] = "[BgSetting]\nWidth = 180\nHeight = 200\n"
                           "[Setting]\nAnimationEnable = 0\nAnimationKeyDelay = 100\n"
                           "[Cursor]\nHeight = 26\n3dColor = 1\n[FontIconName]\nSize = 15\n";
const char ShowDlgSkin[] = "[Setting]\nWidth = 240\n[MainRegion]\nFontSize = 13\n"
                           "[Title]\nHeight = 50\n[SoftKey]\nHeight = 20\n";

long residentKiB()
{
    long pages = 0;
    long resident = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    // The second number in statm counts resident pages: with pages of 4096 bytes, 1000 of them
    // make 4000 KiB. The result is -1 when the file cannot be opened or parsed.
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The menu with its key timer stopped: the soak runs the timer's ticks itself.
class SoakMenu : public jOptionsMenu
{
public:
    // main() calls this straight after each showOptionMenu(), so that the ticks come from its own
    // keyBoardProcess() calls and not from the clock.
    void stopKeyTimer() { keyTimer->stop(); }
};

bool writeFile(const QString &path, const char *text)
{
    QFile file(path);
    // A short write counts as failure too, since the number of bytes taken must equal the text's
    // length.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(text) == qint64(std::strlen(text));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before QApplication is made, which picks the platform plugin; a platform the
    // caller has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    long cycles = 100000;
    long reloadEvery = 1000;
    QString skin;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails all three tests below and ends in the usage
        // message.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--cycles") && hasValue)
            cycles = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--reload-every") && hasValue)
            reloadEvery = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--skin") && hasValue)
            skin = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--cycles N] [--reload-every N] [--skin FOLDER]\n",
                         argv[0]);
            return 2;
        }
    }
    // atol() gives 0 for text that is not a number, so such values are refused here as well. A
    // zero reloadEvery would also divide by zero in the loop.
    if (cycles < 1 || reloadEvery < 1) {
        std::fprintf(stderr, "jorvint-soak: --cycles and --reload-every must be positive\n");
        return 2;
    }

    // Declared outside the block below because its destructor deletes the folder, and the skins
    // are read again during the run.
    QTemporaryDir root;
    if (skin.isEmpty()) {
        if (!root.isValid() || !writeFile(root.path() + "/Options.ini", OptionsSkin)
            || !writeFile(root.path() + "/ShowDlg.ini", ShowDlgSkin)) {
            std::fprintf(stderr, "jorvint-soak: cannot write the skin\n");
            return 1;
        }
        skin = root.path();
    }
    ZConfig::setRootPath(skin);
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");

    SoakMenu menu;
    menu.readSkinCfg();
    // The order matters: the loop uses the number of Down presses as the index of the action it
    // expects.
    const char *const actions[] = {"reply", "forward", "save", "delete", "details"};
    for (const char *action : actions)
        menu.addItem(QString::fromLatin1(action).toUpper(), QString::fromLatin1(action), 0);
    menu.addItem(QStringLiteral("An entry whose caption scrolls as it is far too long"),
                 QStringLiteral("long"), 0);
    QString selected;
    QObject::connect(&menu, &jOptionsMenu::select,
                     [&](const QString &action) { selected = action; });

    auto dialog = std::make_unique<jShowDlg>();
    const QString body = QStringLiteral("Delete the selected message from the inbox? "
                                        "It cannot be undone.");

    long failures = 0;
    long startKiB = 0;
    QElapsedTimer clock;
    for (long cycle = 0; cycle < cycles; ++cycle) {
        // The menu is kept and reads its skin again, while the dialog is replaced by a new one.
        // This happens between cycles, when no Show() is running on the old dialog.
        if (cycle > 0 && cycle % reloadEvery == 0) {
            menu.readSkinCfg();
            dialog = std::make_unique<jShowDlg>();
        }

        menu.showOptionMenu(0);
        menu.stopKeyTimer();
        // Gives 1, 2 or 3 moves in turn, so the expected actions are forward, save and delete.
        const int moves = 1 + int(cycle % 3);
        for (int i = 0; i < moves; ++i) {
            Keypad::send(&menu, QEvent::KeyPress, Qt::Key_Down);
            // One tick while Down is held, standing in for the stopped key timer.
            menu.keyBoardProcess();
            Keypad::send(&menu, QEvent::KeyRelease, Qt::Key_Down);
        }
        // One more tick with the key released, before Return is sent.
        menu.keyBoardProcess();
        // Cleared so that the action of an earlier cycle cannot pass for this one's.
        selected.clear();
        Keypad::tap(&menu, Qt::Key_Return);
        // The right action must have arrived and the menu must have closed itself.
        if (selected != QLatin1String(actions[moves]) || menu.isVisible())
            ++failures;

        // Answered by a timer while Show() waits, as a user would.
        const int type = int(cycle % 3);
        jShowDlg *shown = dialog.get();
        // Queued before Show(), which does not return until the dialog is answered; the tap is
        // delivered once events are processed inside it. Passing the dialog as context drops the
        // call if the dialog is destroyed first.
        QTimer::singleShot(0, shown, [shown] { Keypad::tap(shown, Qt::Key_F11); });
        bool answer;
        // Every tenth cycle takes the overload with three texts instead of the one with a type.
        if (cycle % 10 == 9)
            answer = shown->Show(QStringLiteral("Name"), QStringLiteral("Save as"),
                                 QStringLiteral("draft"));
        else
            answer = shown->Show(QStringLiteral("Delete"), body, type);
        if (!answer)
            ++failures;
        // Handles events still queued when Show() returned, so they do not pile up from cycle to
        // cycle.
        QCoreApplication::processEvents();

        // Reports about ten times: 100000 cycles print every 10000, while 25 print every 2. Below
        // 10 cycles the step would be 0, hence the first test.
        if (cycles >= 10 && (cycle + 1) % (cycles / 10) == 0) {
            std::printf("soak: %ld cycles, %ld KiB resident\n", cycle + 1, residentKiB());
            std::fflush(stdout);
        }
        if (cycle == 0) {
            // The first cycle fills the caches; the figures start after it.
            startKiB = residentKiB();
            clock.start();
        }
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const long endKiB = residentKiB();
    // The first cycle is not timed, so 101 cycles in 2 seconds count as 100 / 2 = 50 per second. A
    // single cycle reports 0.
    const double rate = cycles > 1 && seconds > 0 ? (cycles - 1) / seconds : 0;
    std::printf("soak: %ld cycles, skins read again every %ld, %.0f cycles/s\n", cycles,
                reloadEvery, rate);
    std::printf(
        "soak: resident memory %ld KiB after the first cycle, %ld KiB at the end (%+ld KiB)\n",
        startKiB, endKiB, endKiB - startKiB);
    if (failures) {
        std::printf("soak: %ld cycles went wrong\n", failures);
        return 1;
    }
    return 0;
}
