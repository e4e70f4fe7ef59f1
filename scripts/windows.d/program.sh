# Builds the program for Windows in build/windows and runs its tests under
# Wine. Sourced after common.sh.

WIN_BUILD=$LUNOKRAI_ROOT/build/windows
export WINEPREFIX=${LUNOKRAI_WINEPREFIX:-$WIN_CACHE/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# build_program WITH_QT PREFIX...
build_program() {
  local with_qt=$1; shift
  local prefixes=("$@")
  local log=$WIN_LOGS/program.log
  : >"$log"
  local joined pc=() p
  joined=$(IFS=';'; echo "${prefixes[*]}")
  for p in "${prefixes[@]}"; do pc+=("$p/lib/pkgconfig"); done
  export LUNOKRAI_WIN_PREFIXES=$joined
  export PKG_CONFIG_LIBDIR=$(IFS=':'; echo "${pc[*]}")
  export PKG_CONFIG_SYSROOT_DIR=
  # Libraries found in other cache folders than last time: configure afresh.
  if [[ -f $WIN_BUILD/CMakeCache.txt && "$(cat "$WIN_BUILD/.prefixes" 2>/dev/null)" != "$joined" ]]; then
    rm -f "$WIN_BUILD/CMakeCache.txt"
  fi
  mkdir -p "$WIN_BUILD"
  echo "$joined" >"$WIN_BUILD/.prefixes"
  say "configuring the Windows build in $WIN_BUILD"
  logged "$log" cmake -S "$LUNOKRAI_ROOT" -B "$WIN_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$joined" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$LUNOKRAI_ROOT/scripts/windows.d/wine-run" \
    -DLUNOKRAI_BUILD_APP="$([[ $with_qt == true ]] && echo ON || echo OFF)" \
    -DLUNOKRAI_BUILD_BENCH=OFF "${COMPILER_CACHE[@]}"
  say "compiling"
  ninja_logged "$log" program cmake --build "$WIN_BUILD" -j"$WIN_JOBS"
}

# Each test program runs once under Wine, with one wineserver kept up for the
# whole run. Its output goes to files: Wine's background processes keep the
# first client's output open, so a pipe would never end.
start_wine() {
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    say "making the Wine prefix $WINEPREFIX"
    logged "$WIN_LOGS/wineboot.log" wineboot -i </dev/null
    # wineboot's own server stays up a few seconds after it: a second
    # server for the prefix would be refused.
    wineserver -w
  fi
  logged "$WIN_LOGS/wineserver.log" wineserver -p </dev/null
  # The first client's output stays open in Wine's background processes:
  # give them a file.
  wine cmd /c exit >"$WIN_LOGS/wine-start.log" 2>&1 </dev/null || true
  # Wine's null display driver: the tests' windows (the listener of the
  # system's announcements among them) are made without an X display.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$WIN_LOGS/wine-start.log" 2>&1 </dev/null
  # The Windows forms of the DLLs' and the zone files' folders, worked out
  # once for every program the session runs.
  local lines name value
  lines=$("$LUNOKRAI_ROOT/scripts/windows.d/wine-run" --paths </dev/null)
  while IFS='=' read -r name value; do
    export "$name=$value"
  done <<<"$lines"
}

# Ends the server and waits for it to be gone, so that the next start_wine
# can start its own.
stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

test_program() {
  start_wine
  trap stop_wine RETURN
  say "running the tests under Wine"
  local log=$WIN_LOGS/tests.log
  : >"$log"
  logged "$log" ctest --test-dir "$WIN_BUILD" --output-on-failure -j"$WIN_JOBS" --timeout 900
  grep -E "tests passed|tests failed" "$log" >&2 || true
}
