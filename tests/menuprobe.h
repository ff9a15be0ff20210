/*
 * Opens the options menu's inner state to tests and benchmarks by redeclaring inherited names in a
 * public section, and adds ways to take its picture. The redeclarations change access only: they
 * add no state and override nothing, so a ProbeMenu behaves as the menu itself does. Access is
 * granted through the ProbeMenu type, so code holding a plain jOptionsMenu pointer gains nothing.
 * Two of the pictures come from the off-screen buffer and one from the widget as rendered, which
 * lets a test tell what was drawn from what is shown.
 */
#ifndef JORVINT_TESTS_MENUPROBE_H
#define JORVINT_TESTS_MENUPROBE_H

#include "joptionsmenu.h"
#include "logicalimage.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>

/// The options menu with its members open to the tests and the benchmarks.
class ProbeMenu : public jOptionsMenu
{
public:
    using jOptionsMenu::animEnable;
    using jOptionsMenu::delay;
    using jOptionsMenu::drawCursor;
    using jOptionsMenu::paint;
    using jOptionsMenu::set_paints;

    using jOptionsMenu::buffer;
    using jOptionsMenu::cursorPixmap;
    using jOptionsMenu::keyTimer;
    using jOptionsMenu::painter;

    using jOptionsMenu::activeTextColor;
    using jOptionsMenu::bgColor;
    using jOptionsMenu::borderColor;
    using jOptionsMenu::cursorColor;
    using jOptionsMenu::inactiveTextColor;
    using jOptionsMenu::scrollBgColor;
    using jOptionsMenu::scrollColor;
    using jOptionsMenu::textColor;

    using jOptionsMenu::itemFont;
    using jOptionsMenu::pressedFont;

    using jOptionsMenu::animationDelay;
    using jOptionsMenu::animationEnable;
    using jOptionsMenu::animationKeyDelay;
    using jOptionsMenu::animationSteps;
    using jOptionsMenu::currentIndex;
    using jOptionsMenu::cursor3d;
    using jOptionsMenu::downHeld;
    using jOptionsMenu::drawnTop;
    using jOptionsMenu::fontSize;
    using jOptionsMenu::frameDelay;
    using jOptionsMenu::itemCount;
    using jOptionsMenu::itemHeight;
    using jOptionsMenu::items;
    using jOptionsMenu::keyInterval;
    using jOptionsMenu::layoutCount;
    using jOptionsMenu::marqueeOffset;
    using jOptionsMenu::marqueePause;
    using jOptionsMenu::marqueeStep;
    using jOptionsMenu::marqueeWidth;
    using jOptionsMenu::maxHeight;
    using jOptionsMenu::menuHeight;
    using jOptionsMenu::menuWidth;
    using jOptionsMenu::navFrames;
    using jOptionsMenu::paintAbort;
    using jOptionsMenu::scrollWidth;
    using jOptionsMenu::selectPressed;
    using jOptionsMenu::shown;
    using jOptionsMenu::thumbLength;
    using jOptionsMenu::topIndex;
    using jOptionsMenu::upHeld;
    using jOptionsMenu::vibrateDuration;
    using jOptionsMenu::vibrateLaunchDuration;
    using jOptionsMenu::vibrateLaunchLevel;
    using jOptionsMenu::vibrateLevel;
    using jOptionsMenu::vibrateType;
    using jOptionsMenu::visibleRows;

    /// The off-screen picture as it stands, one pixel per logical pixel (at a
    /// device pixel ratio above 1, the device pixel at its top left).
    QImage picture() const { return logicalImage(devicePicture()); }
    /// The off-screen picture at the device resolution.
    QImage devicePicture() const
    {
        // Needs an existing buffer, as the pointer is used unchecked. The fixed format makes pixel
        // values comparable whatever format the pixmap has.
        return buffer->toImage().convertToFormat(QImage::Format_ARGB32);
    }
    /// What the widget shows now.
    QImage shownImage()
    {
        // grab() renders the widget, running its paint code, so this call is not const and can
        // have effects that picture() does not.
        return logicalImage(grab().toImage().convertToFormat(QImage::Format_ARGB32));
    }
};

#endif
