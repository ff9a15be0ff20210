#!/bin/sh
# Runs a tool for help2man, headless, and reshapes two layouts of its --help
# that help2man would misread: a bare "Usage:" line above indented forms (made
# "Usage:" and "or:" lines), and a word at the left margin whose text goes on
# indented below it (indented, so that it reads as a tagged paragraph with its
# options).
#   help2man-input.sh PROGRAM OPTION
set -eu
out=$(QT_QPA_PLATFORM=offscreen "$@")
printf '%s\n' "$out" | awk '
    usage && /^ +[^ ]/ { sub(/^ +/, ""); print (first ? "Usage: " : "  or:  ") $0; first = 0; next }
    { usage = 0 }
    /^Usage:$/ { usage = 1; first = 1; next }
    /^[^ ]+  +[^ ]/ { tagged = 1; print "  " $0; next }
    tagged && /^ +-/ { sub(/^ +/, "  "); print; next }
    tagged && /^ +[^ ]/ { print "  " $0; next }
    { tagged = 0; print }'
