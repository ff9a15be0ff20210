#ifndef JORVINT_SKIN_CONTRASTPAIR_H
#define JORVINT_SKIN_CONTRASTPAIR_H

#include "contrast.h"

#include <QColor>
#include <QString>
#include <QVector>

/// A text colour of a skin, the colour key the widget paints behind that text,
/// and every opaque colour the text can really stand on there: one for a plain
/// opaque fill, more for a shaded bar or a see-through colour.
struct ContrastPair
{
    QString textGroup;
    QString textKey;
    QColor text; ///< as read; invalid draws black
    QString backgroundGroup;
    QString backgroundKey;
    QColor background;
    QVector<QRgb> behind;
    /// What makes the colours behind the text differ from the background key's
    /// colour alone, for the message; empty when they do not.
    QString because;
    /// Greyed entries are exempt from the rule: their pair is information only.
    bool greyed = false;

    /// How a colour key of the widgets paints: an invalid colour as black.
    static QRgb painted(const QColor &colour);

    /// The lowest ratio the text gives on the colours behind it.
    Contrast::Worst worst() const;
    /// "contrast 3.24:1 of [Group] Key #rrggbb on [Group] Key #rrggbb is below
    /// 4.5:1", with the worst pair where it is not the two keys' colours.
    QString message(const Contrast::Worst &worst) const;
};

#endif
