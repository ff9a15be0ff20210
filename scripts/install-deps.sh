#!/bin/sh
# Installs what the build and the tests need and this Debian machine lacks.
# Fast when everything is there: one dpkg query, no apt call.
set -eu

# QT: the Qt major versions to build against ("6", "5" or "6 5").
# PACKAGING=1 adds what the Debian packages need (make package).
QT=${QT:-6}
PACKAGING=${PACKAGING:-0}
# The menu's light entry font, DejaVu Sans ExtraLight, comes with fonts-dejavu-extra.
packages="cmake g++ make pkg-config fonts-dejavu-core fonts-dejavu-extra"
# libxcb: the screen asks X11 whether a compositing manager blends windows.
packages="$packages libxcb1-dev"
for qt in $QT; do
    case "$qt" in
        # Qt's Wayland platform, for the simulator's run under weston; the
        # private headers, for the tests that cancel a touch as the window
        # system does and for the input-method plugin, which is built against
        # Qt's semi-private plugin interface.
        6) packages="$packages qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland qt6-base-private-dev" ;;
        5) packages="$packages qtbase5-dev qtbase5-dev-tools qtwayland5 qtbase5-private-dev" ;;
        *) echo "install-deps: QT must be 6 or 5, not '$qt'" >&2; exit 2 ;;
    esac
done
# The tools' man pages and the binary interface check are part of every build.
packages="$packages help2man abigail-tools"
# Tools for the end-to-end tests, the demo and the benchmarks; weston is the
# Wayland compositor the simulator runs under, on its X11 backend.
packages="$packages xvfb xdotool xcompmgr x11-apps x11-utils valgrind weston"
# The input-method plugin's test types into a Qt Quick field too, in Qt 6's
# QML runtime.
packages="$packages qml-qt6 qml6-module-qtquick qml6-module-qtqml-workerscript"
# The screen-reader test: a private session bus, the AT-SPI bus and a client
# that reads the tree as Orca does.
packages="$packages dbus-daemon dbus-bin at-spi2-core python3-pyatspi"
# The screen reader itself, and the speech server it talks to.
packages="$packages orca speech-dispatcher"
# CPack's dependency scan needs dpkg-shlibdeps and file; lintian checks the result.
[ "$PACKAGING" = 1 ] && packages="$packages dpkg-dev file lintian"
packages="$packages $*"

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "install-deps: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps: need root or sudo to install:$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (a second build's set-up, say) holds the lock for a while:
# wait for it rather than fail.
lock="-o DPkg::Lock::Timeout=600"
# shellcheck disable=SC2086
$sudo apt-get $lock update -qq
# shellcheck disable=SC2086
$sudo apt-get $lock install -y -qq --no-install-recommends $missing >/dev/null
