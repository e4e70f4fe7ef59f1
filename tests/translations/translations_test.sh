#!/usr/bin/env bash
# Every text for people has its translation in each .ts file: lupdate over
# the sources leaves each file as it is in the repository (no new, changed or
# vanished text), and no entry is unfinished or empty.
#   translations_test.sh LUPDATE SOURCE_DIR TS_FILE... -- SOURCE...
set -euo pipefail
lupdate=$1 source_dir=$2
shift 2
ts_files=()
while [[ $1 != -- ]]; do ts_files+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for ts in "${ts_files[@]}"; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  "$lupdate" -silent -no-obsolete -locations none -I "$source_dir" "$@" -ts "$work/$name" >/dev/null
  diff -u "$ts" "$work/$name" || fail "$name is not up to date with the sources (cmake --build BUILD --target update_translations)"
  if grep -nE 'type="(unfinished|vanished|obsolete)"|<translation></translation>|<translation/>' "$ts"; then
    fail "$name has texts without a translation"
  fi
  count=$(grep -c '<translation>' "$ts")
  [[ $count -gt 0 ]] || fail "$name holds no translation"
  echo "$name: $count texts, each translated"
done

# The Russian plural forms: every text that shows a count (numerus="yes" in
# the translations) has its three Russian forms in lunokrai_ru.ts.
ru_ts="$source_dir/translations/lunokrai_ru.ts"
[[ -f $ru_ts ]] || fail "lunokrai_ru.ts is missing"
numerus_sources() {
  awk '/<message numerus="yes">/{m=1} m&&/<source>/{s=$0} m&&/<comment>/{c=$0} /<\/message>/{if(m)print s c; m=0; s=""; c=""}' "$1" | sort -u
}
missing=$(comm -23 <(numerus_sources "${ts_files[0]}") <(numerus_sources "$ru_ts"))
[[ -z $missing ]] || fail "lunokrai_ru.ts lacks the Russian plural forms of: $missing"
forms=$(grep -c '<numerusform>' "$ru_ts")
[[ $forms -eq $((3 * $(numerus_sources "$ru_ts" | wc -l))) ]] || fail "lunokrai_ru.ts: each text needs three forms"
echo "lunokrai_ru.ts: $(numerus_sources "$ru_ts" | wc -l) texts with their plural forms"
