#!/bin/sh
# Soak: 100 000 cycles of open menu / move / run entry / show a dialog / answer
# it with the skins read again every 1 000 cycles, printing cycles per second
# and resident memory; then 1 000 cycles under valgrind's memcheck, which must
# report no error and no definite leak.
#
#   sh scripts/soak.sh build/qt6      (CYCLES=N and VALGRIND_CYCLES=N to change)
set -eu

cd "$(dirname "$0")/.."
BUILD=${1:-build/qt6}
CYCLES=${CYCLES:-100000}
VALGRIND_CYCLES=${VALGRIND_CYCLES:-1000}
SOAK="$BUILD/tests/soak/jorvint-soak"

if [ ! -x "$SOAK" ]; then
    echo "soak: $SOAK is missing; build the tree first (make soak builds it)" >&2
    exit 1
fi
export QT_QPA_PLATFORM=offscreen
export QT_QPA_FONTDIR=/usr/share/fonts/truetype/dejavu
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR="$runtime"

status=0
echo "soak: $CYCLES cycles"
"$SOAK" --cycles "$CYCLES" --reload-every 1000 || status=1

if grep -q '^JORVINT_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null; then
    echo "soak: $BUILD is a sanitizer build; valgrind needs a plain one (make soak BUILD=build/qt6)"
    exit $status
fi
command -v valgrind >/dev/null 2>&1 || sh scripts/install-deps.sh valgrind

# The skins are read again every 100 cycles here, so that reloading is in the
# run too.
echo "soak: $VALGRIND_CYCLES cycles under valgrind memcheck"
log="$BUILD/soak-valgrind.log"
if ! valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=definite --error-exitcode=3 --num-callers=40 \
        --suppressions=tests/valgrind.supp \
        "$SOAK" --cycles "$VALGRIND_CYCLES" --reload-every 100 >"$log" 2>&1; then
    status=1
fi
grep '^soak:' "$log" | tail -n 2
sed -n 's/^==[0-9]*== *//p' "$log" | grep -E '^(ERROR SUMMARY|definitely lost|indirectly lost|possibly lost):' || true
[ "$status" -eq 0 ] || echo "soak: failed; valgrind's report is in $log"
exit $status
