// Лунокрай — one year run as Calculate runs it, the same in the window, in
// its calendar export and on the command line (RunYear), and what a
// calculation keeps of each report (CalculationRecord): the year-file entry
// (every report but the current minute's), the place the year was
// calculated for, and the event of the year's calendar. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "astro/moment.h"
#include "astro/place.h"
#include "astro/year_scan.h"
#include "export/calendar.h"
#include "yearfile/year_file.h"
#include "yearfile/year_place.h"

namespace lunokrai {

// When the year file gets the entries: each at once (a calculation, whose
// year file fills as the scan goes), or all in one whole-file replacement at
// Finish (a year scanned for a calendar, so that a scan cut short leaves no
// part of a year).
enum class YearFileWrites { kEachReport, kWholeAtFinish };

class CalculationRecord {
 public:
  // file may be null: the calculation then keeps no year file. place is the
  // place the year is scanned in.
  CalculationRecord(int32_t year, YearFile* file, Place place = DefaultPlace(),
                    YearFileWrites writes = YearFileWrites::kEachReport)
      : file_(file), place_(std::move(place)), writes_(writes), calendar_{year, {}, {}} {}

  // Writes the report's year-file entry at once (unless it is the current
  // minute's; an eclipse's type follows its moment as an entry of its own)
  // and adds it to the calendar. The first entry of the year carries the
  // place's [PLACE] entries in the same write (the default place's too: its
  // zone is named, so that the year keeps its instants on a computer in
  // another zone) and the [FORMAT] record of the text forms in force
  // (year_format.h); a year that fails at its first entry thus leaves no
  // file. Throws YearFileWriteError.
  void Record(const ScanEvent& report);

  // After the scan: writes the entries kept for the end, and syncs the year
  // file to the disk (YearFile::Sync). Throws YearFileWriteError.
  void Finish();

  // The calendar of the reports recorded so far.
  const CalendarYear& Calendar() const { return calendar_; }

 private:
  YearFile* file_;
  Place place_;
  YearFileWrites writes_;
  bool placeWritten_ = false;         // the first entry has been written or kept
  // The text forms of the whole file, as at its start: a change of the
  // user's regional settings during the scan reaches the window's lists,
  // never the file, whose [FORMAT] record names one form.
  RegionalSettings settings_ = CurrentSettings();
  std::vector<YearFileEntry> kept_;   // the entries for Finish
  CalendarYear calendar_;
};

// ---- One year ------------------------------------------------------------------

// What to run: the year, its place, where its year file goes and how it is
// written, and the callbacks.
struct YearRun {
  YearRun(int32_t year, Place place, std::string yearFolder = std::string(),
          YearFileWrites writes = YearFileWrites::kEachReport)
      : year(year), place(std::move(place)), yearFolder(std::move(yearFolder)), writes(writes) {}

  int32_t year;
  Place place;
  // The year folder, ending with "/"; empty: no year file. Which file of
  // it the year goes to is YearFileToCalculate's (place_folder.h): the
  // place's own folder under places/, or the year folder's own YEAR.ini
  // where that holds the place's year or, for the default place, is free.
  std::string yearFolder;
  YearFileWrites writes = YearFileWrites::kEachReport;
  bool exhaustive = false;    // ScanOptions::exhaustive
  OnScanEvent onFound;        // each report as it is found, before its year-file entry
  OnScanEvent onRecorded;     // each report after its year-file entry
  OnScanDay onDay;            // each day, before its first minute
};

// What the year gave.
struct YearRunResult {
  CalendarYear calendar;              // the reports' calendar, whole when there is no error
  std::optional<std::string> error;   // the first failure: the scan's, a callback's or a write's
  bool ephemerisFailed = false;       // that failure is the ephemeris library's (EphemerisError)
  // The path of the run's year file (written from its first report); empty
  // without one.
  std::string yearFile;
  // A year file in the place's own folder that holds another place's year
  // (HoldsYearOf): it is left as it was, its path given here, and the year
  // is run without a year file.
  std::optional<std::string> otherPlaceFile;
};

// Scans the year in its place, records each report (CalculationRecord),
// then finishes the record (writes what was kept, syncs the file) whatever
// the scan gave, and closes the year file. A std::exception from the scan,
// a callback or a write ends the year with its text as the error; any other
// exception a callback throws (a cancellation) passes through at once, with
// nothing written that was kept for the end.
YearRunResult RunYear(const YearRun& run);

}  // namespace lunokrai
