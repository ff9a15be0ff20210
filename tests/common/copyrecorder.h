#ifndef JORVINT_TESTS_COPYRECORDER_H
#define JORVINT_TESTS_COPYRECORDER_H

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

/// Records what a widget shows while it animates: a zero-interval timer grabs
/// the widget each time the animation lets events through, so a test sees the
/// picture between the steps of a slide.
class CopyRecorder : public QObject
{
public:
    explicit CopyRecorder(QWidget *widget);

    void start();
    void stop();

    /// Every grab taken, in order (the same picture may repeat when events are
    /// handled more than once between two steps).
    const QList<QImage> &frames() const { return m_frames; }
    /// frames() without consecutive repeats.
    QList<QImage> distinctFrames() const;
    /// Grabs taken while the widget was visible.
    int visibleGrabs() const { return m_frames.size(); }

private:
    void record();

    QPointer<QWidget> m_widget;
    QTimer m_timer;
    QList<QImage> m_frames;
};

/// The first column (from the left) of @p frame whose pixel on row @p y is
/// opaque, or -1 when the row is transparent.
int firstOpaqueColumn(const QImage &frame, int y);
/// The first row (from the top) of @p frame whose pixel in column @p x is
/// opaque, or -1 when the column is transparent.
int firstOpaqueRow(const QImage &frame, int x);

#endif
