#ifndef JORVINT_TOOLS_SCREENCOMPOSER_H
#define JORVINT_TOOLS_SCREENCOMPOSER_H

#include <QImage>
#include <QList>
#include <QString>

class QWidget;

/// One picture of the phone's screen and what it shows.
struct Shot
{
    QImage image;
    QString label;
};

/// Builds what the phone's user sees from the top-level widgets on the screen,
/// and lays many such pictures out on one sheet.
class ScreenComposer
{
public:
    /// The 240 x 320 screen: each widget of @p layers (bottom first) grabbed and
    /// blended over the ones below at its position, so translucent parts show
    /// what lies beneath. Hidden widgets are left out. The picture has the
    /// widgets' device pixel ratio: at 2 it is 480 x 640 device pixels.
    static QImage compose(const QList<QWidget *> &layers);

    /// All @p shots side by side in rows, each labelled with its number and label,
    /// under @p title, at the largest device pixel ratio of the shots.
    static QImage contactSheet(const QList<Shot> &shots, const QString &title);
};

#endif
