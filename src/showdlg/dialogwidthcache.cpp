#include "dialogwidthcache.h"

#include "glyphfallback.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace jorvint {

DialogWidthCache::DialogWidthCache() : m_metrics(m_font)
{
    std::fill(std::begin(m_widths), std::end(m_widths), -1);
}

void DialogWidthCache::measureIn(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    m_metrics = QFontMetrics(font);
    std::fill(std::begin(m_widths), std::end(m_widths), -1);
}

int DialogWidthCache::measure(QStringView cluster)
{
    // A cluster of several units (a surrogate pair, accents) is shaped as one;
    // beyond Latin-1 a character may come from the regular face.
    if (cluster.size() != 1)
        return GlyphFallback::advance(cluster.toString(), m_font);
    const QChar c = cluster.at(0);
    if (c.unicode() >= 256)
        return GlyphFallback::advance(QString(c), m_font);
    return m_widths[c.unicode()] = m_metrics.horizontalAdvance(c);
}

} // namespace jorvint
