#ifndef JORVINT_MENUCAPTIONCACHE_H
#define JORVINT_MENUCAPTIONCACHE_H

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPoint;
class QTextLayout;

namespace jorvint {

/// The shaped text of each caption in each entry font, so a frame only draws
/// glyphs. A slot is laid out again when its caption, font or direction
/// changes. What it draws is pixel for pixel what GlyphFallback::drawText()
/// draws at that baseline: QPainter::drawText(), with the characters the
/// font's face lacks drawn from the regular face of its family.
class MenuCaptionCache
{
public:
    /// Draws a caption with its baseline starting at the given point.
    using Drawer = std::function<void(QPainter &painter, const QPoint &baseline)>;

    MenuCaptionCache();
    ~MenuCaptionCache();
    MenuCaptionCache(const MenuCaptionCache &) = delete;
    MenuCaptionCache &operator=(const MenuCaptionCache &) = delete;

    /// Width of @p caption in @p font, as QFontMetrics::horizontalAdvance() gives
    /// it (the measure the marquee runs on, also where characters fall back).
    int width(int index, int fontSlot, const QString &caption, const QFont &font);
    /// Whether @p caption has a kept layout to draw it from: it is laid out
    /// (once) and kept when it makes one line as drawText() draws it. False
    /// for an empty caption and while the cache is off.
    bool hasLayout(int index, int fontSlot, const QString &caption, const QFont &font,
                   Qt::LayoutDirection direction);
    /// Draws the kept layout of @p caption with its baseline starting at
    /// (@p x, @p baseline), in the painter's pen. Only after hasLayout(). Of a
    /// caption far wider than the screen only the glyphs that can reach the
    /// painter's clip and device are drawn, so the cost follows what shows.
    void drawLayout(QPainter &painter, int index, int fontSlot, const QString &caption,
                    const QFont &font, int x, int baseline);
    /// Sets @p ink to the logical pixels @p draw touches, at the pixel ratio,
    /// with the baseline starting at (0, 0), empty when it touches none. False when that cannot be
    /// told (a caption far wider than the screen, a huge font): it may reach anywhere.
    bool inkBounds(int index, int fontSlot, const QString &caption, const QFont &font,
                   Qt::LayoutDirection direction, const Drawer &draw, QRect *ink);
    /// For a caption too long for inkBounds() that is drawn from its kept
    /// glyphs: the rows of pixels it may ink, from @p top to @p bottom
    /// (exclusive) relative to its baseline. False where that cannot be told.
    bool glyphRows(int index, int fontSlot, const QString &caption, const QFont &font,
                   Qt::LayoutDirection direction, int *top, int *bottom);
    /// Forgets the slots of every entry but @p first to @p last and
    /// @p current, so the cache holds what is shown, not the whole list. The
    /// ink and width measured of captions stay, up to MaxKeptInks of them: a
    /// caption that scrolls out and back in is not measured again.
    void keepOnly(int first, int last, int current);
    /// Forgets every slot.
    void clear();
    /// Measures ink at device pixel ratio @p ratio from now on (1 at first);
    /// a new ratio forgets every slot.
    void setPixelRatio(qreal ratio);
    /// The slots kept, one per entry and font in use.
    int size() const;

    /// Turns the cache off (or on again) for the whole process; with it off
    /// every caption is measured and shaped afresh. For comparisons.
    static void setEnabled(bool enabled);
    static bool enabled();

    static constexpr int FontSlots = 2;
    /// The measures of captions kept beyond their slots, a few screens' worth.
    static constexpr int MaxKeptInks = 512;

private:
    struct Slot;
    Slot &slot(int index, int fontSlot, const QString &caption, const QFont &font);
    bool measureInk(int index, int fontSlot, const QString &caption, const QFont &font,
                    Qt::LayoutDirection direction, const Drawer &draw, QRect *ink);

    struct KeptInk;
    const KeptInk *keptInk(const QString &caption, const QFont &font,
                           const Qt::LayoutDirection *direction) const;
    void keep(const QString &caption, const KeptInk &measured);

    QHash<qint64, Slot> m_slots;
    /// Measures by caption: what they depend on is the caption, its font,
    /// the direction (for ink) and the ratio, for which the store is cleared.
    QHash<QString, std::vector<KeptInk>> m_inks;
    int m_keptInks = 0;
    qreal m_ratio = 1;
};

} // namespace jorvint

#endif
