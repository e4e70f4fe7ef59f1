// Лунокрай — the window after the system announced a change of the user's
// regional settings.
#include <QLineEdit>

#include "app/main_window.h"
#include "yearfile/year_file.h"

namespace lunokrai {

// The settings come from the user's locale, as at start-up. An
// announcement that changes none of them redraws nothing.
void TForm1::RegionalSettingsChanged() {
  const RegionalSettings fresh = SettingsFromLocale();
  if (fresh == CurrentSettings()) return;
  SetCurrentSettings(fresh);
  ShowNextEvent();
  if (activity_ != Activity::kIdle || !yearOnShow_ || yearOnShow_->yearFile.empty()) return;
  // The year on show again, as a Load of its file shows it.
  const std::string path = yearOnShow_->yearFile;
  const int32_t year = yearOnShow_->calendar.Year;
  ResetDial();
  YearFile file(path);
  ShowStoredYear(year, file);
}

}  // namespace lunokrai
