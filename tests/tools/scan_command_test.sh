#!/usr/bin/env bash
# The command-line scan as its users see it: the lines, the options, the exit
# statuses and the messages.
#
#   scan_command_test.sh PROGRAM CASE
#   scan_command_test.sh --list        (the case names, one a line)
#
# Each case runs PROGRAM with a fixed environment (the zone UTC, the C locale,
# whose regional settings are the Russian ones, no terminal) and compares what
# it gives with what the case expects. The cases are listed at the end.
set -uo pipefail

program_name=lunokrai-scan
source "$(dirname "$0")/command_test_support.sh"

usage=('Usage: lunokrai-scan [--zone NAME] [--hemisphere north|south] [--year-file DIR]'
       '                     [--ics FILE] [--events KINDS] [--remind WHEN] [--exhaustive]'
       '                     [--] YEAR|FROM..TO'
       '       lunokrai-scan [--zone NAME] [--hemisphere north|south] --next'
       "Try 'lunokrai-scan --help' for more information.")
bad_year='Не верно введен год!'

# Languages a case may speak in instead of the C locale's.
english=(LANG=en_US.UTF-8 LANGUAGE=en)
russian=(LANG=ru_RU.UTF-8 LANGUAGE=ru)

# A file holds exactly the lines given, each ending in a line feed.
expect_lines() {
  local file=$1 what=$2
  shift 2
  if (($# > 0)); then printf '%s\n' "$@" >"$work/expected"; else : >"$work/expected"; fi
  if ! cmp -s "$work/expected" "$file"; then
    fail "$what differs from the expected (< expected, > given)"
    diff "$work/expected" "$file" >&2
  fi
}
expect_text() {
  local stream=$1
  shift
  if [[ $stream == out ]]; then
    expect_lines "$work/out" "standard output" "$@"
  else
    expect_lines "$work/err" "standard error" "$@"
  fi
}

# Exit status, standard output and standard error of a command that ends
# before its first report.
expect_exit() {
  local expected_status=$1 message=$2
  shift 2
  run "$@"
  expect_status "$expected_status"
  expect_text out
  if [[ $message == usage:* ]]; then
    expect_text err "lunokrai-scan: ${message#usage:}" "${usage[@]}"
  else
    expect_text err "$message"
  fi
}

# A folder for year files, and a regular file where one should be: no write
# can succeed there.
mkdir "$work/files"
blocker=$work/blocker
echo "not a folder" >"$blocker"

# The first report of 2014 under UTC, the new moon on New Year's Day; the
# scan takes the December before and half a day.
first_line_2014=$'new-moon\t2014-01-01T11:15\t270.462329\tmoon1\t\tНоволуние: 01.01.2014 11:15:00'

case $case_name in
  # ---- Bad command lines and bad years: status 2, nothing scanned -------------------
  NoYear) expect_exit 2 "usage:a year is needed" ;;
  UnknownOption) expect_exit 2 "usage:unknown option --bogus" --bogus 2013 ;;
  UnknownOptionAfterTheYear) expect_exit 2 "usage:unknown option -x" 2013 -x ;;
  NegativeYearWithoutDashesIsAnOption) expect_exit 2 "usage:unknown option -5" -5 ;;
  YearFileWithoutFolder) expect_exit 2 "usage:--year-file needs a value" 2013 --year-file ;;
  EmptyYearFileFolder)
    # Never a year file at the root of the file system.
    root_file_before=$( [[ -e /2013.ini ]] && stat -c %Y /2013.ini)
    expect_exit 2 "usage:--year-file needs a value that is not empty" --year-file '' 2013
    expect_exit 2 "usage:--year-file needs a value that is not empty" 2013 --year-file ''
    expect_exit 2 "usage:--year-file needs a value that is not empty" --year-file= 2013
    [[ $( [[ -e /2013.ini ]] && stat -c %Y /2013.ini) == "$root_file_before" ]] ||
      fail "a bad line wrote /2013.ini" ;;
  CalendarWithoutPath) expect_exit 2 "usage:--ics needs a value" 2013 --ics ;;
  EmptyCalendarPath) expect_exit 2 "usage:--ics needs a value that is not empty" --ics '' 2013 ;;
  TwoYears) expect_exit 2 "usage:one year only" 2013 2014 ;;
  TwoYearsAroundAnOption) expect_exit 2 "usage:one year only" 2013 --year-file "$work" 2014 ;;
  UnknownZone) expect_exit 2 "usage:unknown time zone Mars/Olympus" --zone Mars/Olympus 2013 ;;
  ZoneThatIsAPath) expect_exit 2 "usage:unknown time zone /etc/localtime" 2013 --zone=/etc/localtime ;;
  BadHemisphere) expect_exit 2 "usage:--hemisphere takes north or south, not west" --hemisphere west 2013 ;;
  BadYearText) expect_exit 2 "$bad_year" 20x3 ;;
  EmptyYearText) expect_exit 2 "$bad_year" "" ;;
  YearPastThe32BitRange) expect_exit 2 "$bad_year" 2147483648 ;;
  LoneDashIsAYearText) expect_exit 2 "$bad_year" - ;;
  DashesEndTheOptions) expect_exit 2 "$bad_year" -- --year-file ;;
  BadYearInARange) expect_exit 2 "$bad_year" 2013..20x3 ;;
  # ---- What a calendar cannot hold, refused before any scan ----------------------------
  BadCalendarChoices)
    events="usage:--events takes holidays, full-moons, new-moons and eclipses, comma-separated, not"
    remind="usage:--remind takes none, 0 or an ISO 8601 duration such as P1D, not"
    expect_exit 2 "$events bogus" --events bogus 2013
    expect_exit 2 "$events holidays," --events holidays, 2013
    expect_exit 2 "$events ,holidays" --events ,holidays 2013
    expect_exit 2 "$remind -P1D" --remind -P1D 2013
    expect_exit 2 "$remind 1D" --remind 1D 2013
    expect_exit 2 "$remind P" --remind P 2013
    # The range's messages as an English-speaking user reads them.
    speak=("${english[@]}")
    range="lunokrai-scan: a calendar holds the years 2 to 3000 in order, at most 100 of them: not"
    for years in 2014..2013 1..5 2999..3001 2000..2100; do
      expect_exit 2 "$range $years" --ics "$work/c.ics" "$years"
    done
    # Without a calendar, in words about the range.
    expect_exit 2 "lunokrai-scan: a range runs from the earlier year to the later, not 2014..2013" 2014..2013
    expect_exit 2 "lunokrai-scan: a range runs from the earlier year to the later, not 2027..2025" 2027..2025
    expect_exit 2 "lunokrai-scan: a range lies within the years 2 to 3000, not 1..5" 1..5
    expect_exit 2 "lunokrai-scan: a range lies within the years 2 to 3000, not 2999..3001" 2999..3001
    expect_exit 2 "lunokrai-scan: a range holds at most 100 years, not 101: 2000..2100" 2000..2100
    expect_exit 2 "lunokrai-scan: a range holds at most 100 years, not 191: 10..200" 10..200
    expect_exit 2 "$range 3001" --ics "$work/c.ics" 3001
    expect_exit 2 "$range 1" --ics - 1
    [[ ! -e $work/c.ics ]] || fail "a refused calendar was written" ;;
  # ---- Messages in the user's language, as the window chooses it --------------------
  MessagesInTheUsersLanguage)
    no_folder=$work/no-such-folder/c.ics
    for language in english russian C; do
      case $language in
        english) speak=("${english[@]}") ;;
        russian) speak=("${russian[@]}") ;;
        C) speak=(LC_ALL=C LANGUAGE=en) ;;  # LANGUAGE counts for nothing under C
      esac
      echo "-- $language"
      if [[ $language == english ]]; then
        expect_exit 2 "The year is not valid!" 20x3
        expect_exit 2 "lunokrai-scan: a range holds at most 100 years, not 191: 10..200" 10..200
        expect_exit 1 "Could not write the file $no_folder: No such file or directory" --ics "$no_folder" 2013
      else
        expect_exit 2 "$bad_year" 20x3
        expect_exit 2 "lunokrai-scan: в диапазоне не больше 100 лет, а не 191: 10..200" 10..200
        expect_exit 2 "lunokrai-scan: диапазон идёт от более раннего года к более позднему, а не 2027..2025" 2027..2025
        expect_exit 2 "lunokrai-scan: диапазон лежит в пределах лет с 2 по 3000, а не 1..5" 1..5
        expect_exit 2 "lunokrai-scan: календарь хранит годы с 2 по 3000 по порядку, не больше 100: а не 1..5" \
          --ics "$work/c.ics" 1..5
        expect_exit 1 "Не удалось записать файл $no_folder: No such file or directory" --ics "$no_folder" 2013
      fi
    done ;;
  # ---- The next event from now: one line, the window's words ------------------------
  NextEventFromAStoppedClock)
    # LUNOKRAI_TEST_NOW stops the clock at a Unix time; the current year is
    # the zone's, and the next year's first event follows the last of a year.
    while IFS='|' read -r now options russian_line english_line; do
      for language in russian english; do
        if [[ $language == russian ]]; then speak=(LC_ALL=C "LUNOKRAI_TEST_NOW=$now"); expected=$russian_line
        else speak=("${english[@]}" "LUNOKRAI_TEST_NOW=$now"); expected=$english_line; fi
        # shellcheck disable=SC2086
        run --next $options
        expect_status 0
        expect_text err
        expect_text out "$expected"
      done
    done <<'TABLE'
1797800000||Следующее событие: Йоль: 21.12.2026 20:51:00, через 23 часа 57 минут|Next event: Yule: 21.12.2026 20:51:00, in 23 hours 57 minutes
1797800000|--hemisphere south|Следующее событие: Лита: 21.12.2026 20:51:00, через 23 часа 57 минут|Next event: Litha: 21.12.2026 20:51:00, in 23 hours 57 minutes
1797800000|--zone Asia/Kolkata|Следующее событие: Йоль: 22.12.2026 02:21:00, через 23 часа 57 минут|Next event: Yule: 22.12.2026 02:21:00, in 23 hours 57 minutes
1797887400||Следующее событие: Полнолуние: 24.12.2026 01:29:00, через 2 дня 4 часа|Next event: Full moon: 24.12.2026 01:29:00, in 2 days 4 hours
1797984000||Следующее событие: Полнолуние: 24.12.2026 01:29:00, через 1 день 1 час|Next event: Full moon: 24.12.2026 01:29:00, in 1 day 1 hour
1798758000||Следующее событие: Новолуние: 07.01.2027 20:25:00, через 6 дней 21 час|Next event: New moon: 07.01.2027 20:25:00, in 6 days 21 hours
1798758000|--zone Australia/Sydney|Следующее событие: Новолуние: 08.01.2027 07:25:00, через 6 дней 21 час|Next event: New moon: 08.01.2027 07:25:00, in 6 days 21 hours
1799353470||Следующее событие: Новолуние: 07.01.2027 20:25:00, меньше чем через минуту|Next event: New moon: 07.01.2027 20:25:00, in less than a minute
TABLE
    speak=(LC_ALL=C)
    expect_exit 2 "usage:--next takes no year, --year-file or --ics" --next 2026
    expect_exit 2 "usage:--next takes no year, --year-file or --ics" --next --ics "$work/c.ics" ;;
  # ---- Help and version in the GNU manner: standard output, status 0 ------------------
  Help)
    run --help
    expect_status 0
    expect_text err
    [[ $(head -1 "$work/out") == "${usage[0]}" ]] || fail "--help does not start with the usage"
    for option in "--zone NAME" "--hemisphere north|south" "--year-file DIR" "--ics FILE" "--events KINDS" \
      "--remind WHEN" "--exhaustive" "--next" "--help" "--version"; do
      grep -qF -- "$option" "$work/out" || fail "--help does not list $option"
    done
    run 2013 --help
    expect_status 0
    [[ $(head -1 "$work/out") == "${usage[0]}" ]] || fail "--help after a year gives no help" ;;
  Version)
    run --version
    expect_status 0
    expect_text err
    [[ $(head -1 "$work/out") == "lunokrai-scan (Лунокрай) "* ]] || fail "--version: $(head -1 "$work/out")" ;;
  # ---- Each line reaches a pipe as soon as it is found -----------------------------------
  FirstLineReachesAPipeAtOnce)
    # The first line reaches the pipe while the scan goes on, so the scan meets
    # the closed pipe at its next line: killed by SIGPIPE (141), or, where
    # SIGPIPE is ignored, stopped with status 1. Fully buffered output would
    # come at the end of a whole year's scan, into an open pipe, with status 0.
    # The exhaustive scan takes a good part of a second between the year's
    # first two events, long enough for head to have closed the pipe; the fast
    # one writes a whole year into the pipe's buffer before head reads a line.
    first=$(env -i PATH=/usr/bin:/bin TZ=UTC LC_ALL=C "$program" --exhaustive 2013 | head -n 1; exit "${PIPESTATUS[0]}")
    status=$?
    [[ $first == $'new-moon\t2013-01-11T19:44\t'* ]] || fail "first line [$first]"
    expect_status 141
    first=$(trap '' PIPE; env -i PATH=/usr/bin:/bin TZ=UTC LC_ALL=C "$program" --exhaustive 2013 2>"$work/err" |
      head -n 1; exit "${PIPESTATUS[0]}")
    status=$?
    expect_status 1
    expect_text err "lunokrai-scan: cannot write to standard output" ;;
  # ---- Years the calendar cannot build: status 1 with the scan's message -------------
  YearZero) expect_exit 1 "''-1.12.1 0:0:0,0'' is not a valid date and time" 0 ;;
  Year10001) expect_exit 1 "''10000.12.1 0:0:0,0'' is not a valid date and time" 10001 ;;
  Year3003TellsWhatTheEphemerisCovers)
    # What the library's error means comes first, then its own text.
    run 3003
    expect_status 1
    [[ -s $work/out ]] || fail "no lines before the ephemeris ended"
    err=$(cat "$work/err")
    [[ $err == "Эфемериды охватывают годы до 3002 включительно: "*"Ошибка библиотеки: "*outside*Moon* ]] ||
      fail "standard error: $err"
    speak=("${english[@]}")
    run 3003
    expect_status 1
    err=$(cat "$work/err")
    [[ $err == "The ephemeris covers the years up to 3002: "*"The library's error: "*outside*Moon* ]] ||
      fail "standard error in English: $err" ;;
  NegativeYearAfterDashes)
    expect_exit 1 "''-6.12.1 0:0:0,0'' is not a valid date and time" -- -5 ;;
  HexadecimalYearAsTheWindowReadsIt)
    expect_exit 1 "''-6.12.1 0:0:0,0'' is not a valid date and time" -- -0x5 ;;
  YearFileFolderAfterTheYear)
    # The folder is the option's, not a second year; no file is made in it.
    expect_exit 1 "''-1.12.1 0:0:0,0'' is not a valid date and time" 0 --year-file "$work/files"
    [[ -z $(ls -A "$work/files") ]] || fail "a failed scan made files in $work/files" ;;
  # ---- A write that fails: the lines reported before it, then status 1 ---------------
  YearFileWriteFailsAfterItsLine)
    run --year-file="$blocker" 2014
    expect_status 1
    expect_text out "$first_line_2014"
    expect_text err "Unable to write to $blocker/2014.ini: Not a directory" ;;
  # ---- One whole year under UTC --------------------------------------------------------
  WholeYear2013WithItsYearFile)
    run 2013 --year-file "$work/files"
    expect_status 0
    expect_text err
    # The current minute's line appears only on a machine whose clock is in 2013.
    grep -v $'^now\t' "$work/out" >"$work/events"
    bad=$(grep -cvP '^(solar|cross-quarter|full-moon|new-moon|lunar-eclipse|solar-eclipse)\t\d{4}-\d\d-\d\dT\d\d:\d\d\t\d{3}\.\d{6}\t[A-Za-z0-9]+\t[^\t]*\t[^\t]+: \d\d\.\d\d\.\d{4}( \d\d:\d\d:\d\d)?$' \
      "$work/events")
    [[ $bad == 0 ]] || fail "$bad lines are not six fields of their kinds"
    head -3 "$work/events" >"$work/first"
    expect_lines "$work/first" "the first three lines" \
      $'new-moon\t2013-01-11T19:44\t280.673973\tmoon1\t\tНоволуние: 11.01.2013 19:44:00' \
      $'cross-quarter\t2013-01-17T08:15\t286.119863\tImbolk\tИмболк\tИмболк: 17.01.2013 08:15:00' \
      $'full-moon\t2013-01-27T04:37\t295.833562\tmoon1\t\tПолнолуние: 27.01.2013 04:37:00'
    for line in \
      $'full-moon\t2013-01-27T04:39\t295.834932\tmoon1\t\tПолнолуние: 27.01.2013 04:39:00' \
      $'solar\t2013-03-20T11:02\t347.384932\tEostara\tОстара\tОстара: 20.03.2013 11:02:00' \
      $'solar\t2013-12-21T17:12\t619.857534\tYule\tЙоль\tЙоль: 21.12.2013 17:12:00' \
      $'lunar-eclipse\t2013-04-25T20:07\t383.265068\tlunar1\tЧастное лунное затмение\tЧастное лунное затмение: 25.04.2013 20:07:00' \
      $'solar-eclipse\t2013-11-03T12:46\t572.332877\tsolar2\tГибридное солнечное затмение\tГибридное солнечное затмение: 03.11.2013 12:46:00'; do
      grep -qxF "$line" "$work/events" || fail "no line: $line"
    done
    cut -f1 "$work/events" | sort | uniq -c | awk '{ print $2, $1 }' | grep -v '^solar ' >"$work/kinds"
    expect_lines "$work/kinds" "the reports of each kind" "cross-quarter 4" "full-moon 24" "lunar-eclipse 3" \
      "new-moon 12" "solar-eclipse 2"
    # The year file: every report but the current minute's, the last one of
    # each key kept; CR LF line ends.
    file=$work/files/2013.ini
    [[ -f $file ]] || fail "no year file $file"
    for entry in "Yule=21.12.2013 17:12:00" "Imbolk=17.01.2013 08:15:00" "moon1=27.01.2013 04:39:00" \
      "moon12=17.12.2013 09:29:00" "lunar1=25.04.2013 20:07:00" "lunar1type=partial" \
      "solar2=03.11.2013 12:46:00" "solar2type=hybrid"; do
      grep -qxF "$entry"$'\r' "$file" 2>/dev/null || fail "the year file has no line $entry"
    done
    # With its place (the system zone's name, the northern wheel) and the
    # record of its text forms: [FORMAT] and its eight entries.
    [[ $(head -3 "$file") == $'[PLACE]\r\nzone=UTC\r\nhemisphere=north\r' ]] ||
      fail "the year file does not begin with its place"
    grep -qxF '[FORMAT]'$'\r' "$file" || fail "the year file records no text forms"
    [[ $(grep -c $'\r$' "$file") == 59 && $(wc -l <"$file") == 59 ]] ||
      fail "the year file does not hold 7 sections and 52 entries, each ending in CR LF" ;;
  # The exhaustive scan is the reference: the default scan's lines and year
  # file are its own, byte for byte.
  WholeYear2013ExhaustiveIsTheSame)
    mkdir -p "$work/exhaustive" "$work/fast"
    run --exhaustive 2013 --year-file "$work/exhaustive"
    expect_status 0
    cp "$work/out" "$work/exhaustive.out"
    run 2013 --year-file "$work/fast"
    expect_status 0
    cmp -s "$work/out" "$work/exhaustive.out" || fail "the report lines differ from the exhaustive scan's"
    cmp -s "$work/fast/2013.ini" "$work/exhaustive/2013.ini" || fail "the year file differs from the exhaustive scan's" ;;
  # A named zone's year is the year that TZ gives, its file too (both record
  # the zone by its name); the southern wheel names the same moments by the
  # turned table.
  WholeYear2013NamedZoneIsThatZonesYearWithItsPlace)
    mkdir -p "$work/named" "$work/tz"
    run --zone Australia/Sydney --year-file "$work/named" --ics "$work/named.ics" 2013
    expect_status 0
    cp "$work/out" "$work/named.out"
    env -i PATH=/usr/bin:/bin TZ=Australia/Sydney LC_ALL=C LANG=C "$program" --year-file "$work/tz" \
      --ics "$work/tz.ics" 2013 >"$work/out" 2>"$work/err" </dev/null || fail "the run under TZ failed"
    cmp -s "$work/out" "$work/named.out" || fail "the report lines differ from the run under TZ"
    cmp -s "$work/tz/2013.ini" "$work/named/places/Australia.Sydney.north/2013.ini" ||
      fail "the year file is not TZ's, in its place's folder"
    [[ $(head -3 "$work/tz/2013.ini") == $'[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=north\r' ]] ||
      fail "TZ's year file does not begin with its place"
    grep -v '^DTSTAMP:' "$work/named.ics" >"$work/named.events"
    grep -v '^DTSTAMP:' "$work/tz.ics" >"$work/tz.events"
    cmp -s "$work/named.events" "$work/tz.events" || fail "the calendars differ"
    grep -qxF $'cross-quarter\t2013-01-17T19:15\t286.571918\tImbolk\tИмболк\tИмболк: 17.01.2013 19:15:00' \
      "$work/named.out" || fail "no Imbolk at 19:15 in Sydney" ;;
  WholeYear2013SouthernWheel)
    mkdir -p "$work/south"
    run --hemisphere south --year-file "$work/south" 2013
    expect_status 0
    for line in \
      $'cross-quarter\t2013-01-17T08:15\t286.119863\tLammas\tЛугнасад\tЛугнасад: 17.01.2013 08:15:00' \
      $'solar\t2013-03-20T11:02\t347.384932\tMabon\tМабон\tМабон: 20.03.2013 11:02:00' \
      $'solar\t2013-12-21T17:12\t619.857534\tLitha\tЛита\tЛита: 21.12.2013 17:12:00'; do
      grep -qxF "$line" "$work/out" || fail "no line: $line"
    done
    [[ $(head -3 "$work/south/places/Etc.UTC.south/2013.ini") == $'[PLACE]\r\nzone=UTC\r\nhemisphere=south\r' ]] ||
      fail "the year file does not begin with its place" ;;
  # The years of two places side by side: the default place's in the folder
  # given, another's in its place's folder; the two names of one zone share
  # it, and a file there of yet another place is left as it was and named.
  YearsOfPlacesStandSideBySide)
    dir=$work/years
    mkdir "$dir"
    run --year-file "$dir" 2013
    expect_status 0
    cp "$dir/2013.ini" "$work/default.ini"
    run --zone Asia/Calcutta --year-file "$dir" 2013
    expect_status 0
    expect_text err
    kolkata=$dir/places/Asia.Kolkata.north/2013.ini
    [[ $(head -3 "$kolkata") == $'[PLACE]\r\nzone=Asia/Calcutta\r\nhemisphere=north\r' ]] ||
      fail "no year of Asia/Calcutta in places/Asia.Kolkata.north"
    cmp -s "$dir/2013.ini" "$work/default.ini" || fail "the default place's year file changed"
    run --zone Asia/Kolkata --year-file "$dir" 2013
    expect_status 0
    expect_text err
    [[ $(head -3 "$kolkata") == $'[PLACE]\r\nzone=Asia/Kolkata\r\nhemisphere=north\r' ]] ||
      fail "the year of the zone's other name was not written in the same folder"
    [[ $(ls "$dir/places") == Asia.Kolkata.north ]] || fail "places holds $(ls "$dir/places")"
    printf '[PLACE]\r\nzone=Europe/Moscow\r\n' >"$kolkata"
    run --zone Asia/Kolkata --year-file "$dir" 2013
    expect_status 0
    expect_text err "lunokrai-scan: файл $kolkata записан для другого места и оставлен как был"
    speak=("${english[@]}")
    run --zone Asia/Kolkata --year-file "$dir" 2013
    expect_status 0
    expect_text err "lunokrai-scan: $kolkata records another place; it was left as it was"
    [[ $(cat "$kolkata") == $'[PLACE]\r\nzone=Europe/Moscow\r' ]] || fail "another place's file was changed"
    cmp -s "$dir/2013.ini" "$work/default.ini" || fail "the default place's year file changed" ;;
  *)
    echo "scan_command_test: no case $case_name" >&2
    exit 2 ;;
esac
exit "$failed"
