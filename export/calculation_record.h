// Лунокрай — what a calculation keeps of each report, the same in the window
// and on the command line: the year-file entry (every report but the current
// minute's) and the event of the year's calendar. No Qt.
#pragma once

#include <cstdint>

#include "astro/year_scan.h"
#include "export/calendar.h"
#include "yearfile/year_file.h"

namespace lunokrai {

class CalculationRecord {
 public:
  // file may be null: the calculation then keeps no year file.
  CalculationRecord(int32_t year, YearFile* file) : file_(file), calendar_{year, {}, {}} {}

  // Writes the report's year-file entry at once (unless it is the current
  // minute's; an eclipse's type follows its moment as an entry of its own)
  // and adds it to the calendar. Throws YearFileWriteError.
  void Record(const ScanEvent& report);

  // The calendar of the reports recorded so far.
  const CalendarYear& Calendar() const { return calendar_; }

 private:
  YearFile* file_;
  CalendarYear calendar_;
};

}  // namespace lunokrai
