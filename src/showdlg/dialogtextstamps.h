#ifndef JORVINT_DIALOGTEXTSTAMPS_H
#define JORVINT_DIALOGTEXTSTAMPS_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace jorvint {

/// The dialog's texts, each drawn once into an image of its own and blended
/// from there on every paint: laying a text out costs many times more than
/// blending its glyphs. One stamp per item (the title, a label, a body line
/// shown), kept while its text, font, colour and place stay.
class DialogTextStamps
{
public:
    /// Draws @p text as @p painter's drawText(@p rect, @p flags, @p text) would,
    /// in its font, pen colour and layout direction, at device pixel ratio
    /// @p ratio, through the stamp of @p item; only what falls on the screen is kept.
    void draw(QPainter &painter, int item, const QRect &rect, int flags, const QString &text,
              qreal ratio);
    /// Forgets every stamp: the next paint is at another ratio.
    void clear() { m_stamps.clear(); }

private:
    struct Stamp
    {
        QString text;
        QFont font;
        QColor colour;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        QRect rect;
        int flags = 0;
        bool valid = false;
        QImage image; // at the dialog's device pixel ratio
        QPointF origin;

        bool holds(const QRect &r, int f, const QString &t, const QFont &fn, const QColor &c,
                   Qt::LayoutDirection dir) const
        {
            return valid && rect == r && flags == f && colour == c && direction == dir && text == t
                   && font == fn;
        }
    };

    static Stamp stamp(const QRect &rect, int flags, const QString &text, const QFont &font,
                       const QColor &colour, Qt::LayoutDirection direction, qreal ratio);

    std::vector<Stamp> m_stamps;
};

} // namespace jorvint

#endif
