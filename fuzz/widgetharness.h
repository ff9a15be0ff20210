#ifndef JORVINT_FUZZ_WIDGETHARNESS_H
#define JORVINT_FUZZ_WIDGETHARNESS_H

#include <QByteArray>
#include <QList>

/// What the fuzz targets that drive the widgets share: the application, the
/// layout of an input (the two skin files, then what the target reads), and
/// the accounting of the menu's frame sleeps, which cost no time here.
namespace WidgetHarness {

/// Between the parts of an input.
extern const QByteArray Separator;

/// The longest one call may sleep: an animated move is bounded to two seconds.
constexpr long long MaxSleepPerCallMs = 2000;

/// An offscreen QApplication named @p name, the store's root in a folder of
/// its own and the soft-key labels set. Call once, from LLVMFuzzerInitialize.
void start(const char *name);

/// The @p count parts of @p input, cut at its first @p count - 1 separators:
/// "/Options.ini", "/ShowDlg.ini", then what the target reads. A part the input
/// lacks is the whole input.
QList<QByteArray> split(const QByteArray &input, int count);

/// Writes the two skin files under the store's root.
void writeSkins(const QByteArray &options, const QByteArray &showDlg);

/// How many sleeps the library asked for since the process started: one a
/// frame of the menu.
long long sleepCount();

/// Starts and checks the sleeps of one call. Nestable: the sleeps of a call
/// run inside another are that call's, not the outer one's.
class SleepBound
{
public:
    explicit SleepBound(const char *what);
    ~SleepBound();

private:
    const char *m_what;
    long long m_outerNs;
};

/// While one lives, sleeps are the harness's own (Qt's touch sequences pause
/// before each touch event): they count neither as frames nor toward a bound.
class OwnSleeps
{
public:
    OwnSleeps();
    ~OwnSleeps();
    OwnSleeps(const OwnSleeps &) = delete;
    OwnSleeps &operator=(const OwnSleeps &) = delete;
};

/// Runs @p call and aborts when it slept more than MaxSleepPerCallMs.
template<typename Call>
void bounded(const char *what, Call call)
{
    const SleepBound bound(what);
    call();
}

} // namespace WidgetHarness

#endif
