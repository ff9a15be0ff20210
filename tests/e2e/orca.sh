#!/bin/sh
# The simulator as a blind user meets it: Orca, with its default settings,
# reads jorvint-phone in a private session (X server, session bus, AT-SPI bus,
# speech-dispatcher writing what it would speak to a file), while real X key
# events drive it. Then a plain Qt program typed into through the keypad
# plugin. What Orca says at each step (its debug log's "SPEECH OUTPUT" lines)
# is compared with what the user needs to hear.
#   orca.sh PHONE PLUGIN_PATH FIELDS_PROGRAM
# Exits 77 (skipped) only when the X server or Orca cannot start. It runs
# itself again inside the private D-Bus session as
#   orca.sh --session PHONE PLUGIN_PATH FIELDS_PROGRAM WORK
set -u
if [ "$1" = --session ]; then
    phone=$2 plugins=$3 fields=$4 work=$5 inside=1
else
    phone=$1 plugins=$2 fields=$3 work="" inside=0
fi
# shellcheck source=../common/xvfb.sh
. "$(dirname "$0")/../common/xvfb.sh"
# shellcheck source=../common/e2erun.sh
. "$(dirname "$0")/../common/e2erun.sh"
poll=0.1
# Once the expected lines are there, this long without speech ends a step:
# anything Orca still says then belongs to the step and fails it.
quiet=1.5

fail() {
    echo "FAIL: $*"
    if [ -f "$work/orca.log" ]; then
        spoken | sed 's/^/orca said: /'
        cp "$work/orca.log" "$PWD/e2e_orca_failure.log" \
            && echo "Orca's debug log: $PWD/e2e_orca_failure.log"
    fi
    [ -f "$work/orca.out" ] && sed 's/^/orca output: /' "$work/orca.out" | tail -20
    [ -f "$work/synthesized" ] && sed 's/^/synthesized: /' "$work/synthesized"
    [ -f "$work/out" ] && sed 's/^/simulator stdout: /' "$work/out"
    [ -f "$work/err" ] && sed 's/^/simulator stderr: /' "$work/err"
    [ -f "$work/fields.out" ] && sed 's/^/fields stdout: /' "$work/fields.out"
    [ -f "$work/fields.err" ] && sed 's/^/fields stderr: /' "$work/fields.err"
    exit 1
}


# What Orca has said, one utterance a line: the text of each "SPEECH OUTPUT"
# line of its debug log, without the voice it names and the key echo's
# trailing space.
spoken() {
    sed -n "/ - SPEECH OUTPUT: '/{
        s/^.* - SPEECH OUTPUT: '//
        s/' *\( voice=[a-z-]*\)\{0,1\} *{[^{}]*}\$//
        s/ *\$//
        p
    }" "$work/orca.log" 2>/dev/null
}

said_count() { spoken | wc -l; }

# heard_since N: what Orca has said after its first N utterances.
heard_since() { spoken | tail -n +$(($1 + 1)); }

has_said() { heard_since "$mark" | grep -qFx -- "$1"; }

reported() { grep -qx "$1" "$work/out"; }
fields_reported() { grep -qx "$1" "$work/fields.out"; }

# until_quiet SECONDS: waits until Orca has said nothing for $quiet seconds;
# false if it still speaks SECONDS after $start.
until_quiet() {
    count=$(said_count)
    while :; do
        sleep "$quiet"
        now=$(said_count)
        [ "$now" -eq "$count" ] && return 0
        count=$now
        [ $(($(date +%s) - start)) -lt "$1" ] || return 1
    done
}

# settle: waits until Orca has said nothing for $quiet seconds.
settle() {
    start=$(date +%s)
    until_quiet "$limit" || fail "Orca did not fall quiet"
}

# Marks the start of a step: what Orca says from here on belongs to it.
begin() {
    step "$1"
    mark=$(said_count)
}

# expect LINE...: since the step began Orca has said exactly these lines, and
# then stays quiet.
expect() {
    printf '%s\n' "$@" >"$work/expected"
    start=$(date +%s)
    until [ "$(heard_since "$mark" | wc -l)" -ge $# ] \
        && heard_since "$mark" | tail -n 1 | grep -qFx -- "$(tail -n 1 "$work/expected")"; do
        [ $(($(date +%s) - start)) -lt "$limit" ] || break
        sleep 0.1
    done
    until_quiet $((limit * 2))
    heard_since "$mark" >"$work/heard"
    sed 's/^/  said: /' "$work/heard"
    cmp -s "$work/heard" "$work/expected" || {
        sed 's/^/  expected: /' "$work/expected"
        fail "Orca did not say what was expected"
    }
    tail -n 1 "$work/expected" >>"$work/step-ends"
}

# hold KEY LINE: holds KEY down until Orca has said LINE (the key timer moves
# once a tick), then lets go.
hold() {
    xdotool keydown "$1"
    wait_for "'$2' spoken" has_said "$2"
    xdotool keyup "$1"
}

setup() {
need_xvfb
for tool in xdotool dbus-run-session dbus-send orca speech-dispatcher flock; do
    command -v $tool >/dev/null 2>&1 \
        || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] \
    || fail "at-spi2-core is missing (scripts/install-deps.sh installs it)"
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] \
    || fail "speech-dispatcher's generic module is missing (scripts/install-deps.sh installs it)"
[ -f "$plugins/platforminputcontexts/libjorvintplatforminputcontextplugin.so" ] \
    || fail "no keypad plugin in $plugins/platforminputcontexts"

# Orca starts only where no other Orca of the same user runs: runs of this
# test in other builds take turns.
exec 9>"${TMPDIR:-/tmp}/jorvint-e2e-orca.lock"
flock -w 400 9 || fail "another run of this test held the lock for 400s"

step "start a private X server"
# Autorepeat is pushed out of reach: a held key must stay one press.
start_xvfb "$work" -screen 0 240x320x24 -ardelay 60000 -arinterval 60000
pids="$xvfb_pid"
echo "display $DISPLAY"
xdotool mousemove 239 0

# Everything of the user's own desktop stays out: a home, settings, runtime
# folder and buses of the session's own.
mkdir -m 700 "$work/runtime" "$work/home"
mkdir -p "$work/config/speech-dispatcher/modules" "$work/speechd"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

# speech-dispatcher with one output module, which writes each text it is
# given to a file instead of a sound card.
cat >"$work/config/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$work/speechd"
AudioOutputMethod "libao"
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule textfile
DefaultLanguage "en"
DisableAutoSpawn
EOF
cat >"$work/config/speech-dispatcher/modules/textfile.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$work/synthesized"
AddVoice "en" "MALE1" "plain"
DefaultVoice "plain"
EOF

# A skin whose key timer ticks every 1.5 s: a held Down moves once a tick,
# and hold() lets go between two ticks.
mkdir "$work/skin"
printf '[Setting]\nAnimationKeyDelay = 1500\n' >"$work/skin/Options.ini"

# The steps run inside a D-Bus session that ends with them.
dbus-run-session -- sh "$0" --session "$phone" "$plugins" "$fields" "$work" 9>&-
exit $?
}

# Inside the session.
session() {
    timeout 30 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || fail "the accessibility bus did not start"
    # In the foreground, as a child of this shell, and ready (its socket
    # there) before Orca looks for it: else Orca's client would start one of
    # its own, which the configuration forbids.
    socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
    speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" -c unix_socket \
        -S "$socket" >"$work/speechd.out" 2>&1 &
    speechd_pid=$!
    pids="$speechd_pid"
    wait_for "speech-dispatcher's socket" test -S "$socket"

    step "start Orca"
    # Orca writes its debug log through a buffer, so that the lines of the
    # last few seconds may not be there yet: it runs with the log's file
    # opened line by line instead.
    orca=$(command -v orca)
    "$(sed -n '1s/^#! *//p' "$orca")" -c '
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and not args:
        kwargs["buffering"] = 1
    return real_open(file, mode, *args, **kwargs)
builtins.open = open_line_buffered
sys.argv = [sys.argv[2], "--debug-file=" + log]
runpy.run_path(sys.argv[0], run_name="__main__")
' "$work/orca.log" "$(command -v orca)" >"$work/orca.out" 2>&1 &
    orca_pid=$!
    pids="$pids $orca_pid"
    start=$(date +%s)
    until spoken | grep -qFx "Screen reader on."; do
        if ! kill -0 "$orca_pid" 2>/dev/null || [ $(($(date +%s) - start)) -ge "$limit" ]; then
            echo "SKIP: Orca could not start:"
            tail -n 20 "$work/orca.out" | sed 's/^/  /'
            exit $skipped
        fi
        sleep 0.1
    done

    begin "the simulator starts: its window is named"
    # The top-level form: inside the simulator's window the menu opens with
    # no "popup menu" said, until the library's child form tells Orca.
    "$phone" --skin "$work/skin" --keypad --top-level >"$work/out" 2>"$work/err" &
    phone_pid=$!
    pids="$pids $phone_pid"
    expect "jorvint-phone."

    begin "F1 opens the menu: the menu and its current entry"
    xdotool key F1
    expect "F1" "Options popup menu." "Error message."

    begin "Down moves to the next entry"
    hold Down "Message."
    hold Down "Confirmation."
    expect "Message." "Confirmation."

    begin "Return runs the confirmation: its title, body and soft keys"
    xdotool key Return
    wait_for "select report" reported "select confirm"
    expect "return" "Confirmation dialog Delete the selected message?" \
        "Cancel, left soft key. OK, right soft key."

    begin "the right soft key answers OK"
    xdotool key F11
    wait_for "answer report" reported "answer confirm true"
    expect "F11" "jorvint-phone."

    begin "a greyed entry says so"
    xdotool key F1
    wait_for "'Error message.' spoken" has_said "Error message."
    for entry in Message. Confirmation. Notice. "Text input." "Greyed out (state 1) grayed."; do
        hold Down "$entry"
    done
    expect "F1" "Options popup menu." "Error message." "Message." "Confirmation." "Notice." \
        "Text input." "Greyed out (state 1) grayed."

    begin "Return on the entry above runs the input form: its prompt and field"
    hold Up "Text input."
    xdotool key Return
    wait_for "select report" reported "select input"
    expect "Text input." "return" "Text input dialog Cancel, left soft key. OK, right soft key." \
        "Name this phone: text." "jorvint selected." "Sentence case."

    begin "'#' steps the mode to lower case"
    xdotool key numbersign
    expect "left shift" "number" "notification Lower case."

    # One key at a time, well within the commit delay, so that what each
    # press makes Orca say follows its own key.
    begin "multi-tap: 4 4 chooses h, in place of the selected preset"
    xdotool key --delay 400 4 4
    expect "4" "Selection deleted." "g" "4" "h"
    # Past the commit delay: the h is typed, and the next 4 starts a letter.
    sleep 1
    begin "multi-tap: 4 4 4 chooses i"
    xdotool key --delay 400 4 4 4
    expect "4" "g" "4" "h" "4" "i"

    begin "the right soft key answers OK with the text"
    xdotool key F11
    wait_for "answer report" reported "answer input true"
    reported "typed hi" || fail "the input form answered $(grep '^typed ' "$work/out"), not 'typed hi'"
    expect "F11" "jorvint-phone."

    step "Ctrl+Q quits"
    xdotool key ctrl+q
    wait "$phone_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the simulator exited with $status"

    begin "a plain Qt program with the keypad plugin: its line field takes the focus"
    # Nothing of jorvint but the plugin, which Qt loads by these two variables.
    QT_IM_MODULE=jorvint QT_PLUGIN_PATH="$plugins" "$fields" >"$work/fields.out" \
        2>"$work/fields.err" &
    fields_pid=$!
    pids="$pids $fields_pid"
    wait_for "fields" fields_reported "field dialable 5 233 230 26"
    set -- $(grep "^field line " "$work/fields.out")
    xdotool mousemove $(($3 + $5 / 2)) $(($4 + $6 / 2)) click 1
    wait_for "focus on the line field" fields_reported "focus line"
    xdotool mousemove 239 0
    settle

    begin "'#' in the host's own line field steps the mode to lower case"
    xdotool key numbersign
    expect "left shift" "number" "notification Lower case."

    begin "'#' again: upper case"
    xdotool key numbersign
    expect "left shift" "number" "notification Upper case."
    ! grep -q '^line text' "$work/fields.out" || fail "the '#' was typed into the line field"
    kill "$fields_pid"
    wait "$fields_pid" 2>/dev/null

    step "the speech reached the synthesizer"
    # The last line of each step: Orca may cut what comes before it short.
    # speech-dispatcher hands the synthesizer one sentence at a time.
    synthesized=$(tr -s ' \n' '  ' <"$work/synthesized" 2>/dev/null)
    while read -r line; do
        case "$synthesized" in
        *"$line"*) ;;
        *) fail "speech-dispatcher synthesized no '$line'" ;;
        esac
    done <"$work/step-ends"

    echo "PASS"
}

if [ "$inside" = 1 ]; then
    session
else
    setup
fi
