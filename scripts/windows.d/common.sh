# Shared by the Windows build's steps: where the cache and the logs live, and
# how one cross-built library is built once into the cache.
# Sourced, not run.

LUNOKRAI_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WIN_CACHE=${LUNOKRAI_WIN_CACHE:-/var/cache/lunokrai-windows}
WIN_LOGS=${LUNOKRAI_WIN_LOGS:-/tmp/lunokrai-win-logs}
WIN_TOOLCHAIN=$LUNOKRAI_ROOT/cmake/mingw-w64-x86_64.cmake
WIN_JOBS=${LUNOKRAI_WIN_JOBS:-2}
mkdir -p "$WIN_CACHE/src" "$WIN_CACHE/logs" "$WIN_LOGS"

say() { printf '[windows %s] %s\n' "$(date -u +%H:%M:%S)" "$*" | tee -a "$WIN_LOGS/windows.log" >&2; }

# Runs a command with its whole output in the log file named by $1; on failure
# shows the log's end.
logged() {
  local log=$1; shift
  if ! "$@" >>"$log" 2>&1; then
    say "failed: $* (log: $log)"
    tail -n 40 "$log" >&2
    return 1
  fi
}

# Prints ninja's progress in steps of 5 % while the whole output goes to the log.
ninja_logged() {
  local log=$1 name=$2; shift 2
  set -o pipefail
  "$@" 2>&1 | tee -a "$log" | awk -v name="$name" '
    /^\[[0-9]+\/[0-9]+\]/ {
      split(substr($1, 2, length($1) - 2), a, "/")
      p = int(a[1] * 100 / a[2])
      if (p >= last + 5) { printf "[windows] %s: %d%% (%s)\n", name, p, substr($1, 2, length($1) - 2); last = p; fflush() }
    }' >&2
  local status=${PIPESTATUS[0]}
  if [[ $status -ne 0 ]]; then say "failed: $name (log: $log)"; tail -n 40 "$log" >&2; fi
  return "$status"
}

# The cache folder of one library: its name and a hash of what decides its
# contents (its source version, its build options, the compiler, the
# toolchain file).
cache_dir_for() {
  local name=$1 material=$2
  local compiler
  compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)
  local key
  key=$(printf '%s\n%s\n%s\n' "$material" "$compiler" "$(cat "$WIN_TOOLCHAIN")" | sha256sum | cut -c1-16)
  echo "$WIN_CACHE/$name-$key"
}

# Builds a library once: `build_once NAME MATERIAL FUNCTION`. FUNCTION is called
# with the final prefix and a staging root (DESTDIR) and installs into
# staging/prefix; the staged prefix is then moved into place in one rename, so a
# cache folder either is complete or does not exist. Prints the prefix.
build_once() {
  local name=$1 material=$2 fn=$3
  local prefix
  prefix=$(cache_dir_for "$name" "$material")
  exec {lockfd}>"$prefix.lock"
  flock "$lockfd"
  if [[ -d $prefix ]]; then
    say "$name: cached in $prefix"
  else
    local stage=$WIN_CACHE/.stage-$(basename "$prefix")
    rm -rf "$stage"
    local log=$WIN_CACHE/logs/$(basename "$prefix").log
    say "$name: building into $prefix (log: $log)"
    local start=$SECONDS
    "$fn" "$prefix" "$stage" "$log"
    mv "$stage$prefix" "$prefix"
    rm -rf "$stage"
    say "$name: built in $((SECONDS - start)) s"
    cp "$log" "$WIN_LOGS/" 2>/dev/null || true
  fi
  flock -u "$lockfd"
  exec {lockfd}>&-
  echo "$prefix"
}

# Unpacks a Debian source package once into the cache's source folder and
# prints its unpacked folder. Only the upstream tarball is used where Debian
# serves no packaging part.
source_of() {
  local package=$1 version=$2 release=${3:-}
  local dir=$WIN_CACHE/src/$package-$version
  if [[ ! -f $dir/.unpacked ]]; then
    rm -rf "$dir"; mkdir -p "$dir"
    say "fetching the source of $package $version"
    local log=$WIN_CACHE/logs/source-$package.log
    (cd "$dir" && fetch_source "$package" "$version" "$release") >>"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Downloads one source package into the current folder and unpacks it, from
# the system's own Debian archive or, given a release, from that release's.
# Debian serves some packages' upstream tarball but answers 404 for the
# packaging part; then the upstream tarball alone is unpacked.
fetch_source() {
  local package=$1 version=$2 release=$3
  local apt=(apt-get $(apt_source_options "$release"))
  if "${apt[@]}" source "$package=$version"; then return 0; fi
  "${apt[@]}" source --download-only "$package=$version" || true
  local orig
  orig=$(ls ./*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1)
  [[ -n $orig ]] || { echo "no source tarball of $package" >&2; return 1; }
  echo "unpacking only the upstream tarball $orig"
  tar -xf "$orig"
}

# apt's options for asking for sources only, through a private source list
# and private package lists, so that the system's apt sources stay as they
# are and no binary package can come from them: the system's own entries
# (one-line or deb822) turned into deb-src, or, given a release, one deb-src
# entry of that release.
apt_source_options() {
  local release=$1
  local dir=$WIN_CACHE/apt-${release:-system}
  if [[ ! -f $dir/updated ]]; then
    rm -rf "$dir"
    mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
    if [[ -n $release ]]; then
      cat >"$dir/parts/$release-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $release
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    else
      system_sources_as_deb_src "$dir/parts"
    fi
  fi
  local options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/parts"
                 -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache")
  if [[ ! -f $dir/updated ]]; then
    apt-get "${options[@]}" update >&2 && touch "$dir/updated"
  fi
  echo "${options[@]}"
}

# Writes the system's apt entries into folder $1 as source entries.
system_sources_as_deb_src() {
  local parts=$1 f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$parts/system-src.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] && sed 's/^Types:.*$/Types: deb-src/' "$f" >"$parts/$(basename "$f")"
  done
  return 0
}
