#!/usr/bin/env bash
# Debian's package checker on the package that `cpack -G DEB` makes from the
# build folder: no error and no warning, but those about the maintainer's
# address while the build keeps the default one (lunokrai@localhost, which
# names no mail host; -DLUNOKRAI_PACKAGE_MAINTAINER sets a real one).
#   lintian_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps installs it)"

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/lunokrai_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb")"

# The documents lintian asks for are there and say what they must.
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/share/doc/lunokrai/copyright ./usr/share/doc/lunokrai/changelog.gz; do
  grep -qx -- "$path" <<<"$files" || fail "package lacks $path"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xf - -C "$work" ./usr/share/doc/lunokrai
copyright=$work/usr/share/doc/lunokrai/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
grep -qx 'License: AGPL-3.0-or-later' "$copyright" || fail "copyright names no AGPL-3.0-or-later"
grep -qx 'Files: data/icons/\*' "$copyright" || fail "copyright names no licence for the icon"
grep -q 'GNU AFFERO GENERAL PUBLIC LICENSE' "$copyright" || fail "copyright lacks the licence's text"
zcat "$work/usr/share/doc/lunokrai/changelog.gz" | head -1 | grep -qx "lunokrai ($version) unstable; urgency=medium" ||
  fail "changelog's first line"

maintainer=$(dpkg-deb -f "$deb" Maintainer)
allowed='^$'
[[ $maintainer == *@localhost\> ]] && allowed='^(bogus-mail-host|bogus-mail-host-in-debian-changelog)$'
# Errors and warnings only (lintian's default), as "X: package: tag details".
report=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep -E '^[EW]: ' || true)
echo "$report"
unexpected=$(awk '{print $3}' <<<"$report" | grep -Ev "$allowed" | grep -v '^$' || true)
[[ -z $unexpected ]] || fail "lintian reports: $(echo $unexpected)"
echo "lintian on $(basename "$deb") (Maintainer: $maintainer): OK"
