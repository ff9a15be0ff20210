#include "captioncache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <atomic>

namespace {
std::atomic<bool> cacheEnabled{true};
}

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
};

CaptionCache::CaptionCache() = default;
CaptionCache::~CaptionCache() = default;

void CaptionCache::setEnabled(bool enabled)
{
    cacheEnabled = enabled;
}

void CaptionCache::trim(int count)
{
    if (count >= 0 && m_slots.size() > count * FontSlots)
        m_slots.resize(count * FontSlots);
}

CaptionCache::Slot &CaptionCache::slot(int index, int fontSlot, const QString &caption,
                                       const QFont &font)
{
    const int at = index * FontSlots + fontSlot;
    if (m_slots.size() <= at)
        m_slots.resize(at + 1);
    Slot &entry = m_slots[at];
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

void CaptionCache::draw(QPainter &painter, int index, int fontSlot, const QString &caption,
                        const QFont &font, int x, int baseline)
{
    if (!cacheEnabled || caption.isEmpty()) {
        painter.setFont(font);
        painter.drawText(QPoint(x, baseline), caption);
        return;
    }
    Slot &entry = slot(index, fontSlot, caption, font);
    if (!entry.shaped) {
        entry.shaped = true;
        auto layout = std::make_shared<QTextLayout>(caption, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(painter.layoutDirection());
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
    }
    if (!entry.layout) {
        painter.setFont(font);
        painter.drawText(QPoint(x, baseline), caption);
        return;
    }
    // The line's own ascent puts its baseline exactly on the row's baseline.
    entry.layout->draw(&painter, QPointF(x, baseline - entry.ascent));
}
