#!/bin/sh
# The simulator as a user meets it: on a private X server with a compositing
# manager, driven by real X key and pointer events, checked by pixel probes of
# the screen and by the answers it reports.
#   run.sh PHONE XWDPROBE [window|top-level|keypad]
# window (the default): the simulator's window, whose phone screen holds the
# menu and the dialog as its children, played from the keyboard and on the
# screen; keypad: the same window played on its drawn keys alone; top-level:
# the screen, the menu and the dialog as windows of their own at the
# display's top-left. Probes and clicks are given on the phone's screen (0,0
# its top-left corner) and moved to where it lies.
# Exits 77 (skipped) only when the X server cannot start.
set -u
phone=$1 probe=$2 form=${3:-window}
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"
# shellcheck source=../common/e2erun.sh
. "$(dirname "$0")/../common/e2erun.sh"

# shellcheck source=screenprobes.sh
. "$(dirname "$0")/screenprobes.sh"
failure_picture=e2e_phone_${form}_failure.png

# pointer_to X Y: the pointer to that point of the phone's screen.
pointer_to() { xdotool mousemove "$(($1 + ox))" "$(($2 + oy))"; }

# focus_is WxH: the X input focus is on a window of that size (a shell
# pattern). In the window form the menu and the dialog are no windows: the
# phone's window keeps the X focus, and the keys that follow show that the
# widget has the keyboard within it.
focus_is() {
    geometry=$(xdotool getwindowfocus getwindowgeometry 2>/dev/null \
        | sed -n 's/^ *Geometry: *//p')
    [ "$form" = top-level ] || set -- "$window_size"
    # shellcheck disable=SC2254
    case "$geometry" in
    $1) return 0 ;;
    *) return 1 ;;
    esac
}

phone_exited() { ! kill -0 "$phone_pid" 2>/dev/null; }

window_found() {
    xdotool search --onlyvisible --name '^jorvint-phone$' >"$work/window" 2>/dev/null
}

need_xvfb
for tool in xdotool xcompmgr; do
    command -v $tool >/dev/null 2>&1 \
        || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

case "$form" in
window | keypad) display_size=640x400 phone_form="" park="639 399" ;;
top-level) display_size=240x320 phone_form=--top-level park="239 0" ;;
*) fail "the form is window or top-level, not '$form'" ;;
esac

step "start a private X server"
# -fbdir keeps the frame buffer in a file (in the format of xwd). Autorepeat
# is pushed out of reach: a held key must stay one press.
mkdir "$work/fb"
start_xvfb "$work" -screen 0 "${display_size}x24" -fbdir "$work/fb" -ardelay 60000 \
    -arinterval 60000
pids="$xvfb_pid"
echo "display $DISPLAY"
# The frame buffer shows the pointer too: park it where no probe looks.
# shellcheck disable=SC2086
park() { xdotool mousemove $park; }
park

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

# The drawn keypad, right of the screen: keys of 68 x 40 in three columns and
# seven rows, 6 apart. pad_key COLUMN ROW: the key's middle; pad_probe COLUMN
# ROW: a point of its face above its label.
key=#3a3f47 soft_key=#2b3038 pressed_key=#d07a22
pad_left=254
pad_key() { echo "$((pad_left + $1 * 74 + 34)) $(($2 * 46 + 20))"; }
pad_probe() { echo "$((pad_left + $1 * 74 + 34)),$(($2 * 46 + 4))"; }

# press_key COLUMN ROW, release_key COLUMN ROW: the button down on a drawn
# key, checked to show it pressed, and up again, checked to show it up.
press_key() {
    # shellcheck disable=SC2046
    pointer_to $(pad_key "$1" "$2")
    xdotool mousedown 1
    wait_for "key $1,$2 drawn pressed" screen_shows "$(pad_probe "$1" "$2")=$pressed_key"
}
release_key() {
    xdotool mouseup 1
    up=$key
    [ "$2" = 0 ] && [ "$1" != 1 ] && up=$soft_key
    wait_for "key $1,$2 drawn up" screen_shows "$(pad_probe "$1" "$2")=$up"
}
click_key() {
    press_key "$@"
    release_key "$@"
}

step "start the simulator ($form form)"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# shellcheck disable=SC2086
QT_QPA_PLATFORM=xcb "$phone" --skin "$work/skin" --keypad $phone_form >"$work/out" \
    2>"$work/err" &
phone_pid=$!
pids="$pids $phone_pid"
if [ "$form" != top-level ]; then
    wait_for "report of the screen's place" grep -q '^screen ' "$work/out"
    place=$(sed -n 's/^screen \([0-9]*\),\([0-9]*\) .*/\1 \2/p' "$work/out" | tail -n 1)
    ox=${place% *} oy=${place#* }
    echo "the phone's screen at $ox,$oy"
    wait_for "the phone's window" window_found
    window_size=$(xdotool getwindowgeometry "$(head -n 1 "$work/window")" \
        | sed -n 's/^ *Geometry: *//p')
    echo "the phone's window: $window_size"
fi
wait_for "home screen" screen_shows 235,150=$home 150,110=$home 165,165=$home
wait_for "focus on the home screen" focus_is 240x320
kill -0 "$xcompmgr_pid" 2>/dev/null || fail "xcompmgr has stopped: $(cat "$work/xcompmgr.log")"

# The keyboard: the menu, a dialog answered, an edit of the skin.
keyboard_steps() {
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
    # The dialog on the bottom edge: both soft keys, the home screen through
    # its body above them (not black), the menu gone.
    wait_for "confirmation" screen_shows 10,310=#102030 230,310=#102030 $row2=$home 200,150=$home
    wait_for "the home screen through the dialog's see-through body" screen_shows 5,295=$home
    wait_for "focus on the dialog" focus_is '240x1[0-9][0-9]'

    step "the right soft key answers OK"
    xdotool keydown F11
    wait_for "pressed right soft key" screen_shows 230,310=#c03030 10,310=#102030
    xdotool keyup F11
    wait_for "answer report" reported "answer confirm true"
    # The dialog has gone and the home screen shows the answer with a green light.
    wait_for "answer on the home screen" screen_shows 12,55=#2ecc71 125,310=#0b1d2a
    wait_for "focus back on the home screen" focus_is 240x320

    step "an edit of the skin shows at once"
    sed 's/^Color = #ffcc00$/Color = #00cc44/' "$work/skin/Options.ini" >"$work/edited.ini"
    mv "$work/edited.ini" "$work/skin/Options.ini"
    cp "$work/skin/Options.ini" "$work/Options.ini.before"
    wait_for "reload report" reported "skin /Options.ini"
    cursor=#00cc44
    # Through the desktop keys that stand in for the phone's: [ is the left
    # soft key (which opens the menu), Escape is F2 (which closes it).
    xdotool key bracketleft
    wait_for "menu in the edited skin" screen_shows $row0=$cursor $row2=$menu
    wait_for "focus on the menu" focus_is 180x200
    xdotool key Escape
    wait_for "closed menu" screen_shows $row0=$home $row2=$home
    wait_for "focus back on the home screen" focus_is 240x320
}

# The pointer on the phone's screen: its soft-key labels, the menu's entries,
# the dialog's soft keys.
pointer_steps() {
    step "a tap on the Menu label opens the menu"
    # The pointer's picture stays where it was let go: away from the probes.
    pointer_to 30 310
    xdotool click 1
    wait_for "menu opened by a tap" screen_shows $row0=$cursor $row2=$menu 200,150=$home
    wait_for "focus on the menu" focus_is 180x200

    step "a tap outside closes the menu and goes no further"
    # On the Menu label itself: had the press reached the home screen, its
    # release there would open the menu again.
    xdotool click 1
    wait_for "menu closed by a tap" screen_shows $row0=$home $row2=$home
    sleep 0.5
    screen_shows $row0=$home $row2=$home || fail "the tap outside the menu reached the home screen"
    wait_for "focus back on the home screen" focus_is 240x320

    step "a tap on an entry runs it"
    xdotool click 1
    wait_for "menu opened by a tap" screen_shows $row0=$cursor $row2=$menu
    wait_for "focus on the menu" focus_is 180x200
    # Entry 1, "Message": the press makes it current, the release runs it.
    pointer_to 60 139
    xdotool mousedown 1
    wait_for "highlight on the pressed entry" screen_shows $row1=$cursor $row0=$menu
    grep -q '^select message$' "$work/out" && fail "the entry ran on the press, not on the release"
    xdotool mouseup 1
    wait_for "select report" reported "select message"
    wait_for "message" screen_shows 10,310=#102030 230,310=#102030 $row1=$home
    wait_for "focus on the dialog" focus_is '240x1[0-9][0-9]'

    step "a tap on the right soft key answers OK"
    # A press on the body does nothing: the dialog waits on.
    pointer_to 120 280
    xdotool click 1
    sleep 0.3
    grep -q '^answer message' "$work/out" && fail "a tap on the dialog's body answered it"
    # The press shows the key pressed; the release inside its box answers.
    pointer_to 200 310
    xdotool mousedown 1
    wait_for "pressed right soft key" screen_shows 230,310=#c03030 10,310=#102030
    grep -q '^answer message' "$work/out" && fail "the soft key answered on the press, not on the release"
    xdotool mouseup 1
    wait_for "answer report" reported "answer message true"
    park
    wait_for "answer on the home screen" screen_shows 12,55=#2ecc71 125,310=#0b1d2a
    wait_for "focus back on the home screen" focus_is 240x320
}

# The digit keys type into the input form; the right soft key answers.
typing_steps() {
    step "the digit keys type a name into the input form"
    xdotool key F1
    wait_for "menu" screen_shows $row0=$cursor $row2=$menu
    wait_for "focus on the menu" focus_is 180x200
    # Entry 4, "Text input", at the fifth row.
    for target in $row1 $row2 $row3 $row4; do
        xdotool keydown Down
        wait_for "highlight at $target" screen_shows "$target=$cursor"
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
}

# The drawn keys alone, clicked with the pointer.
keypad_steps() {
    step "a click on the left soft key opens the menu"
    click_key 0 0
    wait_for "menu opened from the keypad" screen_shows $row0=$cursor $row2=$menu 200,150=$home

    step "Down, held on the keypad, moves the highlight one entry"
    # The menu moves on its key timer's ticks: the key is held until one came.
    press_key 1 2
    wait_for "highlight at $row1" screen_shows $row1=$cursor $row0=$menu
    release_key 1 2
    sleep 2
    screen_shows $row1=$cursor $row2=$menu || fail "one click on Down moved the highlight more than once"

    step "a click on select runs the entry"
    click_key 1 1
    wait_for "select report" reported "select message"
    wait_for "message" screen_shows 10,310=#102030 230,310=#102030 $row1=$home

    step "a click on the right soft key answers OK"
    press_key 2 0
    wait_for "the dialog's right soft key pressed" screen_shows 230,310=#c03030
    grep -q '^answer message' "$work/out" && fail "the dialog answered on the press, not on the release"
    release_key 2 0
    wait_for "answer report" reported "answer message true"
    wait_for "answer on the home screen" screen_shows 12,55=#2ecc71 125,310=#0b1d2a

    step "the digits type into the input form"
    click_key 0 0
    wait_for "menu opened from the keypad" screen_shows $row0=$cursor $row2=$menu
    for target in $row1 $row2 $row3 $row4; do
        press_key 1 2
        wait_for "highlight at $target" screen_shows "$target=$cursor"
        release_key 1 2
    done
    click_key 1 1
    wait_for "select report" reported "select input"
    wait_for "text field" screen_shows $field=#ffffff 10,310=#102030 230,310=#102030
    # '#' for lower case, then "ok": 6 6 6, a pause past the commit delay, 5 5.
    click_key 2 6
    for key_and_count in "2 3" "1 2"; do
        set -- $key_and_count
        # shellcheck disable=SC2046
        pointer_to $(pad_key "$1" 4)
        xdotool click --repeat "$2" --delay 150 1
        sleep 2
    done
    # A tap on the dialog's OK: the answer the pointer gives.
    pointer_to 200 310
    xdotool click 1
    wait_for "answer report" reported "answer input true"
    wait_for "typed report" grep -q '^typed ' "$work/out"
    reported "typed ok" || fail "the input form answered $(grep '^typed ' "$work/out"), not 'typed ok'"
    park
}

case "$form" in
keypad) keypad_steps ;;
*)
    keyboard_steps
    pointer_steps
    typing_steps
    ;;
esac

step "Ctrl+Q quits"
xdotool key ctrl+q
wait_for "exit of the simulator" phone_exited
wait "$phone_pid"
status=$?
[ "$status" -eq 0 ] || fail "the simulator exited with $status"
cmp -s "$work/skin/Options.ini" "$work/Options.ini.before" \
    || fail "the simulator wrote into the skin folder it was given (its menu keeps a copy)"
echo "PASS"
