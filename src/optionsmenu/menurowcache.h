#ifndef JORVINT_MENUROWCACHE_H
#define JORVINT_MENUROWCACHE_H

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace jorvint {

/// Finished pictures of menu rows: an opaque background with a caption drawn
/// on it, so a frame copies a row instead of blending its glyphs again. A
/// picture is found only by everything its pixels depend on; at most MaxRows
/// pictures and MaxBytes of pixels are kept (counted in logical pixels, so at
/// a device pixel ratio r the pictures take up to r squared times that), the
/// least recently used go first.
class MenuRowCache
{
public:
    /// What lies under a row's caption: the background colour, or the cursor
    /// bar in that colour, flat or with its 3-D shading.
    enum Underlay { Plain, Bar, ShadedBar };
    /// The rows of a picture that hold the menu's outline, on a plain background.
    enum OutlineRow { OutlineAbove = 1, OutlineBelow = 2 };

    /// Everything a row picture's pixels depend on.
    struct Key
    {
        QString caption;
        QFont font;
        quint64 pen = 0;
        quint64 background = 0;
        Underlay underlay = Plain;
        int outlineRows = 0; ///< OutlineRow flags
        quint64 outline = 0; ///< the outline's colour, when it has rows
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        QSize size;
        /// Where the caption's baseline starts, inside the picture.
        QPoint text;
        /// The device pixel ratio the picture is made at; size and text are logical.
        qreal ratio = 1;

        bool operator==(const Key &other) const;
    };

    /// Room for the plain and the current pictures of a few screens of rows,
    /// and the pictures a glide shows between them; the bytes bound (a
    /// 240 x 320 picture fits in it) is the one that counts.
    static constexpr int MaxRows = 96;
    static constexpr std::int64_t MaxBytes = 320 * 1024;

    /// The picture of @p key; when it is not kept yet, @p compose draws it, in
    /// logical pixels, on a transparent picture of the key's size and ratio.
    /// Null when its size does not fit().
    QPixmap picture(const Key &key, const std::function<void(QPainter &)> &compose);
    /// The picture of @p key if it is kept, else a null one.
    QPixmap kept(const Key &key);
    /// Whether a picture of @p size is kept: not empty, and within MaxBytes.
    static bool fits(const QSize &size);
    /// Forgets every picture.
    void clear();

    /// Pictures handed out in the whole process; tests read it to see the cache at work.
    static std::uint64_t handedOut();

private:
    struct Entry
    {
        std::size_t hash = 0;
        Key key;
        QPixmap picture;
        std::uint64_t used = 0;
    };
    static std::int64_t bytesOf(const QSize &size);
    static std::size_t hashOf(const Key &key);
    void makeRoom(std::int64_t bytes);

    std::vector<Entry> m_entries;
    std::uint64_t m_clock = 0;
};

} // namespace jorvint

#endif
