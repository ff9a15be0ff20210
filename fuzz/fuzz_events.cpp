// Arbitrary key, pointer and touch input into both widgets under an arbitrary
// skin: an open menu, then each dialog form, with dialogs shown nested from
// timers and from inside the events. Nothing may crash, trip a sanitizer,
// hang or allocate much, and every input ends within its time.
//
// Input: Options.ini, "\n~~~~\n", ShowDlg.ini, "\n~~~~\n", a text whose lines
// become the captions, the title and the body, "\n~~~~\n", then the events
// (eventscript.h says how they read). A part the input lacks is the whole input.
// An events part of even length plays with both widgets as children of the
// home screen (the host's setParent()), an odd one with them as windows.

#include "eventdelivery.h"
#include "eventscript.h"
#include "joptionsmenu.h"
#include "jshowdlg.h"
#include "keypad.h"
#include "widgetharness.h"
#include "zlineedit.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace EventScript;
using WidgetHarness::bounded;

namespace {

void switchKeypadEntry(bool on)
{
    ZLineEdit::setKeypadEntry(on);
    // The shortest delay, so that the waits of a script reach the commit.
    ZLineEdit::setKeypadCommitDelay(100);
}

// Where @p widget lies on the screen, a child of the home screen or a window.
QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The home screen beneath the widgets, made once.
QWidget *home = nullptr;

// The frames one input may draw: one of the longest moves a skin may ask for
// (2000 frames, up to some 40 s under the sanitizers with large fonts) and a
// hundred single frames, or some 700 moves of the sample skins. An action
// starts only while a whole move still fits.
constexpr long long MaxFramesPerInput = 2100;
// Real time an input may spend in the script's waits.
constexpr int MaxWaitPerInputMs = 150;
// Dialogs shown inside dialogs at once.
constexpr int MaxShowDepth = 4;

bool tracing()
{
    static const bool trace = qgetenv("JORVINT_FUZZ_TRACE") == "1";
    return trace;
}

bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// With the trace on, the input events each widget receives, as Qt delivered
// them: shows where a step's events went.
class DeliveryTrace : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType() && isInput(event)) {
            QString detail;
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
                const auto *key = static_cast<QKeyEvent *>(event);
                detail = QStringLiteral("key %1%2")
                             .arg(key->key(), 0, 16)
                             .arg(key->isAutoRepeat() ? QStringLiteral(" auto-repeat") : QString());
            } else if (const auto *mouse = dynamic_cast<QMouseEvent *>(event)) {
                const QPoint at = mouse->pos();
                detail = QStringLiteral("at %1,%2 buttons %3%4")
                             .arg(at.x())
                             .arg(at.y())
                             .arg(int(mouse->buttons()))
                             .arg(mouse->source() == Qt::MouseEventNotSynthesized
                                      ? QString()
                                      : QStringLiteral(" from touch"));
            }
            std::fprintf(stderr, "fuzz_events:       -> %s: event %d %s\n",
                         qPrintable(watched->objectName()), int(event->type()), qPrintable(detail));
        }
        return false;
    }
};

// The menu with its key timer in the harness's hands: the script's ticks are
// the timer's, so that an input plays the same way every time and a tick never
// runs nested inside another.
class FuzzMenu : public jOptionsMenu
{
public:
    FuzzMenu() { disconnect(keyTimer, &QTimer::timeout, this, &jOptionsMenu::keyBoardProcess); }

    /// The frames of one move as the menu draws it now.
    int moveFrames() const { return navFrames + 1; }
    int current() const { return currentIndex; }

    std::function<void(QWidget *)> afterInput;

protected:
    bool event(QEvent *event) override
    {
        const bool input = isInput(event);
        const bool handled = jOptionsMenu::event(event);
        if (input && afterInput)
            afterInput(this);
        return handled;
    }
};

class FuzzDialog : public jShowDlg
{
public:
    std::function<void(QWidget *)> afterInput;

    /// The middle of a soft key's box on the screen.
    QPoint softKeyCentre(bool right) const
    {
        const QRect area = onScreen(this);
        const int x = area.x() + (right ? area.width() * 3 / 4 : area.width() / 4);
        const int strip = qBound(1, softKeyHeight, qMax(1, area.height()));
        return QPoint(x, area.y() + area.height() - strip / 2);
    }
    bool waiting() const { return running; }
    /// The turns of the event loop the slide-up takes: one a copy.
    int riseTurns() const { return qMax(0, dlgHeight) / 2 + 1; }
    void setFieldText(const QString &text) { lineEdit->setEditText(text); }
    void clearFieldFocus() { lineEdit->clearFocus(); }

protected:
    bool event(QEvent *event) override
    {
        const bool input = isInput(event);
        const bool handled = jShowDlg::event(event);
        if (input && afterInput)
            afterInput(this);
        return handled;
    }
};

class Harness;

// Plays one sequence into the menu or a dialog, an action at a time: a modal
// dialog's from a zero timer while its Show() waits, the others in a loop.
// Only the innermost player plays; the ones it interrupted wait for it.
class SequencePlayer : public QObject
{
public:
    SequencePlayer(Harness &harness, const Sequence &sequence, QWidget *target, bool inDialog,
                   int depth);
    ~SequencePlayer() override;

    /// Plays the next action; false once the sequence and its answer are played.
    bool step();
    /// One action for every turn of the event loop, and then F2 until stopped;
    /// @p afterRise lets the dialog slide up first.
    void startTimer(bool afterRise);
    void stopTimer();
    /// Plays the rest of the sequence, the event loop running between actions.
    void playToEnd();

private:
    void expand(const Step &step);
    void expandAnswer();
    void key(QEvent::Type type, const Step &step, bool autoRepeat);
    QPoint at(const Spot &spot) const;
    void trace(const QString &text) const;

    Harness &m_harness;
    const Sequence &m_sequence;
    QWidget *m_target;
    bool m_inDialog;
    int m_depth;
    std::size_t m_next = 0;
    bool m_answerQueued = false;
    bool m_modal = false;
    bool m_playing = false;
    bool m_afterRise = false;
    bool m_started = false;
    int m_idleTurns = 0;
    std::deque<std::function<void()>> m_actions;
    QTimer m_timer;
    SequencePlayer *m_interrupted = nullptr;
};

SequencePlayer *innermost = nullptr;

struct Armed
{
    int form = 0;
    std::shared_ptr<const Sequence> sequence;
    QWidget *receiver = nullptr;
};

class Harness
{
public:
    Harness(const Script &script, const QStringList &lines, EventDelivery &delivery,
            bool childForm);
    ~Harness();
    void run();

    EventDelivery &delivery() { return m_delivery; }
    FuzzDialog &dialog() { return m_dialog; }

    /// The frames the menu drew since the input began.
    long long frames() const { return WidgetHarness::sleepCount() - m_firstSleep; }
    /// Whether the sequences may go on: one more move fits in the input's frames.
    bool mayGoOn() const { return frames() + m_menu.moveFrames() <= MaxFramesPerInput; }
    void tick(bool inDialog);
    void host(const Step &step, bool inDialog);
    void nested(const Step &step, QWidget *target, bool inDialog);
    /// Where a host posts a key: the dialog's focused field, or the widget itself.
    QWidget *postTarget(QWidget *target) const;

private:
    void fillMenu();
    void playMenu();
    void showForm(int form, const Sequence &sequence, int depth);
    void runNested(int form, const std::shared_ptr<const Sequence> &sequence);
    void afterInput(QWidget *receiver);
    void onSelect();
    void wait(int ms);

    const Script &m_script;
    const QStringList &m_lines;
    EventDelivery &m_delivery;
    FuzzMenu m_menu;
    FuzzDialog m_dialog;
    long long m_firstSleep;
    int m_waitLeftMs = MaxWaitPerInputMs;
    int m_depth = 0;
    Armed m_onEvent;
    Armed m_onSelect;
};

SequencePlayer::SequencePlayer(Harness &harness, const Sequence &sequence, QWidget *target,
                               bool inDialog, int depth)
    : m_harness(harness)
    , m_sequence(sequence)
    , m_target(target)
    , m_inDialog(inDialog)
    , m_depth(depth)
    , m_interrupted(innermost)
{
    innermost = this;
    if (m_interrupted)
        m_interrupted->m_timer.stop();
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
}

SequencePlayer::~SequencePlayer()
{
    innermost = m_interrupted;
    if (m_interrupted && m_interrupted->m_modal)
        m_interrupted->m_timer.start();
}

void SequencePlayer::trace(const QString &text) const
{
    if (tracing())
        std::fprintf(stderr, "fuzz_events: %*s%s\n", 2 * m_depth, "", qPrintable(text));
}

void SequencePlayer::startTimer(bool afterRise)
{
    m_modal = true;
    m_afterRise = afterRise;
    m_timer.start();
}

void SequencePlayer::stopTimer()
{
    m_modal = false;
    m_timer.stop();
}

void SequencePlayer::playToEnd()
{
    while (step())
        QCoreApplication::processEvents();
}

bool SequencePlayer::step()
{
    // The one playing, or one whose action runs an event loop (a wait, a
    // nested dialog), plays nothing until that is over.
    if (innermost != this || m_playing)
        return true;
    if (m_modal && !m_started) {
        m_started = true;
        // The first turn comes inside Show(), when the dialog's height is known;
        // the slide-up takes a turn a copy, and the focus settles in the next.
        if (m_afterRise)
            m_idleTurns = m_harness.dialog().riseTurns() + 1;
    }
    if (m_idleTurns > 0) {
        --m_idleTurns;
        return true;
    }
    if (m_actions.empty()) {
        if (m_next < m_sequence.steps.size() && m_harness.mayGoOn()) {
            const Step &next = m_sequence.steps.at(m_next++);
            trace(QStringLiteral("%1 [%2 frames]").arg(describe(next)).arg(m_harness.frames()));
            expand(next);
        } else if (!m_answerQueued) {
            m_answerQueued = true;
            trace(QStringLiteral("answer: ") + describe(m_sequence.answer));
            expandAnswer();
        } else if (m_modal) {
            // Every form takes F2: the dialog stops waiting, whatever the script did.
            if (m_harness.dialog().waiting())
                Keypad::tap(&m_harness.dialog(), Qt::Key_F2);
            return true;
        } else {
            return false;
        }
    }
    if (m_actions.empty())
        return true;
    if (!m_answerQueued && !m_harness.mayGoOn()) {
        trace(QStringLiteral("the input's frames are spent"));
        m_actions.clear();
        return true;
    }
    const std::function<void()> action = m_actions.front();
    m_actions.pop_front();
    m_playing = true;
    bounded("an event", action);
    m_playing = false;
    return true;
}

QPoint SequencePlayer::at(const Spot &spot) const
{
    return resolve(spot, onScreen(m_target));
}

void SequencePlayer::key(QEvent::Type type, const Step &step, bool autoRepeat)
{
    QWidget *postTo = step.posted ? m_harness.postTarget(m_target) : nullptr;
    // A host that posts the keypad's keys posts the old codes.
    const int code = step.posted ? legacyCode(step.key) : step.key;
    m_harness.delivery().key(type, code, keyText(step.key), autoRepeat, postTo);
}

void SequencePlayer::expand(const Step &step)
{
    EventDelivery &delivery = m_harness.delivery();
    const auto queue = [this](std::function<void()> action) {
        m_actions.push_back(std::move(action));
    };
    const auto tick = [this] { m_harness.tick(m_inDialog); };
    switch (step.kind) {
    case Kind::KeyPress:
        queue([this, step] { key(QEvent::KeyPress, step, step.autoRepeat); });
        break;
    case Kind::KeyRelease:
        queue([this, step] { key(QEvent::KeyRelease, step, step.autoRepeat); });
        break;
    case Kind::KeyTap:
        queue([this, step] { key(QEvent::KeyPress, step, false); });
        queue([this, step] { key(QEvent::KeyRelease, step, false); });
        break;
    case Kind::KeyHold:
        // A held key comes as auto-repeated release and press pairs.
        queue([this, step] { key(QEvent::KeyPress, step, false); });
        for (int repeat = 0; repeat < step.count; ++repeat) {
            queue(tick);
            queue([this, step] {
                key(QEvent::KeyRelease, step, true);
                key(QEvent::KeyPress, step, true);
            });
        }
        queue(tick);
        queue([this, step] { key(QEvent::KeyRelease, step, false); });
        break;
    case Kind::Tick:
        for (int i = 0; i < step.count; ++i)
            queue(tick);
        break;
    case Kind::MousePress: {
        const QPoint point = at(step.from);
        const auto button = Qt::MouseButton(step.button);
        queue([&delivery, point, button] { delivery.mousePress(point, button, 600); });
        break;
    }
    case Kind::MouseMove: {
        const QPoint point = at(step.from);
        queue([&delivery, point] { delivery.mouseMove(point, 16); });
        break;
    }
    case Kind::MouseRelease: {
        const QPoint point = at(step.from);
        const auto button = Qt::MouseButton(step.button);
        queue([&delivery, point, button] { delivery.mouseRelease(point, button, 40); });
        break;
    }
    case Kind::Click: {
        const QPoint point = at(step.from);
        const auto button = Qt::MouseButton(step.button);
        for (int click = 0; click < (step.twice ? 2 : 1); ++click) {
            // The second press of a double click comes soon after the first.
            const int gap = click == 0 ? 600 : 60;
            queue([&delivery, point, button, gap] { delivery.mousePress(point, button, gap); });
            queue([&delivery, point, button] { delivery.mouseRelease(point, button, 40); });
        }
        break;
    }
    case Kind::Drag:
    case Kind::TouchDrag: {
        const QPoint from = at(step.from);
        const QPoint to = at(step.to);
        const bool touch = step.kind == Kind::TouchDrag;
        const int id = step.touchId;
        if (touch)
            queue([&delivery, from, id] { delivery.touchPress(id, from); });
        else
            queue([&delivery, from] { delivery.mousePress(from, Qt::LeftButton, 600); });
        // Quick moves make a flick, slow ones a drag.
        const int gap = step.slow ? 120 : 10;
        for (int move = 1; move <= step.count; ++move) {
            const QPoint point = from + (to - from) * move / step.count;
            if (touch)
                queue([&delivery, point, id] { delivery.touchMove(id, point); });
            else
                queue([&delivery, point, gap] { delivery.mouseMove(point, gap); });
        }
        if (touch)
            queue([&delivery, to, id] { delivery.touchRelease(id, to); });
        else
            queue([&delivery, to] { delivery.mouseRelease(to, Qt::LeftButton, 10); });
        break;
    }
    case Kind::Wheel: {
        const QPoint point = at(step.from);
        const int angle = step.count;
        queue([&delivery, point, angle] { delivery.wheel(point, angle); });
        break;
    }
    case Kind::Touch: {
        const QPoint point = at(step.from);
        const int id = step.touchId;
        switch (step.touch) {
        case TouchAction::Press:
            queue([&delivery, point, id] { delivery.touchPress(id, point); });
            break;
        case TouchAction::Move:
            queue([&delivery, point, id] { delivery.touchMove(id, point); });
            break;
        case TouchAction::Release:
            queue([&delivery, point, id] { delivery.touchRelease(id, point); });
            break;
        case TouchAction::Tap:
            queue([&delivery, point, id] { delivery.touchPress(id, point); });
            queue([&delivery, point, id] { delivery.touchRelease(id, point); });
            break;
        }
        break;
    }
    case Kind::Nested:
        queue([this, step] { m_harness.nested(step, m_target, m_inDialog); });
        break;
    case Kind::Host:
        queue([this, step] { m_harness.host(step, m_inDialog); });
        break;
    case Kind::End:
        break;
    }
}

void SequencePlayer::expandAnswer()
{
    EventDelivery &delivery = m_harness.delivery();
    m_actions.push_back([&delivery] { delivery.releaseAll(); });
    FuzzDialog *dialog = m_inDialog ? &m_harness.dialog() : nullptr;
    const auto tapKey = [this](int key) {
        m_actions.push_back([this, key] {
            QWidget *target = m_harness.postTarget(m_target);
            m_harness.delivery().key(QEvent::KeyPress, key, QString(), false, target);
            m_harness.delivery().key(QEvent::KeyRelease, key, QString(), false, target);
        });
    };
    const auto click = [this, &delivery](std::function<QPoint()> where) {
        m_actions.push_back([&delivery, where] {
            const QPoint point = where();
            delivery.mousePress(point, Qt::LeftButton, 600);
            delivery.mouseRelease(point, Qt::LeftButton, 40);
        });
    };
    switch (m_sequence.answer) {
    case Answer::F2Only:
        break;
    case Answer::TapF9:
        tapKey(Qt::Key_F9);
        break;
    case Answer::TapF11:
        tapKey(Qt::Key_F11);
        break;
    case Answer::ClickLeftBox:
    case Answer::ClickRightBox: {
        const bool right = m_sequence.answer == Answer::ClickRightBox;
        if (dialog)
            click([dialog, right] { return dialog->softKeyCentre(right); });
        else // Where the home screen's soft-key labels are, outside the menu.
            click([right] { return QPoint(right ? 220 : 20, 310); });
        break;
    }
    }
    // The menu is closed by F2 as well; a dialog that waits gets it until it returns.
    if (!m_modal)
        tapKey(Qt::Key_F2);
}

Harness::Harness(const Script &script, const QStringList &lines, EventDelivery &delivery,
                 bool childForm)
    : m_script(script)
    , m_lines(lines)
    , m_delivery(delivery)
    , m_firstSleep(WidgetHarness::sleepCount())
{
    if (childForm) {
        m_menu.setParent(home);
        m_dialog.setParent(home);
    }
    m_menu.afterInput = [this](QWidget *receiver) { afterInput(receiver); };
    m_dialog.afterInput = [this](QWidget *receiver) { afterInput(receiver); };
    QObject::connect(&m_menu, &jOptionsMenu::select, &m_menu, [this] { onSelect(); });
}

Harness::~Harness()
{
    // Nothing of the input stays down for the next one.
    m_delivery.releaseAll();
    QCoreApplication::processEvents();
}

void Harness::run()
{
    switchKeypadEntry(m_script.keypadEntry);
    QElapsedTimer clock;
    clock.start();
    m_menu.readSkinCfg();
    fillMenu();
    playMenu();
    for (int form = 0; form < FormCount; ++form) {
        if (tracing())
            std::fprintf(stderr, "fuzz_events: form %d\n", form);
        showForm(form, m_script.forms[form], 1);
    }
    switchKeypadEntry(false);
    if (tracing())
        std::fprintf(stderr, "fuzz_events: %lld ms, %lld frames\n",
                     static_cast<long long>(clock.elapsed()), frames());
}

void Harness::fillMenu()
{
    for (int i = 0; i < m_script.entryCount; ++i) {
        QString caption = m_lines.at(i % m_lines.size());
        if (i == m_script.longEntry)
            caption.prepend(QString(m_script.longLength, QLatin1Char('W')));
        m_menu.addItem(caption, QString::number(i),
                       entryState(m_script.statePattern, i, m_script.entryCount));
    }
}

void Harness::playMenu()
{
    if (tracing())
        std::fprintf(stderr, "fuzz_events: menu\n");
    bounded("showOptionMenu", [this] { m_menu.showOptionMenu(m_script.menuOffset); });
    SequencePlayer player(*this, m_script.menu, &m_menu, false, 1);
    player.playToEnd();
    m_menu.hideOptionMenu();
}

void Harness::showForm(int form, const Sequence &sequence, int depth)
{
    const QString title = m_lines.value(0);
    const QString body = m_lines.mid(1).join(QLatin1Char('\n'));
    SequencePlayer player(*this, sequence, &m_dialog, true, depth);
    player.startTimer(!m_script.duringRise);
    if (form == InputForm)
        m_dialog.Show(title, body, m_lines.value(1));
    else
        m_dialog.Show(title, body, form);
    player.stopTimer();
    // A notice stays up after Show() returns; the rest is played into it there,
    // and F2 takes it down.
    if (m_dialog.isVisible()) {
        player.playToEnd();
        Keypad::tap(&m_dialog, Qt::Key_F2);
    }
}

void Harness::runNested(int form, const std::shared_ptr<const Sequence> &sequence)
{
    if (!sequence || m_depth >= MaxShowDepth)
        return;
    ++m_depth;
    if (tracing())
        std::fprintf(stderr, "fuzz_events: %*snested form %d\n", 2 * (m_depth + 1), "", form);
    showForm(form, *sequence, m_depth + 1);
    --m_depth;
}

void Harness::nested(const Step &step, QWidget *target, bool inDialog)
{
    const int form = step.form;
    const std::shared_ptr<const Sequence> sequence = step.nested;
    switch (step.when) {
    case When::Now:
        runNested(form, sequence);
        break;
    case When::Timer:
        QTimer::singleShot(0, &m_dialog, [this, form, sequence] { runNested(form, sequence); });
        break;
    case When::Select:
        if (!inDialog) {
            m_onSelect = Armed{form, sequence, nullptr};
            break;
        }
        Q_FALLTHROUGH();
    case When::NextEvent:
        m_onEvent = Armed{form, sequence, target};
        break;
    }
}

void Harness::afterInput(QWidget *receiver)
{
    if (!m_onEvent.sequence || m_onEvent.receiver != receiver)
        return;
    const Armed armed = std::exchange(m_onEvent, Armed());
    runNested(armed.form, armed.sequence);
}

void Harness::onSelect()
{
    if (!m_onSelect.sequence)
        return;
    const Armed armed = std::exchange(m_onSelect, Armed());
    runNested(armed.form, armed.sequence);
}

QWidget *Harness::postTarget(QWidget *target) const
{
    QWidget *focused = target->focusWidget();
    if (focused && focused != target && focused->isVisible())
        return focused;
    return target;
}

void Harness::tick(bool inDialog)
{
    if (inDialog) {
        QCoreApplication::processEvents();
        return;
    }
    bounded("a key-timer tick", [this] { m_menu.keyBoardProcess(); });
    if (tracing())
        std::fprintf(stderr, "fuzz_events:     the current entry is %d\n", m_menu.current());
}

void Harness::wait(int ms)
{
    ms = qMin(ms, m_waitLeftMs);
    if (ms <= 0)
        return;
    m_waitLeftMs -= ms;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Harness::host(const Step &step, bool inDialog)
{
    const int count = m_script.entryCount;
    const int index = (step.count / 4) % (count + 2) - 1;
    const int state = step.count & 4 ? 1 : -1;
    if (step.host == HostCall::Wait) {
        wait(step.count);
        return;
    }
    if (inDialog) {
        switch (step.host) {
        case HostCall::Reopen:
            m_dialog.showLine();
            break;
        case HostCall::Hide:
            m_dialog.repaint();
            break;
        case HostCall::Change:
            m_dialog.initSoftKey(QStringLiteral("Back"), QStringLiteral("Next"));
            break;
        case HostCall::Remove:
            m_dialog.setFieldText(QString(step.count * 40, QLatin1Char('x')));
            break;
        case HostCall::Add:
            m_dialog.initSoftKey(QString(), QString());
            break;
        case HostCall::ReadSkin:
            m_dialog.setFocus();
            break;
        case HostCall::Clear:
            m_dialog.clearFieldFocus();
            break;
        case HostCall::Wait:
            break;
        }
        return;
    }
    switch (step.host) {
    case HostCall::Reopen:
        bounded("showOptionMenu", [this] { m_menu.showOptionMenu(m_script.menuOffset); });
        break;
    case HostCall::Hide:
        m_menu.hideOptionMenu();
        break;
    case HostCall::Change:
        m_menu.changeItem(index, QStringLiteral("Changed"), QString(), state);
        break;
    case HostCall::Remove:
        m_menu.delItem(index);
        break;
    case HostCall::Add:
        m_menu.addItem(m_lines.value(index), QStringLiteral("added"), state);
        break;
    case HostCall::ReadSkin:
        m_menu.readSkinCfg();
        break;
    case HostCall::Clear:
        m_menu.clear();
        break;
    case HostCall::Wait:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    WidgetHarness::start("fuzz_events");
    // The home screen beneath the widgets, so that a press outside them lands
    // on a window of the program as it does on the phone. Kept, as the
    // application is, to the end of the process.
    home = new QWidget;
    home->setObjectName(QStringLiteral("home"));
    home->setGeometry(0, 0, 240, 320);
    home->show();
    QCoreApplication::processEvents();
    if (tracing())
        qApp->installEventFilter(new DeliveryTrace);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Its touch screen stays registered with Qt to the end of the process.
    static EventDelivery *delivery = new EventDelivery;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QList<QByteArray> parts = WidgetHarness::split(input, 4);
    WidgetHarness::writeSkins(parts.at(0), parts.at(1));
    const QStringList lines = QString::fromUtf8(parts.at(2)).split(QLatin1Char('\n'));
    const Script script = decode(parts.at(3));
    {
        Harness harness(script, lines, *delivery, parts.at(3).size() % 2 == 0);
        harness.run();
    }
    QCoreApplication::processEvents();
    return 0;
}
