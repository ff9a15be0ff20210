# Pixel probes of a private X server's frame buffer and the waits around
# them, for the end-to-end scripts, sourced by them:
#   . tests/e2e/screenprobes.sh
# The script sets work (its folder: the frame buffer in $work/fb, the
# simulator's output in $work/out and $work/err), probe (xwdprobe),
# failure_picture (the file name of the screen at a failure) and
# library_checks (on or off), and may move ox, oy.

# Generous: a loaded two-core machine running the sanitizer build is slow.
limit=60
library_checks=${library_checks:-off}
[ "${JORVINT_E2E_CHILD_FORM:-0}" = 1 ] && library_checks=on

step() { echo "--- $*"; }

fail() {
    echo "FAIL: $*"
    if cp "$work/fb/Xvfb_screen0" "$work/screen.xwd" 2>/dev/null \
        && "$probe" "$work/screen.xwd" --png "$PWD/$failure_picture"; then
        echo "the screen at the failure: $PWD/$failure_picture"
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

# Where the phone's screen lies on the display: its top-left corner.
ox=0 oy=0

# on_screen X,Y[=#rrggbb]...: the points moved from the phone's screen to the display.
on_screen() {
    for point in "$@"; do
        x=${point%%,*} rest=${point#*,}
        y=${rest%%=*}
        case "$rest" in
        *=*) echo "$((x + ox)),$((y + oy))=${rest#*=}" ;;
        *) echo "$((x + ox)),$((y + oy))" ;;
        esac
    done
}

# screen_shows X,Y=#rrggbb...: one picture of the screen has all these pixels.
# It is read from the server's frame buffer, which holds what the compositing
# manager made of the windows: the root window's contents (xwd -root) show the
# windows' see-through parts black whatever lies beneath.
screen_shows() {
    # shellcheck disable=SC2046
    cp "$work/fb/Xvfb_screen0" "$work/screen.xwd" 2>/dev/null \
        && "$probe" "$work/screen.xwd" $(on_screen "$@") >"$work/probe.log" 2>&1
}

# library_check WHAT COMMAND...: a check that waits for the library's child
# form (widgets made children of a host's screen). Off until
# JORVINT_E2E_CHILD_FORM=1 switches it on (or the script sets
# library_checks=on): then it counts as any other. Off, it still runs and
# says how it went, and its status tells the step whether to go on.
library_check() {
    what=$1
    shift
    if [ "$library_checks" = on ]; then
        wait_for "$what" "$@"
        return 0
    fi
    # Off, it is given a few seconds, not the full limit.
    start=$(date +%s)
    until "$@"; do
        if [ $(($(date +%s) - start)) -ge 5 ]; then
            echo "library check fails, as expected until the child form: $what"
            [ -s "$work/probe.log" ] && sed 's/^/  probe: /' "$work/probe.log"
            return 1
        fi
        sleep 0.05
    done
    echo "library check passes now (switch it on with JORVINT_E2E_CHILD_FORM=1): $what"
}

reported() { grep -qx "$1" "$work/out"; }
