#include "export/calculation_record.h"

#include "yearfile/year_format.h"

namespace lunokrai {

ScanOptions ScanOptionsOf(const YearPlace& place) {
  ScanOptions options;
  options.zone = place.zone;
  options.hemisphere = place.hemisphere;
  options.clock = ClockInZone({}, place.zone);
  return options;
}

void CalculationRecord::Record(const ScanEvent& report) {
  if (file_ && report.Kind != ekNow) {
    const std::string section = SectionOf(report.Kind);
    std::vector<YearFileEntry> entries;
    if (!placeWritten_) {
      if (!IsDefaultPlace(place_) || RecordsPlace(*file_)) entries = PlaceEntries(place_);
      // The text forms of the values, so that other settings read them alike.
      const std::vector<YearFileEntry> format = FormatEntries(CurrentSettings());
      entries.insert(entries.end(), format.begin(), format.end());
    }
    entries.push_back({section, report.Key, MomentText(report.When)});
    // An eclipse's type follows its moment as an entry of its own.
    if (IsEclipse(report.Kind)) entries.push_back({section, EclipseTypeKey(report.Key), report.Type});
    if (writes_ == YearFileWrites::kEachReport) {
      file_->WriteEntries(entries);
    } else {
      kept_.insert(kept_.end(), entries.begin(), entries.end());
    }
    placeWritten_ = true;
  }
  AddReport(calendar_, report);
}

void CalculationRecord::Finish() {
  if (!file_) return;
  if (!kept_.empty()) file_->WriteEntries(kept_);
  kept_.clear();
  file_->Sync();
}

}  // namespace lunokrai
