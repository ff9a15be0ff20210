#!/bin/sh
# Runs the benchmarks headless: first a pass under callgrind that counts the
# instructions of the timed figures (when valgrind is installed), then the
# timed rounds, which print the table and write it as JSON into the build
# folder. Missed goals are reported, not failed: only a broken run exits non-zero.
# The rows at ratio 2 and the one on a real X server run in processes of their
# own; for the latter this starts a private Xvfb, whose MIT-SHM Qt's xcb
# platform uses. The idle rows leave an open menu alone for ten seconds each
# (--idle-seconds N), so a run takes a few minutes.
set -eu

build=${1:-build/qt6}
[ $# -gt 0 ] && shift
program="$build/bench/jorvint-bench"
if [ ! -x "$program" ]; then
    echo "bench: $program is missing; build first (make bench)" >&2
    exit 1
fi

export QT_QPA_PLATFORM=offscreen
export QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
runtime=$(mktemp -d)
dumps="$build/bench/callgrind"
trap 'rm -rf "$runtime"' EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR="$runtime"

rm -rf "$dumps"
mkdir -p "$dumps"

# The X server of row 13; without one the row says so.
xvfb_pid=""
x_display=""
if command -v Xvfb >/dev/null 2>&1; then
    Xvfb -displayfd 3 -screen 0 640x480x24 +extension MIT-SHM -nolisten tcp -noreset \
        3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
    xvfb_pid=$!
    start=$(date +%s)
    until grep -q '^[0-9][0-9]*$' "$runtime/display" 2>/dev/null; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $(($(date +%s) - start)) -ge 30 ]; then
            echo "bench: Xvfb could not start; row 13 is left out" >&2
            xvfb_pid=""
            break
        fi
        sleep 0.05
    done
    if [ -n "$xvfb_pid" ]; then
        x_display=:$(cat "$runtime/display")
        if command -v xdpyinfo >/dev/null 2>&1 \
            && ! DISPLAY=$x_display xdpyinfo -queryExtensions | grep -q MIT-SHM; then
            echo "bench: the X server offers no MIT-SHM" >&2
        fi
    fi
else
    echo "bench: Xvfb is missing; row 13 is left out" >&2
fi
trap 'rm -rf "$runtime"; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null' EXIT
[ -n "$x_display" ] && set -- --x-display "$x_display" "$@"
if ldd "$program" 2>/dev/null | grep -q libasan; then
    echo "bench: a sanitizer build; its figures say nothing about speed" >&2
elif command -v valgrind >/dev/null 2>&1; then
    echo "bench: counting instructions under callgrind..." >&2
    if ! valgrind --tool=callgrind --collect-atstart=no -q --trace-children=yes \
        --callgrind-out-file="$dumps/callgrind.out.%p" "$program" --callgrind "$@" >/dev/null; then
        echo "bench: the callgrind pass failed; the table shows times only" >&2
    fi
else
    echo "bench: valgrind is missing; the table shows times only" >&2
fi

echo "bench: timing..." >&2
"$program" --instructions "$dumps" --json "$build/bench.json" "$@"
echo "bench: wrote $build/bench.json" >&2
