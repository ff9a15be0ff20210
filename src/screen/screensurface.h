#ifndef JORVINT_SCREENSURFACE_H
#define JORVINT_SCREENSURFACE_H

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

class QPaintDevice;
class QPainter;
class QWidget;

namespace jorvint {

/// What a widget shows on screen: copies of an off-screen buffer. A copy
/// reaches the screen at once, in one synchronous repaint that copies the
/// buffer's pixels straight into the window's backing store, when the widget is
/// visible, and is lost when it is hidden; what no copy has reached since the
/// widget was shown stays transparent. No second picture is kept: the surface
/// remembers the copies made since the last one that covered the widget whole,
/// and a repaint that Qt asks for later draws them again from their buffers,
/// which the widgets change only right before they copy them.
///
/// The widget calls reset() from its showEvent() and present() from its
/// paintEvent(), and nothing else there.
class ScreenSurface
{
public:
    /// The copies remembered at most; a slide keeps two.
    static constexpr int MaxCopies = 8;

    /// What lies beneath the copies, showing where none reached and through
    /// their see-through pixels.
    enum class Ground {
        Transparent, ///< nothing: the window system blends the widget's window
        Backdrop, ///< a picture of the screen beneath, where nothing blends
        Parent, ///< the parent widget's own pixels (a child widget)
    };

    explicit ScreenSurface(QWidget *widget);

    /// Copies from now on lie on @p ground; @p backdrop is the picture of a
    /// Backdrop ground, in the widget's logical pixels from its top left.
    void setGround(Ground ground, const QPixmap &backdrop = QPixmap());
    Ground ground() const { return m_ground; }
    const QPixmap &backdrop() const { return m_backdrop; }

    /// Copies @p source onto the widget with its top-left corner at (@p x, @p y)
    /// in logical pixels, clipped to the widget, and repaints that part of the
    /// widget synchronously. A buffer with an active painter must live as long
    /// as the surface (the widgets' own buffers do); other pictures are kept.
    void copy(int x, int y, const QPixmap &source);
    /// The same, reaching only the part @p area of the widget (logical pixels):
    /// the rest of the widget shows what it showed.
    void copy(int x, int y, const QPixmap &source, const QRect &area);
    /// The same, reaching only the parts @p area of the widget, in one repaint.
    void copy(int x, int y, const QPixmap &source, const QRegion &area);
    /// The part of the widget that shows @p source, copied with its
    /// top-left corner at @p offset.
    QRegion showing(const QPixmap &source, const QPoint &offset) const;
    /// Forgets every copy: the whole widget is transparent.
    void reset();
    /// Puts the part @p area of the widget on screen; call from the widget's
    /// paintEvent() with the event's rectangle and what the widget's
    /// redirected() gives there (the backing store, or the picture of a
    /// grab), so that the pixels go straight into it. Without that device, or
    /// where it takes no plain copy of bytes, a painter draws them.
    void present(const QRect &area, QPaintDevice *target = nullptr,
                 const QPoint &targetOffset = QPoint());

    /// The pixels the widget shows now, at the device pixel ratio of the last
    /// copy, over its backdrop when it has one.
    QImage image() const;
    /// The copies remembered now.
    int copyCount() const { return int(m_copies.size()); }

private:
    struct Copy
    {
        QPoint offset;
        QRect area; // the bounds of the parts of the widget it reached, in logical pixels
        QRegion shown; // the part of that no later copy covers
        const QPixmap *source = nullptr;
        QPixmap kept; // the picture itself, when no painter holds it
    };

    void remember(const QPoint &offset, const QRegion &area, const QPixmap &source);
    const QPixmap &pictureOf(const Copy &copy) const;
    bool presentInto(QPaintDevice *target, const QRect &area) const;
    void draw(QPainter &painter, const Copy &copy, const QRect &part) const;

    void paintGround(QPainter &painter, const QRegion &area, const QRegion &unreached) const;

    QWidget *m_widget;
    std::vector<Copy> m_copies;
    Ground m_ground = Ground::Transparent;
    QPixmap m_backdrop;
};

} // namespace jorvint

#endif
