#include "export/calculation_record.h"

namespace lunokrai {

void CalculationRecord::Record(const ScanEvent& report) {
  if (file_ && report.Kind != ekNow) file_->WriteMoment(SectionOf(report.Kind), report.Key, report.When);
  AddReport(calendar_, report);
}

}  // namespace lunokrai
