// «Справка» → «Руководство» (F1): the user's guide in the window's language,
// handed to the desktop's browser as a file URL; a guide that is missing, or a
// browser that cannot be started, told in a message. The guide opened is the
// build's own copy (app/guide), the one a program run from the build folder
// finds.
#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/about_box.h"
#include "app/user_guide.h"
#include "language/language.h"
#include "tests/app/window_fixture.h"
#include "yearfile/year_folder.h"

namespace lunokrai::testing {
namespace {

const QString BuildGuideFolder = QStringLiteral(LUNOKRAI_GUIDE_DIR "/");

// The lang attribute of a page's <html> element; empty where there is none.
QString PageLanguage(const QString& path) {
  QFile page(path);
  if (!page.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(page.readAll());
  const qsizetype at = text.indexOf(QStringLiteral("<html lang=\""));
  if (at < 0) return {};
  const qsizetype from = at + 12;
  return text.mid(from, text.indexOf(QLatin1Char('"'), from) - from);
}

class GuideTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetUserGuideFolder(BuildGuideFolder);
  }
  void TearDown() override {
    WindowTest::TearDown();
    SetUserGuideFolder(QString());
    spoken.reset();
  }

  // The program speaks the first of these languages that it has, as at its start.
  void Speak(const QStringList& languages) {
    spoken.reset();
    spoken =
        std::make_unique<SpokenLanguage>(ChooseInterfaceLanguage(languages, QStringLiteral(LUNOKRAI_TRANSLATIONS_DIR)));
  }

  // A new window, on show and active, so that its shortcuts work.
  void OpenActiveWindow() {
    OpenWindow();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }

  void PressF1() { QTest::keyClick(Window().windowHandle(), Qt::Key_F1); }

  std::unique_ptr<SpokenLanguage> spoken;
};

TEST_F(GuideTest, TheGuideStandsAboveAboutWithF1) {
  OpenWindow();
  const QList<QAction*> entries = Child<QMenu>("HelpMenu")->actions();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->objectName(), "GuideAction");
  EXPECT_EQ(entries[0]->text(), QStringLiteral("&Руководство"));
  EXPECT_EQ(entries[0]->shortcut().toString(), "F1");
  EXPECT_EQ(entries[1]->objectName(), "AboutAction");
}

// The window's language chooses the page: English for an English window,
// Russian for every other (Russian itself, C, a language without a
// translation). F1 and the menu entry open the same page.
TEST_F(GuideTest, F1OpensTheGuideInTheWindowsLanguage) {
  const struct {
    QStringList languages;
    QString page;
    QString language;
  } table[] = {
      {{}, "guide_ru.html", "ru"},
      {{"ru_RU.UTF-8"}, "guide_ru.html", "ru"},
      {{"de_DE.UTF-8"}, "guide_ru.html", "ru"},
      {{"en_GB.UTF-8"}, "guide_en.html", "en"},
      {{"de", "en_US.UTF-8"}, "guide_en.html", "en"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.languages.join(':').toStdString());
    Speak(row.languages);
    OpenActiveWindow();
    openedUrls.clear();
    PressF1();
    Child<QAction>("GuideAction")->trigger();
    const QUrl page = QUrl::fromLocalFile(BuildGuideFolder + row.page);
    EXPECT_EQ(openedUrls, std::vector<QUrl>({page, page}));
    EXPECT_EQ(PageLanguage(page.toLocalFile()), row.language);
    EXPECT_TRUE(messages.empty());
  }
}

// In the open «Справка», Р or H (the same key in the Latin layout) chooses
// «Руководство».
TEST_F(GuideTest, TheGuidesMnemonicWorksUnderEitherLayout) {
  OpenActiveWindow();
  for (const QString& letter : {QStringLiteral("р"), QStringLiteral("h")}) {
    SCOPED_TRACE(letter.toStdString());
    openedUrls.clear();
    auto* help = Child<QMenu>("HelpMenu");
    Child<QMenuBar>("MenuBar")->setActiveAction(help->menuAction());
    ASSERT_TRUE(help->isVisible());
    QTest::sendKeyEvent(QTest::Click, help, Qt::Key(letter.at(0).toUpper().unicode()), letter, Qt::NoModifier);
    EXPECT_EQ(openedUrls, std::vector<QUrl>({QUrl::fromLocalFile(BuildGuideFolder + "guide_ru.html")}));
  }
  EXPECT_TRUE(messages.empty());
}

// A folder without the page: nothing is handed to the desktop, and a plain
// message names the file, in the window's language.
TEST_F(GuideTest, AMissingGuideIsToldWithItsPath) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const QString folder = empty.path() + "/guide/";
  const struct {
    QStringList languages;
    QString text;
  } table[] = {
      {{}, "Руководство пользователя не найдено: нет файла «" + folder + "guide_ru.html»."},
      {{"en_GB.UTF-8"}, "The user's guide was not found: there is no file “" + folder + "guide_en.html”."},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.languages.join(':').toStdString());
    Speak(row.languages);
    SetUserGuideFolder(folder);
    OpenActiveWindow();
    messages.clear();
    PressF1();
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), row.text}}));
  }
}

TEST_F(GuideTest, ABrowserThatCannotStartIsAnError) {
  OpenActiveWindow();
  desktopOpens = false;
  PressF1();
  const QString page = BuildGuideFolder + "guide_ru.html";
  EXPECT_EQ(openedUrls, std::vector<QUrl>({QUrl::fromLocalFile(page)}));
  EXPECT_EQ(messages, std::vector<Message>({{mkError, ApplicationTitle(),
                                             "Не удалось открыть руководство «" + page + "» в браузере."}}));
}

// The program finds the guide in its data folder: beside itself in the
// build folder, where the build puts it; in <datadir>/lunokrai/guide once
// installed (the marker of an installed program beside its bin folder).
TEST_F(GuideTest, TheProgramsGuideFolderIsInItsDataFolder) {
  const QString buildPrograms = QStringLiteral(LUNOKRAI_BUILD_PROGRAMS_DIR);
  EXPECT_EQ(QString::fromStdString(UserGuideFolderOf(buildPrograms.toStdString())), buildPrograms + "/guide/");
  for (const char* page : {"guide_ru.html", "guide_en.html"})
    EXPECT_TRUE(QFile::exists(buildPrograms + "/guide/" + page)) << page;

  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkpath("bin"));
  const std::string bin = (root.path() + "/bin").toStdString();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(InstalledMarkerPath(bin))).path()));
  QFile marker(QString::fromStdString(InstalledMarkerPath(bin)));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  EXPECT_EQ(QDir::cleanPath(QString::fromStdString(UserGuideFolderOf(bin))), root.path() + "/share/lunokrai/guide");

  // Without a folder given, the window looks where the running program's is.
  SetUserGuideFolder(QString());
  EXPECT_EQ(UserGuideFolder(), QString::fromStdString(UserGuideFolderOf(RunningProgramFolder())));
}

// The language the program speaks is known for as long as it speaks it.
TEST_F(GuideTest, SpokenLocaleIsTheLanguageSpokenNow) {
  EXPECT_EQ(SpokenLocale().language(), QLocale::Russian);
  Speak({"en_GB.UTF-8"});
  EXPECT_EQ(SpokenLocale().language(), QLocale::English);
  Speak({"ru_RU.UTF-8"});
  EXPECT_EQ(SpokenLocale().language(), QLocale::Russian);
  Speak({"en_US.UTF-8"});
  spoken.reset();
  EXPECT_EQ(SpokenLocale().language(), QLocale::Russian);
}

TEST_F(GuideTest, UserGuideFileNameIsEnglishForEnglishElseRussian) {
  const struct {
    QLocale language;
    QString page;
  } table[] = {
      {QLocale(QLocale::Russian, QLocale::Russia), "guide_ru.html"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "guide_en.html"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "guide_en.html"},
      {QLocale(QLocale::German, QLocale::Germany), "guide_ru.html"},
      {QLocale::c(), "guide_ru.html"},
  };
  for (const auto& row : table) EXPECT_EQ(UserGuideFileName(row.language), row.page) << row.page.toStdString();
}

// «О программе…» in an English window tells where the guide is in English.
TEST_F(GuideTest, AboutPointsToTheGuideInTheWindowsLanguage) {
  Speak({"en_GB.UTF-8"});
  OpenWindow();
  Child<QAction>("AboutAction")->trigger();
  auto* box = Window().findChild<AboutBox*>(QStringLiteral("AboutBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Text().contains("“Help” → “User's guide” (F1)")) << box->Text().toStdString();
  EXPECT_TRUE(box->Text().contains("lunar and solar eclipses")) << box->Text().toStdString();
}

}  // namespace
}  // namespace lunokrai::testing
