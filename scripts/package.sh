#!/bin/sh
# Builds the Debian packages into OUT_DIR: the library, its development files,
# the input-method plugin and the tools from a Qt 6 build for /usr, the
# library, its development files and the plugin from a Qt 5 one (each in
# BUILD_ROOT/qtN, with Debian's compiler flags); then runs the packages' test
# and lintian, which must report no error.
#   package.sh BUILD_ROOT OUT_DIR JOBS
set -eu
root=$1 out=$2 jobs=$3
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Earlier versions' packages would be tested and installed with these.
rm -f "$out"/libjorvint1_*.deb "$out"/libjorvint-dev_*.deb "$out"/jorvint-tools_*.deb \
    "$out"/libjorvint-qt5-1_*.deb "$out"/libjorvint-qt5-dev_*.deb \
    "$out"/jorvint-inputcontext-qt6_*.deb "$out"/jorvint-inputcontext-qt5_*.deb

cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
for qt in 6 5; do
    build=$root/qt$qt
    tools=OFF
    [ "$qt" = 6 ] && tools=ON
    echo "=== package: Qt $qt in $build"
    cmake -S . -B "$build" -DJORVINT_QT_MAJOR="$qt" -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_INSTALL_PREFIX=/usr -DJORVINT_PACKAGE_DIR="$out" \
        -DJORVINT_BUILD_TESTS=OFF -DJORVINT_BUILD_BENCH=OFF -DJORVINT_BUILD_TOOLS="$tools" \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
        -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
    cmake --build "$build" -j"$jobs"
    (cd "$build" && cpack -G DEB)
done

echo "=== package: test"
(cd "$root/qt6" && JORVINT_PACKAGES_REQUIRED=1 ctest -L package --output-on-failure --no-tests=error)

echo "=== package: lintian"
lintian --fail-on error "$out"/*.deb
echo "=== package: lintian found no error in:"
ls -1 "$out"/*.deb
