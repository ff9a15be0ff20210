#ifndef JORVINT_BENCH_REFERENCES_H
#define JORVINT_BENCH_REFERENCES_H

#include <QFont>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

namespace Bench {

/// The physical limit of putting a 240 x 320 picture anywhere: memcpy of its
/// bytes (307,200 at ratio 1), one row at a time, between two buffers; or, as
/// a second reference, all of them in one call.
class RowCopy
{
public:
    /// A picture of 240 x 320 logical pixels at device pixel ratio @p ratio.
    explicit RowCopy(qreal ratio = 1);
    void copy();
    void copyAtOnce();
    /// The bytes a copy moves.
    int bytes() const { return m_rows * m_rowBytes; }

    static constexpr int Width = 240;
    static constexpr int Height = 320;

private:
    int m_rows;
    int m_rowBytes;
    std::unique_ptr<unsigned char[]> m_source;
    std::unique_ptr<unsigned char[]> m_target;
};

/// Qt's own menu holding @p captions, at the given size and font, drawn
/// through render() into a pixmap of that size.
class QMenuPicture
{
public:
    /// The picture at device pixel ratio @p ratio.
    QMenuPicture(const QStringList &captions, const QFont &font, const QSize &size,
                 qreal ratio = 1);
    void render();
    const QPixmap &picture() const { return m_picture; }

private:
    QMenu m_menu;
    QPixmap m_picture;
};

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
