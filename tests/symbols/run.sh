#!/bin/sh
# Fails when the shared library exports a symbol outside its public API: the
# public classes, option_item, lng_Ok and lng_Cancel.
set -eu
library=$1

classes='jOptionsMenu|jShowDlg|ZConfig|ZLineEdit|option_item'
public="^((${classes})::|non-virtual thunk to (${classes})::|(vtable|typeinfo|typeinfo name) for (${classes})\$|lng_(Ok|Cancel)\$)"
# Defined by the linker in every shared object.
linker='^(_edata|_end|__bss_start|_init|_fini)$'

symbols=$(nm -D --defined-only -C "$library" | sed 's/^[0-9a-f]* [A-Za-z] //')
[ -n "$symbols" ] || { echo "no exported symbols read from $library" >&2; exit 1; }
stray=$(printf '%s\n' "$symbols" | grep -Ev "$public" | grep -Ev "$linker" || true)
if [ -n "$stray" ]; then
    echo "$library exports symbols outside the public API:" >&2
    printf '  %s\n' "$stray" >&2
    exit 1
fi
for class in jOptionsMenu jShowDlg ZConfig ZLineEdit; do
    printf '%s\n' "$symbols" | grep -q "^$class::" || {
        echo "$library exports nothing of $class" >&2
        exit 1
    }
done
echo "$(printf '%s\n' "$symbols" | wc -l) exported symbols, all public"
