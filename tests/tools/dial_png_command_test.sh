#!/usr/bin/env bash
# lunokrai-dial-png as its users run it: the scale, the SVG drawing and the
# refused command lines.
#
#   dial_png_command_test.sh PROGRAM CASE
#   dial_png_command_test.sh --list        (the case names, one a line)
set -uo pipefail

program_name=lunokrai-dial-png
program_env=(QT_QPA_PLATFORM=offscreen)
source "$(dirname "$0")/command_test_support.sh"

# Width and height of a PNG, from its header.
png_size() {
  python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read(24)
print("%dx%d" % struct.unpack(">II", data[16:24]))' "$1"
}

# The circles of a mark's dot (radius 10, its outline half a pixel in) in an
# SVG, read by an XML parser; fails on a file that does not parse.
svg_dots() {
  python3 -c 'import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
print(sum(1 for e in root.iter("{http://www.w3.org/2000/svg}circle") if e.get("r") == "9.5"))' "$1"
}

# The eclipses' rings in an SVG: one path each, in a group stroked in white
# and filled in dark red (lunar) or orange (solar).
svg_rings() {
  python3 -c 'import sys, xml.etree.ElementTree as tree
svg = "{http://www.w3.org/2000/svg}"
root = tree.parse(sys.argv[1]).getroot()
groups = [g for g in root.iter(svg + "g") if g.get("fill") in ("#c00000", "#ff8c00") and g.get("stroke") == "#ffffff"]
print(sum(len(g.findall(svg + "path")) for g in groups))' "$1"
}

case $case_name in
  MessagesInTheUsersLanguage)
    # A bad year and a failed save, told in English and in Russian.
    while IFS='|' read -r language year_message write_message; do
      read -ra speak <<<"$language"
      run 20x3 "$work/d.png"
      expect_status 2
      [[ $(cat "$work/err") == "$year_message" ]] || fail "$language: $(cat "$work/err")"
      run 2013 "$work/no-such-folder/d.png"
      expect_status 1
      # The last line: Qt may warn before it of its own settings.
      [[ $(tail -n 1 "$work/err") == "$write_message: No such file or directory" ]] || fail "$language: $(cat "$work/err")"
    done <<TABLE
LANG=en_US.UTF-8 LANGUAGE=en|The year is not valid!|Could not write the file $work/no-such-folder/d.png
LANG=ru_RU.UTF-8|Не верно введен год!|Не удалось записать файл $work/no-such-folder/d.png
LC_ALL=C LANGUAGE=en|Не верно введен год!|Не удалось записать файл $work/no-such-folder/d.png
TABLE
    ;;
  BadScaleIsRefused)
    for scale in 0.5 0 x 17 "" 2x; do
      run --scale "$scale" 2013 "$work/dial.png"
      expect_status 2
      grep -q '^usage: lunokrai-dial-png \[--scale K\] YEAR FILE.png|FILE.svg$' "$work/err" || fail "no usage for [$scale]"
    done
    run --scale 2 2013
    expect_status 2
    [[ -z $(ls "$work" | grep dial) ]] || fail "a file was written"
    ;;
  WholeYear2013AtScaleOneAndAHalfAndAsSvg)
    run --scale 1.5 2013 "$work/dial.png"
    expect_status 0
    [[ $(png_size "$work/dial.png") == 1053x963 ]] || fail "PNG size $(png_size "$work/dial.png")"
    marks=$(sed -n 's/.*: \([0-9]*\) marks$/\1/p' "$work/out")
    run 2013 "$work/dial.SVG"
    expect_status 0
    # 2013 has five eclipses: a ring each, a dot for every other mark.
    [[ $(svg_dots "$work/dial.SVG") == $((marks - 5)) && $(svg_rings "$work/dial.SVG") == 5 && $marks -gt 40 ]] ||
      fail "$(svg_dots "$work/dial.SVG") dots and $(svg_rings "$work/dial.SVG") rings in the SVG, $marks marks"
    ;;
  *)
    echo "no case $case_name" >&2
    exit 2
    ;;
esac
exit $failed
