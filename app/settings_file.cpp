/*
 * Reads and writes two groups of settings, the place and the calendar export's options, through a
 * store opened anew for each call. Reading replaces what is missing or unusable with defaults,
 * value by value, and only the place reader reports a problem in words. Both writers go through
 * WriteSettings, which forces the data out before it asks for the status.
 */
#include "app/settings_file.h"

#include <QCoreApplication>
#include <QSettings>

#include "app/platform/settings_store.h"
#include "astro/place.h"

namespace lunokrai {

namespace {

// QSettings takes the part before the slash as the group, so this is "zone" under [place].
// Renaming a key would leave values already stored unread.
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
  const std::unique_ptr<QSettings> settings = OpenSettingsStore();
  fill(*settings);
  // Without this the write could wait for the destructor, and the status below would be read too
  // early to show a failure.
  settings->sync();
  return settings->status() == QSettings::NoError;
}

}  // namespace

QString SettingsFilePath() { return SettingsStoreLocation(); }

ReadChoice ReadPlaceChoice() {
  ReadChoice read;
  const QString path = SettingsFilePath();
  const std::unique_ptr<const QSettings> store = OpenSettingsStore();
  const QSettings& settings = *store;
  if (settings.status() != QSettings::NoError) {
    read.problem = UnreadableSettingsProblem(path);
    // The choice is still the default here: an empty zone name, meaning the system's zone, and
    // north.
    return read;
  }
  const QString zone = settings.value(ZoneSetting).toString();
  if (!zone.isEmpty()) {
    try {
      // Called only to see whether it throws; the loaded zone is dropped. An unknown name leaves
      // zoneName empty but does not stop the hemisphere from being read, so an unknown zone stored
      // with "south" gives the system's zone, south and a message.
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
  const std::unique_ptr<const QSettings> store = OpenSettingsStore();
  const QSettings& settings = *store;
  CalendarOptions options;
  const QString events = settings.value(EventsSetting).toString();
  // The two options are parsed separately, so an unreadable one keeps its default without spoiling
  // the other.
  if (const std::optional<EventChoice> choice = ParseEventChoice(events.toStdString())) options.Events = *choice;
  const QString remind = settings.value(RemindSetting).toString();
  if (const std::optional<Reminder> reminder = ParseReminder(remind.toStdString())) options.Remind = *reminder;
  return options;
}

void WriteCalendarOptions(const CalendarOptions& options) {
  WriteSettings([&](QSettings& settings) {
    // Stored as text in the form ParseEventChoice reads back, so the two must change together.
    settings.setValue(EventsSetting, QString::fromStdString(EventChoiceText(options.Events)));
    settings.setValue(RemindSetting, QString::fromStdString(ReminderText(options.Remind)));
  });
}

}  // namespace lunokrai
