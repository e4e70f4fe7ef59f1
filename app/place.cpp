#include "app/place.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace lunokrai {

namespace {

const QString ZoneSetting = QStringLiteral("place/zone");
const QString HemisphereSetting = QStringLiteral("place/hemisphere");

QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

// A zone the user chose once and this system no longer knows.
QString UnknownZoneProblem(const QString& name) {
  return QCoreApplication::translate("lunokrai::Place",
                                     "Часовой пояс «%1» из настроек не известен этой системе; взят системный пояс.")
      .arg(name);
}

QString UnreadableSettingsProblem(const QString& path) {
  return QCoreApplication::translate("lunokrai::Place",
                                     "Файл настроек %1 не удалось прочитать; взяты настройки по умолчанию.")
      .arg(path);
}

}  // namespace

QString SettingsFilePath() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/lunokrai/lunokrai.conf");
}

ReadChoice ReadPlaceChoice() {
  ReadChoice read;
  const QString path = SettingsFilePath();
  const QSettings settings(path, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    read.problem = UnreadableSettingsProblem(path);
    return read;
  }
  const QString zone = settings.value(ZoneSetting).toString();
  if (!zone.isEmpty()) {
    try {
      Zone::Named(zone.toStdString());
      read.choice.zoneName = zone;
    } catch (const UnknownZoneError&) {
      read.problem = UnknownZoneProblem(zone);
    }
  }
  read.choice.hemisphere =
      HemisphereOfKey(settings.value(HemisphereSetting).toString().toStdString()).value_or(Hemisphere::North);
  return read;
}

bool WritePlaceChoice(const PlaceChoice& choice) {
  QSettings settings(SettingsFilePath(), QSettings::IniFormat);
  settings.setValue(ZoneSetting, choice.zoneName);
  settings.setValue(HemisphereSetting, QString::fromLatin1(HemisphereKey(choice.hemisphere)));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

YearPlace PlaceOf(const PlaceChoice& choice) {
  if (choice.zoneName.isEmpty()) return {Zone::System(), choice.hemisphere};
  return {Zone::Named(choice.zoneName.toStdString()), choice.hemisphere};
}

QString SystemZoneText(int64_t nowUnixSeconds) {
  const Zone system = Zone::System();
  return QCoreApplication::translate("lunokrai::Place", "Системный (%1, %2)")
      .arg(ToQString(system.Name()), ToQString(UtcOffsetText(system.UtcOffsetAt(nowUnixSeconds))));
}

QString PlaceText(const QString& zoneName, bool systemZone, Hemisphere hemisphere) {
  const QString zone = systemZone ? QCoreApplication::translate("lunokrai::Place", "системный пояс")
                                  : QCoreApplication::translate("lunokrai::Place", "пояс");
  const QString wheel = hemisphere == Hemisphere::South
                            ? QCoreApplication::translate("lunokrai::Place", "южное полушарие")
                            : QCoreApplication::translate("lunokrai::Place", "северное полушарие");
  return QStringLiteral("%1 %2, %3").arg(zone, zoneName, wheel);
}

}  // namespace lunokrai
