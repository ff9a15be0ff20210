/*
 * Decides whether see-through windows blend from a forced answer, the platform's name and, on X11,
 * a query to the server. blendsNow() lets the forced answer win; otherwise it hands the name and
 * the result of compositorRuns() to blends(), which depends on its arguments alone. The forced
 * answer is shared by the whole process and lasts until clearForcing().
 */
#include "screenblending.h"

#include <QGuiApplication>

#if defined(JORVINT_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QtGui/qguiapplication_platform.h>
#endif
#endif

namespace jorvint {

namespace ScreenBlending {

namespace {

enum class Forced { No, Blends, DoesNotBlend };
Forced forced = Forced::No;

#if defined(JORVINT_HAVE_XCB)
xcb_connection_t *connection()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
#endif
    return nullptr;
#else
    // Qt 5 hands out its connection only through private headers: one of our
    // own to the same display, kept for the process.
    static xcb_connection_t *own = [] {
        xcb_connection_t *made = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(made)) {
            // A failed xcb_connect() still returns an object that has to be released; the null
            // kept instead makes later calls answer without trying again.
            xcb_disconnect(made);
            return static_cast<xcb_connection_t *>(nullptr);
        }
        return made;
    }();
    return own;
#endif
}

// A compositing manager owns the selection _NET_WM_CM_S0 while it runs.
bool compositorRuns()
{
    xcb_connection_t *x = connection();
    if (!x)
        return false;
    static const char name[] = "_NET_WM_CM_S0";
    // The 1 asks for an existing atom only: a name nobody has interned gives XCB_ATOM_NONE, hence
    // no owner. Replies are the caller's to free.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, std::strlen(name), name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}
#else
bool compositorRuns()
{
    // Without XCB there is no server to ask, so "xcb" counts as blending.
    return true;
}
#endif

} // namespace

bool blends(const QString &platform, bool compositorRuns)
{
    if (platform == QLatin1String("xcb"))
        return compositorRuns;
    return platform != QLatin1String("linuxfb") && platform != QLatin1String("vnc");
}

bool blendsNow()
{
    if (forced != Forced::No)
        return forced == Forced::Blends;
    const QString platform = QGuiApplication::platformName();
    // The && keeps other platforms from opening an X connection or waiting for its replies.
    return blends(platform, platform == QLatin1String("xcb") && compositorRuns());
}

void forceForTests(bool blends)
{
    forced = blends ? Forced::Blends : Forced::DoesNotBlend;
}

void clearForcing()
{
    forced = Forced::No;
}

} // namespace ScreenBlending

} // namespace jorvint
