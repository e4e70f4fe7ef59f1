/*
 * Resolves the user's choice to a place and words zones and hemispheres for display. The texts are
 * translated through QCoreApplication with an explicit context, since free functions have no tr()
 * of their own.
 */
#include "app/place.h"

#include <QCoreApplication>

#include "app/qt_text.h"

namespace lunokrai {

Place PlaceOf(const PlaceChoice& choice) { return PlaceOf(choice.zoneName.toStdString(), choice.hemisphere); }

QString SystemZoneText(int64_t nowUtSecond) {
  const Zone system = Zone::System();
  return QCoreApplication::translate("lunokrai::Place", "Системный (%1, %2)")
      .arg(ToQString(PrintableZoneName(system.Name())), ToQString(UtcOffsetText(system.UtcOffsetAt(nowUtSecond))));
}

QString PlaceText(const Place& place) {
  // Unpacks the place for the overload below, which alone holds the wording.
  return PlaceText(place.zone.Name(), place.zone.IsSystem(), place.hemisphere);
}

QString PlaceText(const std::string& zoneName, bool systemZone, Hemisphere hemisphere) {
  const QString zone = systemZone ? QCoreApplication::translate("lunokrai::Place", "системный пояс")
                                  : QCoreApplication::translate("lunokrai::Place", "пояс");
  const QString wheel = hemisphere == Hemisphere::South
                            ? QCoreApplication::translate("lunokrai::Place", "южное полушарие")
                            : QCoreApplication::translate("lunokrai::Place", "северное полушарие");
  // One arg call with three texts fills the markers in a single pass, so a "%2" inside a zone name
  // would not be replaced.
  return QStringLiteral("%1 %2, %3").arg(zone, ToQString(PrintableZoneName(zoneName)), wheel);
}

}  // namespace lunokrai
