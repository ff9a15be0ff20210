#ifndef JORVINT_DIALOGWIDTHCACHE_H
#define JORVINT_DIALOGWIDTHCACHE_H

#include <QFont>
#include <QFontMetrics>
#include <QStringView>

namespace jorvint {

/// The widths of the body text's characters in one font, as the wrapping asks
/// for them: a Latin-1 character is measured once and looked up from then on,
/// since measuring it costs many times more.
class DialogWidthCache
{
public:
    DialogWidthCache();

    /// Measures in @p font from now on; forgets the widths unless they were
    /// measured in it.
    void measureIn(const QFont &font);
    /// The width of @p cluster, one grapheme cluster, drawn alone in the font.
    int advance(QStringView cluster)
    {
        if (cluster.size() == 1) {
            const ushort code = cluster.at(0).unicode();
            if (code < 256 && m_widths[code] >= 0)
                return m_widths[code];
        }
        return measure(cluster);
    }

private:
    int measure(QStringView cluster);

    QFont m_font;
    QFontMetrics m_metrics;
    int m_widths[256];
};

} // namespace jorvint

#endif
