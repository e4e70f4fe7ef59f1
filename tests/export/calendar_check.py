#!/usr/bin/python3
"""The calendar of a real year from lunokrai-scan, read back by an independent
parser (python3-icalendar): one event per year-file entry at the scan's
instant, stable and unique UIDs, Cyrillic intact, lines folded as RFC 5545
requires. A scan that fails writes no calendar.

usage: calendar_check.py LUNOKRAI_SCAN WORK_FOLDER   (run under TZ=UTC)
"""
import datetime
import os
import shutil
import subprocess
import sys

import icalendar  # Debian: python3-icalendar

YEAR = "2013"
SECTIONS = {"solar": "SUN", "cross-quarter": "Moon", "full-moon": "FULLMOON", "new-moon": "NEWMOON"}
SUMMARIES = {"full-moon": "Полнолуние", "new-moon": "Новолуние"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(scan, *args):
    return subprocess.run([scan, *args], capture_output=True, timeout=600)


def reported_events(report_lines):
    """(section, key) -> (UT start, summary, label) of the last report of each."""
    events = {}
    for line in report_lines.decode("utf-8").splitlines():
        kind, when, _angle, key, name, label = line.split("\t")
        if kind == "now":
            continue
        start = datetime.datetime.strptime(when, "%Y-%m-%dT%H:%M").replace(tzinfo=datetime.timezone.utc)
        events[(SECTIONS[kind], key)] = (start, SUMMARIES.get(kind, name), label)
    return events


def year_file_entries(path):
    with open(path, encoding="utf-8") as f:
        return sum(1 for line in f if "=" in line and not line.startswith("["))


def check_lines(raw, name):
    check(raw.endswith(b"\r\n"), f"{name}: the last line has no CR LF")
    for number, line in enumerate(raw.split(b"\r\n")[:-1], 1):
        check(b"\n" not in line and b"\r" not in line, f"{name}:{number}: a bare line end")
        check(len(line) <= 75, f"{name}:{number}: {len(line)} octets")
        check(not (line.startswith(b" ") and 0x80 <= line[1] < 0xC0),
              f"{name}:{number}: folded inside a UTF-8 character")
    raw.decode("utf-8")  # raises on broken UTF-8


def events_by_uid(raw, name):
    calendar = icalendar.Calendar.from_ical(raw)
    check(str(calendar.get("VERSION")) == "2.0", f"{name}: VERSION")
    check(str(calendar.get("X-WR-CALNAME")) == "Лунокрай " + YEAR, f"{name}: X-WR-CALNAME")
    check(str(calendar.get("PRODID")).startswith("-//Лунокрай//Лунокрай "), f"{name}: PRODID")
    events = {}
    for event in calendar.walk("VEVENT"):
        uid = str(event.get("UID"))
        check(uid not in events, f"{name}: UID {uid} twice")
        events[uid] = event
    return events


def main():
    scan, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    first_path = os.path.join(work, "lunokrai-2013.ics")

    # The first export beside the year file, with the report lines; the second
    # on standard output, alone.
    first = run(scan, "--ics", first_path, "--year-file", work, YEAR)
    check(first.returncode == 0, f"scan: exit {first.returncode} {first.stderr!r}")
    second = run(scan, "--ics", "-", YEAR)
    check(second.returncode == 0, f"scan to stdout: exit {second.returncode} {second.stderr!r}")
    check(second.stdout.startswith(b"BEGIN:VCALENDAR\r\n"), "--ics -: standard output is not the calendar alone")

    reported = reported_events(first.stdout)
    with open(first_path, "rb") as f:
        first_raw = f.read()
    check_lines(first_raw, "first export")
    check_lines(second.stdout, "second export")
    exported = events_by_uid(first_raw, "first export")
    again = events_by_uid(second.stdout, "second export")

    entries = year_file_entries(os.path.join(work, YEAR + ".ini"))
    check(len(exported) == entries == len(reported), f"{len(exported)} events, {entries} year-file entries, "
                                                     f"{len(reported)} reported keys")
    check(set(exported) == set(again), "the UIDs differ between two exports")
    for (section, key), (start, summary, label) in reported.items():
        uid = f"{YEAR}-{section}-{key}@lunokrai".lower()
        event = exported.get(uid)
        if event is None:
            failures.append(f"{uid}: missing")
            continue
        check(event.decoded("DTSTART") == start, f"{uid}: starts {event.decoded('DTSTART')}, scanned {start}")
        check(event.decoded("DTSTART").utcoffset() == datetime.timedelta(0), f"{uid}: not in UTC")
        check(event.decoded("DURATION") == datetime.timedelta(minutes=1), f"{uid}: duration")
        check(str(event.get("TRANSP")) == "TRANSPARENT", f"{uid}: TRANSP")
        check(str(event.get("SUMMARY")) == summary, f"{uid}: SUMMARY {event.get('SUMMARY')} for {summary}")
        check(str(event.get("DESCRIPTION")) == label, f"{uid}: DESCRIPTION {event.get('DESCRIPTION')}")
        check(again[uid].decoded("DTSTART") == start, f"{uid}: second export starts elsewhere")

    # A year the scan cannot take: no calendar, not even a temporary file.
    failed = run(scan, "--ics", os.path.join(work, "failed.ics"), "0")
    check(failed.returncode == 1, f"year 0: exit {failed.returncode}")
    failed_stdout = run(scan, "--ics", "-", "0")
    check(failed_stdout.stdout == b"", "year 0: something on standard output")
    leftovers = sorted(n for n in os.listdir(work) if n.startswith("failed"))
    check(leftovers == [], f"year 0 left {leftovers}")

    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(exported)} events checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
