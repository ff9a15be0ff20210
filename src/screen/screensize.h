#ifndef JORVINT_SCREENSIZE_H
#define JORVINT_SCREENSIZE_H

namespace jorvint {

/// The phone's screen in logical pixels: both widgets draw a picture this size.
constexpr int ScreenWidth = 240;
constexpr int ScreenHeight = 320;

} // namespace jorvint

#endif
