// Arbitrary keys through the keypad's input-method plugin, loaded by Qt as
// QT_IM_MODULE=jorvint asks, into a QLineEdit and a QTextEdit, as the window
// system delivers them, mixed with focus changes, the calls a field makes on
// the input method, a host's edits, other hints, a length limit and short
// waits. Nothing may crash or trip a
// sanitizer, a field the focus has left shows no letter being chosen, and no
// text holds half a surrogate pair.
//
// Input: a byte names an action (its value modulo the number of actions);
// an action with an argument takes the next byte.

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Real time an input may spend in its waits: a commit delay and a half.
constexpr int MaxWaitPerInputMs = 150;

enum Action {
    Tap,
    Press,
    Release,
    ControlTap,
    FocusOther,
    FocusNone,
    Reset,
    Commit,
    Click,
    Update,
    HostEdit,
    Hints,
    MaxLength,
    Wait,
    ReadOnly,
    ActionCount
};

const Qt::Key Keys[] = {Qt::Key_0,         Qt::Key_1,    Qt::Key_2,        Qt::Key_3,
                        Qt::Key_4,         Qt::Key_5,    Qt::Key_6,        Qt::Key_7,
                        Qt::Key_8,         Qt::Key_9,    Qt::Key_Asterisk, Qt::Key_NumberSign,
                        Qt::Key_Backspace, Qt::Key_Left, Qt::Key_X,        Qt::Key_Return,
                        Qt::Key_Shift};

const Qt::InputMethodHints HintChoices[] = {Qt::ImhNone,
                                            Qt::ImhDigitsOnly,
                                            Qt::ImhDialableCharactersOnly,
                                            Qt::ImhEmailCharactersOnly,
                                            Qt::ImhUrlCharactersOnly,
                                            Qt::ImhPreferUppercase,
                                            Qt::ImhNoAutoUppercase,
                                            Qt::ImhFormattedNumbersOnly};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_inputcontext: %s\n", what);
    std::abort();
}

bool holdsHalfPair(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

// The two fields in a window, and the last pre-edit text each field was sent.
class Harness : public QObject
{
public:
    Harness()
    {
        line = new QLineEdit(&window);
        edit = new QTextEdit(&window);
        line->setGeometry(5, 5, 230, 26);
        edit->setGeometry(5, 40, 230, 100);
        line->installEventFilter(this);
        edit->installEventFilter(this);
        window.resize(240, 150);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            fail("the window never became active");
        // Else every input would only type digits.
        line->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_4);
        if (linePreedit != QStringLiteral("G"))
            fail("the keypad's input-method plugin is not there");
        QGuiApplication::inputMethod()->commit();
        line->clear();
    }

    QString preeditOf(const QObject *field) const
    {
        return field == line ? linePreedit : editPreedit;
    }

    // Focus leaves @p field: no letter may stay on show there.
    void checkLeft(QWidget *field) const
    {
        if (!field)
            return;
        if (!preeditOf(field).isEmpty())
            fail("a letter stayed on show in a field the focus left");
    }

    void checkTexts() const
    {
        if (holdsHalfPair(line->text()) || holdsHalfPair(edit->toPlainText()))
            fail("a text holds half a surrogate pair");
    }

    QWidget window;
    QLineEdit *line = nullptr;
    QTextEdit *edit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            const QString preedit = static_cast<QInputMethodEvent *>(event)->preeditString();
            (watched == line ? linePreedit : editPreedit) = preedit;
        }
        return false;
    }

private:
    QString linePreedit;
    QString editPreedit;
};

Harness *harness = nullptr;

void hostEdit(QWidget *field, std::uint8_t how)
{
    auto *line = qobject_cast<QLineEdit *>(field);
    auto *edit = qobject_cast<QTextEdit *>(field);
    switch (how % 3) {
    case 0:
        line ? line->setText(QStringLiteral("Hi. ")) : edit->setPlainText(QStringLiteral("Hi. "));
        break;
    case 1:
        line ? line->clear() : edit->clear();
        break;
    default:
        line ? line->insert(QStringLiteral("x")) : edit->insertPlainText(QStringLiteral("x"));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu");
    qputenv("QT_IM_MODULE", "jorvint");
    qputenv("QT_PLUGIN_PATH", JORVINT_PLUGIN_PATH);
    // The shortest delay, and a key with a character outside the BMP.
    qputenv("JORVINT_KEYPAD_DELAY", "100");
    qputenv("JORVINT_KEYPAD_LETTERS", " ;.,?!;abc;def;ghi;jkl;mno;pqrs;tuv;wxyz\xf0\x9f\x98\x80");
    static int argc = 1;
    static char name[] = "fuzz_inputcontext";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    harness = new Harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Harness &h = *harness;
    QWindow *window = h.window.windowHandle();
    h.line->setFocus();
    h.line->setReadOnly(false);
    h.line->setMaxLength(32767);
    h.line->setInputMethodHints(Qt::ImhNone);
    h.line->clear();
    h.edit->clear();
    QInputMethod *method = QGuiApplication::inputMethod();
    int waited = 0;

    std::size_t at = 0;
    const auto argument = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const int action = data[at++] % ActionCount;
        QWidget *focused = QApplication::focusWidget();
        QWidget *other = focused == h.line ? static_cast<QWidget *>(h.edit) : h.line;
        switch (action) {
        case Tap:
            QTest::keyClick(window, Keys[argument() % std::size(Keys)]);
            break;
        case Press:
            QTest::keyPress(window, Keys[argument() % std::size(Keys)]);
            break;
        case Release:
            QTest::keyRelease(window, Keys[argument() % std::size(Keys)]);
            break;
        case ControlTap:
            QTest::keyClick(window, Keys[argument() % std::size(Keys)], Qt::ControlModifier);
            break;
        case FocusOther:
            other->setFocus();
            h.checkLeft(focused);
            break;
        case FocusNone:
            if (focused)
                focused->clearFocus();
            h.checkLeft(focused);
            break;
        case Reset:
            method->reset();
            break;
        case Commit:
            method->commit();
            break;
        case Click:
            method->invokeAction(QInputMethod::Click, 0);
            break;
        case Update:
            method->update(Qt::ImQueryAll);
            break;
        case HostEdit:
            hostEdit(focused ? focused : h.line, argument());
            break;
        case Hints:
            h.line->setInputMethodHints(HintChoices[argument() % std::size(HintChoices)]);
            method->update(Qt::ImHints);
            break;
        case MaxLength: {
            const int length = argument() % 8;
            h.line->setMaxLength(length == 0 ? 32767 : length);
            break;
        }
        case Wait: {
            const int ms = std::min(int(argument() % 60), MaxWaitPerInputMs - waited);
            if (ms > 0) {
                QTest::qWait(ms);
                waited += ms;
            }
            break;
        }
        case ReadOnly:
            h.line->setReadOnly(!h.line->isReadOnly());
            break;
        default:
            break;
        }
        h.checkTexts();
    }

    // The focus leaves whatever field has it: nothing stays on show.
    QWidget *focused = QApplication::focusWidget();
    if (focused)
        focused->clearFocus();
    h.checkLeft(focused);
    if (!h.preeditOf(h.line).isEmpty() || !h.preeditOf(h.edit).isEmpty())
        fail("a letter stayed on show after the focus left");
    // Keys held at the end of an input come up before the next one.
    for (const Qt::Key key : Keys)
        QTest::keyRelease(window, key);
    return 0;
}
