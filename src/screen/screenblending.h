#ifndef JORVINT_SCREENBLENDING_H
#define JORVINT_SCREENBLENDING_H

#include <QString>

namespace jorvint {

/// Whether the window system blends a see-through top-level window with what
/// lies beneath it. Qt's framebuffer platforms copy windows onto the screen as
/// they are, and X11 blends only while a compositing manager runs: there a
/// widget's see-through parts would show black.
namespace ScreenBlending {

/// The answer for the platform named @p platform (QGuiApplication's
/// platformName()), where @p compositorRuns tells whether an X11 compositing
/// manager holds its selection.
bool blends(const QString &platform, bool compositorRuns);

/// The answer for the running application, asked of its window system now.
bool blendsNow();

/// Tests make the answer @p blends from now on (until cleared), on any platform.
void forceForTests(bool blends);
void clearForcing();

} // namespace ScreenBlending

} // namespace jorvint

#endif
