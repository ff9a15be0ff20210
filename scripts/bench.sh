#!/bin/sh
# Runs the benchmarks headless: first a pass under callgrind that counts the
# instructions of the timed figures (when valgrind is installed), then the
# timed rounds, which print the table and write it as JSON into the build
# folder. Missed goals are reported, not failed: only a broken run exits non-zero.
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
if ldd "$program" 2>/dev/null | grep -q libasan; then
    echo "bench: a sanitizer build; its figures say nothing about speed" >&2
elif command -v valgrind >/dev/null 2>&1; then
    echo "bench: counting instructions under callgrind..." >&2
    if ! valgrind --tool=callgrind --collect-atstart=no -q \
        --callgrind-out-file="$dumps/callgrind.out.%p" "$program" --callgrind "$@" >/dev/null; then
        echo "bench: the callgrind pass failed; the table shows times only" >&2
    fi
else
    echo "bench: valgrind is missing; the table shows times only" >&2
fi

echo "bench: timing..." >&2
"$program" --instructions "$dumps" --json "$build/bench.json" "$@"
echo "bench: wrote $build/bench.json" >&2
