/*
 * Takes over a widget's paint events through an event filter: it lets the widget paint, reads the
 * pixels back from the window's backing store and appends a fingerprint of them to a list unless
 * it equals the last one. Only a backing store that is a QImage gives pixels; otherwise the
 * widget's part is the fingerprint of a null image.
 */
#include "screenrecorder.h"

#include <QBackingStore>
#include <QCryptographicHash>
#include <QEvent>

namespace {

QByteArray fingerprint(const QImage &image)
{
    if (image.isNull())
        return QByteArray("null");
    // One format for all images, so that the same pixels hash the same however they were stored;
    // at four bytes a pixel, a row is width * 4 bytes.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < plain.height(); ++y)
        hash.addData(QByteArray::fromRawData(reinterpret_cast<const char *>(plain.constScanLine(y)),
                                             plain.width() * 4));
    return hash.result();
}

} // namespace

ScreenRecorder::ScreenRecorder(QWidget *widget, std::function<QImage()> alongside)
    : m_widget(widget), m_alongside(std::move(alongside))
{
    widget->installEventFilter(this);
}

QImage ScreenRecorder::shown() const
{
    if (!m_widget || !m_widget->window()->backingStore())
        return QImage();
    QPaintDevice *device = m_widget->window()->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    const QImage &store = *static_cast<const QImage *>(device);
    const qreal ratio = store.devicePixelRatio();
    const QPoint at = m_widget->mapTo(m_widget->window(), QPoint(0, 0));
    // The store counts device pixels: at ratio 2 a 100 x 50 widget at (10, 20) in its window is
    // the area (20, 40), 200 x 100.
    const QRect area(QPointF(at * ratio).toPoint(),
                     QSizeF(QSizeF(m_widget->size()) * ratio).toSize());
    return store.copy(area);
}

bool ScreenRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget || event->type() != QEvent::Paint)
        return false;
    // What a new window's backing store holds before its first paint is
    // left to chance, and no paint reached the screen there yet.
    if (m_frames.isEmpty()) {
        QPaintDevice *device = m_widget->window()->backingStore()
                                   ? m_widget->window()->backingStore()->paintDevice()
                                   : nullptr;
        if (device && device->devType() == QInternal::Image)
            static_cast<QImage *>(device)->fill(Qt::transparent);
    }
    // The widget paints first; then its pixels are in the backing store.
    watched->event(event);
    const QByteArray frame =
        fingerprint(shown()) + (m_alongside ? fingerprint(m_alongside()) : QByteArray());
    if (m_frames.isEmpty() || m_frames.last() != frame)
        m_frames.append(frame);
    // The widget has painted already; passing the event on would paint it a second time.
    return true;
}
