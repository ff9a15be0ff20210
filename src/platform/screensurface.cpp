#include "screensurface.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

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
    painter.drawImage(area.topLeft(), m_image, area);
}
