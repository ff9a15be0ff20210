#!/bin/sh
# Runs a command where Qt's AT-SPI bridge is on, as on a desktop with a screen
# reader: a private X server, a private D-Bus session with the accessibility
# bus started, the xcb platform and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
#   bridge.sh COMMAND [ARGUMENT...]
# Exits with the command's status; 77 (skipped) only when the X server cannot
# start.
set -u
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"

work=$(mktemp -d)
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

need_xvfb
for tool in dbus-run-session dbus-send; do
    command -v $tool >/dev/null 2>&1 \
        || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] \
    || { echo "FAIL: at-spi2-core is missing (scripts/install-deps.sh installs it)"; exit 1; }

start_xvfb "$work" -screen 0 640x480x24
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime"
QT_QPA_PLATFORM=xcb
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The settings of the user's own desktop stay out.
XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON XDG_CONFIG_HOME
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# Qt's bridge connects only to an accessibility bus that is already there, so
# the first call starts it (through the session bus's activation) before the
# command runs. The session ends with the command, and the bus with it.
# shellcheck disable=SC2016
dbus-run-session -- sh -c '
    timeout 30 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null \
        || { echo "FAIL: the accessibility bus did not start"; exit 1; }
    exec "$@"' bridge "$@"
