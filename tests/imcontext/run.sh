#!/bin/sh
# The input-method plugin as a user meets it: plain Qt programs that call
# nothing of jorvint, on a private X server, with nothing but QT_IM_MODULE
# and QT_PLUGIN_PATH (and a shorter delay) set, typed into with real X key
# and pointer events. Each field says what it holds on its standard output.
#   run.sh PLUGIN_PATH FIELDS_PROGRAM [QML_RUNTIME QML_FILE]
# Exits 77 (skipped) only when the X server cannot start.
set -u
plugins=$1 fields=$2 qml=${3:-} qmlfile=${4:-}
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"
# shellcheck source=../common/e2erun.sh
. "$(dirname "$0")/../common/e2erun.sh"

fail() {
    echo "FAIL: $*"
    [ -f "$work/out" ] && sed 's/^/program: /' "$work/out"
    exit 1
}


# said LINE: the program has printed LINE since the last mark.
said() { tail -n +"$mark" "$work/out" | grep -qxF "$prefix$1"; }
# mark_output: later checks look only at what comes after this point.
mark_output() { mark=$(($(wc -l <"$work/out") + 1)); }
# shows NAME TEXT: NAME's text became TEXT.
shows() { wait_for "'$2' in $1" said "$1 text $2"; }
# choosing NAME LETTER: NAME showed LETTER (empty: none) as the letter being
# chosen since the last mark; the widgets print a point on it after it.
preedit_seen() {
    tail -n +"$mark" "$work/out" >"$work/since"
    grep -qF "$prefix$1 preedit $2 " "$work/since" || grep -qxF "$prefix$1 preedit $2" "$work/since"
}
choosing() { wait_for "'$2' being chosen in $1" preedit_seen "$1" "$2"; }
# keys KEY...: types the keys; the checks after it look at what follows.
keys() {
    mark_output
    xdotool key --delay 30 "$@"
}

# focus NAME: a click in the middle of field NAME gives it the keys.
focus_is() { [ "$(grep '^focus ' "$work/out" | tail -n 1)" = "focus $1" ]; }
focus() {
    set -- $(grep "^field $1 " "$work/out")
    xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
    wait_for "focus on $2" focus_is "$2"
    xdotool mousemove 239 399
}

# click_on_letter NAME: a click on the letter NAME shows being chosen.
click_on_letter() {
    set -- $(grep "^$1 preedit " "$work/out" | tail -n 1)
    mark_output
    xdotool mousemove "$4" "$5" click 1
    xdotool mousemove 239 399
}

need_xvfb
command -v xdotool >/dev/null 2>&1 || fail "xdotool is missing (scripts/install-deps.sh installs it)"
[ -f "$plugins/platforminputcontexts/libjorvintplatforminputcontextplugin.so" ] \
    || fail "no plugin in $plugins/platforminputcontexts"

step "start a private X server"
# Autorepeat is pushed out of reach: a held key must stay one press.
start_xvfb "$work" -screen 0 240x400x24 -ardelay 60000 -arinterval 60000
pids="$xvfb_pid"
echo "display $DISPLAY"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb QT_IM_MODULE=jorvint QT_PLUGIN_PATH="$plugins"
# Long enough that a loaded machine keeps two quick presses one letter's.
export JORVINT_KEYPAD_DELAY=1500

step "start the plain Qt program"
prefix=""
"$fields" >"$work/out" 2>"$work/err" &
fields_pid=$!
pids="$pids $fields_pid"
mark=1
wait_for "fields" said "field dialable 5 233 230 26"
if grep -v '^QStandardPaths' "$work/err" | grep -q .; then
    fail "the program complained: $(cat "$work/err")"
fi

# "4 4", the delay, "4 4 4" types "hi": upper case at the start of a text.
type_hi() {
    name=$1 h=$2
    step "$name: 4 4, a pause, 4 4 4"
    keys 4 4
    choosing "$name" "$h"
    shows "$name" "$h"
    keys 4 4 4
    choosing "$name" i
    shows "$name" "${h}i"
}
for name in line text plain; do
    focus $name
    type_hi $name H
done
# A password field asks for no automatic upper case.
focus password
type_hi password h

step "spin box: the digits at once"
focus spin
keys 4 4
shows spin 44
tail -n +"$mark" "$work/out" | grep -q '^spin preedit' && fail "the spin box showed a letter being chosen"

step "dialable field: digits, '*', '#', and '+' from a held 0"
focus dialable
keys 4 4 4
shows dialable 444
xdotool keydown 0
sleep 1.2
xdotool keyup 0
shows dialable 444+
keys 0 asterisk numbersign
shows dialable '444+0*#'

step "line: '#' steps the mode, '*' the symbols"
focus line
# Sentence, lower, upper case: the A waits in upper case.
keys numbersign numbersign 2
choosing line A
# The digit mode types the A, then digits at once.
keys numbersign 2
shows line HiA2
keys numbersign asterisk asterisk
choosing line +

step "line: Backspace removes the letter being chosen"
keys BackSpace
choosing line ''
said "line text HiA" && fail "Backspace deleted a typed character too"

step "line and text: a click on the letter being chosen types it"
keys 3
choosing line d
click_on_letter line
shows line HiA2d
# The 3 after it is a letter of its own.
keys 3
choosing line d
shows line HiA2dd
focus text
keys 2
choosing text a
click_on_letter text
shows text Hia

kill "$fields_pid"
wait "$fields_pid" 2>/dev/null

if [ -n "$qml" ]; then
    step "Qt Quick TextInput"
    # The runtime prints what the field logs, as "qml: ...".
    prefix="qml: "
    LD_PRELOAD=${JORVINT_QML_PRELOAD:-} "$qml" "$qmlfile" >"$work/out" 2>&1 &
    pids="$pids $!"
    mark=1
    # A click before the window is on the screen activates nothing: again
    # until the window has the keys.
    activate_quick() {
        xdotool mousemove 120 18 click 1
        sleep 0.5
        said "quick active true"
    }
    wait_for "an active Qt Quick window" activate_quick
    type_hi quick H
fi
echo "PASS"
