// Лунокрай — the place the user chose for the years to come (a zone and a
// wheel) and the texts that name a place. The choice is kept in the settings
// file (app/settings_file.h), read once at start-up and written when the
// settings dialog is accepted; it applies from the next Calculate or Load.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "astro/events.h"
#include "astro/place.h"

namespace lunokrai {

// The place the user chose.
struct PlaceChoice {
  QString zoneName;  // a name of the zone database; empty: the system's zone
  Hemisphere hemisphere = Hemisphere::North;
  friend bool operator==(const PlaceChoice&, const PlaceChoice&) = default;
};

// The place of a choice, its zone loaded now. Throws UnknownZoneError when
// the database no longer holds the zone.
Place PlaceOf(const PlaceChoice& choice);

// «Системный (Europe/Moscow, UTC+03:00)»: the system's zone by its name and
// offset at the Unix time given. Cannot fail.
QString SystemZoneText(int64_t nowUtSecond);

// How the window names the place of the year on show:
// «пояс Australia/Sydney, южное полушарие»; «системный пояс UTC, северное
// полушарие». The zone's name is shown as PrintableZoneName gives it.
// Cannot fail.
QString PlaceText(const std::string& zoneName, bool systemZone, Hemisphere hemisphere);
QString PlaceText(const Place& place);

}  // namespace lunokrai
