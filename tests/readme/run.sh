#!/bin/sh
# The README's copy of each tool's --help against what the tool prints: the
# fenced block right after the README line "`TOOL --help`:".
#   run.sh README TOOL_PATH...
set -eu
readme=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for tool in "$@"; do
    name=$(basename "$tool")
    awk -v lead="\`$name --help\`:" '
        $0 == lead { found = 1; next }
        found == 1 && /^```/ { found = 2; next }
        found == 2 && /^```/ { exit }
        found == 2 { print }
        found == 1 && !/^$/ { exit }' "$readme" >"$work/readme"
    if [ ! -s "$work/readme" ]; then
        echo "FAIL: $readme has no copy of $name --help (a line \`$name --help\`: and a fenced block)"
        status=1
        continue
    fi
    "$tool" --help >"$work/program"
    if diff -u --label "$readme" --label "$name --help" "$work/readme" "$work/program"; then
        echo "$readme shows $name --help as the program prints it"
    else
        echo "FAIL: $readme's copy of $name --help differs from the program's (above);"
        echo "      paste the program's output into $readme"
        status=1
    fi
done
exit $status
