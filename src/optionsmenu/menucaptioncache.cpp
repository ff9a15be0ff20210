#include "menucaptioncache.h"

#include "devicepixels.h"
#include "glyphfallback.h"
#include "opaquebounds.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace jorvint {

namespace {
std::atomic<bool> cacheEnabled{true};

// Beyond these sizes the ink of a caption is not looked for.
constexpr int MaxInkAdvance = 1024;
constexpr int MaxInkHeight = 256;

// A caption wider than this is kept in parts of GlyphsPerPart glyphs, and
// a frame draws only the parts that can reach what the painter shows: a
// marquee step then costs what is seen, not the caption's length. Runs of
// PartsPerBlock parts are looked at as one first.
constexpr qreal PartsFrom = MaxInkAdvance;
constexpr int GlyphsPerPart = 64;
constexpr int PartsPerBlock = 64;

struct GlyphPart
{
    QGlyphRun run;
    // Where its glyphs may ink, relative to the line's top left.
    QRectF reach;
};

class GlyphParts
{
public:
    // The glyphs of @p line, in the order QTextLayout draws them; each part
    // reaches @p pad further than its glyphs' outlines.
    GlyphParts(const QTextLine &line, qreal pad);
    // Draws the parts that can reach what @p painter shows, in their order.
    void draw(QPainter &painter, const QPointF &topLeft, const QRectF &visible) const;
    // The glyphs' outlines together, relative to the line's top left.
    QRectF outlines() const { return m_outlines; }

private:
    struct Block
    {
        QRectF reach;
        std::size_t first = 0;
        std::size_t end = 0;
    };
    std::vector<GlyphPart> m_parts;
    std::vector<Block> m_blocks;
    QRectF m_outlines;
};

GlyphParts::GlyphParts(const QTextLine &line, qreal pad)
{
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        const QRawFont font = run.rawFont();
        QHash<quint32, QRectF> boxes;
        for (int from = 0; from < glyphs.size(); from += GlyphsPerPart) {
            const int count = std::min(GlyphsPerPart, int(glyphs.size()) - from);
            QRectF reach;
            for (int i = from; i < from + count; ++i) {
                auto box = boxes.find(glyphs.at(i));
                if (box == boxes.end())
                    box = boxes.insert(glyphs.at(i), font.boundingRect(glyphs.at(i)));
                reach |= box->translated(positions.at(i));
            }
            GlyphPart part{run, QRectF()};
            part.run.setGlyphIndexes(glyphs.mid(from, count));
            part.run.setPositions(positions.mid(from, count));
            m_outlines |= reach;
            // Hinting and smoothing may ink a little past the outlines' boxes.
            if (!reach.isNull())
                part.reach = reach.adjusted(-pad, -pad, pad, pad);
            m_parts.push_back(std::move(part));
        }
    }
    for (std::size_t first = 0; first < m_parts.size(); first += PartsPerBlock) {
        Block block;
        block.first = first;
        block.end = std::min(m_parts.size(), first + PartsPerBlock);
        for (std::size_t i = block.first; i < block.end; ++i)
            block.reach |= m_parts[i].reach;
        m_blocks.push_back(block);
    }
}

void GlyphParts::draw(QPainter &painter, const QPointF &topLeft, const QRectF &visible) const
{
    const QRectF area = visible.translated(-topLeft);
    for (const Block &block : m_blocks) {
        if (!block.reach.intersects(area))
            continue;
        for (std::size_t i = block.first; i < block.end; ++i) {
            if (m_parts[i].reach.intersects(area))
                painter.drawGlyphRun(topLeft, m_parts[i].run);
        }
    }
}

bool opensRightToLeft(char32_t code)
{
    switch (QChar::direction(code)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// The text to lay out for @p caption, or a null string when no layout draws
// it as drawText() does. QTextLayout ends a line at U+2028, where drawText()
// goes on along one line; U+2029 lays out as drawText() draws U+2028 (no ink,
// no advance, no shaping across it) as long as no right-to-left text or
// embedding can be reordered around it.
QString oneLineText(const QString &caption, Qt::LayoutDirection direction)
{
    if (!caption.contains(QChar::LineSeparator))
        return caption;
    if (direction == Qt::RightToLeft)
        return QString();
    for (int i = 0; i < caption.size(); ++i) {
        char32_t code = caption.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < caption.size()
            && caption.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(caption.at(i), caption.at(i + 1));
            ++i;
        }
        if (opensRightToLeft(code))
            return QString();
    }
    QString text = caption;
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    return text;
}

// Every frame looks its captions up: a caption that shares the kept one's
// characters is the same without comparing them one by one.
bool sameText(const QString &kept, const QString &caption)
{
    return (kept.constData() == caption.constData() && kept.size() == caption.size())
           || kept == caption;
}

// What @p painter can change, in its logical coordinates; larger than that
// where it cannot be told exactly.
QRectF visibleArea(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    // A pixmap's size is in device pixels, at least as many as logical ones.
    const qreal scale = std::max<qreal>(1, 1 / device->devicePixelRatioF());
    QRectF area(0, 0, device->width() * scale, device->height() * scale);
    if (!painter.worldTransform().isIdentity()) {
        bool invertible = false;
        const QTransform toLogical = painter.worldTransform().inverted(&invertible);
        if (!invertible)
            return QRectF(-1e9, -1e9, 2e9, 2e9);
        area = toLogical.mapRect(area);
    }
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}
} // namespace

struct MenuCaptionCache::Slot
{
    QString caption;
    QFont font;
    bool valid = false;
    int width = -1;
    // Null when the caption does not lay out as one line like drawText()
    // draws it; such captions are drawn directly.
    std::shared_ptr<QTextLayout> layout;
    // A long caption's glyphs, drawn in place of the layout.
    std::shared_ptr<const GlyphParts> parts;
    qreal ascent = 0;
    bool shaped = false;
    Qt::LayoutDirection shapedDirection = Qt::LayoutDirectionAuto;
    bool inkMeasured = false;
    bool inkKnown = false;
    Qt::LayoutDirection inkDirection = Qt::LayoutDirectionAuto;
    QRect ink;
};

// What was measured of a caption in a font: its ink in one direction, or
// (an entry of its own) its width.
struct MenuCaptionCache::KeptInk
{
    QFont font;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    bool known = false;
    QRect ink;
    int width = -1;
};

MenuCaptionCache::MenuCaptionCache() = default;
MenuCaptionCache::~MenuCaptionCache() = default;

void MenuCaptionCache::setEnabled(bool enabled)
{
    cacheEnabled = enabled;
}

bool MenuCaptionCache::enabled()
{
    return cacheEnabled;
}

void MenuCaptionCache::keepOnly(int first, int last, int current)
{
    for (auto it = m_slots.begin(); it != m_slots.end();) {
        const qint64 index = it.key() / FontSlots;
        if ((index >= first && index <= last) || index == current)
            ++it;
        else
            it = m_slots.erase(it);
    }
}

void MenuCaptionCache::clear()
{
    m_slots.clear();
    m_inks.clear();
    m_keptInks = 0;
}

void MenuCaptionCache::setPixelRatio(qreal ratio)
{
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    clear();
}

int MenuCaptionCache::size() const
{
    return int(m_slots.size());
}

MenuCaptionCache::Slot &MenuCaptionCache::slot(int index, int fontSlot, const QString &caption,
                                               const QFont &font)
{
    Slot &entry = m_slots[qint64(index) * FontSlots + fontSlot];
    if (entry.valid && sameText(entry.caption, caption) && entry.font == font)
        return entry;
    entry = Slot();
    entry.caption = caption;
    entry.font = font;
    entry.valid = true;
    return entry;
}

int MenuCaptionCache::width(int index, int fontSlot, const QString &caption, const QFont &font)
{
    if (!cacheEnabled)
        return QFontMetrics(font).horizontalAdvance(caption);
    Slot &entry = slot(index, fontSlot, caption, font);
    if (entry.width >= 0)
        return entry.width;
    const bool keepable = caption.size() <= MaxInkAdvance;
    if (const KeptInk *kept = keepable ? keptInk(caption, font, nullptr) : nullptr) {
        entry.width = kept->width;
    } else {
        entry.width = QFontMetrics(font).horizontalAdvance(caption);
        if (keepable) {
            KeptInk measured;
            measured.font = font;
            measured.width = entry.width;
            keep(caption, measured);
        }
    }
    return entry.width;
}

bool MenuCaptionCache::hasLayout(int index, int fontSlot, const QString &caption, const QFont &font,
                                 Qt::LayoutDirection direction)
{
    if (!cacheEnabled || caption.isEmpty())
        return false;
    Slot &entry = slot(index, fontSlot, caption, font);
    if (entry.shaped && entry.shapedDirection == direction)
        return entry.layout || entry.parts;
    entry.shaped = true;
    entry.shapedDirection = direction;
    entry.layout.reset();
    entry.parts.reset();
    const QString text = oneLineText(caption, direction);
    if (text.isNull())
        return false;
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setFormats(GlyphFallback::formats(text, font));
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    if (layout->lineCount() != 1 || layout->lineAt(0).textLength() != caption.size())
        return false;
    const QTextLine shaped = layout->lineAt(0);
    entry.ascent = shaped.ascent();
    if (shaped.naturalTextWidth() > PartsFrom) {
        entry.parts = std::make_shared<const GlyphParts>(shaped, QFontMetrics(font).height());
        // The parts hold every glyph; the layout would only double them.
        return true;
    }
    entry.layout = std::move(layout);
    return true;
}

void MenuCaptionCache::drawLayout(QPainter &painter, int index, int fontSlot,
                                  const QString &caption, const QFont &font, int x, int baseline)
{
    const Slot &entry = slot(index, fontSlot, caption, font);
    // The line's own ascent puts its baseline exactly on the row's baseline.
    const QPointF topLeft(x, baseline - entry.ascent);
    if (entry.layout) {
        entry.layout->draw(&painter, topLeft);
        return;
    }
    if (entry.parts)
        entry.parts->draw(painter, topLeft, visibleArea(painter));
}

bool MenuCaptionCache::glyphRows(int index, int fontSlot, const QString &caption, const QFont &font,
                                 Qt::LayoutDirection direction, int *top, int *bottom)
{
    if (!hasLayout(index, fontSlot, caption, font, direction))
        return false;
    const Slot &entry = slot(index, fontSlot, caption, font);
    if (!entry.parts)
        return false;
    const QRectF outlines = entry.parts->outlines();
    if (outlines.isNull()) {
        *top = *bottom = 0;
        return true;
    }
    // Hinting and smoothing may ink a little past the outlines.
    constexpr int Margin = 2;
    *top = int(std::floor(outlines.top() - entry.ascent)) - Margin;
    *bottom = int(std::ceil(outlines.bottom() - entry.ascent)) + Margin;
    return true;
}

bool MenuCaptionCache::inkBounds(int index, int fontSlot, const QString &caption, const QFont &font,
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
    bool known = false;
    // A caption this long is far too wide to measure; hashing it would cost more.
    const bool keepable = caption.size() <= MaxInkAdvance;
    if (const KeptInk *kept = keepable ? keptInk(caption, font, &direction) : nullptr) {
        known = kept->known;
        *ink = kept->ink;
    } else {
        known = measureInk(index, fontSlot, caption, font, direction, draw, ink);
        if (keepable)
            keep(caption, KeptInk{font, direction, known, *ink, -1});
    }
    Slot &entry = slot(index, fontSlot, caption, font);
    entry.inkMeasured = true;
    entry.inkKnown = known;
    entry.inkDirection = direction;
    entry.ink = *ink;
    return known;
}

// The ink of @p caption in @p font and @p direction, or with no direction its width.
const MenuCaptionCache::KeptInk *
MenuCaptionCache::keptInk(const QString &caption, const QFont &font,
                          const Qt::LayoutDirection *direction) const
{
    const auto found = m_inks.constFind(caption);
    if (found == m_inks.constEnd())
        return nullptr;
    for (const KeptInk &kept : *found) {
        const bool wanted =
            direction ? kept.width < 0 && kept.direction == *direction : kept.width >= 0;
        if (wanted && kept.font == font)
            return &kept;
    }
    return nullptr;
}

void MenuCaptionCache::keep(const QString &caption, const KeptInk &measured)
{
    // A list far longer than the screen is measured as it passes by; the
    // store starts over rather than grow with it.
    if (m_keptInks >= MaxKeptInks) {
        m_inks.clear();
        m_keptInks = 0;
    }
    m_inks[caption].push_back(measured);
    ++m_keptInks;
}

// Draws the caption once on a transparent picture with room all round it; ink
// on the picture's edge means the room was not enough to tell.
bool MenuCaptionCache::measureInk(int index, int fontSlot, const QString &caption,
                                  const QFont &font, Qt::LayoutDirection direction,
                                  const Drawer &draw, QRect *ink)
{
    *ink = QRect();
    if (caption.isEmpty())
        return true;
    const QFontMetrics metrics(font);
    const int advance = width(index, fontSlot, caption, font);
    if (advance < 0 || advance > MaxInkAdvance || metrics.height() > MaxInkHeight)
        return false;
    const int pad = 2 * metrics.height() + 8;
    const QSize room(advance + 2 * pad, metrics.height() + 2 * pad);
    QImage scratch(DevicePixels::size(room, m_ratio), QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(m_ratio);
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
    *ink = DevicePixels::logicalCover(bounds, m_ratio).translated(-origin);
    return true;
}

} // namespace jorvint
