#include "screensurface.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// Whether @p painter draws into an image whose format has no alpha channel,
// as a backing store on a screen without translucency has.
bool targetIgnoresAlpha(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image
           && static_cast<const QImage *>(device)->format() == QImage::Format_RGB32;
}

} // namespace

ScreenSurface::ScreenSurface(QWidget *widget) : m_widget(widget) { }

void ScreenSurface::reset()
{
    const QSize size = m_widget->size();
    if (m_image.size() != size)
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
}

void ScreenSurface::copy(int x, int y, const QPixmap &source)
{
    // A copy onto a hidden widget is lost, as on the device.
    if (!m_widget->isVisible())
        return;
    if (m_image.size() != m_widget->size())
        reset();
    const QRect target = QRect(QPoint(x, y), source.size()) & m_image.rect();
    if (target.isEmpty())
        return;
    {
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(target.topLeft(), source, target.translated(-x, -y));
    }
    m_widget->QWidget::repaint(target);
}

void ScreenSurface::present(const QRect &area)
{
    if (m_image.size() != m_widget->size())
        reset();
    QPainter painter(m_widget);
    // A plain copy: blending an opaque picture would cost more and show nothing new.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (targetIgnoresAlpha(painter)) {
        // Qt copies rows only between matching formats; into a screen without alpha
        // it would convert pixel by pixel instead (spread over worker threads in
        // Qt 6, which costs several times a copy). The same bits land either way.
        const QImage opaque(m_image.constBits(), m_image.width(), m_image.height(),
                            m_image.bytesPerLine(), QImage::Format_RGB32);
        painter.drawImage(area.topLeft(), opaque, area);
        return;
    }
    painter.drawImage(area.topLeft(), m_image, area);
}
