# What the Windows build needs on the build machine: the MinGW-w64 cross
# compiler (posix threads, which std::thread needs), Wine to run the tests,
# NSIS for the installer, zip, dpkg-dev for apt-get source, perl for
# libical's generators, and Debian's source archive enabled for apt-get
# source. Sourced after common.sh.

WIN_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine nsis zip dpkg-dev perl ccache
  cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# The Types: line of Debian's own entries gets deb-src beside deb.
enable_debian_sources() {
  local file=/etc/apt/sources.list.d/debian.sources
  [[ -f $file ]] || { say "no $file: enable deb-src for Debian's archive by hand"; return 0; }
  if grep -q '^Types: deb$' "$file"; then
    say "enabling deb-src in $file"
    as_root sed -i 's/^Types: deb$/Types: deb deb-src/' "$file"
    as_root apt-get update >>"$WIN_LOGS/apt.log" 2>&1
  fi
}

install_windows_deps() {
  local missing=() p
  for p in "${WIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [[ ${#missing[@]} -gt 0 ]]; then
    say "installing: ${missing[*]}"
    as_root apt-get update >>"$WIN_LOGS/apt.log" 2>&1
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${missing[@]}" \
      >>"$WIN_LOGS/apt.log" 2>&1
  fi
  enable_debian_sources
}
