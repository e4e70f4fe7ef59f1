// Лунокрай — the language of the interface.
//
// The texts are written in Russian; a translation (translations/lunokrai_LL.ts,
// built into lunokrai_LL.qm) gives them in another language. The language
// follows the user's UI languages as gettext reads them: LANGUAGE (a list,
// "en_GB:de"), then the messages locale, the first set and not empty of
// LC_ALL, LC_MESSAGES and LANG; where that locale is C or POSIX (or none is
// set), LANGUAGE does not count and the interface is Russian. Where none of
// them is set at all, as on Windows, the system's display languages count. The first of
// the user's languages that is Russian or has a translation is spoken; with
// none of them, Russian. Dates and times keep the regional settings
// (LC_TIME), whatever the language. Qt Core only.
#pragma once

#include <memory>
#include <string>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "yearfile/year_folder.h"

class QTranslator;

namespace lunokrai {

// The languages the system's own settings give the user's interface, as
// locale names ("en_GB", "ru_RU"): on Windows the user's display languages
// in order (Settings > Time & language); none on other systems, whose
// languages are the environment's. Cannot fail. One file per platform.
QStringList SystemUiLanguages();

// The user's UI languages in order, as locale names ("en_GB.UTF-8", "de"):
// LANGUAGE's entries, then the messages locale; none where the messages
// locale is C, POSIX or C.<codeset>, or unset while LANGUAGE is set. Where
// none of LANGUAGE, LC_ALL, LC_MESSAGES and LANG is set (as on Windows),
// the system's languages. Cannot fail.
QStringList UserLanguages(const EnvironmentReader& environment = ProcessEnvironment,
                          const QStringList& systemLanguages = SystemUiLanguages());

// The folder of the translation files for a program file in programFolder:
// "translations" in the program's data folder (ProgramDataFolder:
// <datadir>/lunokrai/ for a program installed on Linux, else beside the
// program, as the Windows installer and zip lay it out). Cannot fail.
QString TranslationsFolder(const std::string& programFolder);

// The language the interface speaks: Russian (no translation), or a
// translation's language with the translation loaded.
struct InterfaceLanguage {
  QLocale Locale{QLocale::Russian, QLocale::Russia};
  std::shared_ptr<QTranslator> Translation;  // null for Russian
  // For Russian, the plural forms of the texts that show a count
  // (lunokrai_ru.qm: "%n день", "%n дня", "%n дней"); null where the file is
  // missing, and for any other language, whose translation holds its own.
  std::shared_ptr<QTranslator> RussianPlurals;
  // The folder the translations were looked for in; Qt's own texts
  // (qtbase_LL.qm) are looked for there first, where the Windows build
  // ships them.
  QString Folder;
};

// The first of the languages that is Russian or has a lunokrai_*.qm file in
// folder (en_GB finds lunokrai_en_GB.qm, then lunokrai_en.qm); Russian
// comes with its plural forms from the same folder. Cannot fail.
InterfaceLanguage ChooseInterfaceLanguage(const QStringList& languages, const QString& folder);

// While it lives, the program speaks the language: its translation installed
// in the application (if there is one; the texts of the window), Qt's own
// texts (message-box buttons, file and print dialogs) in the same language
// from Debian's qt6-translations-l10n (beside the program's own translations
// where they are shipped with it, else Qt's translations folder), and the translator of the texts without
// Qt (astro/events.h: names, labels, the calendar, counts in their plural
// forms). Without an application
// (lunokrai-scan) only the last. Undone when it ends.
class SpokenLanguage {
 public:
  explicit SpokenLanguage(InterfaceLanguage language);
  ~SpokenLanguage();
  SpokenLanguage(const SpokenLanguage&) = delete;
  SpokenLanguage& operator=(const SpokenLanguage&) = delete;

  const QLocale& Locale() const { return language_.Locale; }

 private:
  InterfaceLanguage language_;
  std::unique_ptr<QTranslator> qtTexts_;
};

// The locale of the language the program speaks now: that of the
// SpokenLanguage alive (the latest made), Russian while none is. What is
// chosen by language rather than by a text (the user's guide) asks this.
// Cannot fail.
QLocale SpokenLocale();

}  // namespace lunokrai
