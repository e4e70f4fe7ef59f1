// Лунокрай — the place the user chose for the years to come (a zone and a
// wheel), kept in the settings file, and the texts that name a place.
//
// The settings file is $XDG_CONFIG_HOME/lunokrai/lunokrai.conf (XDG_CONFIG_HOME
// when it is an absolute path, else ~/.config), an INI file written through
// QSettings:
//
//   [place]
//   zone=Australia/Sydney      (empty or missing: the system's zone)
//   hemisphere=south           (north, the default, or south)
//
// The file is read once, at start-up, and written when the settings dialog
// is accepted. A choice applies from the next Calculate or Load.
#pragma once

#include <QString>

#include "astro/events.h"
#include "yearfile/year_place.h"

namespace lunokrai {

// The place the user chose.
struct PlaceChoice {
  QString zoneName;  // a name of the zone database; empty: the system's zone
  Hemisphere hemisphere = Hemisphere::North;
  friend bool operator==(const PlaceChoice&, const PlaceChoice&) = default;
};

// The settings file's path, computed afresh from the environment. Cannot fail.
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

// The place of a choice, its zone loaded now. Throws UnknownZoneError when
// the database no longer holds the zone.
YearPlace PlaceOf(const PlaceChoice& choice);

// «Системный (Europe/Moscow, UTC+03:00)»: the system's zone by its name and
// offset at the Unix time given. Cannot fail.
QString SystemZoneText(int64_t nowUnixSeconds);

// How the window names the place of the year on show:
// «пояс Australia/Sydney, южное полушарие»; «системный пояс UTC, северное
// полушарие». Cannot fail.
QString PlaceText(const QString& zoneName, bool systemZone, Hemisphere hemisphere);

}  // namespace lunokrai
