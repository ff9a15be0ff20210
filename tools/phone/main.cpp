/*
 * Starts the phone simulator: checks the command line, prepares the environment and the skin,
 * builds the phone with or without a window around it, and runs the event loop. Mistakes in the
 * options and the script end the program with code 2 before QApplication exists; a bad skin folder
 * is found only after it. The order of the locals in main() matters, because the later ones are
 * destroyed first. Signals, skin changes and the end of a script all lead to the one HomeScreen,
 * whose reports go to standard output.
 */
#include "homescreen.h"
#include "keyaliasfilter.h"
#include "phonekeys.h"
#include "phonescript.h"
#include "phonewindow.h"
#include "quitsignals.h"
#include "scriptrunner.h"
#include "skinwatcher.h"

#include <jshowdlg.h>
#include <zconfig.h>
#include <zlineedit.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Written by hand, since the parser's own option descriptions are left empty: a new option needs
// its lines here as well. main() prints the key list and the script syntax after this text.
QString usage()
{
    return QStringLiteral(
        "Usage: jorvint-phone [--skin DIR] [--keypad] [--scale N] [--top-level]\n"
        "                     [--reverse] [--keys SCRIPT [--shots DIR]]\n"
        "A 240 x 320 keypad phone: a home screen that opens the options menu and\n"
        "every dialog form, driven from the keyboard, a mouse or a touch screen.\n"
        "It is an ordinary window that holds the phone's screen, with the menu and\n"
        "the dialog inside it, and beside it the phone's keys to click or tap.\n"
        "\n"
        "  --skin DIR      the skin folder (Options.ini, ShowDlg.ini); it is copied,\n"
        "                  so the menu's write-back never changes it, and watched:\n"
        "                  an edit shows at once. Without it: the built-in defaults.\n"
        "  --keypad        the digit keys type letters in the text field, as on a\n"
        "                  keypad phone (multi-tap); the home screen says so\n"
        "  --scale N       show everything at N device pixels a pixel (1 to 4, say 2\n"
        "                  or 1.5), as on a high-density screen: the whole window,\n"
        "                  keys included; the shots have every device pixel (480 x\n"
        "                  640 at 2)\n"
        "  --top-level     no window around the phone and no drawn keys: the screen,\n"
        "                  the menu and the dialog are frameless windows of their\n"
        "                  own at the display's top-left 240 x 320, where the\n"
        "                  widgets put themselves (a Wayland compositor places\n"
        "                  them where it likes)\n"
        "  --reverse       a right-to-left phone (Qt's -reverse too): the widgets\n"
        "                  mirrored, the entries and texts in Arabic and Hebrew\n"
        "  --keys SCRIPT   play SCRIPT, then quit (exit code 0 when it ran). Without a\n"
        "                  display it runs on a virtual screen.\n"
        "  --shots DIR     with --keys: a PNG of the phone's screen after each step,\n"
        "                  and contact-sheet.png with every step labelled\n"
        "  -h, --help      this text\n"
        "  --version       the version\n"
        "\n"
        "Answers and typed text appear on the home screen and on standard output\n"
        "(\"select ACTION\", \"answer ACTION true|false\", \"typed TEXT\"); so does\n"
        "where the phone's screen lies on the display (\"screen X,Y WxH\", in the\n"
        "display's pixels), each time the window moves, except on Wayland, where\n"
        "a program is never told where its windows are.\n"
        "\n"
        "Pointer (the mouse's left button, or a finger on a touch screen):\n"
        "  the drawn keys       press one for that key: it sends what the keyboard's key\n"
        "                       for it sends, held while the button is; the soft keys\n"
        "                       (F9 and F11) say what they do now; C is Backspace\n"
        "  Menu, Quit           tap the home screen's soft-key labels: Menu opens the\n"
        "                       menu (as F1), Quit quits\n"
        "  run an entry         tap it: it runs on the release, as on the select key's;\n"
        "                       a greyed entry only becomes current\n"
        "  scroll the menu      drag it up or down; a quick flick keeps it moving; the\n"
        "                       wheel steps as Up and Down\n"
        "  close the menu       tap outside it\n"
        "  answer a dialog      tap a soft key (on the release); tap a notice to close\n"
        "                       it; tap the text field to type into it\n"
        "\n");
}

// Flushes after each line, because standard output is buffered in blocks when it is a pipe or a
// file, and a program reading the answers would get them late.
void printLine(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Only prints; the caller decides what follows. main() returns 2 after it, except when the signal
// handlers cannot be set up, where it goes on without them.
void fail(const QString &message)
{
    std::fprintf(stderr, "jorvint-phone: %s\n", message.toLocal8Bit().constData());
}

// A variable that is set but empty counts as missing. QT_QPA_PLATFORM counts as a display so that
// main() does not replace a platform the user picked with "offscreen".
bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char *argv[])
{
    // Parsed before QApplication exists, so --help and mistakes need no display.
    QStringList arguments;
    // The program's name stays in as the first entry, which parse() expects and skips.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    // A third argument names the option's value and so makes the option take one; those without it
    // are plain flags.
    const QCommandLineOption skinOption(QStringLiteral("skin"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption keysOption(QStringLiteral("keys"), QString(),
                                        QStringLiteral("SCRIPT"));
    const QCommandLineOption shotsOption(QStringLiteral("shots"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption keypadOption(QStringLiteral("keypad"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QString(), QStringLiteral("N"));
    const QCommandLineOption topLevelOption(QStringLiteral("top-level"));
    const QCommandLineOption reverseOption(QStringLiteral("reverse"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({skinOption, keysOption, shotsOption, keypadOption, scaleOption,
                       topLevelOption, reverseOption, helpOption, versionOption});
    // Qt's own -reverse is a word after one dash, as every option may be.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Uses parse() and not process(), which needs the application object and exits by itself on an
    // error. An unknown option beside --help is therefore still an error, while a stray word
    // beside --help is not looked at, as that check comes later.
    if (!parser.parse(arguments)) {
        fail(parser.errorText() + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        std::fputs((usage() + PhoneKeys::helpText() + QLatin1Char('\n') + PhoneScript::helpText())
                       .toLocal8Bit()
                       .constData(),
                   stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::puts("jorvint-phone " JORVINT_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        fail(QStringLiteral("unexpected argument '%1' (see --help)")
                 .arg(parser.positionalArguments().constFirst()));
        return 2;
    }
    const bool scripted = parser.isSet(keysOption);
    if (parser.isSet(shotsOption) && !scripted) {
        fail(QStringLiteral("--shots needs --keys"));
        return 2;
    }
    // Parsed this early so that a mistyped step ends the program before a window or a skin copy is
    // made.
    const PhoneScript script = PhoneScript::parse(parser.value(keysOption));
    if (!script.isValid()) {
        fail(QStringLiteral("--keys: %1").arg(script.errorString()));
        return 2;
    }
    // Qt reads the scale variable while QApplication is being constructed, so setting it any later
    // would have no effect.
    if (parser.isSet(scaleOption)) {
        bool number = false;
        const double scale = parser.value(scaleOption).toDouble(&number);
        if (!number || !(scale >= 1 && scale <= 4)) {
            fail(QStringLiteral("--scale: '%1' is not a number from 1 to 4")
                     .arg(parser.value(scaleOption)));
            return 2;
        }
        // Qt's own scaling: every widget, the library's included, draws at
        // that device pixel ratio.
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    // The platform also has to be settled before QApplication, which loads its plugin on
    // construction. Only a scripted run may fall back to the virtual screen, since without a
    // script nobody could see or drive the phone there.
    if (!haveDisplay()) {
        if (!scripted) {
            fail(QStringLiteral("no display; give --keys SCRIPT (and --shots DIR) to run "
                                "on a virtual screen"));
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jorvint-phone"));
    if (parser.isSet(reverseOption))
        QApplication::setLayoutDirection(Qt::RightToLeft);
    // Before the skin copy, so that it is removed whenever the simulator is
    // stopped by a signal, and after it is gone the handlers are put back.
    QuitSignals quitSignals;
    if (!quitSignals.isValid())
        fail(QStringLiteral("cannot catch SIGINT and SIGTERM: the skin copy stays behind if they "
                            "stop the simulator"));

    const QString skinDir = parser.value(skinOption);
    SkinWatcher skin(skinDir);
    if (!skin.isValid()) {
        fail(QStringLiteral("--skin: %1").arg(skin.errorString()));
        return 2;
    }
    // The library gets the watcher's settings root, not the folder named on the command line, and
    // gets it before the first widget is built.
    ZConfig::setRootPath(skin.settingsRoot());
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
    ZLineEdit::setKeypadEntry(parser.isSet(keypadOption));

    // Qt asks the application filter installed last first, so filters added later, such as the
    // menu's, see an event ahead of this one.
    KeyAliasFilter aliases;
    app.installEventFilter(&aliases);

    const QString skinName =
        skinDir.isEmpty() ? QStringLiteral("built-in skin") : QDir(skinDir).dirName();
    // Exactly one of the two owners is filled. The plain pointer only borrows: it leads to the
    // window's child or to the frameless home screen, so the code below need not care which it is.
    std::unique_ptr<PhoneWindow> window;
    std::unique_ptr<HomeScreen> topLevelHome;
    HomeScreen *home = nullptr;
    if (parser.isSet(topLevelOption)) {
        topLevelHome = std::make_unique<HomeScreen>(skinName);
        home = topLevelHome.get();
    } else {
        window = std::make_unique<PhoneWindow>(skinName);
        home = window->home();
        QObject::connect(window.get(), &PhoneWindow::reported, &printLine);
    }
    QObject::connect(home, &HomeScreen::reported, &printLine);
    QObject::connect(&skin, &SkinWatcher::skinChanged, home, &HomeScreen::reloadSkin);
    // Quits as Ctrl+Q does, with the exit code a shell gives a process the signal ended.
    QObject::connect(&quitSignals, &QuitSignals::received, home,
                     [home](int signal) { home->closeAndQuit(128 + signal); });
    // Showing the window shows the home screen inside it as well, so one show() is enough either
    // way.
    if (window)
        window->show();
    else
        home->show();

    // Made in every run, but connected and started only with --keys.
    ScriptRunner runner(home, script, parser.value(shotsOption));
    if (scripted) {
        QObject::connect(&runner, &ScriptRunner::reported, &printLine);
        QObject::connect(&runner, &ScriptRunner::finished, home, &HomeScreen::closeAndQuit);
        // The start waits for the event loop, so that the quit finished() asks for has a running
        // loop to end.
        QTimer::singleShot(0, &runner, &ScriptRunner::start);
    }
    // A signal asks for 128 plus its number: 130 for SIGINT (2), 143 for SIGTERM (15). After the
    // loop the runner goes first, then the phone, the key filter, the skin and the signal
    // handlers, and the application last.
    return app.exec();
}
