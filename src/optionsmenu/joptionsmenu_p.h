#ifndef JORVINT_OPTIONSMENU_JOPTIONSMENU_P_H
#define JORVINT_OPTIONSMENU_JOPTIONSMENU_P_H

#include "captioncache.h"
#include "rowcache.h"
#include "screensurface.h"

#include <QRect>

class QFont;
class QPoint;
class ZConfig;
class jOptionsMenu;

/// What jOptionsMenu keeps and does beyond the members of its design: the
/// screen surface, the kept captions and row pictures, and the steps of
/// drawing a frame.
class jOptionsMenuPrivate
{
public:
    explicit jOptionsMenuPrivate(jOptionsMenu *menu);

    /// The private part of @p menu, for tests.
    static jOptionsMenuPrivate *get(jOptionsMenu *menu);

    void applyTiming();
    /// Writes the animation switch into @p config, as "1" or "0".
    void writeAnimationSwitch(ZConfig &config) const;
    void slideIn();
    void selectPress();
    void selectRelease();

    void drawFrame(int cursorShift, int textShift, int direction);
    void drawCursorBar(int y);
    void drawRows(int textShift, int direction, int barTop);
    void drawScrollBar();

    /// The entries the drawing and the keys may read: those of the last
    /// layout step that are still in the list.
    int storedCount() const;
    int fontSlot(const QFont *font) const;

    jOptionsMenu *const q;
    ScreenSurface surface;
    CaptionCache captions;
    RowCache rowPictures;

private:
    struct RowCopies;
    void drawRow(RowCopies &copies, int index, const QFont &font, int x, int top, int base);
    bool copyRow(int index, const QFont &font, const QPoint &origin, const QRect &band);
    QRect rowPictureArea() const;
    QRect barArea(int barTop) const;
};

#endif
