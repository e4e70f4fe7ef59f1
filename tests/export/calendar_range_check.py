#!/usr/bin/python3
"""Calendars of several years, with a choice of events and reminders, from
lunokrai-scan, read back by an independent parser (python3-icalendar): a
three-year calendar holds exactly the events of the three one-year calendars
(UIDs, starts, summaries), as many as the three year files' entries; each
kind of event is there or not as chosen; each alarm's trigger is the one
asked for.

usage: calendar_range_check.py LUNOKRAI_SCAN WORK_FOLDER   (under TZ=UTC)
"""
import datetime
import os
import shutil
import subprocess
import sys

import icalendar  # Debian: python3-icalendar

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def calendar_of(scan, *args):
    done = subprocess.run([scan, "--ics", "-", *args], capture_output=True, timeout=600)
    check(done.returncode == 0, f"{args}: exit {done.returncode} {done.stderr!r}")
    return icalendar.Calendar.from_ical(done.stdout)


def events(calendar):
    """UID -> (start, summary) of each event."""
    return {str(e.get("UID")): (e.decoded("DTSTART"), str(e.get("SUMMARY"))) for e in calendar.walk("VEVENT")}


def year_file_entries(path):
    """The entries that are moments: an eclipse's type is no event of its own,
    nor is the place in [PLACE] or the record of the values' text forms in
    [FORMAT]."""
    count, section = 0, None
    with open(path, encoding="utf-8", newline="") as f:
        for line in f.read().split("\r\n"):
            if line.startswith("["):
                section = line[1:-1]
            elif "=" in line and section not in ("FORMAT", "PLACE") and not line.split("=")[0].endswith("type"):
                count += 1
    return count


def main():
    scan, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    # Three years in one calendar, and each alone.
    whole = calendar_of(scan, "--year-file", work, "2023..2025")
    check(str(whole.get("X-WR-CALNAME")) == "Лунокрай 2023–2025", f"X-WR-CALNAME {whole.get('X-WR-CALNAME')}")
    together = events(whole)
    apart = {}
    for year in ("2023", "2024", "2025"):
        one = calendar_of(scan, year)
        check(str(one.get("X-WR-CALNAME")) == "Лунокрай " + year, f"{year}: X-WR-CALNAME")
        apart.update(events(one))
    check(together == apart, "the three-year calendar is not the union of its years' calendars")
    entries = sum(year_file_entries(os.path.join(work, y + ".ini")) for y in ("2023", "2024", "2025"))
    check(len(together) == entries, f"{len(together)} events, {entries} year-file entries")

    # The choice of events, and the reminders.
    kinds = {"holidays": lambda uid: "-sun-" in uid or "-moon-" in uid,
             "full-moons": lambda uid: "-fullmoon-" in uid,
             "new-moons": lambda uid: "-newmoon-" in uid,
             "eclipses": lambda uid: "-eclipse-" in uid}
    for choice in ("holidays", "full-moons", "new-moons", "eclipses", "holidays,new-moons",
                   "full-moons,holidays,new-moons,eclipses"):
        chosen = events(calendar_of(scan, "--events", choice, "2024"))
        for kind, of_kind in kinds.items():
            expected = {u for u in apart if u.startswith("2024-") and of_kind(u)} if kind in choice.split(",") else set()
            check({u for u in chosen if of_kind(u)} == expected, f"--events {choice}: the {kind} differ")
    reminders = {"none": None, "0": datetime.timedelta(0), "P1D": -datetime.timedelta(days=1),
                 "PT2H": -datetime.timedelta(hours=2), "P1DT12H": -datetime.timedelta(days=1, hours=12)}
    for remind, trigger in reminders.items():
        calendar = calendar_of(scan, "--events", "holidays", "--remind", remind, "2024")
        for event in calendar.walk("VEVENT"):
            alarms = event.walk("VALARM")
            if trigger is None:
                check(alarms == [], f"--remind {remind}: an alarm")
                continue
            check(len(alarms) == 1, f"--remind {remind}: {len(alarms)} alarms")
            for alarm in alarms:
                check(str(alarm.get("ACTION")) == "DISPLAY", f"--remind {remind}: ACTION")
                check(alarm.decoded("TRIGGER") == trigger, f"--remind {remind}: TRIGGER {alarm.decoded('TRIGGER')}")
                check(str(alarm.get("DESCRIPTION")) == str(event.get("SUMMARY")), f"--remind {remind}: DESCRIPTION")

    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(together)} events checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
