#!/usr/bin/env bash
# Times the window's first, second and third Calculate of 2013 (TZ=UTC) in
# one window on a virtual screen, against the command-line scan of the same
# year, each from its start until the year file holds the Yule entry
# (21 December): wall-clock seconds, and the processor seconds of the whole
# process (all its threads, from /proc/PID/stat). The command-line scan is
# also timed to its end.
#
#   bench/first_calculate.sh [--rounds N] [WINDOW_PROGRAM [SCAN_PROGRAM]]
#
# The programs default to build/release/app/lunokrai and
# build/release/tools/lunokrai-scan. Each round opens a new window; with
# --rounds N the rounds follow one another and every row keeps its fastest
# round (by wall-clock time), so that a machine whose speed drifts weighs on
# all rows alike. Needs xvfb-run and xdotool.
set -euo pipefail

if [[ ${1:-} == --inside ]]; then
  # ---- On the virtual screen: one round ----------------------------------
  shift
  work=$1 program=$2 scan=$3
  tick=$(getconf CLK_TCK)
  now() { date +%s%N; }
  cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
  # Seconds between two nanosecond stamps, and between two tick counts.
  seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 1e9 }'; }
  cpu_seconds() { awk -v a="$1" -v b="$2" -v t="$tick" 'BEGIN { printf "%.2f", (b - a) / t }'; }
  wait_for_yule() {
    until grep -q '^Yule=' "$1" 2>/dev/null; do sleep 0.02; done
  }
  # The process has used no processor time for half a second.
  wait_until_idle() {
    local before after
    after=$(cpu_ticks "$1")
    while :; do
      before=$after
      sleep 0.5
      after=$(cpu_ticks "$1")
      [[ $after == "$before" ]] && break
    done
  }

  "$work/lunokrai" &
  window_pid=$!
  trap 'kill $window_pid 2>/dev/null || true' EXIT
  window=$(xdotool search --sync --onlyvisible --pid "$window_pid" --name "Лунокрай" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  at() { xdotool mousemove $((X + $1)) $((Y + $2)); }
  # The year input, then over «Рассчитать» (the menu bar is 16 pixels high).
  at 128 63 click --repeat 3 1
  xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+a type 2013
  at 253 85
  wait_until_idle "$window_pid"
  for run in 1 2 3; do
    rm -f "$work/2013.ini"
    cpu0=$(cpu_ticks "$window_pid") t0=$(now)
    xdotool click 1
    wait_for_yule "$work/2013.ini"
    t1=$(now) cpu1=$(cpu_ticks "$window_pid")
    echo "window-$run $(seconds "$t0" "$t1") $(cpu_seconds "$cpu0" "$cpu1")"
    wait_until_idle "$window_pid"
  done
  kill "$window_pid"
  wait "$window_pid" 2>/dev/null || true
  trap - EXIT

  # The command-line scan, writing its year file the same way; a shell of its
  # own waits for it and gives its processor time to its end.
  mkdir -p "$work/scan"
  t0=$(now)
  bash -c '"$1" --year-file "$2/scan" 2013 >/dev/null & echo $! >"$2/scan.pid"
           wait $!; times >"$2/scan.times"' _ "$scan" "$work" &
  runner=$!
  until [[ -s $work/scan.pid ]]; do sleep 0.01; done
  scan_pid=$(<"$work/scan.pid")
  wait_for_yule "$work/scan/2013.ini"
  # A scan that has ended by then counts its whole processor time.
  t1=$(now) cpu1=$(cpu_ticks "$scan_pid" 2>/dev/null || echo)
  wait "$runner"
  t2=$(now)
  # The second line of "times": the children's user and system time, 0m8.123s.
  total=$(tail -1 "$work/scan.times" | awk '{
    for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] }
    printf "%.2f", t }')
  echo "scan-to-yule $(seconds "$t0" "$t1") ${cpu1:+$(cpu_seconds 0 "$cpu1")}${cpu1:-$total}"
  echo "scan-whole $(seconds "$t0" "$t2") $total"
  exit 0
fi

# ---- Driver ----------------------------------------------------------------
cd "$(dirname "$0")/.."
rounds=1
if [[ ${1:-} == --rounds ]]; then
  rounds=$2
  shift 2
fi
program=$(realpath "${1:-build/release/app/lunokrai}")
scan=$(realpath "${2:-build/release/tools/lunokrai-scan}")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "first_calculate: $tool is missing" >&2; exit 1; }
done

export TZ=UTC LC_ALL=C.UTF-8
results=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$work" "$results"' EXIT
for ((round = 1; round <= rounds; ++round)); do
  # The year file goes beside the program: a copy in a folder of its own.
  rm -rf "${work:?}"/*
  cp "$program" "$work/lunokrai"
  xvfb-run -a -s "-screen 0 1280x800x24" "$(realpath "$0")" --inside "$work" "$program" "$scan" |
    tee -a "$results" | sed "s/^/round $round: /"
done

echo
echo "fastest of $rounds round(s), 2013 under TZ=UTC, to the Yule entry:"
awk '
  { if (!($1 in wall) || $2 < wall[$1]) { wall[$1] = $2; cpu[$1] = $3 } }
  END {
    split("window-1 window-2 window-3 scan-to-yule scan-whole", rows, " ")
    split("window, 1st Calculate|window, 2nd Calculate|window, 3rd Calculate|lunokrai-scan 2013|lunokrai-scan 2013, to its end", names, "|")
    printf "%-32s %8s %8s %14s\n", "", "wall s", "cpu s", "wall vs scan"
    for (i = 1; i <= 5; ++i) {
      r = rows[i]
      printf "%-32s %8.2f %8.2f %13.3fx\n", names[i], wall[r], cpu[r], wall[r] / wall["scan-to-yule"]
    }
  }' "$results"
