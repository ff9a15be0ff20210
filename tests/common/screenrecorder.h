#ifndef JORVINT_TESTS_SCREENRECORDER_H
#define JORVINT_TESTS_SCREENRECORDER_H

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

/// Records what a widget puts on screen: after each of its paint events the
/// pixels of its window's backing store under it, which is what the window
/// system gets, not a picture drawn again for the test. Each picture is kept
/// as a fingerprint, together with one of whatever @p alongside gives then
/// (the widget's own buffer, say); a picture that repeats the one before it
/// is left out, so two widgets that show the same pictures record the same
/// list however often each was repainted.
class ScreenRecorder : public QObject
{
public:
    explicit ScreenRecorder(QWidget *widget, std::function<QImage()> alongside = {});

    const QList<QByteArray> &frames() const { return m_frames; }
    /// What the widget shows now, from its backing store (null without one
    /// whose pixels can be read).
    QImage shown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    std::function<QImage()> m_alongside;
    QList<QByteArray> m_frames;
};

#endif
