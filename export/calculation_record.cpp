#include "export/calculation_record.h"

#include "astro/ephemeris.h"
#include "yearfile/place_folder.h"
#include "yearfile/year_folder.h"
#include "yearfile/year_format.h"

namespace lunokrai {

void CalculationRecord::Record(const ScanEvent& report) {
  if (file_ && report.Kind != ekNow) {
    const std::string section = SectionOf(report.Kind);
    std::vector<YearFileEntry> entries;
    if (!placeWritten_) {
      // Every year records its place, the default place's too, so that a
      // year folder taken to a computer in another zone keeps its instants.
      entries = PlaceEntries(place_);
      // The text forms of the values, so that other settings read them alike.
      const std::vector<YearFileEntry> format = FormatEntries(settings_);
      entries.insert(entries.end(), format.begin(), format.end());
    }
    entries.push_back({section, report.Key, MomentText(report.When, settings_)});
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

namespace {

// The year file of the run (YearFileToCalculate), its place's folder made
// where it lies there, or nothing: none asked for, or one there that holds
// another place's year (then named in the result).
std::optional<YearFile> OpenYearFile(const YearRun& run, YearRunResult& result) {
  const CalculationFile target = YearFileToCalculate(run.yearFolder, run.year, run.place);
  if (target.path.empty()) return std::nullopt;
  if (target.otherPlace) {
    result.otherPlaceFile = target.path;
    return std::nullopt;
  }
  // A folder that cannot be made shows at the first write, as the year
  // folder's own does.
  if (target.path != YearFilePath(run.yearFolder, run.year)) MakeFolder(PlaceYearFolder(run.yearFolder, run.place));
  result.yearFile = target.path;
  return std::optional<YearFile>(std::in_place, target.path);
}

}  // namespace

YearRunResult RunYear(const YearRun& run) {
  YearRunResult result;
  std::optional<YearFile> file = OpenYearFile(run, result);
  CalculationRecord record(run.year, file ? &*file : nullptr, run.place, run.writes);
  ScanOptions options;
  options.place = run.place;
  options.exhaustive = run.exhaustive;
  const auto onReport = [&](const ScanEvent& report) {
    if (run.onFound) run.onFound(report);
    record.Record(report);
    if (run.onRecorded) run.onRecorded(report);
  };
  const auto onDay = [&] {
    if (run.onDay) run.onDay();
  };
  try {
    ScanYear(run.year, onReport, onDay, options);
  } catch (const EphemerisError& error) {
    result.error = error.what();
    result.ephemerisFailed = true;
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  // The entries were written without waiting for the disk; now they go there.
  // A year cut short writes nothing of what was kept for the end.
  try {
    if (!result.error || run.writes == YearFileWrites::kEachReport) record.Finish();
  } catch (const std::exception& error) {
    if (!result.error) result.error = error.what();
  }
  if (file) file->Close();
  result.calendar = record.Calendar();
  return result;
}

}  // namespace lunokrai
