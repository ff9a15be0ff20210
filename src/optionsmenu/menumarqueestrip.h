#ifndef JORVINT_MENUMARQUEESTRIP_H
#define JORVINT_MENUMARQUEESTRIP_H

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <functional>

class QPainter;

namespace jorvint {

/// The scrolling caption of the current row drawn once over a stretch of
/// its length, on what lies under it: the bar's rows, and the outline's
/// colour for the menu's left column. A marquee step copies the part that
/// shows instead of drawing the glyphs again; the strip is drawn anew only
/// when the caption has moved past it or anything it depends on changed.
class MenuMarqueeStrip
{
public:
    /// Everything the strip's pixels depend on but the stretch it holds.
    struct Key
    {
        QString caption;
        QFont font;
        quint64 pen = 0;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        qreal ratio = 1;
        /// The bar's pixel in each row of device pixels, and the outline's.
        QVector<quint32> barRows;
        quint32 outline = 0;
        /// The rows' height and where the caption's baseline lies in them.
        int height = 0;
        int baseline = 0;

        bool operator==(const Key &other) const;
    };
    /// Columns the caption may move either way before the strip is drawn again.
    static constexpr int Slack = 256;

    /// Makes the strip hold the caption's columns @p from to @p to (relative
    /// to where the caption starts) for @p key, drawing it with @p draw (in
    /// its pen, its baseline starting at the given point, on a picture of the
    /// underlay) when it does not hold them. False where no strip is kept.
    bool hold(const Key &key, int from, int to,
              const std::function<void(QPainter &, const QPoint &)> &draw);
    /// The strip over the bar and over the outline's colour; their column 0
    /// is the caption's column first().
    const QPixmap &onBar() const { return m_onBar; }
    const QPixmap &onOutline() const { return m_onOutline; }
    int first() const { return m_first; }
    /// Forgets the strip.
    void clear();

private:
    QPixmap compose(bool onOutline,
                    const std::function<void(QPainter &, const QPoint &)> &draw) const;

    bool m_valid = false;
    Key m_key;
    int m_first = 0, m_width = 0;
    QPixmap m_onBar, m_onOutline;
};

} // namespace jorvint

#endif
