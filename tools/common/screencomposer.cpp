#include "screencomposer.h"

#include "screensize.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

QImage ScreenComposer::compose(const QList<QWidget *> &layers)
{
    QImage screen(ScreenWidth, ScreenHeight, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    for (QWidget *widget : layers) {
        if (!widget || !widget->isVisible())
            continue;
        // Scaled to the widget's own size in case the display scales pixmaps.
        painter.drawPixmap(QRect(widget->geometry().topLeft(), widget->size()), widget->grab());
    }
    painter.end();
    return screen.convertToFormat(QImage::Format_RGB32);
}

QImage ScreenComposer::contactSheet(const QList<Shot> &shots, const QString &title)
{
    constexpr int pad = 12;
    constexpr int titleHeight = 40;
    constexpr int labelHeight = 36;
    const int count = int(shots.size());
    const int columns = std::clamp(count, 1, 6);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellWidth = ScreenWidth + pad;
    const int cellHeight = ScreenHeight + labelHeight + pad;

    QImage sheet(pad + columns * cellWidth, titleHeight + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0x20, 0x22, 0x26));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(pad, 0, sheet.width() - 2 * pad, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);

    font.setPixelSize(13);
    font.setBold(false);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const int x = pad + (i % columns) * cellWidth;
        const int y = titleHeight + (i / columns) * cellHeight;
        painter.drawImage(QRect(x, y, ScreenWidth, ScreenHeight), shots.at(i).image);
        painter.setPen(QColor(0x60, 0x64, 0x6c));
        painter.drawRect(x - 1, y - 1, ScreenWidth + 1, ScreenHeight + 1);
        painter.setPen(QColor(0xe8, 0xe8, 0xe8));
        const QString label = QStringLiteral("%1. %2").arg(i + 1).arg(shots.at(i).label);
        painter.drawText(QRect(x, y + ScreenHeight + 4, ScreenWidth, labelHeight - 4),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    }
    return sheet;
}
