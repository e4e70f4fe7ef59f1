#!/usr/bin/python3
"""The calendar of a real year from lunokrai-scan, read back by an independent
parser (python3-icalendar): one event per year-file entry at the scan's
instant, stable and unique UIDs, Cyrillic intact, lines folded as RFC 5545
requires. The second export is the stored year's, as after a Load (one scan
only). A scan that fails writes no calendar.

usage: calendar_check.py LUNOKRAI_SCAN STORED_CALENDAR WORK_FOLDER   (under TZ=UTC)
"""
import datetime
import os
import shutil
import subprocess
import sys

import icalendar  # Debian: python3-icalendar

YEAR = "2013"
SUMMARIES = {"FULLMOON": "Полнолуние", "NEWMOON": "Новолуние"}
HOLIDAYS = {"Eostara": "Остара", "Litha": "Лита", "Mabon": "Мабон", "Yule": "Йоль",
            "Imbolk": "Имболк", "Beltain": "Бельтайн", "Lammas": "Лугнасад", "Samhain": "Самайн"}
ECLIPSES = {("lunar", "penumbral"): "Полутеневое лунное затмение", ("lunar", "partial"): "Частное лунное затмение",
            ("lunar", "total"): "Полное лунное затмение", ("solar", "partial"): "Частное солнечное затмение",
            ("solar", "annular"): "Кольцеобразное солнечное затмение",
            ("solar", "hybrid"): "Гибридное солнечное затмение", ("solar", "total"): "Полное солнечное затмение"}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(program, *args):
    return subprocess.run([program, *args], capture_output=True, timeout=600)


def stored_events(path):
    """(section, key) -> (UT start, summary, label) of each year-file entry.
    Under TZ=UTC the stored local moment ("27.01.2013 04:39:00") is UT."""
    events = {}
    section = None
    entries = []
    with open(path, encoding="utf-8", newline="") as f:
        for line in f.read().split("\r\n"):
            if line.startswith("["):
                section = line[1:-1]
            elif "=" in line:
                entries.append((section, *line.split("=", 1)))
    types = {key[:-len("type")]: value for section, key, value in entries if key.endswith("type")}
    for section, key, value in entries:
        if key.endswith("type"):
            continue  # an eclipse's type: part of its event, no event of its own
        if section in ("FORMAT", "PLACE"):
            continue  # the text forms of the values and the place: no events
        start = datetime.datetime.strptime(value, "%d.%m.%Y %H:%M:%S").replace(tzinfo=datetime.timezone.utc)
        if section == "ECLIPSE":
            summary = ECLIPSES[(key.rstrip("0123456789"), types[key])]
        else:
            summary = SUMMARIES.get(section) or HOLIDAYS[key]
        events[(section, key)] = (start, summary, f"{summary}: {value}")
    return events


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
    scan, stored_calendar, work = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    # The scan's calendar on standard output, alone, and its year file beside;
    # then the stored year's calendar.
    first = run(scan, "--ics", "-", "--year-file", work, YEAR)
    check(first.returncode == 0, f"scan: exit {first.returncode} {first.stderr!r}")
    check(first.stdout.startswith(b"BEGIN:VCALENDAR\r\n"), "--ics -: standard output is not the calendar alone")
    second = run(stored_calendar, work, YEAR)
    check(second.returncode == 0 and second.stderr == b"", f"stored year: {second.returncode} {second.stderr!r}")

    stored = stored_events(os.path.join(work, YEAR + ".ini"))
    check_lines(first.stdout, "first export")
    check_lines(second.stdout, "second export")
    exported = events_by_uid(first.stdout, "first export")
    again = events_by_uid(second.stdout, "second export")

    # The holidays, the moons and the five eclipses of 2013.
    check(len(exported) == len(stored) == 8 + 12 + 12 + 5, f"{len(exported)} events, {len(stored)} year-file entries")
    check(set(exported) == set(again), "the UIDs differ between two exports")
    for (section, key), (start, summary, label) in stored.items():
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
        check(str(event.get("DESCRIPTION")) == label + " (UTC+00:00)", f"{uid}: DESCRIPTION {event.get('DESCRIPTION')}")
        check(again[uid].decoded("DTSTART") == start, f"{uid}: second export starts elsewhere")

    # A year a calendar cannot hold is refused before the scan: no calendar,
    # not even a temporary file.
    failed = run(scan, "--ics", os.path.join(work, "failed.ics"), "--year-file", work, "0")
    check(failed.returncode == 2, f"year 0: exit {failed.returncode}")
    failed_stdout = run(scan, "--ics", "-", "0")
    check(failed_stdout.stdout == b"", "year 0: something on standard output")
    leftovers = sorted(n for n in os.listdir(work) if n.startswith("failed"))
    check(leftovers == [], f"year 0 left {leftovers}")

    # A calendar path that cannot take a file is told before any scan or write.
    refused_folder = os.path.join(work, "refused")
    os.makedirs(refused_folder)
    # The system's reason follows the path.
    for bad, reason in ((os.path.join(work, "missing", "lunokrai-2013.ics"), "No such file or directory"),
                        (work, "Is a directory")):
        refused = run(scan, "--ics", bad, "--year-file", refused_folder, YEAR)
        check(refused.returncode == 1 and refused.stderr.decode() == f"Не удалось записать файл {bad}: {reason}\n"
              and refused.stdout == b"", f"--ics {bad}: {refused.returncode} {refused.stderr!r} {refused.stdout[:80]!r}")
    check(os.listdir(refused_folder) == [], "a refused calendar path let the scan write its year file")

    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(exported)} events checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
