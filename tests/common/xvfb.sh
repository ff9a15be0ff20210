# A private X server for the scripts that need one, sourced by them:
#   . tests/common/xvfb.sh
#   need_xvfb
#   start_xvfb WORK [XVFB ARGUMENT...]
# Both exit 77 (skipped) when there is no X server to run on.

skipped=77
xvfb_pid=""

need_xvfb() {
    command -v Xvfb >/dev/null 2>&1 || {
        echo "SKIP: Xvfb is not installed, so there is no X server to run on"
        exit $skipped
    }
}

# Starts Xvfb with the given arguments, its files in WORK, and exports DISPLAY
# once the server accepts clients; its process is $xvfb_pid. A server that
# does not come up within 30 s is stopped again.
start_xvfb() {
    xvfb_work=$1
    shift
    # -displayfd picks a free display and reports it once the server accepts clients.
    Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$xvfb_work/display" \
        >"$xvfb_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    xvfb_start=$(date +%s)
    until grep -q '^[0-9][0-9]*$' "$xvfb_work/display" 2>/dev/null; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $(($(date +%s) - xvfb_start)) -ge 30 ]; then
            echo "SKIP: Xvfb could not start:"
            sed 's/^/  /' "$xvfb_work/xvfb.log"
            kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
            exit $skipped
        fi
        sleep 0.05
    done
    DISPLAY=:$(cat "$xvfb_work/display")
    export DISPLAY
}
