// jorvint-bench: the speed and memory of the two widgets, each figure a ratio
// to the physical limit or to Qt's own widgets measured in the same run.
#include "report.h"
#include "rows.h"
#include "runner.h"
#include "zconfig.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

struct RowEntry
{
    int number;
    bool timed; // measured by the runner, so also counted under callgrind
    std::function<Bench::Row()> build;
};

} // namespace

int main(int argc, char **argv)
{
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
    parser.addOptions({roundsOption, cyclesOption, waitRoundsOption, callgrindOption,
                       instructionsOption, jsonOption, picturesOption, onlyOption});
    parser.process(app);

    Bench::Options options;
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
    Bench::MemoryPlan memoryPlan;
    memoryPlan.cycles = qMax(1, parser.value(cyclesOption).toInt());
    QSet<int> only;
    for (const QString &number :
         parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts))
        only.insert(number.toInt());

    // The widgets run on their default skin; what they write stays in a folder of ours.
    QTemporaryDir settings;
    if (!settings.isValid()) {
        QTextStream(stderr) << "jorvint-bench: cannot make a settings folder\n";
        return 1;
    }
    ZConfig::setRootPath(settings.path());

    const Bench::Runner runner(options);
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
    };

    Bench::Report report;
    report.setMachine(Bench::describeMachine());
    for (const RowEntry &entry : rows) {
        if (!only.isEmpty() && !only.contains(entry.number))
            continue;
        if (options.callgrind && !entry.timed)
            continue;
        report.add(entry.build());
    }
    if (options.callgrind)
        return 0;

    QTextStream out(stdout);
    report.print(out);
    out.flush();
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
