#ifndef JORVINT_SCREENSURFACE_H
#define JORVINT_SCREENSURFACE_H

#include <QImage>

class QPixmap;
class QWidget;

/// What a widget shows on screen: an image of the widget's size that copies of
/// an off-screen buffer land in. A copy reaches the screen at once when the
/// widget is visible and is lost when it is hidden; what no copy has reached
/// since the widget was shown stays transparent.
///
/// The widget calls reset() from its showEvent() and present() from its
/// paintEvent(), and nothing else there.
class ScreenSurface
{
public:
    explicit ScreenSurface(QWidget *widget);

    /// Copies @p source onto the widget with its top-left corner at (@p x, @p y),
    /// clipped to the widget, and repaints the widget synchronously.
    void copy(int x, int y, const QPixmap &source);
    /// Makes the whole surface transparent at the widget's current size.
    void reset();
    /// Puts the part @p area of the surface on screen; call from the widget's
    /// paintEvent() with the event's rectangle.
    void present(const QRect &area);

    /// The pixels the widget shows now.
    const QImage &image() const { return m_image; }

private:
    QWidget *m_widget;
    QImage m_image;
};

#endif
