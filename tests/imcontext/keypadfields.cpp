// A plain Qt program with the text fields of a phone application, for the
// input-method plugin's end-to-end test: it calls nothing of jorvint. It
// prints each field's place on the screen, then every change a user could
// see, one line each:
//   field NAME X Y WIDTH HEIGHT    where a field lies, in screen pixels
//   focus NAME                     the field the keys go to
//   NAME text TEXT                 the field's text after a change
//   NAME preedit TEXT X Y          the letter being chosen, and a point on it

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

#include <cstdio>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Reports the pre-edit text the field is sent, with a point inside it.
class PreeditReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        auto *field = static_cast<QWidget *>(watched);
        const QString preedit = static_cast<QInputMethodEvent *>(event)->preeditString();
        // Once the field has taken the event, its cursor stands after the letter.
        QMetaObject::invokeMethod(
            this,
            [field, preedit] {
                const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
                const QPoint inside = field->mapToGlobal(cursor.center() - QPoint(3, 0));
                say(QStringLiteral("%1 preedit %2 %3 %4")
                        .arg(field->objectName(), preedit)
                        .arg(inside.x())
                        .arg(inside.y()));
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("keypad fields"));
    window.resize(240, 320);
    PreeditReporter reporter;

    auto *line = new QLineEdit(&window);
    auto *text = new QTextEdit(&window);
    auto *plain = new QPlainTextEdit(&window);
    auto *spin = new QSpinBox(&window);
    auto *password = new QLineEdit(&window);
    auto *dialable = new QLineEdit(&window);
    password->setEchoMode(QLineEdit::Password);
    dialable->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    spin->setRange(0, 99999);

    const QList<QPair<QWidget *, QString>> fields{{line, "line"},         {text, "text"},
                                                  {plain, "plain"},       {spin, "spin"},
                                                  {password, "password"}, {dialable, "dialable"}};
    int y = 5;
    for (const auto &field : fields) {
        field.first->setObjectName(field.second);
        const bool tall = field.first == text || field.first == plain;
        field.first->setGeometry(5, y, 230, tall ? 60 : 26);
        y += field.first->height() + 6;
        field.first->installEventFilter(&reporter);
    }
    const auto sayText = [](QWidget *field, const QString &value) {
        say(QStringLiteral("%1 text %2").arg(field->objectName(), value));
    };
    for (QLineEdit *edit : {line, password, dialable})
        QObject::connect(edit, &QLineEdit::textChanged, edit,
                         [=](const QString &value) { sayText(edit, value); });
    QObject::connect(text, &QTextEdit::textChanged, text,
                     [=] { sayText(text, text->toPlainText()); });
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain,
                     [=] { sayText(plain, plain->toPlainText()); });
    QObject::connect(spin, &QSpinBox::textChanged, spin,
                     [=](const QString &value) { sayText(spin, value); });
    spin->clear();
    QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget *, QWidget *now) {
        if (now)
            say(QStringLiteral("focus %1").arg(now->objectName()));
    });

    window.show();
    // No window manager hands the window the keyboard.
    window.activateWindow();
    for (const auto &field : fields) {
        const QRect area(field.first->mapToGlobal(QPoint(0, 0)), field.first->size());
        say(QStringLiteral("field %1 %2 %3 %4 %5")
                .arg(field.second)
                .arg(area.x())
                .arg(area.y())
                .arg(area.width())
                .arg(area.height()));
    }
    return app.exec();
}
