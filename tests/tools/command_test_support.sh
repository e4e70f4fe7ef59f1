# What the command-line tests share, sourced by each script after it sets
# program_name (the program's name in the log) and, if the program needs
# more than the fixed environment, program_env (VAR=value words).
#
#   SCRIPT PROGRAM CASE      runs one case: sets program, case_name and a
#                            work folder removed at exit
#   SCRIPT --list            prints the script's case names, one a line

if [[ ${1:-} == --list ]]; then
  sed -n 's/^  \([A-Za-z0-9]*\)).*/\1/p' "$0"
  exit 0
fi
program=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The user's language and regional settings of the runs: the C locale; a
# case may set another (speak=(LANG=en_US.UTF-8 LANGUAGE=en)).
speak=(LC_ALL=C LANG=C)

# Runs the program with a fixed environment (the zone UTC, the language of
# speak, no terminal); sets status and leaves its output in $work/out,
# $work/err.
run() {
  env -i PATH=/usr/bin:/bin TZ=UTC "${speak[@]}" ${program_env[@]+"${program_env[@]}"} "$program" "$@" \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  echo "ran: $program_name$(printf ' [%s]' "$@") -> $status"
}

fail() {
  echo "FAILED: $*" >&2
  failed=1
}

expect_status() { [[ $status == "$1" ]] || fail "exit status $status, expected $1"; }
