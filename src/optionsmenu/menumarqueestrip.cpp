/*
 * Keeps a caption drawn on two underlays and redraws both when the key changes or the wanted
 * columns leave the stretch held. hold() chooses between reusing, refusing and redrawing;
 * compose() paints one strip from the stored key and stretch, so those are set before it runs.
 */
#include "menumarqueestrip.h"

#include "devicepixels.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace jorvint {

namespace {
// Wider strips are not kept: the bytes stay a few rows' worth.
constexpr int MaxWidth = 2048;
} // namespace

bool MenuMarqueeStrip::Key::operator==(const Key &other) const
{
    // Captions sharing the same data and length are equal without comparing their characters.
    return pen == other.pen && direction == other.direction && ratio == other.ratio
           && outline == other.outline && height == other.height && baseline == other.baseline
           && barRows == other.barRows
           && ((caption.constData() == other.caption.constData()
                && caption.size() == other.caption.size())
               || caption == other.caption)
           && font == other.font;
}

void MenuMarqueeStrip::clear()
{
    m_valid = false;
    m_key = Key();
    m_onBar = QPixmap();
    m_onOutline = QPixmap();
}

bool MenuMarqueeStrip::hold(const Key &key, int from, int to,
                            const std::function<void(QPainter &, const QPoint &)> &draw)
{
    if (to < from || key.height < 1 || key.barRows.isEmpty())
        return false;
    if (m_valid && from >= m_first && to < m_first + m_width && m_key == key)
        return true;
    // Columns 0 to 99 give 100 + 2 * 256 = 612, held from -256 to 355. A refusal here leaves the
    // earlier strip in place.
    const std::int64_t width = std::int64_t(to) - from + 1 + 2 * std::int64_t(Slack);
    if (width > MaxWidth)
        return false;
    clear();
    m_key = key;
    m_first = from - Slack;
    m_width = int(width);
    m_onBar = compose(false, draw);
    m_onOutline = compose(true, draw);
    // If either pixmap is null the strip counts as not held, and the next call draws again.
    m_valid = !m_onBar.isNull() && !m_onOutline.isNull();
    return m_valid;
}

QPixmap MenuMarqueeStrip::compose(bool onOutline,
                                  const std::function<void(QPainter &, const QPoint &)> &draw) const
{
    // The menu's picture has an alpha channel too; glyphs blend alike only on
    // the same pixel format.
    QPixmap strip = DevicePixels::transparentPixmap(QSize(m_width, m_key.height), m_key.ratio);
    // Each device row takes its colour from barRows by index, so the counts must match.
    if (strip.isNull() || strip.height() != m_key.barRows.size())
        return QPixmap();
    QPainter painter(&strip);
    // The underlay's rows in device pixels, each one opaque colour.
    painter.setWorldTransform(QTransform::fromScale(1 / m_key.ratio, 1 / m_key.ratio));
    for (int y = 0; y < strip.height(); ++y)
        painter.fillRect(QRect(0, y, strip.width(), 1),
                         QColor::fromRgba(onOutline ? m_key.outline : m_key.barRows.at(y)));
    // Back to logical units: the caption is placed in these, unlike the underlay.
    painter.setWorldTransform(QTransform());
    painter.setLayoutDirection(m_key.direction);
    // Puts column m_first at x 0: with m_first -256 the caption starts at x 256.
    draw(painter, QPoint(-m_first, m_key.baseline));
    return strip;
}

} // namespace jorvint
