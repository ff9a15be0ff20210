#ifndef JORVINT_PHONE_KEYPAD_H
#define JORVINT_PHONE_KEYPAD_H

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QTouchEvent;

/// The phone's keys drawn beside its screen. A click or a tap on a key sends
/// that key's press, and letting go its release, to the widget the keyboard's
/// keys go to; the key shows pressed meanwhile. It never takes the focus, so
/// the open menu or dialog keeps the keyboard.
class Keypad : public QWidget
{
    Q_OBJECT
public:
    /// Keys go to @p fallback when no widget has the focus.
    Keypad(QWidget *fallback, QWidget *parent);
    ~Keypad() override;

    /// Where the soft keys' labels come from: they say what each does now.
    void setSoftKeyLabels(std::function<QStringList()> labels);

public slots:
    /// Puts the keypad's pointer handling in front of every other application
    /// event filter again (call it after another one was installed).
    void stayFirst();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeTouch(QObject *watched, QTouchEvent *event);
    void press(int index);
    void release();

    QWidget *m_fallback;
    std::function<QStringList()> m_softKeyLabels;
    // The key held down by the pointer, or -1.
    int m_pressed = -1;
    // The phone key its press sent, which its release sends too.
    int m_pressedKey = 0;
    // A touch began on the keypad and has not ended.
    bool m_touching = false;
};

#endif
