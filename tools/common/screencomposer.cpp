/*
 * Paints widgets or finished pictures into new images whose sizes are worked out in logical pixels
 * and allocated in device pixels. Both methods first find the largest device pixel ratio among
 * their inputs, then set it on the image before painting, so the drawing code can keep using
 * logical coordinates. No state is kept between calls.
 */
#include "screencomposer.h"

#include "screensize.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace jorvint;

namespace {

// Device pixels of @p logical pixels at @p ratio, enough to hold them whole.
int devicePixels(int logical, qreal ratio)
{
    // Rounds up so a partial pixel still gets room: 101 at 1.25 is 126.25, giving 127. The small
    // subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and would
    // otherwise become 111.
    return int(std::ceil(logical * ratio - 1e-6));
}

} // namespace

QImage ScreenComposer::compose(const QList<QWidget *> &layers)
{
    // At the density the widgets draw at, so a screenshot has every device pixel.
    qreal ratio = 1;
    for (QWidget *widget : layers) {
        if (widget && widget->isVisible())
            ratio = std::max(ratio, widget->devicePixelRatioF());
    }
    QImage screen(devicePixels(ScreenWidth, ratio), devicePixels(ScreenHeight, ratio),
                  QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    for (QWidget *widget : layers) {
        // The same test as in the first loop, so a widget that is left out can't raise the ratio
        // either.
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
    // Rounds up to whole rows: 8 shots in 6 columns give (8 + 5) / 6 = 2. With no shots, the
    // minimum of one column and one row leaves a titled, empty sheet.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellWidth = ScreenWidth + pad;
    const int cellHeight = ScreenHeight + labelHeight + pad;

    qreal ratio = 1;
    for (const Shot &shot : shots)
        ratio = std::max(ratio, shot.image.devicePixelRatio());
    const int width = pad + columns * cellWidth;
    const int height = titleHeight + rows * cellHeight;
    QImage sheet(devicePixels(width, ratio), devicePixels(height, ratio), QImage::Format_RGB32);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(QColor(0x20, 0x22, 0x26));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(pad, 0, width - 2 * pad, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     title);

    font.setPixelSize(13);
    font.setBold(false);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const int x = pad + (i % columns) * cellWidth;
        const int y = titleHeight + (i / columns) * cellHeight;
        painter.drawImage(QRect(x, y, ScreenWidth, ScreenHeight), shots.at(i).image);
        painter.setPen(QColor(0x60, 0x64, 0x6c));
        // The outline runs one pixel outside the picture, so it covers none of it.
        painter.drawRect(x - 1, y - 1, ScreenWidth + 1, ScreenHeight + 1);
        painter.setPen(QColor(0xe8, 0xe8, 0xe8));
        // The label goes in last, so a "%1" inside it stays as text.
        const QString label = QStringLiteral("%1. %2").arg(i + 1).arg(shots.at(i).label);
        painter.drawText(QRect(x, y + ScreenHeight + 4, ScreenWidth, labelHeight - 4),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    }
    return sheet;
}
