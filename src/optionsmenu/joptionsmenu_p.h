#ifndef JORVINT_JOPTIONSMENU_P_H
#define JORVINT_JOPTIONSMENU_P_H

#include "devicepixels.h"
#include "menucaptioncache.h"
#include "menupointer.h"
#include "menurowcache.h"
#include "screensurface.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QVarLengthArray>

#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QObject;
class QPainter;
class ZConfig;
class jOptionsMenu;
struct option_item;

/// What jOptionsMenu keeps and does beyond the members of its design: the
/// screen surface, the kept captions and row pictures, the steps of drawing a
/// frame, and the pointer's press, drag, flick and wheel.
class jOptionsMenuPrivate
{
public:
    explicit jOptionsMenuPrivate(jOptionsMenu *menu);
    ~jOptionsMenuPrivate();

    /// The private part of @p menu, for tests and the accessible interfaces.
    static jOptionsMenuPrivate *get(jOptionsMenu *menu);
    static const jOptionsMenuPrivate *get(const jOptionsMenu *menu);

    /// What the accessible interfaces read, and the one move they make.
    int entryCount() const;
    /// The entry at @p index; null when there is none.
    const option_item *entry(int index) const;
    /// Shown on the screen (between opening and closing).
    bool isOpen() const;
    int currentEntry() const;
    /// The row of entry @p index in the menu's coordinates, the view at rest.
    QRect rowRect(int index) const;
    /// Makes @p index current as the direction keys would leave it.
    void makeCurrent(int index);

    /// Makes the buffer and the cursor picture again at the device pixel
    /// ratio the menu has now, when it changed; true when it did. Both are
    /// blank then.
    bool adoptPixelRatio();
    /// The same at @p wanted, which tests set directly.
    bool adoptPixelRatio(qreal wanted);
    void applyTiming();
    /// Writes the animation switch into @p config, as "1" or "0".
    void writeAnimationSwitch(ZConfig &config) const;
    /// The slide-in from the left edge, spread over slideDuration.
    void slideIn();
    /// The repaint that follows focus-in; during a paced slide it waits for
    /// the slide's end, whose last copy it would otherwise overtake.
    void refreshAfterFocusIn();
    void selectPress();
    void selectRelease();

    /// The font the current entry is measured in: the pressed font while the
    /// select key is down (a greyed entry is still drawn in the item font).
    const QFont &currentFont() const;
    /// Sets marqueeWidth from the current entry, its caption and its font:
    /// the caption's width when it does not fit the menu, else 0.
    void updateMarqueeWidth();

    void drawFrame(int cursorShift, int textShift, int direction);
    void drawScrollBar();

    /// The entries the drawing and the keys may read: those of the last
    /// layout step that are still in the list.
    int storedCount() const;
    int fontSlot(const QFont *font) const;
    /// The first entry from @p index on that a move may stop on, walking up
    /// and down as the held keys do.
    int passSkipped(int index, bool up, bool down) const;

    /// Whether the move being drawn goes down: the down key, or the pointer.
    bool movingDown() const;

    /// The pointer in the menu's coordinates; @p time in milliseconds on the
    /// events' clock.
    void pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time);
    void pointerMove(const QPoint &pos, std::int64_t time);
    void pointerRelease(const QPoint &pos, Qt::MouseButton button, std::int64_t time);
    /// A turn of the wheel by @p delta eighths of a degree.
    void wheelTurn(int delta);
    /// A key has come: the pointer's press and flick end, so the keys act
    /// as they would without it.
    void keyTakesOver();
    /// Whether the pointer holds the select look (not the select key).
    bool pointerHoldsSelect() const { return gesture.holdsSelect; }
    /// Presses anywhere else in the application close the menu while this is on.
    void watchOutsidePresses(bool on);
    /// Forgets the press, the flick and the wheel's part of a notch.
    void resetPointer();

    jOptionsMenu *const q;
    /// The device pixel ratio the buffer and the cursor picture are made at.
    qreal ratio = 1;
    /// Milliseconds the slide-in is spread over ("SlideDuration"); 0 for back to back.
    int slideDuration = 0;
    bool pacedSlide = false;
    bool refreshAfterSlide = false;
    jorvint::ScreenSurface surface;
    /// The buffer's pixels as the frame being drawn writes them.
    jorvint::DevicePixels::Canvas pixels;
    jorvint::MenuCaptionCache captions;
    jorvint::MenuRowCache rowPictures;

private:
    /// How a caption reaches the picture: copied in a kept picture of its
    /// row, drawn from its kept layout, or drawn by QPainter::drawText().
    enum class CaptionRoute { RowPicture, Layout, Direct };
    /// One row's caption as a frame draws it.
    struct CaptionRow
    {
        int index = 0;
        const QFont *font = nullptr;
        QPoint origin; // where its baseline starts
        int top = 0; // of the row
        QColor pen;
    };
    /// What the row-picture route measured of a caption: the pixels it
    /// inks (when known) and the band of the row a picture would cover.
    struct RowInk
    {
        bool known = false;
        QRect bounds;
        QRect band;
    };
    struct RowCopies;
    /// A row of a frame and how it reaches the picture.
    struct PlannedRow
    {
        CaptionRow row;
        CaptionRoute route = CaptionRoute::Direct;
        QRect band; // where a kept picture of it is copied
        bool onBar = false; // the row lies on the cursor bar
    };
    using RowPlan = QVarLengthArray<PlannedRow, 16>;

    RowPlan planRows(int textShift, int direction, int barTop);
    void drawBackground(const RowPlan &plan);
    void drawCursorBar(int y, const RowPlan &plan);
    void drawBarPicture(const QRect &area, const RowPlan &plan);
    void drawRows(const RowPlan &plan);

    CaptionRoute captionRoute(const CaptionRow &row, const RowCopies *copies = nullptr,
                              RowInk *ink = nullptr, bool onBar = false);
    void drawCaption(QPainter &painter, CaptionRoute route, const CaptionRow &row,
                     const QPoint &origin);
    void copyRow(const CaptionRow &row, const QRect &band, bool onBar);
    /// The menu's own pixels, which its rows are drawn clipped to.
    QRect menuClip() const;
    QRect rowPictureArea() const;
    QRect barArea(int barTop) const;

    /// One press of the pointer inside the menu, from press to release.
    struct Gesture
    {
        bool active = false;
        int row = -1; // the entry pressed, -1 for none
        bool tap = false; // the release may still run the row
        bool dragging = false;
        bool holdsSelect = false; // selectPressed was set by this press
        QPoint start;
        int startTop = 0;
        std::vector<jorvint::MenuPointer::Sample> samples;
    };

    void pointCurrent(int index);
    void scrollTo(int top);
    void stepCurrent(int steps);
    void drawMove(bool down);
    void showPressed(bool pressed);
    void flickStep();
    void stopFlick();

    Gesture gesture;
    bool glideDown = false;
    int wheelRemainder = 0;
    QTimer flickTimer;
    int flickLeft = 0;
    class PointerInput;
    std::unique_ptr<PointerInput> pointerInput;
    std::unique_ptr<QObject> outsidePresses;
};

#endif
