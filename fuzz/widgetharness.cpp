/*
 * Sets up the process for widget fuzz targets and replaces nanosleep() with a version that adds up
 * the requested time instead of waiting. start() comes first, since it creates the application and
 * the folder writeSkins() fills. split() cuts an input into parts, and a SleepBound around a call
 * reads the shared total and aborts when the call asked for too much.
 */
#include "widgetharness.h"

#include "dialogsettings.h"
#include "jshowdlg.h"
#include "menusettings.h"
#include "zconfig.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <time.h>

using namespace jorvint;

namespace {
std::atomic<long long> sleptNs{0};
std::atomic<long long> sleeps{0};
// A count, not a flag, so that with nested OwnSleeps objects sleeps stay uncounted until the last
// one goes.
std::atomic<int> ownSleeps{0};
const char *targetName = "fuzz";

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s %s\n", targetName, what, qPrintable(detail));
    std::abort();
}

} // namespace

// The menu sleeps after each animation frame. Here the sleeps only add up, so
// that a skin's timing costs no time and its bound can be checked exactly.
extern "C" int nanosleep(const struct timespec *request, struct timespec *remaining)
{
    if (ownSleeps == 0) {
        if (request)
            sleptNs += static_cast<long long>(request->tv_sec) * 1000000000LL + request->tv_nsec;
        ++sleeps;
    }
    if (remaining)
        *remaining = timespec{0, 0};
    return 0;
}

namespace WidgetHarness {

const QByteArray Separator("\n~~~~\n");

void start(const char *name)
{
    targetName = name;
    // Set before the QApplication is constructed, because it picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
    // QApplication keeps referring to argc and argv, so both have to outlive this function.
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(name), nullptr};
    new QApplication(argc, argv);
    static QTemporaryDir root;
    if (!root.isValid())
        fail("has no temporary folder", root.errorString());
    ZConfig::setRootPath(root.path());
    lng_Ok = QStringLiteral("OK");
    lng_Cancel = QStringLiteral("Cancel");
}

QList<QByteArray> split(const QByteArray &input, int count)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < count - 1) {
        const qsizetype at = input.indexOf(Separator, from);
        if (at < 0)
            break;
        parts.append(input.mid(from, at - from));
        from = at + Separator.size();
    }
    parts.append(input.mid(from));
    // With a count of 3 and one separator, the loop cuts the first part, the rest becomes the
    // second, and the whole input fills the third.
    while (parts.size() < count)
        parts.append(input);
    return parts;
}

namespace {

void writeFile(const char *name, const QByteArray &bytes)
{
    QFile file(ZConfig::rootPath() + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write", file.fileName());
}

} // namespace

void writeSkins(const QByteArray &options, const QByteArray &showDlg)
{
    writeFile(MenuSettings::FileName, options);
    writeFile(DialogSettings::FileName, showDlg);
}

long long sleepCount()
{
    return sleeps;
}

OwnSleeps::OwnSleeps()
{
    ++ownSleeps;
}

OwnSleeps::~OwnSleeps()
{
    --ownSleeps;
}

SleepBound::SleepBound(const char *what) : m_what(what), m_outerNs(sleptNs.exchange(0)) { }

SleepBound::~SleepBound()
{
    // Rounds down to whole milliseconds: 2,000,999,999 ns gives 2000 and passes, 2,001,000,000 ns
    // gives 2001 and aborts.
    const long long sleptMs = sleptNs / 1000000;
    if (sleptMs > MaxSleepPerCallMs) {
        std::fprintf(stderr, "%s: %s sleeps %lld ms\n", targetName, m_what, sleptMs);
        std::abort();
    }
    // Puts the outer call's total back without this call's time, so nested bounds must end in
    // reverse order.
    sleptNs = m_outerNs;
}

} // namespace WidgetHarness
