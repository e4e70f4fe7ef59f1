#!/usr/bin/env bash
# lunokrai-scan's own options and its output to a pipe: --help and --version
# in the GNU manner, bad command lines (an empty year-file folder among them)
# refused before any scan or write, and each line reaching a pipe as soon as
# it is found.
#   scan_options_test.sh PROGRAM
set -uo pipefail
scan=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export TZ=UTC

# run ARGS...: sets status, out, err.
run() {
  "$scan" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(<"$work/out")
  err=$(<"$work/err")
}

run --help
[[ $status -eq 0 && $out == "Usage: lunokrai-scan "* && -z $err ]] || fail "--help: $status [$out] [$err]"
[[ $out == *"--year-file DIR"* && $out == *"--ics FILE"* && $out == *"--version"* ]] ||
  fail "--help lists the options"
run --version
[[ $status -eq 0 && $out == "lunokrai-scan (Лунокрай) "* && -z $err ]] || fail "--version: $status [$out] [$err]"
run 2013 --help
[[ $status -eq 0 && $out == "Usage: "* ]] || fail "--help after a year: $status"

# Each bad line: status 2, its reason and the usage on standard error, nothing
# on standard output, no year file anywhere (not at the root either).
root_file_before=$( [[ -e /2013.ini ]] && stat -c %Y /2013.ini)
while IFS='|' read -r reason args; do
  eval "set -- $args"
  run "$@"
  [[ $status -eq 2 ]] || fail "[$args] exits $status, not 2"
  [[ -z $out ]] || fail "[$args] printed [$out]"
  [[ $err == "lunokrai-scan: $reason"$'\n'"Usage: lunokrai-scan "* ]] || fail "[$args] says [$err]"
done <<'CASES'
--year-file needs a value that is not empty|--year-file '' 2013
--year-file needs a value that is not empty|2013 --year-file ''
--year-file needs a value that is not empty|--year-file= 2013
--year-file needs a value|2013 --year-file
--ics needs a value that is not empty|--ics '' 2013
--ics needs a value|2013 --ics
unknown option --bogus|--bogus 2013
unknown option -44|-44
a year is needed|
a year is needed|--year-file .
one year only|2013 2014
CASES
[[ $(ls -A "$work") == $'err\nout' ]] || fail "a bad line left files: $(ls -A "$work")"
[[ $( [[ -e /2013.ini ]] && stat -c %Y /2013.ini) == "$root_file_before" ]] || fail "a bad line wrote /2013.ini"

# The first line reaches the pipe while the scan goes on, so the scan meets
# the closed pipe at its next line: killed by SIGPIPE (141), or, where SIGPIPE
# is ignored, stopped with status 1. Fully buffered output would instead come
# at the end of a whole year's scan, into an open pipe, with status 0.
first=$("$scan" 2013 | head -n 1; exit "${PIPESTATUS[0]}")
status=$?
[[ $first == "new-moon	2013-01-11T19:44	"* ]] || fail "first line [$first]"
[[ $status -eq 141 ]] || fail "the scan went on after the pipe closed: status $status"
first=$(trap '' PIPE; "$scan" 2013 2>"$work/err" | head -n 1; exit "${PIPESTATUS[0]}")
status=$?
[[ $status -eq 1 && $(<"$work/err") == "lunokrai-scan: cannot write to standard output" ]] ||
  fail "with SIGPIPE ignored: status $status, [$(<"$work/err")]"

[[ $failures -eq 0 ]] && echo "lunokrai-scan options and output: OK"
exit $((failures > 0))
