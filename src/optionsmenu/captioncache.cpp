#include "captioncache.h"

#include "opaquebounds.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <atomic>

namespace {
std::atomic<bool> cacheEnabled{true};

// Beyond these sizes the ink of a caption is not looked for.
constexpr int MaxInkAdvance = 1024;
constexpr int MaxInkHeight = 256;
} // namespace

struct CaptionCache::Slot
{
    QString caption;
    QFont font;
    bool valid = false;
    int width = -1;
    // Null when the caption does not lay out as one line like drawText()
    // draws it; such captions are drawn directly.
    std::shared_ptr<QTextLayout> layout;
    qreal ascent = 0;
    bool shaped = false;
    Qt::LayoutDirection shapedDirection = Qt::LayoutDirectionAuto;
    bool inkMeasured = false;
    bool inkKnown = false;
    Qt::LayoutDirection inkDirection = Qt::LayoutDirectionAuto;
    QRect ink;
};

CaptionCache::CaptionCache() = default;
CaptionCache::~CaptionCache() = default;

void CaptionCache::setEnabled(bool enabled)
{
    cacheEnabled = enabled;
}

bool CaptionCache::enabled()
{
    return cacheEnabled;
}

void CaptionCache::keepOnly(int first, int last, int current)
{
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        const qint64 index = it.key() / FontSlots;
        if ((index >= first && index <= last) || index == current)
            ++it;
        else
            it = m_slots.erase(it);
    }
}

void CaptionCache::clear()
{
    m_slots.clear();
}

int CaptionCache::size() const
{
    return int(m_slots.size());
}

CaptionCache::Slot &CaptionCache::slot(int index, int fontSlot, const QString &caption,
                                       const QFont &font)
{
    Slot &entry = m_slots[qint64(index) * FontSlots + fontSlot];
    if (entry.valid && entry.caption == caption && entry.font == font)
        return entry;
    entry = Slot();
    entry.caption = caption;
    entry.font = font;
    entry.valid = true;
    return entry;
}

int CaptionCache::width(int index, int fontSlot, const QString &caption, const QFont &font)
{
    if (!cacheEnabled)
        return QFontMetrics(font).horizontalAdvance(caption);
    Slot &entry = slot(index, fontSlot, caption, font);
    if (entry.width < 0)
        entry.width = QFontMetrics(font).horizontalAdvance(caption);
    return entry.width;
}

bool CaptionCache::hasLayout(int index, int fontSlot, const QString &caption, const QFont &font,
                             Qt::LayoutDirection direction)
{
    if (!cacheEnabled || caption.isEmpty())
        return false;
    Slot &entry = slot(index, fontSlot, caption, font);
    if (entry.shaped && entry.shapedDirection == direction)
        return bool(entry.layout);
    entry.shaped = true;
    entry.shapedDirection = direction;
    entry.layout.reset();
    auto layout = std::make_shared<QTextLayout>(caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (layout->lineCount() == 1 && layout->lineAt(0).textLength() == caption.size()) {
        entry.ascent = layout->lineAt(0).ascent();
        entry.layout = std::move(layout);
    }
    return bool(entry.layout);
}

void CaptionCache::drawLayout(QPainter &painter, int index, int fontSlot, const QString &caption,
                              const QFont &font, int x, int baseline)
{
    const Slot &entry = slot(index, fontSlot, caption, font);
    if (!entry.layout)
        return;
    // The line's own ascent puts its baseline exactly on the row's baseline.
    entry.layout->draw(&painter, QPointF(x, baseline - entry.ascent));
}

bool CaptionCache::inkBounds(int index, int fontSlot, const QString &caption, const QFont &font,
                             Qt::LayoutDirection direction, const Drawer &draw, QRect *ink)
{
    if (!cacheEnabled)
        return measureInk(index, fontSlot, caption, font, direction, draw, ink);
    {
        const Slot &entry = slot(index, fontSlot, caption, font);
        if (entry.inkMeasured && entry.inkDirection == direction) {
            *ink = entry.ink;
            return entry.inkKnown;
        }
    }
    const bool known = measureInk(index, fontSlot, caption, font, direction, draw, ink);
    Slot &entry = slot(index, fontSlot, caption, font);
    entry.inkMeasured = true;
    entry.inkKnown = known;
    entry.inkDirection = direction;
    entry.ink = *ink;
    return known;
}

// Draws the caption once on a transparent picture with room all round it; ink
// on the picture's edge means the room was not enough to tell.
bool CaptionCache::measureInk(int index, int fontSlot, const QString &caption, const QFont &font,
                              Qt::LayoutDirection direction, const Drawer &draw, QRect *ink)
{
    *ink = QRect();
    if (caption.isEmpty())
        return true;
    const QFontMetrics metrics(font);
    const int advance = width(index, fontSlot, caption, font);
    if (advance < 0 || advance > MaxInkAdvance || metrics.height() > MaxInkHeight)
        return false;
    const int pad = 2 * metrics.height() + 8;
    QImage scratch(advance + 2 * pad, metrics.height() + 2 * pad,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    const QPoint origin(pad, pad + metrics.ascent());
    {
        QPainter painter(&scratch);
        painter.setLayoutDirection(direction);
        painter.setPen(Qt::black);
        draw(painter, origin);
    }
    const QRect bounds = opaqueBounds(scratch);
    // A caption with no ink in all that room may have drawn beyond it.
    if (bounds.isEmpty() || bounds.left() == 0 || bounds.top() == 0
        || bounds.right() == scratch.width() - 1 || bounds.bottom() == scratch.height() - 1)
        return false;
    *ink = bounds.translated(-origin);
    return true;
}
