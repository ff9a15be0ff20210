#!/bin/sh
# The phone simulator. With a display: a window (Ctrl+Q quits). Without one:
# a scripted tour on a private X server, written as screenshots and a contact
# sheet into build/demo/.
#   demo.sh BUILD_DIR
# SKIN=DIR picks the skin folder; the default is the dark sample skin, whose
# highlighted entry stays readable (the built-in defaults draw it white on
# white); SKIN= (empty) runs on the built-in defaults. SCALE=N shows
# everything at N device pixels a pixel (2: the screenshots are 480 x 640).
# FORM=window plays the tour in the simulator's window, whose phone screen
# holds the menu and the dialog as its children; the default, FORM=top-level,
# in the three top-level windows.
# RTL=1 plays a right-to-left phone, its entries and texts in Arabic and Hebrew.
set -eu
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
phone=$build/tools/phone/jorvint-phone
[ -x "$phone" ] || {
    echo "demo: $phone is not built" >&2
    exit 1
}
if [ "${SKIN+set}" != set ] && [ -d "$root/skins/dark" ]; then
    SKIN=$root/skins/dark
fi
# The digit keys type letters in the text field, as on a keypad phone.
set -- --keypad
form=${FORM:-top-level}
case "$form" in
window | top-level) ;;
*)
    echo "demo: FORM is window or top-level, not '$form'" >&2
    exit 2
    ;;
esac
scale=${SCALE:-1}
if [ "$scale" != 1 ]; then
    set -- "$@" --scale "$scale"
    echo "demo: scale $scale"
fi
if [ "${RTL:-0}" = 1 ]; then
    set -- "$@" --reverse
    echo "demo: right to left, the entries and texts in Arabic and Hebrew"
fi
if [ -n "${SKIN:-}" ]; then
    set -- "$@" --skin "$SKIN"
    echo "demo: skin $SKIN (SKIN=DIR for another, SKIN= for the built-in defaults)"
else
    echo "demo: the built-in skin (SKIN=DIR for a skin folder)"
fi

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "demo: the simulator on $DISPLAY; F1 or a click on Menu opens the menu, the digit keys type letters, Ctrl+Q or a click on Quit quits ($phone --help lists the keys and the pointer's part)"
    exec "$phone" "$@"
fi
[ "$form" = top-level ] && set -- "$@" --top-level

# The tour: every state of the menu's entries, the marquee, each dialog form
# answered, a name typed with the digit keys ("Anna": the pause lets the
# first n go, so the next 6 starts a new letter), the menu rebuilt
# (changeItem, clear + addItem, delItem).
tour="frames:F1 Down Down Down Down Down Return Down wait:1500 wait:1500 Return
F1 frames:Return F11
F1 Down Return F2
F1 Down Down Return F11
F1 Down Down Return F9
F1 Down Down Down Return F2
F1 Down Down Down Down Return 2 6 6 wait:1200 6 6 2 F11
F1 Up Up Return F1 Up Return
F1 Down Down Return F1 * Left"

out=$root/build/demo
mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# -displayfd picks a free display and reports it once the server accepts clients.
# The screen holds the phone's 240 x 320 pixels at the scale, or the window
# (500 x 350 with its keys).
size="240 320"
[ "$form" = window ] && size="500 350"
screen=$(echo "$size" | awk -v s="$scale" '{ w = $1 * s; h = $2 * s; printf "%dx%d", (w == int(w)) ? w : int(w) + 1, (h == int(h)) ? h : int(h) + 1 }')
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
pids=$xvfb_pid
start=$(date +%s)
until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $(($(date +%s) - start)) -ge 30 ]; then
        echo "demo: Xvfb could not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
# Without a compositing manager X shows the widgets' see-through parts black.
xcompmgr >"$work/xcompmgr.log" 2>&1 &
xcompmgr_pid=$!
pids="$pids $xcompmgr_pid"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

echo "demo: no display; the scripted tour on a private X server ($DISPLAY), $form form"
QT_QPA_PLATFORM=xcb timeout 600 "$phone" "$@" --keys "$tour" --shots "$out"
kill -0 "$xcompmgr_pid" 2>/dev/null \
    || echo "demo: warning: xcompmgr stopped, so see-through parts may show black" >&2
count=$(find "$out" -name '*.png' ! -name contact-sheet.png | wc -l)
echo "demo: $count screenshots and the contact sheet in $out"
echo "demo: contact sheet: $out/contact-sheet.png"
