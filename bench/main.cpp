// jorvint-bench: the speed and memory of the two widgets, each figure a ratio
// to the physical limit or to Qt's own widgets measured in the same run.
#include "report.h"
#include "rows.h"
#include "runner.h"
#include "zconfig.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

// Parses the command line, runs the chosen benchmark rows and gathers them into one report,
// printed as a table and, on request, written as JSON. Rows that need another scale factor or
// platform cannot share this process, since Qt fixes both when the application is created. For
// them the program starts itself again through runPart, and that child measures its share in its
// own main and hands the rows back through a JSON file. The --ratio and --x-run options mark such
// a child and stop it from starting children of its own. Under callgrind the rows run for their
// instruction counts, and no table is made.
struct RowEntry
{
    int number;
    bool timed; // measured by the runner, so also counted under callgrind
    std::function<Bench::Row()> build;
};

// The rows measured at device pixel ratio 2 in a run of their own: the number
// the table gives each, and the row of that run.
struct RatioRow
{
    int number;
    int measured;
};
// A request for row 11 makes the child measure row 2, whose result comes back as 2 and is
// renumbered to 11. The renumbering walks this whole array for each row, so a number on the left
// must not equal a measured number in a later entry, or the row would be renumbered twice.
constexpr RatioRow RatioRows[] = {{10, 1}, {11, 2}, {12, 7}, {14, 3}};
constexpr int XServerRowNumber = 13;

// Runs this program again, on @p environment, with @p arguments and the
// options of this run that the rows take; returns the rows it measured, or
// one row for @p number that says why there are none.
QList<Bench::Row> runPart(const QStringList &arguments, const QProcessEnvironment &environment,
                          const QStringList &passed, bool callgrind, int number,
                          const QString &what)
{
    // The folder and the JSON in it are deleted when this function returns, so the file has to be
    // read before then.
    QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("part.json"));
    QProcess part;
    part.setProcessEnvironment(environment);
    // The child's errors go straight to this run's stderr, while its stdout is captured and kept
    // out of this run's table.
    part.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList all = arguments + passed;
    // A callgrind child returns before it would write JSON, so it is not asked for a file.
    if (!callgrind)
        all << QStringLiteral("--json") << json;
    part.start(QCoreApplication::applicationFilePath(), all);
    // The wait has no time limit, as a part may measure for long. A program that could not be
    // started makes waitForFinished return false, and a crash or a nonzero exit code counts as a
    // failure too.
    const bool ran = part.waitForFinished(-1) && part.exitStatus() == QProcess::NormalExit
                     && part.exitCode() == 0;
    part.readAllStandardOutput(); // its own table, which this one takes over
    QList<Bench::Row> rows;
    // An empty list is the normal result here: the counts are not passed back through this
    // function.
    if (callgrind)
        return rows;
    QFile file(json);
    // A failed run, a missing file and JSON without a "rows" array all leave the list empty, which
    // leads to the substitute row below.
    if (ran && file.open(QIODevice::ReadOnly)) {
        const QJsonArray array = QJsonDocument::fromJson(file.readAll())
                                     .object()
                                     .value(QStringLiteral("rows"))
                                     .toArray();
        for (const QJsonValue &value : array)
            rows.append(Bench::rowFromJson(value.toObject()));
    }
    if (rows.isEmpty()) {
        Bench::Row row;
        row.number = number;
        row.name = what;
        row.note = QStringLiteral("the run %1 failed").arg(what);
        rows.append(row);
    }
    return rows;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says, at every popup, that it cannot raise a window or
// grab the keyboard; a popup works without either, so those lines are left out.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // Everything else goes on to the handler that was installed before, so real warnings still
    // show.
    previousHandler(type, context, message);
}

} // namespace

// Returns 0 on success, 1 when the settings folder or the JSON file cannot be made, and 2 when
// --callgrind is given outside valgrind. runPart takes a nonzero code from a child as a failed
// part.
int main(int argc, char **argv)
{
    // Installed before the application exists, so that messages from the platform's start pass
    // through the filter as well.
    previousHandler = qInstallMessageHandler(dropPlatformNotices);
    // A run at another device pixel ratio: Qt's scale factor, which must be
    // set before the application exists.
    for (int i = 1; i + 1 < argc; ++i) {
        // Looks for the option and its value as two separate arguments, which is how runPart
        // passes them. The loop stops one short of the end, so argv[i + 1] is always an argument.
        if (qstrcmp(argv[i], "--ratio") == 0)
            qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jorvint-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures the widgets against memcpy and Qt's own widgets; prints a table."));
    parser.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Interleaved rounds per figure."),
                                          QStringLiteral("n"), QStringLiteral("41"));
    const QCommandLineOption cyclesOption(QStringLiteral("cycles"),
                                          QStringLiteral("Open/answer cycles of the memory row."),
                                          QStringLiteral("n"), QStringLiteral("10000"));
    const QCommandLineOption waitRoundsOption(
        QStringLiteral("wait-rounds"),
        QStringLiteral("Rounds of one second waiting and one second spinning."),
        QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption idleOption(
        QStringLiteral("idle-seconds"),
        QStringLiteral("Seconds an open menu is left alone in the wakeup and marquee rows."),
        QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption callgrindOption(
        QStringLiteral("callgrind"),
        QStringLiteral("Count instructions (run under valgrind --tool=callgrind "
                       "--collect-atstart=no); prints no table."));
    const QCommandLineOption instructionsOption(
        QStringLiteral("instructions"),
        QStringLiteral("Folder of the dumps of a --callgrind pass, to add to the table."),
        QStringLiteral("folder"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Also write the table as JSON here."),
                                        QStringLiteral("file"));
    const QCommandLineOption picturesOption(
        QStringLiteral("pictures"),
        QStringLiteral("Save what the drawing rows drew, ours and Qt's, as PNG files here."),
        QStringLiteral("folder"));
    const QCommandLineOption onlyOption(
        QStringLiteral("only"), QStringLiteral("Rows to run, e.g. 1,2,5."), QStringLiteral("rows"));
    const QCommandLineOption ratioOption(
        QStringLiteral("ratio"),
        QStringLiteral("Run the rows at this device pixel ratio, as a part of another run."),
        QStringLiteral("ratio"));
    const QCommandLineOption xDisplayOption(
        QStringLiteral("x-display"),
        QStringLiteral("The X server (with MIT-SHM) that row 13 runs on, e.g. :5."),
        QStringLiteral("display"));
    const QCommandLineOption xRunOption(
        QStringLiteral("x-run"), QStringLiteral("Run row 13 here, as a part of another run."));
    parser.addOptions({roundsOption, cyclesOption, waitRoundsOption, idleOption, callgrindOption,
                       instructionsOption, jsonOption, picturesOption, onlyOption, ratioOption,
                       xDisplayOption, xRunOption});
    // Ends the program itself on --help or an unknown option, so nothing that needs cleaning up
    // should be made before it.
    parser.process(app);

    Bench::Options options;
    // toInt gives 0 for text that is not a number, so the lower bound covers bad input as well as
    // small values: "abc" and "1" both become 3 rounds. The counts below are bounded to 1 in the
    // same way.
    options.rounds = qMax(3, parser.value(roundsOption).toInt());
    options.callgrind = parser.isSet(callgrindOption);
    if (options.callgrind && !Bench::underValgrind()) {
        QTextStream(stderr) << "jorvint-bench: --callgrind needs valgrind --tool=callgrind\n";
        return 2;
    }
    options.picturesFolder = parser.value(picturesOption);
    if (parser.isSet(instructionsOption))
        options.instructions = Bench::readInstructionCounts(parser.value(instructionsOption));
    const int waitRounds = qMax(1, parser.value(waitRoundsOption).toInt());
    const int idleSeconds = qMax(1, parser.value(idleOption).toInt());
    Bench::MemoryPlan memoryPlan;
    memoryPlan.cycles = qMax(1, parser.value(cyclesOption).toInt());
    QSet<int> only;
    for (const QString &number :
         parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        only.insert(number.toInt());

    // The widgets run on their default skin; what they write stays in a folder
    // of ours, on a RAM disk where there is one: a flush's sync to a shared
    // disk would swamp the figures of the rows that read the skin.
    const bool ramDisk = QDir(QStringLiteral("/dev/shm")).exists();
    // Lives until main returns and then removes the folder, so it outlasts every row built below.
    QTemporaryDir settings(ramDisk ? QStringLiteral("/dev/shm/jorvint-bench-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/jorvint-bench-XXXXXX"));
    if (!settings.isValid()) {
        QTextStream(stderr) << "jorvint-bench: cannot make a settings folder\n";
        return 1;
    }
    // Must come before the first row is built, since the rows make widgets that read their skin.
    ZConfig::setRootPath(settings.path());

    const Bench::Runner runner(options);
    // Nothing is measured here: each entry holds a function that the loop below calls if the row
    // is wanted. The functions capture locals of main by reference, so the list must not outlive
    // them. Rows 10, 11, 12 and 14 are absent because they come from the ratio run.
    const QList<RowEntry> rows = {
        {1, true, [&] { return Bench::presentRow(runner); }},
        {2, true, [&] { return Bench::menuFrameRow(runner); }},
        {3, true, [&] { return Bench::menuMoveRow(runner); }},
        {4, true, [&] { return Bench::dialogPictureRow(runner); }},
        {5, true, [&] { return Bench::wrappingRow(runner); }},
        {6, false, [&] { return Bench::waitingRow(waitRounds); }},
        {7, false, [&] { return Bench::memoryRow(memoryPlan); }},
        {8, true, [&] { return Bench::menuMarqueeRow(runner); }},
        {9, true, [&] { return Bench::storeRow(runner); }},
        {XServerRowNumber, true, [&] { return Bench::xServerRow(runner); }},
        {15, false, [&] { return Bench::idleMenuRow(idleSeconds); }},
        {16, false, [&] { return Bench::marqueeIdleRow(idleSeconds); }},
        {17, true, [&] { return Bench::menuOpenRow(runner); }},
        {18, true, [&] { return Bench::menuScalingRow(runner); }},
    };
    // A part of another run measures only what that run asks of it.
    const bool part = parser.isSet(ratioOption) || parser.isSet(xRunOption);
    // Without --only the set is empty and every row is wanted.
    const auto wanted = [&](int number) { return only.isEmpty() || only.contains(number); };

    Bench::Report report;
    report.setMachine(Bench::describeMachine());
    for (const RowEntry &entry : rows) {
        // The second test splits the rows between the two kinds of run: with --x-run only row 13
        // passes, and without it every row but 13 does.
        if (!wanted(entry.number) || (entry.number == XServerRowNumber) != parser.isSet(xRunOption))
            continue;
        // Leaves out rows 6, 7, 15 and 16, which the runner does not measure.
        if (options.callgrind && !entry.timed)
            continue;
        report.add(entry.build());
    }
    if (!part) {
        // What the parts take over from this run's options.
        QStringList passed;
        // Only options given on the command line are passed on; for the others the child has the
        // same defaults. --idle-seconds is not in the list, as rows 15 and 16 are never measured
        // in a part.
        for (const QCommandLineOption &option :
             {roundsOption, cyclesOption, waitRoundsOption, instructionsOption}) {
            if (parser.isSet(option))
                passed << QStringLiteral("--") + option.names().constFirst()
                       << parser.value(option);
        }
        // Added apart from the loop because it is a flag and takes no value.
        if (options.callgrind)
            passed << QStringLiteral("--callgrind");
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

        QStringList measured;
        // Turns the table's numbers into those the child knows: --only 10,14 asks it for "1,3". If
        // none of the four is wanted, no child is started.
        for (const RatioRow &ratioRow : RatioRows) {
            if (wanted(ratioRow.number))
                measured << QString::number(ratioRow.measured);
        }
        if (!measured.isEmpty()) {
            const QList<Bench::Row> parts =
                runPart({QStringLiteral("--ratio"), QStringLiteral("2"), QStringLiteral("--only"),
                         measured.join(QLatin1Char(','))},
                        environment, passed, options.callgrind, RatioRows[0].number,
                        QStringLiteral("at ratio 2"));
            // Each row is taken by value so that its number can be changed. The substitute row of
            // a failed run already carries 10, which is no measured number, and so keeps it.
            for (Bench::Row row : parts) {
                for (const RatioRow &ratioRow : RatioRows) {
                    if (row.number == ratioRow.measured)
                        row.number = ratioRow.number;
                }
                report.add(row);
            }
        }

        if (wanted(XServerRowNumber)) {
            const QString display = parser.value(xDisplayOption);
            if (display.isEmpty()) {
                Bench::Row row;
                row.number = XServerRowNumber;
                row.name = QStringLiteral("X server");
                row.note = QStringLiteral("no X server given (--x-display; scripts/bench.sh "
                                          "starts Xvfb)");
                // The row only explains a gap in the table, and a callgrind run prints none.
                if (!options.callgrind)
                    report.add(row);
            } else {
                // A copy of the environment, so that the platform and display are set for this
                // child alone.
                QProcessEnvironment onX = environment;
                onX.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
                onX.insert(QStringLiteral("DISPLAY"), display);
                for (const Bench::Row &row :
                     runPart({QStringLiteral("--x-run"), QStringLiteral("--only"),
                              QString::number(XServerRowNumber)},
                             onX, passed, options.callgrind, XServerRowNumber,
                             QStringLiteral("on the X server")))
                    report.add(row);
            }
        }
    }
    // Leaves before the output below, so --json has no effect together with --callgrind.
    if (options.callgrind)
        return 0;

    QTextStream out(stdout);
    report.print(out);
    out.flush();
    // This is also how a part hands its rows to the run that started it; the exit code 1 below
    // tells that run that the file cannot be relied on.
    if (parser.isSet(jsonOption)) {
        QFile file(parser.value(jsonOption));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(QJsonDocument(report.toJson()).toJson()) < 0) {
            QTextStream(stderr) << "jorvint-bench: cannot write " << file.fileName() << '\n';
            return 1;
        }
    }
    return 0;
}
