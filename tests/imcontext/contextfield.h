#ifndef JORVINT_TESTS_CONTEXTFIELD_H
#define JORVINT_TESTS_CONTEXTFIELD_H

#include "keypadinputcontext.h"
#include "zlineedit.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

using jorvint::KeypadInputContext;

// One field in a window of its own, with the focus, and a keypad context that
// follows the focus as Qt tells a platform's context. Keys go to the window,
// as the window system delivers them; the pre-edit text shows only in the
// input-method events the field is sent, which the fixture keeps.
class ContextField : public QObject
{
public:
    explicit ContextField(const QString &kind, Qt::InputMethodHints hints = Qt::ImhNone)
    {
        if (kind == QLatin1String("text")) {
            edit = new QTextEdit(&window);
        } else if (kind == QLatin1String("no-input-method")) {
            // A widget of its own that takes keys but no input method.
            plain = new QWidget(&window);
            plain->setFocusPolicy(Qt::StrongFocus);
        } else if (kind == QLatin1String("zlineedit")) {
            line = new ZLineEdit(&window, "LineEdit", 39);
        } else {
            line = new QLineEdit(&window);
            if (kind == QLatin1String("password"))
                line->setEchoMode(QLineEdit::Password);
        }
        field = line ? static_cast<QWidget *>(line) : edit ? static_cast<QWidget *>(edit) : plain;
        field->setInputMethodHints(field->inputMethodHints() | hints);
        field->setGeometry(5, 5, 230, 60);
        field->installEventFilter(this);
        window.resize(240, 70);
        connect(qApp, &QGuiApplication::focusObjectChanged, &context,
                &KeypadInputContext::setFocusObject);
        window.show();
        window.activateWindow();
        ready = QTest::qWaitForWindowActive(&window);
        field->setFocus();
    }

    QString text() const
    {
        return line ? line->text() : edit ? edit->toPlainText() : typedIntoPlain;
    }
    void setText(const QString &text) const
    {
        if (line) {
            line->setText(text);
        } else if (edit) {
            edit->setPlainText(text);
            edit->moveCursor(QTextCursor::End);
        }
    }
    void type(const QString &keys) const
    {
        for (const QChar key : keys)
            QTest::keyClick(window.windowHandle(), key.toLatin1());
    }
    /// Types @p keys as a screen reader's bridge hands them on once the reader
    /// has seen them: posted to the window again, no longer spontaneous.
    void typeThroughReader(const QString &keys) const
    {
        for (const QChar key : keys) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(
                    window.windowHandle(),
                    new QKeyEvent(type, key.unicode(), Qt::NoModifier, QString(key)));
        }
        QCoreApplication::processEvents();
    }

    QWidget window;
    KeypadInputContext context;
    QWidget *field = nullptr;
    QLineEdit *line = nullptr;
    QTextEdit *edit = nullptr;
    QWidget *plain = nullptr;
    QString typedIntoPlain;
    bool ready = false;
    QString preedit;
    QList<int> keysReceived;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            preedit = static_cast<QInputMethodEvent *>(event)->preeditString();
        if (event->type() == QEvent::KeyPress) {
            keysReceived.append(static_cast<QKeyEvent *>(event)->key());
            typedIntoPlain += static_cast<QKeyEvent *>(event)->text();
        }
        return false;
    }
};

#endif
