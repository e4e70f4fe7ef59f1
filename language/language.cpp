// Лунокрай — the language of the interface.
#include "language/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "astro/events.h"

namespace lunokrai {

namespace {

// An unset variable and one set to nothing both come back empty, so callers need one test for the
// two.
QString Variable(const EnvironmentReader& environment, const char* name) {
  const char* value = environment(name);
  return value ? QString::fromLocal8Bit(value) : QString();
}

// C, POSIX and C.UTF-8 (or C.anything) name the locale without a language.
bool IsPlainLocale(const QString& locale) {
  return locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
         locale.startsWith(QLatin1String("C."));
}

// QLocale parses the name, so "ru", "ru_RU" and "ru_UA" all count.
bool IsRussian(const QString& language) { return QLocale(language).language() == QLocale::Russian; }

// Russian, with its plural forms where the folder holds them.
InterfaceLanguage Russian(const QString& folder) {
  InterfaceLanguage russian;
  russian.Folder = folder;
  auto plurals = std::make_shared<QTranslator>();
  // A file that is missing or holds no texts leaves RussianPlurals null, which CountTranslatorOf
  // then answers with no translator.
  if (plurals->load(QStringLiteral("lunokrai_ru"), folder) && !plurals->isEmpty())
    russian.RussianPlurals = std::move(plurals);
  return russian;
}

// The translator of the texts that show a count: through the application's
// installed translations where there is one, else the language's own file
// (the translation, or Russian's plural forms); none for Russian without them.
CountTranslator CountTranslatorOf(const InterfaceLanguage& language, bool application) {
  if (application) {
    return [](const char* russian, int count) {
      return QCoreApplication::translate(TextContext, russian, nullptr, count).toStdString();
    };
  }
  std::shared_ptr<QTranslator> translation = language.Translation ? language.Translation : language.RussianPlurals;
  if (!translation) return nullptr;
  // The function shares ownership of the translator, so it stays valid for as long as it is held.
  // A text the file lacks comes back empty from QTranslator, and the Russian source is given
  // instead.
  return [translation](const char* russian, int count) {
    const QString text = translation->translate(TextContext, russian, nullptr, count);
    return text.isEmpty() ? std::string(russian) : text.toStdString();
  };
}

// Made on first use and Russian until a SpokenLanguage changes it.
QLocale& CurrentSpokenLocale() {
  static QLocale locale = InterfaceLanguage{}.Locale;
  return locale;
}

}  // namespace

QStringList UserLanguages(const EnvironmentReader& environment, const QStringList& systemLanguages) {
  QString messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = Variable(environment, name);
    if (!messages.isEmpty()) break;
  }
  // This test must precede the next one, which also catches an empty messages locale and would
  // hide the system's languages.
  if (messages.isEmpty() && Variable(environment, "LANGUAGE").isEmpty()) return systemLanguages;
  // An empty list makes ChooseInterfaceLanguage settle on Russian.
  if (messages.isEmpty() || IsPlainLocale(messages)) return {};
  // LANGUAGE "en_GB::de" with LANG "fr_FR.UTF-8" gives en_GB, de, fr_FR.UTF-8: the blank entry is
  // dropped, and the codeset stays on for ChooseInterfaceLanguage to cut.
  QStringList languages = Variable(environment, "LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  languages << messages;
  return languages;
}

QString TranslationsFolder(const std::string& programFolder) {
  return QString::fromStdString(ProgramDataFolder(programFolder)) + QStringLiteral("translations");
}

InterfaceLanguage ChooseInterfaceLanguage(const QStringList& languages, const QString& folder) {
  for (const QString& language : languages) {
    // "en_GB.UTF-8@euro" names the language en_GB.
    const QString name = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // An entry such as "C.UTF-8" has been cut to "C" by now; it is passed over and the search goes
    // on.
    if (name.isEmpty() || IsPlainLocale(name)) continue;
    // Russian is settled before any file is tried, because lunokrai_ru holds plural forms and
    // would otherwise be loaded as a full translation.
    if (IsRussian(name)) return Russian(folder);
    auto translation = std::make_shared<QTranslator>();
    // Tries lunokrai_en_GB.qm, then lunokrai_en.qm.
    if (translation->load(QStringLiteral("lunokrai_") + name, folder) && !translation->isEmpty())
      return {QLocale(name), std::move(translation), nullptr, folder};
  }
  return Russian(folder);
}

// Whether an application exists is decided once, here, so a program with a window must create it
// first. With one, lookups go through its installed translators; without one, the functions call
// the loaded translator directly.
SpokenLanguage::SpokenLanguage(InterfaceLanguage language) : language_(std::move(language)) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application) {
    if (language_.Translation) QCoreApplication::installTranslator(language_.Translation.get());
    if (language_.RussianPlurals) QCoreApplication::installTranslator(language_.RussianPlurals.get());
    qtTexts_ = std::make_unique<QTranslator>();
    const auto loadQtTexts = [this](const QString& folder) {
      return !folder.isEmpty() &&
             qtTexts_->load(language_.Locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    };
    // The second folder is tried only when the first gives nothing; if both fail, qtTexts_ becomes
    // null and the destructor has nothing to remove.
    if (loadQtTexts(language_.Folder) || loadQtTexts(QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qtTexts_.get());
    else
      qtTexts_.reset();
  }
  // The source texts are already Russian, so no lookup is set.
  if (!language_.Translation) {
    SetTextTranslator(nullptr);
  } else if (application) {
    SetTextTranslator([](const char* russian) {
      return QCoreApplication::translate(TextContext, russian).toStdString();
    });
  } else {
    SetTextTranslator([translation = language_.Translation](const char* russian) {
      const QString text = translation->translate(TextContext, russian);
      return text.isEmpty() ? std::string(russian) : text.toStdString();
    });
  }
  SetCountTranslator(CountTranslatorOf(language_, application != nullptr));
  CurrentSpokenLocale() = language_.Locale;
}

// What is reset here belongs to the whole process, so one object should end before the next is
// made. The application is asked for again because it may have ended first; the translators are
// removed before the members that own them are released.
SpokenLanguage::~SpokenLanguage() {
  SetTextTranslator(nullptr);
  SetCountTranslator(nullptr);
  CurrentSpokenLocale() = InterfaceLanguage{}.Locale;
  if (QCoreApplication::instance()) {
    if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
    if (language_.Translation) QCoreApplication::removeTranslator(language_.Translation.get());
    if (language_.RussianPlurals) QCoreApplication::removeTranslator(language_.RussianPlurals.get());
  }
}

QLocale SpokenLocale() { return CurrentSpokenLocale(); }

}  // namespace lunokrai
