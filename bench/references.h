#ifndef JORVINT_BENCH_REFERENCES_H
#define JORVINT_BENCH_REFERENCES_H

#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <memory>

namespace Bench {

/// The physical limit of putting a picture anywhere: one memcpy call of its
/// bytes between two buffers, the same bytes the operation measured beside it moves.
class ByteCopy
{
public:
    explicit ByteCopy(int bytes);
    void copy();
    int bytes() const { return m_bytes; }

private:
    int m_bytes;
    std::unique_ptr<unsigned char[]> m_source;
    std::unique_ptr<unsigned char[]> m_target;
};

/// The bytes of a 32-bit picture of @p logical size at device pixel ratio
/// @p ratio, made as the widgets make their pictures.
int pictureBytes(const QSize &logical, qreal ratio);

/// Qt's own menu holding @p captions, at the given size and font, drawn
/// through render() into a pixmap of that size. The menu is never shown, so
/// nothing but render() paints it.
class QMenuPicture
{
public:
    /// The picture at device pixel ratio @p ratio.
    QMenuPicture(const QStringList &captions, const QFont &font, const QSize &size,
                 qreal ratio = 1);
    /// Draws the whole menu.
    void render();
    /// Moves the highlight to the next action, wrapping at the end, and draws
    /// only the region a shown menu repaints for it: the rectangles of the
    /// action left and of the action reached.
    void moveHighlight();
    /// The region moveHighlight() draws for a move from @p from to @p to.
    QRegion highlightRegion(int from, int to) const;
    const QPixmap &picture() const { return m_picture; }

private:
    QMenu m_menu;
    QPixmap m_picture;
    int m_active = 0;
};

/// What a shown QMenu of @p captions really repaints when its active action
/// moves from the first to the second: the region of the paint event that
/// follows, or an empty region when none came.
QRegion repaintedOnHighlightMove(const QStringList &captions, const QFont &font, const QSize &size);

/// Qt's own menu as a host opens one after the first: built, filled with
/// @p captions, popped up and painted, then closed and deleted.
void popUpQMenu(const QStringList &captions, const QFont &font);

/// @p region as "x,y w×h + ..." for a note.
QString regionText(const QRegion &region);

/// Qt's own message box with a title line, a body and two buttons, drawn
/// through render() into a pixmap of its size.
class QMessageBoxPicture
{
public:
    QMessageBoxPicture(const QString &title, const QString &body, const QFont &font);
    void render();
    const QPixmap &picture() const { return m_picture; }

private:
    QMessageBox m_box;
    QPixmap m_picture;
};

/// Breaks @p text into lines of at most @p width pixels with QTextLayout and
/// returns the number of lines.
int layoutLines(const QString &text, const QFont &font, int width);

/// Handles events without waiting for them, as a busy modal loop does, for
/// @p milliseconds of wall time.
void spinEventLoop(int milliseconds);

/// Latin text of @p length characters: words and spaces, no line feeds.
QString latinText(int length);

/// A font of the platform's default family at @p pixelSize and @p weight.
QFont defaultFamilyFont(int pixelSize, QFont::Weight weight);

} // namespace Bench

#endif
