#!/bin/sh
# Checks the Debian packages of one version in PACKAGE_DIR: that all seven are
# there, that no two hold the same file, that their binaries carry no run
# path, their documents and the library's shlibs file; then unpacks them into
# a temporary root and builds and runs the host program against each library
# (CMake and pkg-config), runs the tools from it, and types with each
# input-method plugin into a plain Qt program built against the system's Qt.
#   run.sh PACKAGE_DIR SOURCE_DIR DEB_VERSION CXX
# Exit code 77 (skipped): no packages of that version, unless
# JORVINT_PACKAGES_REQUIRED=1 (make package) makes that a failure.
set -eu
dir=$1 source=$2 version=$3 cxx=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

packages="libjorvint1 libjorvint-dev jorvint-tools libjorvint-qt5-1 libjorvint-qt5-dev
          jorvint-inputcontext-qt6 jorvint-inputcontext-qt5"
debs=""
missing=""
for p in $packages; do
    deb=$(find "$dir" -maxdepth 1 -name "${p}_${version}_*.deb" 2>/dev/null | head -n 1)
    if [ -n "$deb" ]; then debs="$debs $deb"; else missing="$missing $p"; fi
done
if [ -z "$debs" ]; then
    echo "no packages of $version in $dir: make package builds them"
    [ "${JORVINT_PACKAGES_REQUIRED:-0}" = 1 ] && exit 1
    exit 77
fi
[ -z "$missing" ] || fail "no package of $version in $dir for:$missing"

echo "--- contents"
for deb in $debs; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -c "$deb" | awk -v p="$name" '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6, p }'
done | sort >"$work/files"
shared=$(awk '{ print $1 }' "$work/files" | uniq -d)
if [ -n "$shared" ]; then
    echo "files in more than one package:"
    for f in $shared; do grep "^$f " "$work/files"; done
    exit 1
fi
echo "$(wc -l <"$work/files") files, none in two packages"

root=$work/root
for deb in $debs; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -x "$deb" "$root"
    for doc in copyright changelog.Debian.gz; do
        [ -f "$root/usr/share/doc/$name/$doc" ] || fail "$name lacks /usr/share/doc/$name/$doc"
    done
    printf '%-20s Depends: %s\n' "$name" "$(dpkg-deb -f "$deb" Depends)"
done
gzip -dc "$root/usr/share/doc/libjorvint1/changelog.Debian.gz" | head -n 1 | grep -q "($version)" \
    || fail "the changelog's latest entry is not $version"

for p in libjorvint1 libjorvint-qt5-1; do
    deb=$(find "$dir" -maxdepth 1 -name "${p}_${version}_*.deb" | head -n 1)
    dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./shlibs >"$work/shlibs" 2>/dev/null \
        || fail "$p has no shlibs file"
    echo "$p shlibs: $(cat "$work/shlibs")"
    grep -Eq "^lib[a-z0-9-]+ 1 $p \(>= " "$work/shlibs" || fail "$p's shlibs file does not name it"
done

for f in $(awk '{ print $1 }' "$work/files"); do
    [ -f "$root/$f" ] && [ ! -L "$root/$f" ] || continue
    readelf -h "$root/$f" >/dev/null 2>&1 || continue
    if readelf -d "$root/$f" | grep -Eq '\((RPATH|RUNPATH)\)'; then
        fail "/$f has a run path: $(readelf -d "$root/$f" | grep -E 'R(UN)?PATH')"
    fi
done
echo "no run path in the packages' binaries"

for name in jorvint jorvint-qt5; do
    lib=$(find "$root/usr/lib" -name "lib$name.so.1.0.0" | head -n 1)
    [ -n "$lib" ] || fail "lib$name.so.1.0.0 is in no package"
    sh "$source/tests/install/host.sh" "$root/usr" "$(dirname "$lib")" "$name" "$source" "$cxx"
done

echo "--- tools"
libdir=$(dirname "$(find "$root/usr/lib" -name libjorvint.so.1.0.0)")
for tool in jorvint-phone jorvint-skin; do
    [ -x "$root/usr/bin/$tool" ] || fail "$tool is in no package"
    gzip -dc "$root/usr/share/man/man1/$tool.1.gz" | grep -q '^\.SH' || fail "no manual page for $tool"
    LD_LIBRARY_PATH=$libdir "$root/usr/bin/$tool" --version
done
# Every sample skin but the defaults, whose current entry is white on white.
LD_LIBRARY_PATH=$libdir "$root/usr/bin/jorvint-skin" check --strict \
    "$root/usr/share/jorvint/skins/light" "$root/usr/share/jorvint/skins/dark" \
    "$root/usr/share/jorvint/skins/high-contrast" "$root/usr/share/jorvint/skins/large"

echo "--- input-method plugins"
for qt in 6 5; do
    deb=$(find "$dir" -maxdepth 1 -name "jorvint-inputcontext-qt${qt}_${version}_*.deb" | head -n 1)
    depends=$(dpkg-deb -f "$deb" Depends)
    # What the installed Qt Core offers as its exact version's interface.
    core=libqt6core6
    [ "$qt" = 5 ] && core=libqt5core5a
    abi=$(dpkg-query -W -f='${Provides}' "$core" | tr ',' '\n' \
        | grep -Eo "(qt6-base-abi \(= [^)]*\)|qtbase-abi-[0-9-]+)" | head -n 1)
    [ -n "$abi" ] || fail "$core offers no interface version to depend on"
    case "$depends" in
        *"$abi"*) echo "jorvint-inputcontext-qt$qt asks for the exact Qt: $abi" ;;
        *) fail "jorvint-inputcontext-qt$qt does not depend on '$abi' (the installed Qt's ABI): $depends" ;;
    esac
    plugin=$(find "$root/usr/lib" -path "*/qt$qt/plugins/platforminputcontexts/libjorvintplatforminputcontextplugin.so")
    [ -n "$plugin" ] || fail "no Qt $qt input-method plugin in Qt $qt's plugin folder"
    exported=$(nm -D --defined-only "$plugin" | awk '{ print $3 }' | grep -v '^qt_plugin_' || true)
    [ -z "$exported" ] || fail "$plugin exports more than Qt's entry points: $exported"
    # A plain Qt program of the system's Qt, which knows nothing of jorvint.
    program=$work/keypadfields-qt$qt
    # shellcheck disable=SC2046
    "$cxx" -std=c++17 -fPIC -o "$program" "$source/tests/imcontext/keypadfields.cpp" \
        $(pkg-config --cflags --libs "Qt${qt}Widgets")
    status=0
    sh "$source/tests/imcontext/run.sh" "$(dirname "$(dirname "$plugin")")" "$program" || status=$?
    case "$status" in
        0) ;;
        77) echo "typing with the Qt $qt plugin skipped: no X server" ;;
        *) fail "the Qt $qt plugin did not type into a plain Qt program" ;;
    esac
done
