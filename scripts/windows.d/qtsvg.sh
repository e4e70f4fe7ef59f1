# Qt SVG for Windows, over the cross-built Qt base (qtbase.sh): the
# picture's SVG type (QSvgGenerator), the same drawing as on Linux. Debian's
# source of the same Qt version. Sourced after qtbase.sh.

QTSVG_VERSION_DEB=6.4.2-2

build_qtsvg() {
  local prefix=$1 stage=$2 log=$3
  local src qt
  src=$(source_of qt6-svg "$QTSVG_VERSION_DEB")
  qt=$(qtbase_prefix)
  local build=$stage.build
  rm -rf "$build"; mkdir -p "$build"
  logged "$log" nice -n 19 cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_DOCS=OFF
  ninja_logged "$log" qtsvg nice -n 19 cmake --build "$build" -j"$WIN_JOBS"
  DESTDIR=$stage logged "$log" cmake --install "$build"
  rm -rf "$build"
}

# Keyed by the Qt base it is built over.
qtsvg_prefix() {
  build_once qtsvg "$QTSVG_VERSION_DEB $(qtbase_prefix)" build_qtsvg
}
