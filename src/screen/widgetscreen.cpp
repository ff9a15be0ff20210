#include "widgetscreen.h"

#include "devicepixels.h"
#include "screensize.h"
#include "slidepacer.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace jorvint {

namespace {

// Long enough after focus-in for the window system to have shown the widget.
constexpr int FocusRefreshDelayMs = 100;

const QSize BufferSize(ScreenWidth, ScreenHeight);

} // namespace

WidgetScreen::WidgetScreen(QWidget *widget, QPixmap *&buffer, QPainter &painter)
    : m_widget(widget), m_buffer(buffer), m_painter(painter), m_surface(widget)
{ }

void WidgetScreen::createBuffer()
{
    // Until it is shown the widget draws at the ratio of the screen it would open on.
    m_ratio = DevicePixels::sane(m_widget->devicePixelRatioF());
    // Parts the drawing never reaches stay transparent in every copy.
    m_buffer = new QPixmap(DevicePixels::transparentPixmap(BufferSize, m_ratio));
    // Today's Qt has no initFrom(): the widget's font, pen and background by hand.
    m_painter.begin(m_buffer);
    m_painter.setFont(m_widget->font());
    m_painter.setPen(m_widget->palette().color(m_widget->foregroundRole()));
    m_painter.setBackground(m_widget->palette().brush(m_widget->backgroundRole()));
}

void WidgetScreen::releaseBuffer()
{
    // The painter must end before the pixmap it paints on goes.
    m_painter.end();
    delete m_buffer;
    m_buffer = nullptr;
}

bool WidgetScreen::adoptPixelRatio()
{
    return adoptPixelRatio(DevicePixels::sane(m_widget->devicePixelRatioF()));
}

bool WidgetScreen::adoptPixelRatio(qreal wanted)
{
    if (wanted == m_ratio)
        return false;
    m_ratio = wanted;
    DevicePixels::replacePaintedPixmap(m_painter, *m_buffer, BufferSize, m_ratio);
    if (m_ratioChanged)
        m_ratioChanged();
    // The copies on screen came from the picture just replaced.
    m_surface.reset();
    return true;
}

void WidgetScreen::place(const QRect &area, Edge slidesFrom)
{
    m_edge = slidesFrom;
    m_widget->resize(area.size());
    m_widget->move(area.topLeft());
}

QPoint WidgetScreen::offsetOf(int step) const
{
    return m_edge == Edge::Left ? QPoint(-step, 0) : QPoint(0, step);
}

WidgetScreen::SlideEnd WidgetScreen::slideIn(const std::vector<int> &steps, bool endAtRest,
                                             const std::function<bool()> &interrupted)
{
    const QPointer<QWidget> alive(m_widget);
    const int copies = int(steps.size());
    SlidePacer pacer(m_widget, copies, m_slideDuration);
    // A handler may open the widget again, sliding it in inside this slide.
    const bool outerSlide = m_pacedSlide;
    m_pacedSlide = outerSlide || (pacer.durationMs() > 0 && copies > 1);
    const auto stopped = [&interrupted] { return interrupted && interrupted(); };
    for (int i = 0; i < copies; ++i) {
        const QPoint offset = offsetOf(steps[std::size_t(i)]);
        m_surface.copy(offset.x(), offset.y(), *m_buffer);
        // Set at each copy: a slide run from a handler in between leaves the
        // picture at rest while its own wait goes on.
        m_pictureMoving = !offset.isNull();
        QApplication::processEvents();
        // A handler run between two copies may have deleted the widget, and
        // this with it: nothing of either may be touched then.
        if (!alive)
            return SlideEnd::Deleted;
        // A closing key hides the widget, which ends the pacing: the copies
        // left follow back to back.
        if (!stopped())
            pacer.waitAfter(i);
        if (!alive)
            return SlideEnd::Deleted;
        if (stopped()) {
            m_pacedSlide = outerSlide;
            m_pictureMoving = false;
            return SlideEnd::Interrupted;
        }
    }
    m_pacedSlide = outerSlide;
    m_pictureMoving = false;
    const bool refreshNow = !m_pacedSlide && m_refreshAfterSlide;
    if (refreshNow)
        m_refreshAfterSlide = false;
    if (endAtRest || refreshNow)
        present();
    return SlideEnd::Done;
}

void WidgetScreen::present(const QRect &area)
{
    m_surface.copy(0, 0, *m_buffer, area);
}

void WidgetScreen::present()
{
    m_surface.copy(0, 0, *m_buffer);
}

void WidgetScreen::present(const QRegion &changed)
{
    const QRegion stale = QRegion(m_widget->rect()) - m_surface.showing(*m_buffer, QPoint(0, 0));
    m_surface.copy(0, 0, *m_buffer, changed | stale);
}

void WidgetScreen::refreshAfterFocusIn()
{
    QTimer::singleShot(FocusRefreshDelayMs, m_widget, [this] { refresh(); });
}

void WidgetScreen::refresh()
{
    // A copy of the whole picture in the middle of a slide would jump to its
    // end and back.
    if (m_pacedSlide)
        m_refreshAfterSlide = true;
    else
        present();
}

} // namespace jorvint
