#include "widgetscreen.h"

#include "devicepixels.h"
#include "saturating.h"
#include "screenblending.h"
#include "screensize.h"
#include "slidepacer.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace jorvint {

namespace {

// Long enough after focus-in for the window system to have shown the widget.
constexpr int FocusRefreshDelayMs = 100;
// Where nothing blends, the screen keeps a hidden window's pixels until the
// window beneath has painted itself again, which takes a turn of its event
// loop or two.
constexpr int StalePixelsMs = 500;

const QSize BufferSize(ScreenWidth, ScreenHeight);

// Every widget's screen, for the pictures beneath the others.
std::vector<const WidgetScreen *> &allScreens()
{
    static std::vector<const WidgetScreen *> screens;
    return screens;
}

} // namespace

WidgetScreen::WidgetScreen(QWidget *widget, QPixmap *&buffer, QPainter &painter)
    : m_widget(widget), m_buffer(buffer), m_painter(painter), m_surface(widget), m_form(widget)
{
    allScreens().push_back(this);
}

WidgetScreen::~WidgetScreen()
{
    std::vector<const WidgetScreen *> &screens = allScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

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
    // Each text runs in the direction of its own letters, whatever the
    // widget's layout: a Latin line in a right-to-left widget reads as Latin.
    m_painter.setLayoutDirection(Qt::LayoutDirectionAuto);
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
    m_rightToLeft = m_widget->layoutDirection() == Qt::RightToLeft;
    QRect placed = area;
    m_edge = slidesFrom;
    const QRect before = m_widget->geometry();
    const bool wasVisible = m_widget->isVisible();
    const QSize host =
        m_form.isChild() ? m_widget->parentWidget()->size() : QSize(ScreenWidth, ScreenHeight);
    placed.translate(0, Saturating::sub(host.height(), ScreenHeight));
    if (m_rightToLeft) {
        placed.moveLeft(Saturating::sub(Saturating::sub(host.width(), area.x()), area.width()));
        if (slidesFrom == Edge::Left)
            m_edge = Edge::Right;
    }
    m_widget->resize(placed.size());
    m_widget->move(placed.topLeft());
    chooseGround(before, wasVisible);
}

void WidgetScreen::chooseGround(const QRect &before, bool wasVisible)
{
    if (m_form.isChild()) {
        m_surface.setGround(ScreenSurface::Ground::Parent);
        return;
    }
    if (ScreenBlending::blendsNow()) {
        m_surface.setGround(ScreenSurface::Ground::Transparent);
        return;
    }
    const QPixmap previous = m_surface.backdrop();
    QPixmap beneath = screenBeneath();
    // Where the widget shows itself already, the screen holds its own pixels:
    // what lies beneath them is the picture it lay on.
    if (wasVisible && !previous.isNull() && !beneath.isNull()) {
        QPainter painter(&beneath);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(before.topLeft() - m_widget->geometry().topLeft(), previous);
    }
    if (beneath.isNull())
        m_surface.setGround(ScreenSurface::Ground::Transparent);
    else
        m_surface.setGround(ScreenSurface::Ground::Backdrop, beneath);
}

// What the screen shows where the widget is, less the widgets of this kind
// that lie on pictures of their own, shown or hidden a moment ago: their
// pictures stand in for them.
QPixmap WidgetScreen::screenBeneath() const
{
    const QRect place = m_widget->geometry();
    QScreen *screen = m_widget->screen();
    if (!screen || place.isEmpty())
        return QPixmap();
    const QPixmap grabbed =
        screen->grabWindow(0, place.x(), place.y(), place.width(), place.height());
    if (grabbed.isNull())
        return grabbed;
    // Some window systems leave the unused byte of a pixel of the screen's
    // picture at 0, which a plain copy would take for transparency.
    QImage opaque = grabbed.toImage()
                        .convertToFormat(QImage::Format_RGB32)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPixmap picture = QPixmap::fromImage(std::move(opaque));
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const WidgetScreen *other : allScreens()) {
        const bool onScreen =
            other->m_widget->isVisible() || other->m_form.hidWithin(StalePixelsMs);
        if (other == this || !onScreen || other->m_form.isChild()
            || other->m_surface.backdrop().isNull())
            continue;
        painter.drawPixmap(other->m_widget->geometry().topLeft() - place.topLeft(),
                           other->m_surface.backdrop());
    }
    return picture;
}

QPoint WidgetScreen::offsetOf(int step) const
{
    switch (m_edge) {
    case Edge::Left:
        return QPoint(-step, 0);
    case Edge::Right:
        return QPoint(step, 0);
    case Edge::Bottom:
        break;
    }
    return QPoint(0, step);
}

// The part of the widget a slide's copy at @p offset reaches. The buffer
// stands out past the widget's right edge only, so from the right a copy
// reaches what the mirror image of a copy from the left would: a copy past
// its place leaves the edge it went past as the copy from the left leaves it.
QRect WidgetScreen::reachOf(const QPoint &offset) const
{
    if (m_edge != Edge::Right)
        return m_widget->rect();
    return QRect(m_widget->width() + offset.x() - BufferSize.width(), 0, BufferSize.width(),
                 m_widget->height());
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
        m_surface.copy(offset.x(), offset.y(), *m_buffer, reachOf(offset));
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
