#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) into BUILD and runs each for SECONDS_EACH seconds,
# the targets side by side. Prints the executions and the findings per target;
# exits non-zero when a target found something or a regression input fails.
#
#   SECONDS_EACH=600 sh scripts/fuzz.sh build/fuzz
set -eu

cd "$(dirname "$0")/.."
BUILD=${1:-build/fuzz}
SECONDS_EACH=${SECONDS_EACH:-60}
QT=${QT:-6}
JOBS=${JOBS:-$(nproc)}

if ! command -v clang++-14 >/dev/null 2>&1 \
    || [ ! -e "$(clang++-14 -print-resource-dir 2>/dev/null)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]; then
    QT=$QT sh scripts/install-deps.sh clang-14 libclang-rt-14-dev
fi

mkdir -p "$BUILD"
if ! { cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DJORVINT_QT_MAJOR="$QT" \
        -DJORVINT_BUILD_FUZZ=ON -DJORVINT_BUILD_TESTS=OFF -DJORVINT_BUILD_TOOLS=OFF \
        -DJORVINT_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        && cmake --build "$BUILD" -j"$JOBS" --target fuzz_config fuzz_skin fuzz_events fuzz_inputcontext; } >"$BUILD/build.log" 2>&1; then
    tail -n 40 "$BUILD/build.log"
    echo "fuzz: the build failed, see $BUILD/build.log" >&2
    exit 1
fi

# Per target: which seed folder, the largest input, the time one input may take
# and the allocation bound of one input. Only an input over its time counts as
# a finding: a skin may ask for a two-second move of 1999 frames, which takes
# several times that under the sanitizers, and is still bounded. The events
# target sleeps no real time in a move either; it bounds an input to about one
# such move (its frame budget), whose painting took up to 37 s under the
# sanitizers with the largest fonts on a loaded machine, plus a few seconds
# of events, 0.15 s of waits and the dialogs' slides: 120 s leaves room for a
# second move that a future pointer step may start.
settings() {
    case "$1" in
        fuzz_config) echo "config 16384 10 64" ;;
        fuzz_skin) echo "skin 16384 60 128" ;;
        fuzz_events) echo "events 8192 120 128" ;;
        fuzz_inputcontext) echo "inputcontext 4096 30 128" ;;
    esac
}

export QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}

targets=""
for target in fuzz_config fuzz_skin fuzz_events fuzz_inputcontext; do
    [ -x "$BUILD/fuzz/$target" ] && targets="$targets $target"
done
if [ -z "$targets" ]; then
    echo "fuzz: no target was built" >&2
    exit 1
fi

# The sample skins seed the targets: each file for the store, each pair (with
# a text for the captions and the dialog) for the widgets, and the same with a
# short tour for the events: Down held, Return, and a tap on each dialog's
# right soft key (fuzz/eventscript.h has the bytes).
tour='\001\000\001\001\000\015\004\000\001\015\002\020\017\000'
tour="$tour"'\010\344\360\000\017\000\010\344\360\000\017\000\010\344\360\000\017\000'
tour="$tour"'\013\003\300\200\017\000\002\001\002\002\017\004'
seeds="$BUILD/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/config" "$seeds/skin" "$seeds/events" "$seeds/inputcontext"
for skin in skins/*/; do
    name=$(basename "$skin")
    [ -f "$skin/Options.ini" ] && cp "$skin/Options.ini" "$seeds/config/$name-Options.ini"
    [ -f "$skin/ShowDlg.ini" ] && cp "$skin/ShowDlg.ini" "$seeds/config/$name-ShowDlg.ini"
    if [ -f "$skin/Options.ini" ] && [ -f "$skin/ShowDlg.ini" ]; then
        { cat "$skin/Options.ini"; printf '\n~~~~\n'; cat "$skin/ShowDlg.ini"
          printf '\n~~~~\nDelete message\nDelete the selected message? It cannot be undone.\n'
          printf 'Reply\nForward\nSave number\n'; } >"$seeds/skin/$name"
        { cat "$seeds/skin/$name"; printf '\n~~~~\n'; printf "$tour"; } >"$seeds/events/$name"
    fi
done

status=0
# Inputs that once failed are run first, with no known fault tolerated: each
# must pass now.
for target in $targets; do
    set -- $(settings "$target")
    regressions="fuzz/regressions/$1"
    [ -d "$regressions" ] || continue
    inputs=$(find "$regressions" -type f ! -name '.*' | sort)
    [ -n "$inputs" ] || continue
    # shellcheck disable=SC2086
    if ! "$BUILD/fuzz/$target" -timeout="$3" -rss_limit_mb=2048 -malloc_limit_mb="$4" \
        $inputs >"$BUILD/$target-regressions.log" 2>&1; then
        echo "fuzz: $target fails a regression input, see $BUILD/$target-regressions.log"
        status=1
    fi
done

for target in $targets; do
    set -- $(settings "$target")
    corpus="$BUILD/corpus/$1"
    findings="$BUILD/findings/$target"
    mkdir -p "$corpus" "$findings"
    rm -f "$findings"/*
    # The working corpus grows across runs; the checked-in seeds are read too.
    "$BUILD/fuzz/$target" "$corpus" "fuzz/corpus/$1" "$seeds/$1" \
        -dict=fuzz/ini.dict -max_len="$2" -timeout="$3" \
        -rss_limit_mb=2048 -malloc_limit_mb="$4" -report_slow_units="$3" \
        -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$BUILD/$target.log" 2>&1 &
    echo "$!" >"$BUILD/$target.pid"
done

for target in $targets; do
    wait "$(cat "$BUILD/$target.pid")" || true
    rm -f "$BUILD/$target.pid"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/$target.log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$BUILD/$target.log" | tail -n 1)
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$BUILD/$target.log" | tail -n 1)
    units=$(find "$BUILD/corpus/$(settings "$target" | cut -d' ' -f1)" -type f | wc -l)
    found=$(find "$BUILD/findings/$target" -type f | wc -l)
    echo "fuzz: $target: ${runs:-?} executions (${speed:-?}/s), corpus $units, peak ${peak:-?} MB, findings $found"
    if [ "$found" -ne 0 ] || [ -z "$runs" ]; then
        status=1
        find "$BUILD/findings/$target" -type f | sed 's/^/fuzz:   /'
        echo "fuzz:   log: $BUILD/$target.log"
    fi
done
exit $status
