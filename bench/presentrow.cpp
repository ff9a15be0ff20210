#include "references.h"
#include "rows.h"
#include "screensurface.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace Bench {

namespace {

// Shows copies exactly as the menu and the dialog do: a translucent frameless
// top-level whose paintEvent only puts its surface on screen.
class SurfaceWidget : public QWidget
{
public:
    SurfaceWidget()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(RowCopy::Width, RowCopy::Height);
    }
    ScreenSurface surface{this};

protected:
    void showEvent(QShowEvent *) override { surface.reset(); }
    void paintEvent(QPaintEvent *event) override
    {
        QPoint offset;
        QPaintDevice *target = redirected(&offset);
        surface.present(event->rect(), target, offset);
    }
};

// A buffer like the widgets': an opaque picture with its painter still active.
class PaintedBuffer
{
public:
    PaintedBuffer() : pixmap(RowCopy::Width, RowCopy::Height)
    {
        pixmap.fill(Qt::transparent);
        painter.begin(&pixmap);
        QLinearGradient gradient(0, 0, RowCopy::Width, RowCopy::Height);
        gradient.setColorAt(0, QColor(0x33, 0x33, 0x33));
        gradient.setColorAt(1, QColor(0xcc, 0x88, 0x22));
        painter.fillRect(pixmap.rect(), gradient);
    }
    QPixmap pixmap;
    QPainter painter;
};

} // namespace

Row presentRow(const Runner &runner)
{
    SurfaceWidget widget;
    showAndWait(&widget);
    PaintedBuffer buffer;
    RowCopy rowCopy;

    const Measurement measurement = runner.measure(
        QStringLiteral("present"),
        {{QStringLiteral("ours"), QStringLiteral("copy onto a shown widget"),
          [&] { widget.surface.copy(0, 0, buffer.pixmap); }},
         {QStringLiteral("memcpy"), QStringLiteral("memcpy of 307,200 bytes by rows"),
          [&] { rowCopy.copy(); }}});

    Row row;
    row.number = 1;
    row.name = QStringLiteral("Present");
    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1)};
    row.goals = {ratioGoal(QStringLiteral("ours / memcpy"), measurement, 0, 1, Goal::AtMost, 2.0)};
    return row;
}

} // namespace Bench
