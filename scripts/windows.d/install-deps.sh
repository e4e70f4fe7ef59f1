# What the Windows build needs on the build machine: the MinGW-w64 cross
# compiler (posix threads, which std::thread needs), Wine to run the tests,
# NSIS for the installer, zip and git (the zip carries the source as git
# archive makes it), dpkg-dev for apt-get source, perl for libical's
# generators, icoutils to read the programs' resources, Qt's own
# translations (architecture-independent, shipped with the program). The
# sources come through a private source list
# (common.sh), which leaves the system's apt sources as they are. Sourced
# after common.sh.

WIN_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine nsis zip git dpkg-dev perl ccache
  cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools
  qt6-translations-l10n icoutils)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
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
}
