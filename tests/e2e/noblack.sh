#!/bin/sh
# The widgets' slides in their top-level form on an X server without a
# compositing manager, where a see-through window shows black: the part a
# slide has not yet covered, and the dialog's see-through body, must show the
# home screen beneath. Checked by pixel probes of the server's frame buffer
# taken while the slides run.
#   noblack.sh SLIDEHOST XWDPROBE
# Exits 77 (skipped) only when the X server cannot start.
set -u
host=$1 probe=$2
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"

close_host_input() { exec 4>&-; }
before_cleanup=close_host_input
# shellcheck source=../common/e2erun.sh
. "$(dirname "$0")/../common/e2erun.sh"

# shellcheck source=screenprobes.sh
. "$(dirname "$0")/screenprobes.sh"
failure_picture=e2e_noblack_failure.png

# sample_until LINE X,Y...: prints the probes' colours, one line a picture,
# into $work/samples until the host reports LINE.
sample_until() {
    line=$1
    shift
    : >"$work/samples"
    start=$(date +%s)
    until reported "$line"; do
        [ $(($(date +%s) - start)) -lt "$limit" ] || fail "no '$line' after ${limit}s"
        if cp "$work/fb/Xvfb_screen0" "$work/screen.xwd" 2>/dev/null; then
            "$probe" "$work/screen.xwd" "$@" | awk '{ printf "%s ", $2 } END { print "" }' \
                >>"$work/samples"
        fi
    done
}

# A fail that shows the last pictures' probes first.
fail_sampled() {
    sed 's/^/sample: /' "$work/samples" | tail -20
    fail "$@"
}

need_xvfb

step "start a private X server without a compositing manager"
mkdir "$work/fb"
start_xvfb "$work" -screen 0 240x320x24 -fbdir "$work/fb"
pids="$xvfb_pid"
xdotool mousemove 239 0 2>/dev/null

# Slow slides, so that many pictures fall inside each; the dialog's body is
# see-through.
home=#16384f menu=#203040
mkdir "$work/skin"
cat >"$work/skin/Options.ini" <<'SKIN'
[BgSetting]
Color = #203040
[Setting]
AnimationEnable = 1
SlideDuration = 1500
SKIN
cat >"$work/skin/ShowDlg.ini" <<'SKIN'
[MainRegion]
BgColor = #00000000
[Setting]
SlideDuration = 1500
SKIN

mkfifo "$work/in"
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$host" "$work/skin" \
    <"$work/in" >"$work/out" 2>"$work/err" &
host_pid=$!
pids="$pids $host_pid"
exec 4>"$work/in"
wait_for "home report" reported home
wait_for "home screen" screen_shows 120,160=$home 5,300=$home

step "the menu slides in over the home screen"
# Four rows of 26 pixels above a 20-pixel gap: the menu spans y = 196..299.
# The left probe is covered first, the right one (the menu's right end) last.
left=3,250 right=170,250
echo >&4
sample_until "menu open" $left $right
grep -q '#000000' "$work/samples" && fail_sampled "the slide showed black where the menu had not yet come"
grep -q "^$menu $home" "$work/samples" \
    || fail_sampled "no picture showed the menu half in, the home screen beside it"
screen_shows $left=$menu $right=$menu 200,250=$home || fail "the open menu is not in its place"

step "the see-through dialog slides in over the home screen"
# The body lies between the title and the soft keys; its see-through part
# shows the home screen, as a compositing manager would blend it.
echo >&4
sample_until "dialog up" 120,300 120,250
grep -q '#000000' "$work/samples" && fail_sampled "the dialog's slide showed black"
wait_for "dialog in place" screen_shows 120,250=$home 235,120=$home
screen_shows 3,250=$home || fail "the closed menu still shows beneath the dialog"
echo >&4
exec 4>&-
wait "$host_pid" || fail "the host exited with $?"
echo "PASS"
