/*
 * Runs the command line tool: it picks a command from the first argument, hands the rest to that
 * command's own parser and turns the outcome into the exit code. The check command asks
 * SkinChecker for the findings of each folder, prints them and counts them by severity; the
 * preview command has SkinPreviewer render one folder and then write the pictures out. Results go
 * to standard output, while usage errors, failures and Qt's own messages go to standard error. The
 * application object must exist before either command runs, because both work with widgets and
 * fonts.
 */
#include "skinchecker.h"
#include "skinpreviewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

// Printed as it stands, so the limits, options and exit codes named here are plain text: a change
// to one of them in the code must be repeated by hand.
const char Usage[] = R"(Usage:
  jorvint-skin check [--quiet] [--strict] DIR...
  jorvint-skin preview [--quiet] DIR -o OUT
  jorvint-skin --help
  jorvint-skin --version

A skin is a folder holding Options.ini (the options menu) and ShowDlg.ini
(the message dialog).

check    Reads both files of each DIR as the widgets do and prints, one line
         each, what the widgets will replace, clamp or ignore:
           FILE:LINE: warning: ...   unknown groups and keys (with the nearest
                                     known name), text that is not a number,
                                     values that are clamped, colours that do
                                     not parse, duplicate keys, stray lines,
                                     text whose line is taller than its row or
                                     box, text below a contrast of 4.5:1
           FILE:LINE: error: ...     sizes that leave the 240 x 320 screen or
                                     break the layout, text that is not UTF-8,
                                     a file the widgets cannot read or skip
           FILE:LINE: note: ...      greyed entries below 4.5:1 (information:
                                     inactive entries are exempt)
         and then one summary line for each DIR.
         Contrast is the WCAG 2 ratio of each text colour to the colour the
         widget paints behind it: menu entries, the current entry on the
         cursor bar (also while pressed), greyed entries, the dialog's title,
         error title and body, the soft-key labels at rest and pressed. A 3-D
         cursor bar counts with its rows under the text, a see-through colour
         over every grey the screen beneath it may show: the worst pair counts.
         Line heights are those of the faces the widgets draw in.
         Exit code: 0 without errors (warnings allowed), 1 with an error.
         --quiet   print nothing; only the exit code tells
         --strict  count warnings as errors (for a skin that must be clean);
                   notes never fail

preview  Renders with the skin of DIR, headless, the open menu (a current, a
         greyed and a pressed entry) and each dialog form (error, message,
         confirmation, notice, input with text) into OUT as PNG files, plus
         OUT/contact-sheet.png with all of them, and prints their paths.
         The skin is read from a copy: DIR is never written.
         Exit code: 0 when every file was written, 1 otherwise.
         --quiet   do not print the paths

Exit code 2: the command line was not understood.
)";

// Returns the exit code for a misunderstood command line, so that a parser can report and leave in
// one return statement.
int usageError(const QString &message)
{
    std::fprintf(stderr, "jorvint-skin: %s\n(jorvint-skin --help shows the usage)\n",
                 qPrintable(message));
    return 2;
}

void print(const QString &line)
{
    // The converted bytes live in a temporary that lasts until the end of this statement, long
    // enough for fputs.
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

// Parses the whole command line before it reads a folder, so an unknown option stops the run with
// 2 and no partial report. After that each folder is checked even when an earlier one failed.
int check(const QStringList &args)
{
    bool quiet = false;
    bool strict = false;
    QStringList dirs;
    // Options may stand before, between or after the folders and apply to all of them. A lone "-"
    // is taken as a folder name, since an option needs at least one more character.
    for (const QString &arg : args) {
        if (arg == QLatin1String("--quiet") || arg == QLatin1String("-q"))
            quiet = true;
        else if (arg == QLatin1String("--strict"))
            strict = true;
        else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            return usageError(QStringLiteral("check: unknown option %1").arg(arg));
        else
            dirs.append(arg);
    }
    if (dirs.isEmpty())
        return usageError(QStringLiteral("check: name a skin folder"));

    bool failed = false;
    for (const QString &dir : dirs) {
        const QList<Finding> findings = SkinChecker::checkFolder(dir);
        int errors = 0;
        int notes = 0;
        for (const Finding &finding : findings) {
            if (finding.severity == Finding::Error)
                ++errors;
            else if (finding.severity == Finding::Note)
                ++notes;
            // Quiet drops only the printing; the counting above goes on because the exit code
            // depends on it.
            if (!quiet)
                print(finding.toString());
        }
        // Warnings are what is left: 7 findings with 2 errors and 1 note leave 4 warnings. A
        // severity added to Finding would be counted here as a warning until it gets its own
        // branch.
        const int warnings = int(findings.size()) - errors - notes;
        // Once set, this stays set: one failing folder fails the run, whatever the later ones
        // hold.
        failed = failed || errors > 0 || (strict && warnings > 0);
        if (!quiet)
            print(QStringLiteral("%1: %2 error%3, %4 warning%5%6")
                      .arg(dir)
                      .arg(errors)
                      .arg(QLatin1String(errors == 1 ? "" : "s"))
                      .arg(warnings)
                      .arg(QLatin1String(warnings == 1 ? "" : "s"))
                      .arg(notes == 0 ? QString()
                                      : QStringLiteral(", %1 note%2")
                                            .arg(notes)
                                            .arg(QLatin1String(notes == 1 ? "" : "s"))));
    }
    return failed ? 1 : 0;
}

int preview(const QStringList &args)
{
    bool quiet = false;
    QString dir;
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--quiet") || arg == QLatin1String("-q")) {
            quiet = true;
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            // The option takes the next argument whatever it looks like, and the increment below
            // keeps the loop from reading that argument again as a folder. When the option is
            // repeated, the last folder counts.
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("preview: %1 needs a folder").arg(arg));
            out = args.at(++i);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return usageError(QStringLiteral("preview: unknown option %1").arg(arg));
        } else if (dir.isEmpty()) {
            dir = arg;
        } else {
            return usageError(QStringLiteral("preview: one skin folder at a time"));
        }
    }
    if (dir.isEmpty())
        return usageError(QStringLiteral("preview: name a skin folder"));
    if (out.isEmpty())
        return usageError(QStringLiteral("preview: name the output folder with -o OUT"));
    // The command line was understood and only the folder is wrong, hence 1 and not the usage code
    // 2.
    if (!QFileInfo(dir).isDir()) {
        std::fprintf(stderr, "%s: error: not a folder\n", qPrintable(dir));
        return 1;
    }

    const QList<Preview> previews = SkinPreviewer::render(dir);
    QString error;
    // The path is made absolute and cleaned first, so that "." or a trailing slash still yields a
    // name: "skins/blue/" gives "blue", where fileName() on the raw path would give an empty
    // string.
    const QString name = QFileInfo(QDir::cleanPath(QDir(dir).absolutePath())).fileName();
    const QStringList written = SkinPreviewer::write(
        previews, out, QStringLiteral("jorvint skin \"%1\"").arg(name), &error);
    // An empty list of paths is what counts as failure here; the error text is read only in that
    // case.
    if (written.isEmpty()) {
        std::fprintf(stderr, "%s: error: %s\n", qPrintable(out), qPrintable(error));
        return 1;
    }
    if (!quiet) {
        for (const QString &path : written)
            print(path);
    }
    return 0;
}

// The off-screen platform's note about a missing runtime folder says nothing
// about the skin; everything else Qt reports still shows.
void messageFilter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    // An installed handler replaces Qt's own output, so whatever is not dropped above has to be
    // printed here.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing here needs a display: the widgets are drawn off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable and this handler both have to be in place before the application
    // object is built: its constructor loads the platform plugin, which is when the filtered
    // warning can appear.
    qInstallMessageHandler(messageFilter);
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    // The first argument is the program's own name.
    args.removeFirst();

    if (args.isEmpty())
        return usageError(QStringLiteral("name a command: check or preview"));
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h")
        || command == QLatin1String("help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (command == QLatin1String("--version")) {
        std::puts("jorvint-skin " JORVINT_VERSION);
        return 0;
    }
    if (command == QLatin1String("check"))
        return check(args);
    if (command == QLatin1String("preview"))
        return preview(args);
    return usageError(QStringLiteral("unknown command %1").arg(command));
}
