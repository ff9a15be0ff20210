#!/bin/sh
# The menu in a plain host on a private X server without a window manager:
# real key events must reach it, Down included, with no focus call of the
# host's own.
#   menuhost.sh MENUHOST XWDPROBE
# Exits 77 (skipped) only when the X server cannot start.
set -u
host=$1 probe=$2
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"
# shellcheck source=../common/e2erun.sh
. "$(dirname "$0")/../common/e2erun.sh"

# shellcheck source=screenprobes.sh
. "$(dirname "$0")/screenprobes.sh"
failure_picture=e2e_menuhost_failure.png

need_xvfb
command -v xdotool >/dev/null 2>&1 || fail "xdotool is missing (scripts/install-deps.sh installs it)"

mkdir "$work/fb"
start_xvfb "$work" -screen 0 240x320x24 -fbdir "$work/fb" -ardelay 60000 -arinterval 60000
pids="$xvfb_pid"
# Keys go where X puts its focus, not under the pointer: park it off the menu.
xdotool mousemove 239 0

# Three entries of 26 pixels above the 20-pixel bar: rows at y = 222 + 26 * n.
# The slide-in draws the menu; a slow key tick lets a held Down move once
# before it is let go.
mkdir "$work/skin"
cat >"$work/skin/Options.ini" <<'INI'
[Setting]
AnimationEnable = 1
AnimationKeyDelay = 1500
[Cursor]
Color = #ffcc00
INI
row0=165,235 row1=165,261

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
QT_QPA_PLATFORM=xcb "$host" "$work/skin" >"$work/out" 2>"$work/err" &
host_pid=$!
pids="$pids $host_pid"
wait_for "open report" reported open
wait_for "open menu" screen_shows $row0=#ffcc00

xdotool keydown Down
wait_for "highlight on the second entry" screen_shows $row1=#ffcc00
xdotool keyup Down
xdotool key Return
wait_for "chosen report" reported "chosen: second"
echo "the menu moved with Down and ran the second entry"
