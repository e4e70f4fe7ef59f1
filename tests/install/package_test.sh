#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it from the build folder: its
# file name, its control data (dependencies from dpkg-shlibdeps, the fonts
# the window uses, Qt's Russian texts recommended) and its files.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/lunokrai_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") among: $(ls "$work")"

dpkg-deb -f "$deb" Package Version Section Maintainer Depends
[[ $(dpkg-deb -f "$deb" Package) == lunokrai ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version"
[[ -n $(dpkg-deb -f "$deb" Section) && -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "section or maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "description"
depends=$(dpkg-deb -f "$deb" Depends)
# The Swiss Ephemeris is linked from its archive (libswe-dev): no libswe2.0.
! grep -Eq "(^|, )libswe" <<<"$depends" || fail "Depends names libswe, which is linked in: $depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
  libqt6printsupport6 libqt6svg6 libical3 fonts-dejavu-core fonts-urw-base35 fonts-wine; do
  grep -Eq "(^|, )${package//+/\\+}( \(|,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

[[ $(dpkg-deb -f "$deb" Recommends) == qt6-translations-l10n ]] ||
  fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/lunokrai ./usr/bin/lunokrai-scan ./usr/share/lunokrai/installed \
  ./usr/share/applications/local.lunokrai.Lunokrai.desktop ./usr/share/man/man1/lunokrai.1.gz \
  ./usr/share/lunokrai/translations/lunokrai_en.qm ./usr/share/lunokrai/translations/lunokrai_ru.qm \
  ./usr/share/lunokrai/guide/guide_ru.html ./usr/share/lunokrai/guide/guide_en.html \
  ./usr/share/lunokrai/guide/guide.css; do
  grep -qx -- "$path" <<<"$files" || fail "package lacks $path"
done
echo "package $(basename "$deb"): OK"
