#!/usr/bin/env bash
# Times the century from the command line: lunokrai-scan 2001..2100 (every
# kind of event, TZ=UTC) and, where Node.js and the npm package
# astronomy-engine are at hand, the peer's century (bench/peer_century.js:
# the seasons, the full and new moons, the lunar and global solar eclipses
# of the same years) in the same run, in interleaved rounds; likewise PyEphem
# (Debian's python3-ephem, bench/peer_century_ephem.py: the seasons and the
# full and new moons, it finds no eclipses) where it is installed. Prints
# each round's processor seconds (user + system), the median of each and the
# scan's ratio to each peer. Without a peer it says so and times the rest.
#
#   bench/century.sh [--rounds N] [--install-peer] [SCAN_PROGRAM]
#
# --install-peer installs astronomy-engine with npm into build/peer first
# (it is never installed otherwise); a copy already in build/peer or on
# Node's own search path is used as it is. PyEphem is never installed here.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=3
install_peer=false
while [[ $# -gt 0 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --install-peer) install_peer=true; shift ;;
    *) break ;;
  esac
done
scan=$(realpath "${1:-build/release/tools/lunokrai-scan}")
export TZ=UTC LC_ALL=C.UTF-8
peer_dir=$(pwd)/build/peer
script=$(pwd)/bench/peer_century.js
export NODE_PATH=$peer_dir/node_modules${NODE_PATH:+:$NODE_PATH}

if $install_peer && command -v npm >/dev/null; then
  mkdir -p "$peer_dir"
  (cd "$peer_dir" && npm install --no-save --silent astronomy-engine >/dev/null)
fi
ephem_script=$(pwd)/bench/peer_century_ephem.py
ephem=false
if /usr/bin/python3 -c "import ephem" 2>/dev/null; then
  ephem=true
else
  echo "PyEphem (Debian's python3-ephem) is not installed: timing without it"
fi
peer=false
if command -v node >/dev/null && node -e "require('astronomy-engine')" 2>/dev/null; then
  peer=true
else
  echo "the peer (Node.js with astronomy-engine) is not at hand: timing lunokrai-scan alone"
  echo "(bench/century.sh --install-peer installs it into build/peer)"
fi

# Processor seconds, user + system, of a command whose output is dropped.
cpu_of() {
  local u s
  read -r u s < <( { /usr/bin/time -f '%U %S' "$@" >/dev/null; } 2>&1 | tail -1)
  awk -v u="$u" -v s="$s" 'BEGIN { printf "%.2f", u + s }'
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

scan_times=()
peer_times=()
ephem_times=()
for ((round = 1; round <= rounds; ++round)); do
  scan_times+=("$(cpu_of "$scan" 2001..2100)")
  if $peer; then
    peer_times+=("$(cpu_of node "$script" 2001 2100)")
  fi
  if $ephem; then
    ephem_times+=("$(cpu_of /usr/bin/python3 "$ephem_script" 2001 2100)")
  fi
  printf 'round %d: lunokrai-scan %s s' "$round" "${scan_times[-1]}"
  if $peer; then printf ', peer %s s' "${peer_times[-1]}"; fi
  if $ephem; then printf ', PyEphem %s s' "${ephem_times[-1]}"; fi
  printf '\n'
done
scan_median=$(median "${scan_times[@]}")
printf 'median of %d rounds, processor seconds, 2001..2100, TZ=UTC\n' "$rounds"
printf '  lunokrai-scan   %6.2f\n' "$scan_median"
if $peer; then
  peer_median=$(median "${peer_times[@]}")
  printf '  astronomy-engine %5.2f\n' "$peer_median"
  printf '  ratio (scan / peer) %.2f\n' "$(awk -v a="$scan_median" -v b="$peer_median" 'BEGIN { print a / b }')"
fi
if $ephem; then
  ephem_median=$(median "${ephem_times[@]}")
  printf '  PyEphem          %6.2f   (no eclipses)\n' "$ephem_median"
  printf '  ratio (scan / PyEphem) %.2f\n' "$(awk -v a="$scan_median" -v b="$ephem_median" 'BEGIN { print a / b }')"
fi
