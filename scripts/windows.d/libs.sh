# The small libraries for Windows, built static from Debian's sources: the
# Swiss Ephemeris, cctz, libical and GoogleTest. Sourced after common.sh.

LIBSWE_VERSION=2.10.03-3
CCTZ_VERSION=2.4+dfsg1-2
CCTZ_RELEASE=trixie   # bookworm's cctz source answers 404
LIBICAL_VERSION=3.0.16-1
GOOGLETEST_VERSION=1.12.1-0.2

cross_cmake() {
  local log=$1 src=$2 build=$3 prefix=$4; shift 4
  logged "$log" cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  logged "$log" cmake --build "$build" -j"$WIN_JOBS"
}

# The Swiss Ephemeris has a plain makefile: its library objects, compiled
# as the makefile does, into libswe.a, with the headers and a swe.pc like
# Debian's.
build_libswe() {
  local prefix=$1 stage=$2 log=$3
  local src
  src=$(source_of libswe "$LIBSWE_VERSION")
  local build=$stage.build
  rm -rf "$build"; mkdir -p "$build" "$stage$prefix/lib/pkgconfig" "$stage$prefix/include"
  local objects=(swedate swehouse swejpl swemmoon swemplan sweph swephlib swecl swehel)
  # The library keeps its state per thread (TLS) with GCC, except where WIN32
  # is defined: the scan's worker threads would then share one state. GCC's
  # __thread works for Windows as well.
  sed -i 's/!defined( __APPLE__ ) && !defined(WIN32) && !defined(DOS32)/!defined( __APPLE__ ) \&\& !defined(DOS32)/' \
    "$src/sweodef.h"
  grep -q '!defined( __APPLE__ ) && !defined(DOS32)' "$src/sweodef.h" || { say "libswe: sweodef.h's TLS test not found"; return 1; }
  local o files=()
  for o in "${objects[@]}"; do
    logged "$log" x86_64-w64-mingw32-gcc-posix -O2 -Wall -c "$src/$o.c" -o "$build/$o.o"
    files+=("$build/$o.o")
  done
  logged "$log" x86_64-w64-mingw32-ar rcs "$stage$prefix/lib/libswe.a" "${files[@]}"
  cp "$src/swephexp.h" "$src/sweodef.h" "$stage$prefix/include/"
  cat >"$stage$prefix/lib/pkgconfig/swe.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: Swiss Ephemeris
Description: Library for astrological/astronomical application development
Version: ${LIBSWE_VERSION%-*}
Libs: -L\${libdir} -lswe
Cflags: -I\${includedir}
PC
  rm -rf "$build"
}

build_cctz() {
  local prefix=$1 stage=$2 log=$3
  local src
  src=$(source_of cctz "$CCTZ_VERSION" "$CCTZ_RELEASE")
  cross_cmake "$log" "$src" "$stage.build" "$prefix" \
    -DBUILD_TESTING=OFF -DBUILD_TOOLS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_BENCHMARK=OFF
  DESTDIR=$stage logged "$log" cmake --install "$stage.build"
  # cctz's reader of POSIX zone rules ("EST5EDT,M3.2.0,M11.1.0"), which the
  # library holds but does not install: the Windows system zone reads TZ's
  # rules with it, as the C library does on Linux.
  cp "$src/src/time_zone_posix.h" "$stage$prefix/include/cctz/time_zone_posix.h"
  rm -rf "$stage.build"
}

# libical on Windows reads its own built-in zone files; its generator
# scripts need the build machine's perl.
build_libical() {
  local prefix=$1 stage=$2 log=$3
  local src
  src=$(source_of libical3 "$LIBICAL_VERSION")
  cross_cmake "$log" "$src" "$stage.build" "$prefix" \
    -DSTATIC_ONLY=ON -DICAL_GLIB=OFF -DICAL_BUILD_DOCS=OFF -DLIBICAL_BUILD_TESTING=OFF \
    -DGOBJECT_INTROSPECTION=OFF -DICAL_GLIB_VAPI=OFF -DWITH_CXX_BINDINGS=OFF -DUSE_BUILTIN_TZDATA=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON -DCMAKE_DISABLE_FIND_PACKAGE_BDB=ON
  DESTDIR=$stage logged "$log" cmake --install "$stage.build"
  rm -rf "$stage.build"
}

build_googletest() {
  local prefix=$1 stage=$2 log=$3
  local src
  src=$(source_of googletest "$GOOGLETEST_VERSION")
  cross_cmake "$log" "$src" "$stage.build" "$prefix" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  DESTDIR=$stage logged "$log" cmake --install "$stage.build"
  rm -rf "$stage.build"
}

libswe_prefix() { build_once libswe "$LIBSWE_VERSION static -O2 thread-local" build_libswe; }
cctz_prefix() { build_once cctz "$CCTZ_VERSION static posix-header" build_cctz; }
libical_prefix() { build_once libical "$LIBICAL_VERSION static builtin-tzdata" build_libical; }
googletest_prefix() { build_once googletest "$GOOGLETEST_VERSION static gmock" build_googletest; }
