#ifndef JORVINT_POINTERINPUT_H
#define JORVINT_POINTERINPUT_H

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <cstdint>

class QWidget;
class QWindow;

namespace jorvint {

/// A widget's mouse, stylus and touch events (Qt's touch-to-mouse synthesis),
/// taken before the widget's own handlers and handed to a receiver: the
/// installed widget classes keep the handlers they have always had.
class PointerInput : public QObject
{
public:
    /// What a widget does with its pointer; positions in the widget's
    /// logical pixels, times in milliseconds on the events' clock.
    class Receiver
    {
    public:
        virtual void pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time) = 0;
        /// A move with the left button down.
        virtual void pointerMove(const QPoint &pos, std::int64_t time) = 0;
        virtual void pointerRelease(const QPoint &pos, Qt::MouseButton button,
                                    std::int64_t time) = 0;
        /// A turn of the wheel by @p delta eighths of a degree; false leaves it
        /// to the widget's parents.
        virtual bool wheelTurn(int delta);
        /// The widget hid: a press in progress is over.
        virtual void pointerHidden() = 0;
        /// The touch was cancelled (a palm, a system gesture): a press in
        /// progress ends and does nothing. Qt follows this with a release,
        /// which must then find no press.
        virtual void pointerCancel() = 0;
        /// A left press on one of the parts watched with watchPart(), which
        /// gets the press too.
        virtual void partPressed();

    protected:
        ~Receiver() = default;
    };

    /// Takes the pointer events of @p widget for @p receiver.
    PointerInput(QWidget *widget, Receiver &receiver);

    /// Tells the receiver of left presses on @p part, a child of the widget.
    void watchPart(QWidget *part);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Watches the window the widget is shown in for cancelled touches: Qt 6
    /// tells only the window of them.
    void watchWindow();

    QWidget *m_widget;
    Receiver &m_receiver;
    QPointer<QWindow> m_window;
};

} // namespace jorvint

#endif
