// Лунокрай — what a calculation keeps of each report, the same in the window
// and on the command line: the year-file entry (every report but the current
// minute's), the place the year was calculated for, and the event of the
// year's calendar. No Qt.
#pragma once

#include <cstdint>

#include "astro/year_scan.h"
#include "export/calendar.h"
#include "yearfile/year_file.h"
#include "yearfile/year_place.h"

namespace lunokrai {

// The scan of a place: its zone's minutes, its wheel's names, and the current
// minute as the zone's wall clock shows it (ClockInZone of CurrentClock()).
ScanOptions ScanOptionsOf(const YearPlace& place);

// When the year file gets the entries: each at once (a calculation, whose
// year file fills as the scan goes), or all in one whole-file replacement at
// Finish (a year scanned for a calendar, so that a scan cut short leaves no
// part of a year).
enum class YearFileWrites { kEachReport, kWholeAtFinish };

class CalculationRecord {
 public:
  // file may be null: the calculation then keeps no year file. place is the
  // place the year is scanned in (ScanOptionsOf).
  CalculationRecord(int32_t year, YearFile* file, YearPlace place = DefaultPlace(),
                    YearFileWrites writes = YearFileWrites::kEachReport)
      : file_(file), place_(std::move(place)), writes_(writes), calendar_{year, {}, {}} {}

  // Writes the report's year-file entry at once (unless it is the current
  // minute's; an eclipse's type follows its moment as an entry of its own)
  // and adds it to the calendar. The first entry of the year carries the
  // place's [PLACE] entries in the same write, where the place is not the
  // default one or the file already records a place, and the [FORMAT]
  // record of the text forms in force (year_format.h); a year that fails at
  // its first entry thus leaves no file. Throws YearFileWriteError.
  void Record(const ScanEvent& report);

  // After the scan: writes the entries kept for the end, and syncs the year
  // file to the disk (YearFile::Sync). Throws YearFileWriteError.
  void Finish();

  // The calendar of the reports recorded so far.
  const CalendarYear& Calendar() const { return calendar_; }

 private:
  YearFile* file_;
  YearPlace place_;
  YearFileWrites writes_;
  bool placeWritten_ = false;         // the first entry has been written or kept
  std::vector<YearFileEntry> kept_;   // the entries for Finish
  CalendarYear calendar_;
};

}  // namespace lunokrai
