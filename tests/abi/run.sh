#!/bin/sh
# The library's binary interface against the baseline recorded in the tree.
#   run.sh check LIBRARY SOURCE_DIR BASELINE OUT   fails when a symbol of the
#                                                  baseline is gone or changed
#   run.sh record LIBRARY SOURCE_DIR BASELINE      writes the baseline anew
# The interface is read from the library's debug info (abidw) and kept to what
# the public headers declare; paths of the build machine are left out, so a
# baseline recorded in one checkout holds in any other.
set -eu
mode=$1 library=$2 source=$3 baseline=$4

dump() {
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --no-elf-needed \
        --headers-dir "$source/include" --drop-private-types --exported-interfaces-only \
        --type-id-style hash "$library" >"$1.tmp"
    sed "s|path='[^']*/src/|path='src/|" "$1.tmp" \
        | awk -f "$(dirname "$0")/nested-enums.awk" >"$1"
    rm -f "$1.tmp"
    grep -q "<elf-symbol " "$1" || { echo "no symbols read from $library" >&2; exit 1; }
}

case "$mode" in
    record)
        dump "$baseline"
        echo "recorded the interface of $library in $baseline"
        ;;
    check)
        current=$5
        mkdir -p "$(dirname "$current")"
        dump "$current"
        set +e
        abidiff --no-added-syms "$baseline" "$current" >"$current.diff" 2>&1
        status=$?
        set -e
        if [ "$status" -ne 0 ]; then
            if [ $((status & 3)) -ne 0 ]; then
                echo "abidiff could not compare $baseline with $current:"
            else
                echo "$library no longer offers the interface recorded in $baseline:"
            fi
            cat "$current.diff"
            echo
            echo "Every program built against the library relies on each symbol above."
            echo "Keep them, or for a deliberate break raise the SONAME (the major version"
            echo "in CMakeLists.txt) and record the new interface: make abi-baseline"
            exit 1
        fi
        added=$(abidiff "$baseline" "$current" | grep -Ec '^  \[A\] ' || true)
        echo "$library keeps the interface of $baseline; symbols added since: $added"
        ;;
    *)
        echo "run.sh: mode must be check or record, not '$mode'" >&2
        exit 2
        ;;
esac
