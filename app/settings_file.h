// Лунокрай — the settings file, its one owner: every group of it is read and
// written here.
//
// On Linux the file is $XDG_CONFIG_HOME/lunokrai/lunokrai.conf
// (XDG_CONFIG_HOME when it is an absolute path, else ~/.config), an INI file
// written through QSettings; on Windows the same keys are in the registry in
// the user's profile for an installed copy, in lunokrai.ini beside a
// portable one (app/platform/settings_store.h):
//
//   [place]
//   zone=Australia/Sydney      (empty or missing: the system's zone)
//   hemisphere=south           (north, the default, or south)
//   [calendar]
//   events=holidays,full-moons (the calendar export's kinds of event)
//   remind=P1D                 (none, 0 or an ISO 8601 duration)
#pragma once

#include <QString>

#include "app/place.h"
#include "export/calendar.h"

namespace lunokrai {

// The settings file's path (on Windows, the store's registry key), computed
// afresh from the environment. Cannot fail.
QString SettingsFilePath();

// What the settings file gives: the choice, and a message for the user when
// the file could not be read, was broken or named a zone this system does
// not know (the defaults stand in for what was wrong). Cannot fail.
struct ReadChoice {
  PlaceChoice choice;
  QString problem;  // empty when all was well
};
ReadChoice ReadPlaceChoice();

// Writes the choice to the settings file; false when it could not.
bool WritePlaceChoice(const PlaceChoice& choice);

// The last choice of events and reminder of the calendar export; the
// defaults (every kind, no reminder) where the file holds nothing readable.
// The years are not kept: the year on show is proposed. Cannot fail.
CalendarOptions ReadCalendarOptions();
void WriteCalendarOptions(const CalendarOptions& options);

}  // namespace lunokrai
