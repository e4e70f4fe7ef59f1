#!/usr/bin/env bash
# Times calendars of several years from the command line against N times one
# year's: lunokrai-scan --ics for one year, for five years and for a hundred
# (the most a calendar holds), each with its year files, as the window's
# export scans the years it does not have; and one year with --exhaustive,
# the scan that asks the ephemeris at every minute. Wall-clock and processor
# seconds, best of N rounds (interleaved).
#
#   bench/calendar_years.sh [--rounds N] [SCAN_PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=3
if [[ ${1:-} == --rounds ]]; then
  rounds=$2
  shift 2
fi
scan=$(realpath "${1:-build/release/tools/lunokrai-scan}")
export TZ=UTC LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|years|arguments
rows=("1 year|1|2013"
      "5 years|5|2013..2017"
      "100 years|100|1950..2049"
      "1 year, exhaustive|1|--exhaustive 2013")
declare -A wall cpu
for ((round = 1; round <= rounds; ++round)); do
  for row in "${rows[@]}"; do
    IFS='|' read -r name years args <<<"$row"
    rm -rf "${work:?}"/*
    mkdir "$work/files"
    # %e wall-clock, %U + %S processor seconds of the scan.
    read -r w u s < <( { /usr/bin/time -f '%e %U %S' "$scan" --ics "$work/c.ics" --year-file "$work/files" \
      $args >/dev/null; } 2>&1 | tail -1)
    c=$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }')
    if [[ -z ${wall[$name]:-} ]] || awk -v a="$w" -v b="${wall[$name]}" 'BEGIN { exit !(a < b) }'; then
      wall[$name]=$w cpu[$name]=$c
    fi
  done
done
one=${wall["1 year"]}
printf 'best of %d rounds, TZ=UTC, calendar and year files\n' "$rounds"
printf '%-22s %8s %8s %14s\n' "" "wall s" "cpu s" "x N x 1 year"
for row in "${rows[@]}"; do
  IFS='|' read -r name years args <<<"$row"
  printf '%-22s %8s %8s %13.2fx\n' "$name" "${wall[$name]}" "${cpu[$name]}" \
    "$(awk -v w="${wall[$name]}" -v n="$years" -v o="$one" 'BEGIN { print w / (n * o) }')"
done
