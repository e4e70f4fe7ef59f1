# The Windows lunokrai-scan.exe under Wine against the Linux lunokrai-scan of
# the same sources: the same bytes for the years below, under TZ=UTC and a
# named zone, both as report lines and as a calendar (--ics -). A calendar's
# DTSTAMP is the second it was written: those lines are compared without it.
# Standard error and the exit status are compared too (a calendar of 3002 is
# refused alike), and so are the year files both write for 2013. Sourced
# after common.sh and program.sh.

WIN_HOST_BUILD=$LUNOKRAI_ROOT/build/windows-host

# The Linux tool alone, built in a folder of its own.
build_host_scan() {
  local log=$WIN_LOGS/host-scan.log
  : >"$log"
  say "building the Linux lunokrai-scan to compare with"
  logged "$log" env -u PKG_CONFIG_LIBDIR -u LUNOKRAI_WIN_PREFIXES \
    cmake -S "$LUNOKRAI_ROOT" -B "$WIN_HOST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLUNOKRAI_BUILD_APP=OFF -DLUNOKRAI_BUILD_TESTS=OFF -DLUNOKRAI_BUILD_BENCH=OFF "${COMPILER_CACHE[@]}"
  logged "$log" env -u PKG_CONFIG_LIBDIR -u LUNOKRAI_WIN_PREFIXES \
    cmake --build "$WIN_HOST_BUILD" -j"$WIN_JOBS" --target lunokrai-scan
}

# What differs, for a log that is all there is of a CI run: the exit
# statuses, then the first lines that differ in the output and in standard
# error.
show_difference() {
  local stem=$1
  echo "  exit status: Linux $(tail -n 1 "$stem.linux.err"), Windows $(tail -n 1 "$stem.windows.err")" >&2
  diff "$stem.linux" "$stem.windows" | head -n 8 >&2 || true
  diff "$stem.linux.err" "$stem.windows.err" | head -n 8 >&2 || true
}

# compare_scan: 0 when every case gives the same bytes on both systems.
compare_scan() {
  build_host_scan
  local linux=$WIN_HOST_BUILD/tools/lunokrai-scan
  local windows=$WIN_BUILD/tools/lunokrai-scan.exe
  local out=$WIN_LOGS/scan-compare
  rm -rf "$out"; mkdir -p "$out"
  local failed=0 year zone ics name
  for year in 2013 2024 3002; do
    for zone in "" Europe/Moscow; do
      for ics in "" "--ics -"; do
        local args=("$year")
        [[ -n $zone ]] && args+=(--zone "$zone")
        [[ -n $ics ]] && args+=($ics)
        name=$(echo "${args[*]}" | tr ' /' '__')
        local status=0
        TZ=UTC LC_ALL=C "$linux" "${args[@]}" >"$out/$name.linux" 2>"$out/$name.linux.err" </dev/null || status=$?
        echo "$status" >>"$out/$name.linux.err"
        status=0
        TZ=UTC LC_ALL=C "$LUNOKRAI_ROOT/scripts/windows.d/wine-run" "$windows" "${args[@]}" \
          >"$out/$name.windows" 2>"$out/$name.windows.err" </dev/null || status=$?
        echo "$status" >>"$out/$name.windows.err"
        if [[ -n $ics ]]; then
          sed -i 's/^DTSTAMP:[0-9TZ]*\r$/DTSTAMP:\r/' "$out/$name.linux" "$out/$name.windows"
        fi
        if [[ -s $out/$name.linux || $(tail -n 1 "$out/$name.linux.err") != 0 ]] &&
           cmp -s "$out/$name.linux" "$out/$name.windows" &&
           cmp -s "$out/$name.linux.err" "$out/$name.windows.err"; then
          say "lunokrai-scan ${args[*]}: the same $(wc -c <"$out/$name.linux") bytes, exit status $(tail -n 1 "$out/$name.linux.err")"
        else
          say "lunokrai-scan ${args[*]}: Windows differs from Linux (see $out/$name.*)"
          show_difference "$out/$name"
          failed=1
        fi
      done
    done
  done
  if compare_year_files "$linux" "$windows" "$out/year-files"; then
    say "year files of 2013, system zone and Europe/Moscow: the same bytes on both systems"
  else
    say "year files of 2013: Windows differs from Linux (see $out/year-files)"
    failed=1
  fi
  return "$failed"
}

# The year files each system writes for 2013, in the system zone (UTC) and
# in a named zone (its place folder): a file written on one system is the
# file the other writes, byte for byte.
compare_year_files() {
  local linux=$1 windows=$2 out=$3 zone
  rm -rf "$out"; mkdir -p "$out/linux" "$out/windows"
  for zone in "" Europe/Moscow; do
    TZ=UTC LC_ALL=C "$linux" 2013 ${zone:+--zone "$zone"} --year-file "$out/linux" \
      >/dev/null 2>>"$out/linux.err" </dev/null || return 1
    TZ=UTC LC_ALL=C "$LUNOKRAI_ROOT/scripts/windows.d/wine-run" "$windows" 2013 ${zone:+--zone "$zone"} \
      --year-file "$out/windows" >/dev/null 2>>"$out/windows.err" </dev/null || return 1
  done
  [[ -f $out/linux/2013.ini && -f $out/linux/places/Europe.Moscow.north/2013.ini ]] || return 1
  diff -r "$out/linux" "$out/windows" >&2
}
