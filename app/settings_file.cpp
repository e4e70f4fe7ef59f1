#include "app/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include "astro/place.h"

namespace lunokrai {

namespace {

const QString ZoneSetting = QStringLiteral("place/zone");
const QString HemisphereSetting = QStringLiteral("place/hemisphere");
const QString EventsSetting = QStringLiteral("calendar/events");
const QString RemindSetting = QStringLiteral("calendar/remind");

// A zone the user chose once and this system no longer knows.
QString UnknownZoneProblem(const QString& name) {
  return QCoreApplication::translate("lunokrai::Place",
                                     "Часовой пояс «%1» из настроек не известен этой системе; взят системный пояс.")
      .arg(QString::fromStdString(PrintableZoneName(name.toStdString())));
}

QString UnreadableSettingsProblem(const QString& path) {
  return QCoreApplication::translate("lunokrai::Place",
                                     "Файл настроек %1 не удалось прочитать; взяты настройки по умолчанию.")
      .arg(path);
}

// Writes the settings through fill; false when the file could not be written.
template <typename Fill>
bool WriteSettings(const Fill& fill) {
  QSettings settings(SettingsFilePath(), QSettings::IniFormat);
  fill(settings);
  settings.sync();
  return settings.status() == QSettings::NoError;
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
  return WriteSettings([&](QSettings& settings) {
    settings.setValue(ZoneSetting, choice.zoneName);
    settings.setValue(HemisphereSetting, QString::fromLatin1(HemisphereKey(choice.hemisphere)));
  });
}

CalendarOptions ReadCalendarOptions() {
  const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
  CalendarOptions options;
  const QString events = settings.value(EventsSetting).toString();
  if (const std::optional<EventChoice> choice = ParseEventChoice(events.toStdString())) options.Events = *choice;
  const QString remind = settings.value(RemindSetting).toString();
  if (const std::optional<Reminder> reminder = ParseReminder(remind.toStdString())) options.Remind = *reminder;
  return options;
}

void WriteCalendarOptions(const CalendarOptions& options) {
  WriteSettings([&](QSettings& settings) {
    settings.setValue(EventsSetting, QString::fromStdString(EventChoiceText(options.Events)));
    settings.setValue(RemindSetting, QString::fromStdString(ReminderText(options.Remind)));
  });
}

}  // namespace lunokrai
