#!/bin/sh
# Installs the built library into a temporary prefix, then builds and runs a
# host program against the installed files: once through CMake, once through
# pkg-config.
#   run.sh BUILD_DIR SOURCE_DIR PACKAGE CXX [EXTRA_FLAGS...]
set -eu
build=$1 source=$2 package=$3 cxx=$4
shift 4
flags="$*"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
lib=$(find "$work/prefix" -name "lib$package.so.1.0.0" | head -n 1)
[ -n "$lib" ] || { echo "FAIL: lib$package.so.1.0.0 not installed"; exit 1; }
libdir=$(dirname "$lib")
[ -L "$libdir/lib$package.so.1" ] || { echo "FAIL: no lib$package.so.1 link"; exit 1; }

echo "--- host through CMake"
cmake -S "$source/tests/install/host" -B "$work/cmake-host" -DJORVINT_PACKAGE="$package" \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/cmake-host" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-host/host"

echo "--- host through pkg-config"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
"$cxx" -std=c++17 -fPIC $flags "$source/tests/install/host/main.cpp" -o "$work/pc-host" \
    $(pkg-config --cflags --libs "$package")
LD_LIBRARY_PATH="$libdir" "$work/pc-host"
