# Pixel probes of a private X server's frame buffer and the waits around
# them, for the end-to-end scripts, sourced by them:
#   . tests/e2e/screenprobes.sh (after tests/common/e2erun.sh)
# The script sets work (its folder: the frame buffer in $work/fb, the
# simulator's output in $work/out and $work/err), probe (xwdprobe),
# failure_picture (the file name of the screen at a failure), and may move
# ox, oy.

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

reported() { grep -qx "$1" "$work/out"; }
