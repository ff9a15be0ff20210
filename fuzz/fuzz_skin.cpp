// Arbitrary skins: both widgets read them and are driven through the paths a
// user takes. Nothing may crash, trip a sanitizer, hang or allocate much.
//
// Input: Options.ini, then "\n~~~~\n", ShowDlg.ini, "\n~~~~\n" and a text
// whose lines become the menu's captions and the dialog's title and body. An
// input without the separator is used as both skins and as the text.

#include "joptionsmenu.h"
#include "jshowdlg.h"
#include "keypad.h"
#include "widgetharness.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <cstdio>

using WidgetHarness::bounded;

namespace {

// With JORVINT_FUZZ_TRACE=1, how long each step of an input took: shows which
// call a slow input blocks in.
class StepTimer
{
public:
    StepTimer() { m_clock.start(); }
    void step(const char *what)
    {
        static const bool trace = qgetenv("JORVINT_FUZZ_TRACE") == "1";
        if (trace)
            std::fprintf(stderr, "fuzz_skin: %-28s %6lld ms\n", what,
                         static_cast<long long>(m_clock.restart()));
        else
            m_clock.restart();
    }

private:
    QElapsedTimer m_clock;
};

StepTimer &steps()
{
    static StepTimer timer;
    return timer;
}

// Picks from the input's bytes, round and round.
class Choices
{
public:
    explicit Choices(const QByteArray &bytes) : m_bytes(bytes) { }
    int next(int count)
    {
        if (m_bytes.isEmpty() || count <= 1)
            return 0;
        const int value = std::uint8_t(m_bytes.at(m_position++ % m_bytes.size()));
        return value % count;
    }

private:
    QByteArray m_bytes;
    int m_position = 0;
};

// The menu with its key timer in the harness's hands: the ticks below are the
// timer's, so that a tick never runs nested inside another.
class FuzzMenu : public jOptionsMenu
{
public:
    void stopKeyTimer() { keyTimer->stop(); }
};

void driveMenu(const QStringList &lines, Choices &choices)
{
    steps().step("start");
    FuzzMenu menu;
    menu.readSkinCfg();
    steps().step("menu readSkinCfg");
    const int entries = 1 + choices.next(8);
    for (int i = 0; i < entries; ++i) {
        const QString caption = lines.isEmpty() ? QString() : lines.at(i % lines.size());
        menu.addItem(caption, QString::number(i), choices.next(3) - 1);
    }
    // Over-long, for the marquee.
    menu.addItem(QString(60, QLatin1Char('W')), QStringLiteral("long"), 0);
    if (choices.next(4) == 0)
        menu.changeItem(choices.next(entries + 2) - 1, QStringLiteral("changed"), QString(), 1);
    if (choices.next(4) == 0)
        menu.delItem(choices.next(entries + 2) - 1);
    // The skin may be read again while entries are there.
    if (choices.next(4) == 0)
        menu.readSkinCfg();
    steps().step("menu entries");

    const int offsets[] = {0, 20, 319, 320, -40, 100000};
    const int offset = offsets[choices.next(6)];
    bounded("showOptionMenu", [&] { menu.showOptionMenu(offset); });
    menu.stopKeyTimer();
    steps().step("menu showOptionMenu");

    const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp};
    for (int round = 0; round < 2; ++round) {
        const int key = keys[choices.next(4)];
        Keypad::send(&menu, QEvent::KeyPress, key);
        bounded("a tick with a key held", [&] { menu.keyBoardProcess(); });
        Keypad::send(&menu, QEvent::KeyRelease, key);
        bounded("the tick after the release", [&] { menu.keyBoardProcess(); });
        steps().step("menu moves");
    }
    if (choices.next(3) == 0)
        Keypad::tap(&menu, Qt::Key_Asterisk);
    // Marquee ticks with no key held.
    for (int tick = 0; tick < 3; ++tick)
        bounded("a marquee tick", [&] { menu.keyBoardProcess(); });
    steps().step("menu marquee ticks");
    const int run = choices.next(2) ? Qt::Key_Return : Qt::Key_Right;
    bounded("running an entry", [&] { Keypad::tap(&menu, run); });
    menu.hideOptionMenu();
    steps().step("menu run entry");
}

// Answers the dialog that waits: first the chosen key, then F2, which every
// form takes, so that no skin or label leaves it waiting.
void answerSoon(jShowDlg *dialog, int key)
{
    auto *timer = new QTimer(dialog);
    timer->setInterval(0);
    int fired = 0;
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, key, fired]() mutable {
        Keypad::tap(dialog, fired++ == 0 ? key : Qt::Key_F2);
    });
    timer->start();
}

void driveDialog(const QStringList &lines, Choices &choices)
{
    jShowDlg dialog;
    steps().step("dialog construct");
    const QString title = lines.value(0);
    const QString body = lines.mid(1).join(QLatin1Char('\n'));
    const int answers[] = {Qt::Key_F11, Qt::Key_F9, Qt::Key_F2};
    for (int type = 0; type < 4; ++type) {
        answerSoon(&dialog, answers[choices.next(3)]);
        dialog.Show(title, body, type);
        qDeleteAll(dialog.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly));
        steps().step("dialog Show(type)");
    }
    answerSoon(&dialog, answers[choices.next(3)]);
    dialog.Show(title, body, lines.value(1));
    qDeleteAll(dialog.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly));
    steps().step("dialog Show(input)");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    WidgetHarness::start("fuzz_skin");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QList<QByteArray> parts = WidgetHarness::split(input, 3);
    WidgetHarness::writeSkins(parts.at(0), parts.at(1));
    const QByteArray &text = parts.at(2);
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    Choices choices(text);

    driveMenu(lines, choices);
    driveDialog(lines, choices);
    QCoreApplication::processEvents();
    return 0;
}
