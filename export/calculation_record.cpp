#include "export/calculation_record.h"

namespace lunokrai {

void CalculationRecord::Record(const ScanEvent& report) {
  if (file_ && report.Kind != ekNow) {
    const std::string section = SectionOf(report.Kind);
    file_->WriteMoment(section, report.Key, report.When);
    if (IsEclipse(report.Kind)) file_->WriteValue(section, EclipseTypeKey(report.Key), report.Type);
  }
  AddReport(calendar_, report);
}

}  // namespace lunokrai
