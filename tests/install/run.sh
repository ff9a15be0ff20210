#!/bin/sh
# Installs the built library into a temporary prefix, then builds and runs a
# host program against the installed files: once through CMake, once through
# pkg-config. Looks for the input-method plugin where Qt keeps its own, below
# the prefix. With the tools, runs them from the prefix as a user would,
# without LD_LIBRARY_PATH, and looks for their manual pages and the skins.
#   run.sh BUILD_DIR SOURCE_DIR PACKAGE TOOLS(ON|OFF) PLUGIN_DIR CXX [EXTRA_FLAGS...]
set -eu
build=$1 source=$2 package=$3 tools=$4 plugindir=$5 cxx=$6
shift 6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
lib=$(find "$prefix" -name "lib$package.so.1.0.0" | head -n 1)
[ -n "$lib" ] || { echo "FAIL: lib$package.so.1.0.0 not installed"; exit 1; }
libdir=$(dirname "$lib")
[ -L "$libdir/lib$package.so.1" ] || { echo "FAIL: no lib$package.so.1 link"; exit 1; }
[ ! -e "$prefix/share/doc" ] || { echo "FAIL: the packages' doc files installed:"; ls -R "$prefix/share/doc"; exit 1; }

plugin=$prefix/$plugindir/libjorvintplatforminputcontextplugin.so
[ -f "$plugin" ] || { echo "FAIL: the input-method plugin is not in $prefix/$plugindir"; ls -R "$prefix"; exit 1; }
echo "input-method plugin: ${plugin#"$prefix"/}"

sh "$source/tests/install/host.sh" "$prefix" "$libdir" "$package" "$source" "$cxx" "$@"

[ "$tools" = ON ] || exit 0
echo "--- tools from the prefix"
for tool in jorvint-phone jorvint-skin; do
    [ -x "$prefix/bin/$tool" ] || { echo "FAIL: $tool not installed"; exit 1; }
    page=$prefix/share/man/man1/$tool.1.gz
    gzip -dc "$page" | grep -q "^\.TH \"\{0,1\}$(echo "$tool" | tr a-z A-Z)" \
        || { echo "FAIL: no manual page $page"; exit 1; }
done
runpath=$(readelf -d "$prefix/bin/jorvint-phone" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
echo "jorvint-phone's run path: $runpath"
case "$runpath" in
    '$ORIGIN/'*) ;;
    *) echo "FAIL: jorvint-phone's run path is not relative to it"; exit 1 ;;
esac
# Moved elsewhere, the prefix still works: nothing in it names its first place.
mv "$prefix" "$work/moved"
prefix=$work/moved
env -u LD_LIBRARY_PATH "$prefix/bin/jorvint-phone" --version
env -u LD_LIBRARY_PATH "$prefix/bin/jorvint-phone" --help >"$work/help"
head -n 1 "$work/help"
env -u LD_LIBRARY_PATH "$prefix/bin/jorvint-skin" check --strict "$prefix/share/jorvint/skins/high-contrast"
