/*
 * Keeps finished row pictures in a vector and hands them out by key, composing one only on a miss.
 * picture() asks kept() first, which advances the clock and stamps the entry it finds. On a miss
 * that fits, makeRoom() drops the entries with the oldest stamps before the new picture is drawn
 * and added.
 */
#include "menurowcache.h"

#include "devicepixels.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <atomic>

namespace jorvint {

namespace {
// Shared by every cache in the process, hence atomic; hits and new pictures both count, null
// results do not.
std::atomic<std::uint64_t> picturesHandedOut{0};
}

bool MenuRowCache::Key::operator==(const Key &other) const
{
    // The cheap fields first; the caption and the font only when they agree.
    return pen == other.pen && background == other.background && underlay == other.underlay
           && outlineRows == other.outlineRows && outline == other.outline
           && direction == other.direction && size == other.size && text == other.text
           && ratio == other.ratio && caption == other.caption && font == other.font;
}

std::uint64_t MenuRowCache::handedOut()
{
    return picturesHandedOut;
}

std::int64_t MenuRowCache::bytesOf(const QSize &size)
{
    // Widened before multiplying, so large sizes do not overflow int.
    return std::int64_t(size.width()) * size.height() * 4;
}

bool MenuRowCache::fits(const QSize &size)
{
    return !size.isEmpty() && bytesOf(size) <= MaxBytes;
}

void MenuRowCache::clear()
{
    m_entries.clear();
}

void MenuRowCache::makeRoom(std::int64_t bytes)
{
    std::int64_t kept = 0;
    for (const Entry &entry : m_entries)
        kept += bytesOf(entry.key.size);
    // Ends with room for one more entry, as fits() has already bounded bytes by MaxBytes. A kept
    // 240 x 320 picture takes 307200 of 327680 bytes: a 240 x 20 row (19200) still fits beside it,
    // a 240 x 40 one (38400) evicts it.
    while (!m_entries.empty() && (int(m_entries.size()) >= MaxRows || kept + bytes > MaxBytes)) {
        const auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry &a, const Entry &b) { return a.used < b.used; });
        kept -= bytesOf(oldest->key.size);
        m_entries.erase(oldest);
    }
}

// Every frame looks up its rows among up to MaxRows pictures: a hash of the
// key turns most of them down at one comparison.
std::size_t MenuRowCache::hashOf(const Key &key)
{
    std::size_t hash = qHash(key.caption);
    // The font and the ratio are left out: keys differing only there share a hash, and operator==
    // tells them apart.
    for (const quint64 field :
         {key.pen, key.background, quint64(key.underlay), quint64(key.outlineRows), key.outline,
          quint64(key.direction), quint64(key.size.width()), quint64(key.size.height()),
          quint64(key.text.x()), quint64(key.text.y())})
        hash = hash * 1099511628211ULL ^ std::size_t(field);
    return hash;
}

QPixmap MenuRowCache::kept(const Key &key)
{
    ++m_clock;
    const std::size_t hash = hashOf(key);
    for (Entry &entry : m_entries) {
        if (entry.hash == hash && entry.key == key) {
            entry.used = m_clock;
            ++picturesHandedOut;
            return entry.picture;
        }
    }
    return QPixmap();
}

QPixmap MenuRowCache::picture(const Key &key, const std::function<void(QPainter &)> &compose)
{
    const QPixmap found = kept(key);
    if (!found.isNull())
        return found;
    if (!fits(key.size))
        return QPixmap();
    const std::int64_t bytes = bytesOf(key.size);
    makeRoom(bytes);

    Entry entry;
    entry.hash = hashOf(key);
    entry.key = key;
    // kept() has just advanced the clock, so this stamp is newer than that of any other entry.
    entry.used = m_clock;
    // The menu's picture has an alpha channel too; glyphs blend alike only on
    // the same pixel format.
    entry.picture = DevicePixels::transparentPixmap(key.size, key.ratio);
    {
        // The painter must end with this block, before the picture is copied into the entries.
        QPainter painter(&entry.picture);
        painter.setLayoutDirection(key.direction);
        compose(painter);
    }
    m_entries.push_back(entry);
    ++picturesHandedOut;
    return entry.picture;
}

} // namespace jorvint
