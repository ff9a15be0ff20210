#!/bin/sh
# Builds the host program against the jorvint installed under PREFIX, once
# through CMake (with QT_NO_KEYWORDS) and once through pkg-config (without),
# checks that both found that installation and no other, and runs both.
#   host.sh PREFIX LIBDIR PACKAGE SOURCE_DIR CXX [EXTRA_FLAGS...]
set -eu
prefix=$1 libdir=$2 package=$3 source=$4 cxx=$5
shift 5
flags="$*"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

under_prefix() {
    case "$(realpath -m "$2")/" in
        "$(realpath -m "$prefix")"/*) ;;
        *) echo "FAIL: $1 found $2, outside $prefix"; exit 1 ;;
    esac
}

echo "--- $package host through CMake"
cmake -S "$source/tests/install/host" -B "$work/cmake-host" -DJORVINT_PACKAGE="$package" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
under_prefix CMake "$(sed -n "s/^${package}_DIR:PATH=//p" "$work/cmake-host/CMakeCache.txt")"
cmake --build "$work/cmake-host" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-host/host"

echo "--- $package host through pkg-config"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
under_prefix pkg-config "$(pkg-config --variable=libdir "$package")"
# shellcheck disable=SC2046
"$cxx" -std=c++17 -fPIC $flags "$source/tests/install/host/main.cpp" -o "$work/pc-host" \
    $(pkg-config --cflags --libs "$package")
LD_LIBRARY_PATH="$libdir" "$work/pc-host"
