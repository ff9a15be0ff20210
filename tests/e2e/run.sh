#!/bin/sh
# The simulator as a user meets it: on a private X server with a compositing
# manager, driven by real X key events, checked by pixel probes of the screen
# and by the answers it reports.
#   run.sh PHONE XWDPROBE
# Exits 77 (skipped) only when the X server cannot start.
set -u
phone=$1 probe=$2
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"
# Generous: a loaded two-core machine running the sanitizer build is slow.
limit=60

work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

step() { echo "--- $*"; }

fail() {
    echo "FAIL: $*"
    if cp "$work/fb/Xvfb_screen0" "$work/screen.xwd" 2>/dev/null \
        && "$probe" "$work/screen.xwd" --png "$PWD/e2e_phone_failure.png"; then
        echo "the screen at the failure: $PWD/e2e_phone_failure.png"
    fi
    [ -s "$work/probe.log" ] && sed 's/^/probe: /' "$work/probe.log"
    [ -f "$work/out" ] && sed 's/^/simulator stdout: /' "$work/out"
    [ -f "$work/err" ] && sed 's/^/simulator stderr: /' "$work/err"
    exit 1
}

# wait_for WHAT COMMAND...: polls COMMAND until it succeeds, for $limit seconds.
wait_for() {
    what=$1
    shift
    start=$(date +%s)
    until "$@"; do
        [ $(($(date +%s) - start)) -lt "$limit" ] || fail "no $what after ${limit}s"
        sleep 0.05
    done
}

# screen_shows X,Y=#rrggbb...: one picture of the screen has all these pixels.
# It is read from the server's frame buffer, which holds what the compositing
# manager made of the windows: the root window's contents (xwd -root) show the
# windows' see-through parts black whatever lies beneath.
screen_shows() {
    cp "$work/fb/Xvfb_screen0" "$work/screen.xwd" 2>/dev/null \
        && "$probe" "$work/screen.xwd" "$@" >"$work/probe.log" 2>&1
}

# focus_is WxH: the X input focus is on a window of that size (a shell pattern).
focus_is() {
    geometry=$(xdotool getwindowfocus getwindowgeometry 2>/dev/null \
        | sed -n 's/^ *Geometry: *//p')
    # shellcheck disable=SC2254
    case "$geometry" in
    $1) return 0 ;;
    *) return 1 ;;
    esac
}

reported() { grep -qx "$1" "$work/out"; }

phone_exited() { ! kill -0 "$phone_pid" 2>/dev/null; }

need_xvfb
for tool in xdotool xcompmgr; do
    command -v $tool >/dev/null 2>&1 \
        || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

step "start a private X server"
# -fbdir keeps the frame buffer in a file (in the format of xwd). Autorepeat
# is pushed out of reach: a held key must stay one press.
mkdir "$work/fb"
start_xvfb "$work" -screen 0 240x320x24 -fbdir "$work/fb" -ardelay 60000 -arinterval 60000
pids="$xvfb_pid"
echo "display $DISPLAY"
# The frame buffer shows the pointer too: park it where no probe looks.
xdotool mousemove 239 0

# Without a compositing manager X shows the widgets' see-through parts black.
xcompmgr >"$work/xcompmgr.log" 2>&1 &
xcompmgr_pid=$!
pids="$pids $xcompmgr_pid"

# A skin of distinct colours, so each probe can tell what it sees. The key
# timer ticks every 1.5 s: a held Down makes one move a tick, and the test
# lets go between two ticks. The dialog's body is see-through: the home
# screen must show through it, as the compositing manager blends it.
mkdir "$work/skin"
cat >"$work/skin/Options.ini" <<'EOF'
[BgSetting]
Color = #203040
[Setting]
AnimationKeyDelay = 1500
[Cursor]
Color = #ffcc00
[FontIconName]
ActiveColor = #000000
EOF
cat >"$work/skin/ShowDlg.ini" <<'EOF'
[MainRegion]
BgColor = #00000000
[SoftKey]
BgColor = #102030
BorderColor = #102030
BgActiveColor = #c03030
BorderActiveColor = #c03030
EOF
cp "$work/skin/Options.ini" "$work/Options.ini.before"

# The menu: 10 entries of 26 pixels, cut to 200 high, 180 wide, above the
# 20-pixel soft-key bar: rows at y = 100 + 26 * n. Probes at x = 165 miss the
# captions and the scroll bar.
home=#16384f menu=#203040 cursor=#ffcc00
row0=165,113 row1=165,139 row2=165,165 row3=165,191 row4=165,217
# The input form's text field, with the body of one line.
field=120,268

step "start the simulator"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
QT_QPA_PLATFORM=xcb "$phone" --skin "$work/skin" --keypad >"$work/out" 2>"$work/err" &
phone_pid=$!
pids="$pids $phone_pid"
wait_for "home screen" screen_shows 235,150=$home 150,110=$home 165,165=$home
wait_for "focus on the home screen" focus_is 240x320
kill -0 "$xcompmgr_pid" 2>/dev/null || fail "xcompmgr has stopped: $(cat "$work/xcompmgr.log")"

step "F1 opens the menu"
xdotool key F1
wait_for "open menu" screen_shows $row0=$cursor $row2=$menu 200,150=$home
wait_for "focus on the menu" focus_is 180x200

step "Down, twice"
for target in $row1 $row2; do
    xdotool keydown Down
    wait_for "highlight at $target" screen_shows "$target=$cursor" $row0=$menu
    xdotool keyup Down
done
# One move per press: the highlight stays on entry 2.
screen_shows $row2=$cursor $row1=$menu || fail "the highlight moved on after the key was let go"

step "Return runs the confirmation"
xdotool key Return
wait_for "select report" reported "select confirm"
# The dialog on the bottom edge: both soft keys, the home screen through its
# body above them (not black), the menu gone.
wait_for "confirmation" screen_shows 10,310=#102030 230,310=#102030 5,295=$home \
    $row2=$home 200,150=$home
wait_for "focus on the dialog" focus_is '240x1[0-9][0-9]'

step "the right soft key answers OK"
xdotool keydown F11
wait_for "pressed right soft key" screen_shows 230,310=#c03030 10,310=#102030
xdotool keyup F11
wait_for "answer report" reported "answer confirm true"
# The dialog has gone and the home screen shows the answer with a green light.
wait_for "answer on the home screen" screen_shows 12,55=#2ecc71 230,310=#0b1d2a
wait_for "focus back on the home screen" focus_is 240x320

step "an edit of the skin shows at once"
sed 's/^Color = #ffcc00$/Color = #00cc44/' "$work/skin/Options.ini" >"$work/edited.ini"
mv "$work/edited.ini" "$work/skin/Options.ini"
cp "$work/skin/Options.ini" "$work/Options.ini.before"
wait_for "reload report" reported "skin /Options.ini"
# Through the desktop keys that stand in for the phone's: [ is the left soft
# key (which opens the menu), Escape is F2 (which closes it).
xdotool key bracketleft
wait_for "menu in the edited skin" screen_shows $row0=#00cc44 $row2=$menu
wait_for "focus on the menu" focus_is 180x200
xdotool key Escape
wait_for "closed menu" screen_shows $row0=$home $row2=$home

step "the digit keys type a name into the input form"
xdotool key F1
wait_for "menu in the edited skin" screen_shows $row0=#00cc44 $row2=$menu
wait_for "focus on the menu" focus_is 180x200
# Entry 4, "Text input", at the fifth row.
for target in $row1 $row2 $row3 $row4; do
    xdotool keydown Down
    wait_for "highlight at $target" screen_shows "$target=#00cc44"
    xdotool keyup Down
done
xdotool key Return
wait_for "select report" reported "select input"
# The field (white, on the see-through body) is up once the slide-in is
# over, and has the keyboard from then on.
wait_for "text field" screen_shows $field=#ffffff 10,310=#102030 230,310=#102030
# '#' for lower case, then "hi": 4 4, a pause past the commit delay, 4 4 4.
xdotool key numbersign
xdotool key 4 4
sleep 2
xdotool key 4 4 4
# OK right away: the i still being chosen is typed before the answer.
xdotool keydown F11
wait_for "pressed right soft key" screen_shows 230,310=#c03030
xdotool keyup F11
wait_for "answer report" reported "answer input true"
wait_for "typed report" grep -q '^typed ' "$work/out"
reported "typed hi" || fail "the input form answered $(grep '^typed ' "$work/out"), not 'typed hi'"
wait_for "focus back on the home screen" focus_is 240x320

step "Ctrl+Q quits"
xdotool key ctrl+q
wait_for "exit of the simulator" phone_exited
wait "$phone_pid"
status=$?
[ "$status" -eq 0 ] || fail "the simulator exited with $status"
cmp -s "$work/skin/Options.ini" "$work/Options.ini.before" \
    || fail "the simulator wrote into the skin folder it was given (its menu keeps a copy)"
echo "PASS"
