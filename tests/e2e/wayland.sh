#!/bin/sh
# The simulator as a Wayland client: weston runs on its X11 backend inside a
# private X server, whose frame buffer is weston's picture; the simulator talks
# to weston alone (no X connection). Real X keys and clicks reach weston, and
# weston hands them to its focused client as wl_keyboard and wl_pointer events.
# Pixel probes check that the menu and the dialog appear at their places
# inside the phone's screen, wherever weston put the window, and slide in.
#   wayland.sh PHONE XWDPROBE
# Exits 77 (skipped) only when the X server or weston cannot start.
set -u
phone=$1 probe=$2
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"
# shellcheck source=../common/e2erun.sh
. "$(dirname "$0")/../common/e2erun.sh"

# shellcheck source=screenprobes.sh
. "$(dirname "$0")/screenprobes.sh"
failure_picture=e2e_wayland_failure.png

phone_exited() { ! kill -0 "$phone_pid" 2>/dev/null; }

# The phone's screen in weston's picture: its four corners in the colour of
# the status and soft-key bars, its background beside them.
find_screen() {
    cp "$work/fb/Xvfb_screen0" "$work/screen.xwd" 2>/dev/null || return 1
    place=$("$probe" "$work/screen.xwd" --find 0,0=#0b1d2a 239,0=#0b1d2a 0,319=#0b1d2a \
        239,319=#0b1d2a 235,150=#16384f 120,30=#16384f) || return 1
    ox=${place%,*} oy=${place#*,}
}

# record_slide X,Y=#rrggbb...: keeps each picture of the screen until one
# has all these pixels (the end of a slide); some_frame X,Y=#rrggbb...: some
# kept picture before that one had all these.
record_slide() {
    rm -rf "$work/frames"
    mkdir "$work/frames"
    frames=0
    start=$(date +%s)
    until screen_shows "$@"; do
        frames=$((frames + 1))
        mv "$work/screen.xwd" "$work/frames/$frames.xwd" 2>/dev/null
        [ $(($(date +%s) - start)) -lt "$limit" ] || fail "no end of the slide after ${limit}s"
    done
}
some_frame() {
    for frame in "$work"/frames/*.xwd; do
        # shellcheck disable=SC2046
        [ -f "$frame" ] && "$probe" "$frame" $(on_screen "$@") >"$work/probe.log" 2>&1 && return 0
    done
    return 1
}

reported_answer() { grep -q '^answer ' "$work/out"; }

need_xvfb
command -v weston >/dev/null 2>&1 || {
    echo "SKIP: weston is not installed, so there is no compositor to run on"
    exit $skipped
}
command -v xdotool >/dev/null 2>&1 || fail "xdotool is missing (scripts/install-deps.sh installs it)"

step "start a private X server and weston on it"
# weston's window fills the X screen, so the frame buffer is weston's picture.
# Autorepeat is pushed out of reach: a held key must stay one press.
mkdir "$work/fb"
start_xvfb "$work" -screen 0 640x480x24 -fbdir "$work/fb" -ardelay 60000 -arinterval 60000
pids="$xvfb_pid"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
weston --backend=x11-backend.so --width=640 --height=480 --socket=jorvint-e2e \
    --idle-time=0 --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
pids="$pids $weston_pid"
start=$(date +%s)
until [ -S "$work/runtime/jorvint-e2e" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ $(($(date +%s) - start)) -ge 30 ]; then
        echo "SKIP: weston could not start:"
        sed 's/^/  /' "$work/weston.log" "$work/weston.out" 2>/dev/null
        exit $skipped
    fi
    sleep 0.05
done
grep -m 1 'weston [0-9]' "$work/weston.log"
# weston's pointer follows the X pointer's moves, not its place: into both
# corners, where both stop at the same edges, and they are one. Parked, it
# is on weston's panel, which no window covers; there it is also in
# weston's window, where weston takes X's keys from.
for corner in "0 0" "639 479" "0 0"; do
    # shellcheck disable=SC2086
    xdotool mousemove $corner
    sleep 0.1
done
park() { xdotool mousemove 320 16; }
park

# A skin of distinct colours, and slides slow enough to be seen step by
# step. The key timer ticks every 1.5 s: a held Down makes one move a tick.
mkdir "$work/skin"
cat >"$work/skin/Options.ini" <<'EOF'
[BgSetting]
Color = #203040
[Setting]
AnimationKeyDelay = 1500
SlideDuration = 1500
[Cursor]
Color = #ffcc00
[FontIconName]
ActiveColor = #000000
EOF
cat >"$work/skin/ShowDlg.ini" <<'EOF'
[Setting]
SlideDuration = 1500
[MainRegion]
BgColor = #00000000
[Title]
BgColor = #604020
[SoftKey]
BgColor = #102030
BorderColor = #102030
BgActiveColor = #c03030
BorderActiveColor = #c03030
EOF

# As in run.sh: menu rows at y = 100 + 26 * n, 180 wide; probes at x = 165
# miss the captions.
home=#16384f menu=#203040 cursor=#ffcc00 title=#604020
row0=165,113 row1=165,139 row2=165,165

step "start the simulator as a Wayland client"
# Under the leak checker, full stacks: see tests/lsan.supp.
if [ -n "${LSAN_OPTIONS:-}" ]; then
    LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0"
    export LSAN_OPTIONS
fi
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=jorvint-e2e \
    "$phone" --skin "$work/skin" --keypad >"$work/out" 2>"$work/err" &
phone_pid=$!
pids="$pids $phone_pid"
wait_for "the phone's screen in weston's picture" find_screen
echo "weston put the phone's screen at $ox,$oy"

step "F1 slides the menu in at its place"
# No click on the window first: weston gives a new window the keyboard.
xdotool key F1
record_slide $row0=$cursor
# On the way, the highlight's right end shows at the left edge before the
# whole row has come in, and beside it what the menu has not yet covered.
some_frame 10,113=$cursor || fail "the menu came in with no slide (${frames} pictures)"
wait_for "the home screen beside the menu on its way in" some_frame 10,113=$cursor \
    $row0=$home
wait_for "open menu" screen_shows $row0=$cursor $row2=$menu 185,113=$home 200,150=$home

step "Down moves the highlight"
for target in $row1 $row2; do
    xdotool keydown Down
    wait_for "highlight at $target" screen_shows "$target=$cursor" $row0=$menu
    xdotool keyup Down
done

step "Return runs the confirmation, which slides up onto the bottom edge"
xdotool key Return
record_slide 10,310=#102030 10,200=$title
# Rising, the title shows at the bottom before it reaches its place, and
# above it what the dialog has not yet covered.
some_frame 10,316=$title || fail "the dialog came in with no slide (${frames} pictures)"
wait_for "the home screen above the dialog on its way in" some_frame 10,316=$title \
    10,200=$home
wait_for "confirmation" screen_shows 10,310=#102030 230,310=#102030 10,200=$title \
    $row2=$home 200,150=$home
reported "select confirm" || fail "the simulator did not report the entry it ran"
wait_for "the home screen through the dialog's see-through body" screen_shows 5,295=$home

step "the right soft key answers OK, and the wait returns"
xdotool keydown F11
wait_for "pressed right soft key" screen_shows 230,310=#c03030
xdotool keyup F11
wait_for "answer report" reported_answer
reported "answer confirm true" || fail "the confirmation answered $(grep '^answer ' "$work/out")"
wait_for "answer on the home screen" screen_shows 12,55=#2ecc71 125,310=#0b1d2a

step "a click on the drawn keypad's left soft key opens the menu"
# Through weston's wl_pointer: the keypad lies right of the screen, its left
# soft key the top-left key.
xdotool mousemove $((ox + 288)) $((oy + 20)) click 1
wait_for "menu opened from the keypad" screen_shows $row0=$cursor $row2=$menu
park
xdotool key Escape
wait_for "closed menu" screen_shows $row0=$home $row2=$home

step "Ctrl+Q quits"
xdotool key ctrl+q
wait_for "exit of the simulator" phone_exited
wait "$phone_pid"
status=$?
[ "$status" -eq 0 ] || fail "the simulator exited with $status"
echo "PASS"
