#ifndef JORVINT_WIDGETSCREEN_H
#define JORVINT_WIDGETSCREEN_H

#include "screensurface.h"
#include "widgetform.h"

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <functional>
#include <vector>

class QPaintDevice;
class QPainter;
class QPixmap;
class QWidget;

namespace jorvint {

/// The screen side of a widget that draws into a 240 x 320 buffer and shows
/// copies of it: the buffer's life at the screen's pixel ratio, where the
/// widget sits and the edge it slides in from, the paced slide-in, and the
/// copies that put the buffer on screen. A widget's private class holds one;
/// the buffer and its painter stay the widget's own members.
class WidgetScreen
{
public:
    /// The edge of its place a widget slides in from.
    enum class Edge { Left, Right, Bottom };
    /// How a slide-in ended.
    enum class SlideEnd {
        Done,
        Interrupted, ///< asked to stop; the rest of the slide is left out
        Deleted, ///< a handler deleted the widget, and this with it
    };

    /// The screen of @p widget, whose buffer @p buffer points to and whose
    /// @p painter paints on it; the buffer is made by createBuffer().
    WidgetScreen(QWidget *widget, QPixmap *&buffer, QPainter &painter);
    ~WidgetScreen();
    WidgetScreen(const WidgetScreen &) = delete;
    WidgetScreen &operator=(const WidgetScreen &) = delete;

    /// Makes the transparent buffer at the ratio of the screen the widget would
    /// open on and begins the painter on it with the widget's font, pen and
    /// background, each text in the direction of its own letters.
    void createBuffer();
    /// Ends the painter, then deletes the buffer.
    void releaseBuffer();

    /// The device pixel ratio the buffer is made at.
    qreal ratio() const { return m_ratio; }
    /// @p hook runs after the buffer moved to another ratio: the widget's
    /// pictures made at the old one are made again or forgotten there.
    void onRatioChange(std::function<void()> hook) { m_ratioChanged = std::move(hook); }
    /// Makes the buffer again at the ratio the widget has now, when it
    /// changed; true when it did. The buffer is blank then, and the screen
    /// shows nothing of the old one.
    bool adoptPixelRatio();
    /// The same at @p wanted, which tests set directly.
    bool adoptPixelRatio(qreal wanted);

    /// Puts the widget at @p area, given in logical pixels of the 240 x 320
    /// screen, and remembers the edge of it that a slide-in comes from. A
    /// top-level widget goes there on the screen; a child goes there in its
    /// parent with the screen's bottom-left corner on the parent's, so that a
    /// parent of 240 x 320 holds it where the screen would. A widget laid out
    /// right to left takes the mirror image of both: the area reflected about
    /// the middle of the screen or parent, and the right edge for the left
    /// one. Where the window system blends no see-through window, a top-level
    /// widget lies on a picture of what the screen shows beneath it.
    void place(const QRect &area, Edge slidesFrom);
    /// Whether the widget was laid out right to left when it was last placed.
    bool rightToLeft() const { return m_rightToLeft; }
    /// The form the widget lives in, which follows its setParent().
    WidgetForm &form() { return m_form; }

    /// Milliseconds a slide-in is spread over; 0 for back to back.
    int slideDuration() const { return m_slideDuration; }
    void setSlideDuration(int ms) { m_slideDuration = ms; }
    /// Slides the buffer in: copy i lands @p steps[i] pixels from its place
    /// towards the edge it comes from, the events are handled after each, and
    /// the copies are spread over slideDuration(). @p interrupted, asked after
    /// each copy's events, ends the slide there. The refresh that focus-in
    /// asked for meanwhile follows the last copy, and with @p endAtRest a copy
    /// in place always does.
    SlideEnd slideIn(const std::vector<int> &steps, bool endAtRest,
                     const std::function<bool()> &interrupted = {});
    /// Whether a paced slide-in is running, this widget's or one it interrupted.
    bool slidePaced() const { return m_pacedSlide; }
    /// Whether the picture on screen lies off its place, between two copies
    /// of a slide-in: a press there would meet what is not drawn yet.
    bool pictureMoving() const { return m_pictureMoving; }

    /// Copies @p area of the buffer onto the widget in its place.
    void present(const QRect &area);
    /// Copies the whole buffer onto the widget in its place.
    void present();
    /// Copies the part @p changed of the buffer onto the widget in its place,
    /// and every part of the widget that does not show the buffer in its
    /// place yet (right after it is shown, or during a slide): the widget
    /// then shows the whole buffer, as present() would leave it.
    void present(const QRegion &changed);
    /// The repaint that follows focus-in a little later: the whole buffer
    /// copied again. During a paced slide it waits for the slide's end, whose
    /// last copy it would otherwise overtake.
    void refreshAfterFocusIn();

    /// From the widget's showEvent(): nothing is on screen before a copy.
    void shown() { m_surface.reset(); }
    /// From the widget's paintEvent(), with the event's rectangle and what the
    /// widget's redirected() gives.
    void paint(const QRect &area, QPaintDevice *target, const QPoint &targetOffset)
    {
        m_surface.present(area, target, targetOffset);
    }
    const ScreenSurface &surface() const { return m_surface; }

private:
    QPoint offsetOf(int step) const;
    QRect reachOf(const QPoint &offset) const;
    void refresh();
    void chooseGround(const QRect &before, bool wasVisible);
    QPixmap screenBeneath() const;

    QWidget *m_widget;
    QPixmap *&m_buffer;
    QPainter &m_painter;
    ScreenSurface m_surface;
    WidgetForm m_form;
    qreal m_ratio = 1;
    std::function<void()> m_ratioChanged;
    Edge m_edge = Edge::Left;
    int m_slideDuration = 0;
    bool m_rightToLeft = false;
    bool m_pacedSlide = false;
    bool m_pictureMoving = false;
    bool m_refreshAfterSlide = false;
};

} // namespace jorvint

#endif
