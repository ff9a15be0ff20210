/*
 * Collects pictures of a widget from a timer that fires whenever the event loop is idle, and finds
 * where their visible pixels begin.
 */
#include "copyrecorder.h"

CopyRecorder::CopyRecorder(QWidget *widget) : m_widget(widget)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CopyRecorder::record);
}

void CopyRecorder::start()
{
    m_frames.clear();
    m_timer.start();
}

void CopyRecorder::stop()
{
    m_timer.stop();
}

void CopyRecorder::record()
{
    // The guarded pointer turns null when the widget is deleted, so the timer may outlive it.
    if (!m_widget || !m_widget->isVisible())
        return;
    m_frames.append(m_widget->grab().toImage().convertToFormat(QImage::Format_ARGB32));
}

QList<QImage> CopyRecorder::distinctFrames() const
{
    QList<QImage> distinct;
    for (const QImage &frame : m_frames) {
        // Only neighbours are compared: A, A, B, A becomes A, B, A.
        if (distinct.isEmpty() || distinct.last() != frame)
            distinct.append(frame);
    }
    return distinct;
}

int firstOpaqueColumn(const QImage &frame, int y)
{
    for (int x = 0; x < frame.width(); ++x) {
        // Any alpha above 0 counts, even a faint one.
        if (qAlpha(frame.pixel(x, y)) != 0)
            return x;
    }
    return -1;
}

int firstOpaqueRow(const QImage &frame, int x)
{
    for (int y = 0; y < frame.height(); ++y) {
        if (qAlpha(frame.pixel(x, y)) != 0)
            return y;
    }
    return -1;
}
