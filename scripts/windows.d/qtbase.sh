# Qt's base modules for Windows: only what the program uses (Core, Gui,
# Widgets, PrintSupport, Test, the windows and offscreen platforms) with
# zlib, PCRE2, HarfBuzz, FreeType and PNG built in. Debian's own Qt 6.4.2 gives
# the host tools (moc, rcc, uic). Sourced after common.sh.

QT_VERSION_DEB=6.4.2+dfsg-10
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_DOCS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  # Debian's repacked source has no wintab headers.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
  # The offscreen platform, which the tests use, is built on Windows only with FreeType.
  -DFEATURE_freetype=ON -DFEATURE_fontconfig=OFF
  # Without direct2d Qt 6.4.2 fails to link the windows platform and PrintSupport.
  -DFEATURE_direct2d=ON
)

build_qtbase() {
  local prefix=$1 stage=$2 log=$3
  local src
  src=$(source_of qt6-base "$QT_VERSION_DEB")
  local build=$WIN_CACHE/build/$(basename "$prefix")
  # A build folder left by an interrupted run is continued: ninja redoes
  # whatever was not finished.
  if [[ ! -f $build/build.ninja ]]; then
    rm -rf "$build"; mkdir -p "$build"
    say "qtbase: configuring"
    logged "$log" nice -n 19 cmake -S "$src" -B "$build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$prefix" "${QT_OPTIONS[@]}"
  fi
  say "qtbase: compiling (about 67 minutes of processor time, at nice 19)"
  ninja_logged "$log" qtbase nice -n 19 cmake --build "$build" -j"$WIN_JOBS"
  DESTDIR=$stage logged "$log" cmake --install "$build"
  rm -rf "$build"
}

qtbase_prefix() {
  build_once qtbase "$QT_VERSION_DEB ${QT_OPTIONS[*]}" build_qtbase
}
