#!/usr/bin/env bash
# The installation as a user gets it: `cmake --install` into a DESTDIR under
# an unusual prefix, the tree it makes, the validators of the desktop entry and
# the AppStream metadata, the installed programs' --version and --help, and the
# folder rule (installed: the user's data folder; build folder: beside the
# program).
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

id=local.lunokrai.Lunokrai
prefix=/opt/lunokrai-test
dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >/dev/null
root=$dest$prefix

# The tree, nothing more, nothing outside the prefix.
expected=(
  bin/lunokrai
  bin/lunokrai-scan
  share/applications/$id.desktop
  share/doc/lunokrai/changelog.gz
  share/doc/lunokrai/copyright
  share/icons/hicolor/128x128/apps/$id.png
  share/icons/hicolor/16x16/apps/$id.png
  share/icons/hicolor/256x256/apps/$id.png
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/48x48/apps/$id.png
  share/icons/hicolor/64x64/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
  share/lunokrai/guide/guide.css
  share/lunokrai/guide/guide_en.html
  share/lunokrai/guide/guide_ru.html
  share/lunokrai/guide/window-en.png
  share/lunokrai/guide/window-ru.png
  share/lunokrai/installed
  share/lunokrai/translations/lunokrai_en.qm
  share/lunokrai/translations/lunokrai_ru.qm
  share/man/man1/lunokrai-scan.1.gz
  share/man/man1/lunokrai.1.gz
  share/metainfo/$id.metainfo.xml
)
actual=$(cd "$dest" && find . -type f -o -type l | sed "s|^\.$prefix/||" | sort)
diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual") || fail "installed tree differs (< expected, > installed)"
for program in lunokrai lunokrai-scan; do
  [[ -x $root/bin/$program ]] || fail "$program is not executable"
  zcat "$root/share/man/man1/$program.1.gz" | grep -q '^\.SH NAME' || fail "manual page of $program has no NAME"
done
for size in 16 32 48 64 128 256; do
  file "$root/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "icon of $size pixels"
done
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "desktop entry's icon"
grep -qx "StartupWMClass=$id" "$root/share/applications/$id.desktop" || fail "desktop entry's StartupWMClass"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/share/metainfo/$id.metainfo.xml" ||
  fail "metadata's launchable"

# The guide installed is the build's, byte for byte: the one the window
# opens from the build folder, and the one its tests check.
for file in "$build"/app/guide/*; do
  cmp -s "$file" "$root/share/lunokrai/guide/$(basename "$file")" || fail "installed guide's $(basename "$file")"
done

# The validators, their output shown.
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# The installed programs run.
version=$("$root/bin/lunokrai-scan" --version) || fail "installed lunokrai-scan --version"
[[ $(head -1 <<<"$version") == "lunokrai-scan (Лунокрай) "* ]] || fail "lunokrai-scan --version: $version"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/bin/lunokrai" --version) ||
  fail "installed lunokrai --version without a display"
[[ $(head -1 <<<"$version") == "lunokrai (Лунокрай) "* ]] || fail "lunokrai --version: $version"

# The installed scan finds its translation: English names under an English
# locale, Russian under C whatever LANGUAGE says. Its second report is Imbolc.
second_name() {
  (env -u LC_ALL -u LANGUAGE TZ=UTC "$@" "$root/bin/lunokrai-scan" 2013 || true) | sed -n '2{p;q}' | cut -f5
}
[[ $(second_name LANG=en_GB.UTF-8) == Imbolc ]] || fail "installed lunokrai-scan under en_GB: $(second_name LANG=en_GB.UTF-8)"
[[ $(second_name LC_ALL=C LANGUAGE=en) == Имболк ]] || fail "installed lunokrai-scan under C"
# An eclipse's name, and the calendar of several years, in English as well.
english_scan() { env -u LC_ALL -u LANGUAGE TZ=UTC LANG=en_GB.UTF-8 "$root/bin/lunokrai-scan" "$@"; }
eclipse=$(english_scan 2013 | awk -F'\t' '$4 == "lunar1" { print $5 }')
[[ $eclipse == "Partial lunar eclipse" ]] || fail "installed lunokrai-scan's first lunar eclipse under en_GB: $eclipse"
calendar=$(english_scan 2013..2014 --events eclipses --ics -) || fail "installed lunokrai-scan 2013..2014 --ics -"
for line in "X-WR-CALNAME:Lunokrai 2013–2014" "CATEGORIES:Eclipse" "SUMMARY:Total lunar eclipse"; do
  grep -qxF "$line"$'\r' <<<"$calendar" || fail "the English calendar of 2013..2014 lacks $line"
done

# The folder rule as --help tells it; choosing makes no folder.
# folder_line [VARIABLE=VALUE | -u VARIABLE]... PROGRAM
folder_line() { env -u DISPLAY -u WAYLAND_DISPLAY "$@" --help | grep '^This copy keeps them in '; }
expect_line() {
  local got=$1 want=$2
  [[ $got == "$want" ]] || fail "--help says \"$got\", not \"$want\""
}
expect_line "$(folder_line XDG_DATA_HOME="$work/data" HOME="$work/home" "$root/bin/lunokrai")" \
  "This copy keeps them in $work/data/lunokrai/ (installed: the user's data folder)."
expect_line "$(folder_line -u XDG_DATA_HOME HOME="$work/home" "$root/bin/lunokrai")" \
  "This copy keeps them in $work/home/.local/share/lunokrai/ (installed: the user's data folder)."
expect_line "$(folder_line XDG_DATA_HOME=relative HOME="$work/home" "$root/bin/lunokrai")" \
  "This copy keeps them in $work/home/.local/share/lunokrai/ (installed: the user's data folder)."
[[ ! -e $work/data && ! -e $work/home ]] || fail "choosing the folder made one"
expect_line "$(folder_line XDG_DATA_HOME="$work/data" "$build/app/lunokrai")" \
  "This copy keeps them in $build/app/ (not installed: beside the program)."
# A copy of the installed program file alone, elsewhere, is portable.
mkdir "$work/copy" && cp "$root/bin/lunokrai" "$work/copy/"
expect_line "$(folder_line XDG_DATA_HOME="$work/data" "$work/copy/lunokrai")" \
  "This copy keeps them in $work/copy/ (not installed: beside the program)."
echo "installed tree, validators and folder rule: OK"
