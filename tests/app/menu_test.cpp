// The menu bar, «О программе» and the year files' folder as the window uses it.
#include <cstring>
#include <filesystem>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/about_box.h"
#include "astro/ephemeris.h"
#include "tests/app/window_fixture.h"
#include "tests/support/folder_owner.h"
#include "yearfile/year_folder.h"

namespace lunokrai::testing {
namespace {

// The visible entries of a menu, separators as "-".
QStringList Entries(const QMenu* menu) {
  QStringList entries;
  // Hidden actions are skipped, so the result is what a user would see. The text keeps the
  // ampersand that marks the access key, and expected lists must carry it too.
  for (const QAction* action : menu->actions())
    if (action->isVisible()) entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return entries;
}

class MenuTest : public WindowTest {
 protected:
  void TearDown() override {
    // Takes back the sky a test may have set with SetEphemerisFunction, so that it does not last
    // into the next test.
    SetEphemerisFunction(nullptr);
    WindowTest::TearDown();
  }

  // The assertion leaves this helper and not the test: after a missing action the failure is on
  // record, but the caller goes on.
  void Trigger(const char* actionName) {
    QAction* action = Window().findChild<QAction*>(QLatin1String(actionName));
    ASSERT_NE(action, nullptr) << actionName;
    action->trigger();
  }
  // The action must return with the box still open, since the lookup comes after trigger(). A null
  // result means that no box of that name hangs under the window; callers assert on it before
  // using the pointer.
  AboutBox* OpenAboutBox() {
    Trigger("AboutAction");
    return Window().findChild<AboutBox*>(QStringLiteral("AboutBox"));
  }
};

TEST_F(MenuTest, TheMenuBarHoldsFileWithExitSettingsAndHelpWithTheGuideAndAbout) {
  OpenWindow();
  const auto* bar = Child<QMenuBar>("MenuBar");
  ASSERT_NE(bar, nullptr);
  // A native bar would be handed to the desktop and could be shown outside the window.
  EXPECT_FALSE(bar->isNativeMenuBar());
  QStringList titles;
  for (const QAction* action : bar->actions()) titles << action->text();
  EXPECT_EQ(titles, QStringList({"&Файл", "&Настройка", "&Справка"}));
  EXPECT_EQ(Entries(Child<QMenu>("FileMenu")),
            QStringList({"&Экспорт в календарь…", "&Сохранить изображение…", "&Печать…", "-", "В&ыход"}));
  EXPECT_EQ(Entries(Child<QMenu>("SettingsMenu")), QStringList({"&Параметры…"}));
  EXPECT_EQ(Entries(Child<QMenu>("HelpMenu")), QStringList({"&Руководство", "&О программе…"}));
  EXPECT_EQ(Window().FileMenu(), Child<QMenu>("FileMenu"));
}

TEST_F(MenuTest, FileCommandsComeInTheirOrderAboveASeparatorAndExit) {
  OpenWindow();
  // The window is the parent of both actions and deletes them with itself, so the test does not.
  auto* first = new QAction(QStringLiteral("Первая"), &Window());
  auto* second = new QAction(QStringLiteral("Вторая"), &Window());
  Window().AddFileCommand(first);
  Window().AddFileCommand(second);
  EXPECT_EQ(Entries(Window().FileMenu()),
            QStringList({"&Экспорт в календарь…", "&Сохранить изображение…", "&Печать…", "Первая", "Вторая", "-",
                         "В&ыход"}));
}

TEST_F(MenuTest, ExitClosesTheWindow) {
  OpenWindow();
  ASSERT_TRUE(Window().isVisible());
  Trigger("ExitAction");
  // The window is hidden, not destroyed, by its own Exit: the object is still asked for its state
  // here.
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(MenuTest, AboutTellsWhatTheProgramDoesWhereItsGuideIsVersionLicenceSourceAndFolder) {
  OpenWindow();
  AboutBox* box = OpenAboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), "О программе");
  const QString text = box->Text();
  // The search runs over the box's markup, so tags such as <br> are part of the match. Version
  // numbers come from the build and from the library, so a new version needs no change here.
  for (const QString& part :
       {QStringLiteral("<b>Лунокрай</b>, версия " LUNOKRAI_VERSION), QStringLiteral("AGPL-3.0-or-later"),
        "Swiss Ephemeris " + QString::fromStdString(EphemerisLibraryVersion()),
        "рядом с программой:<br>" + FolderPath()})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n in " << text.toStdString();
  // What the program does now, and where its guide is.
  for (const QString& part :
       {QStringLiteral("равноденствия и солнцестояния, четыре праздника между ними, все полнолуния и новолуния, "
                       "лунные и солнечные затмения"),
        QStringLiteral("на циферблате года и в списках"), QStringLiteral("в файле года"),
        QStringLiteral("«Загрузить»"), QStringLiteral("в календарь (iCalendar)"), QStringLiteral("в изображение"),
        QStringLiteral("напечатать"), QStringLiteral("любой пояс, северное или южное полушарие"),
        QStringLiteral("«Справка» → «Руководство» (F1)")})
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n in " << text.toStdString();
  // A second request shows the same box again, not another one.
  EXPECT_EQ(OpenAboutBox(), box);
  // The pointer comparison alone could miss a second box, because findChild returns a single match
  // even where there are several.
  EXPECT_EQ(Window().findChildren<AboutBox*>().size(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(MenuTest, OpenFolderHandsTheYearFolderToTheFileManager) {
  OpenWindow();
  AboutBox* box = OpenAboutBox();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("OpenFolderButton")), Qt::LeftButton);
  // The URL keeps the closing slash of FolderPath(), and one without it would compare unequal.
  EXPECT_EQ(openedUrls, std::vector<QUrl>({QUrl::fromLocalFile(FolderPath())}));
  EXPECT_TRUE(messages.empty());

  // From here the fixture's desktop refuses to open anything. The same box stays in use, and the
  // refusal must give one error that names the folder.
  desktopOpens = false;
  QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("OpenFolderButton")), Qt::LeftButton);
  EXPECT_EQ(messages, std::vector<Message>({{mkError, ApplicationTitle(),
                                             "Не удалось открыть папку «" + FolderPath() + "»."}}));
}

// The data folder of an installed program, not there yet, as the test's own.
class DataFolderTest : public MenuTest {
 protected:
  // This window is made apart from the fixture's OpenWindow(), so tests reach it through
  // Installed(); Trigger and OpenAboutBox look in Window() instead.
  void OpenInstalledWindow() {
    // Two levels are missing, "data" and "lunokrai" below it, so making the folder has to make its
    // parent as well.
    dataFolder = FolderPath() + "data/lunokrai/";
    window_ = std::make_unique<TForm1>(YearFolder{dataFolder.toStdString(), true});
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  TForm1& Installed() { return *window_; }

  static void ExpectMadeForTheUser(const QString& folder) { ExpectFolderMadeForTheUser(folder.toStdString()); }

  QString dataFolder;
  // Released when the fixture object is destroyed, which comes after TearDown.
  std::unique_ptr<TForm1> window_;
};

// Julian day from which the sky below refuses: 20 January 2013, 00:00 UT.
constexpr double kSkyEnds = 2456312.5;

// The Sun and the Moon at their mean speeds up to kSkyEnds: the new moon of
// 11 January comes, then the scan fails within a few weeks of minutes.
int32_t ShortSky(double jd, int32_t planet, int32_t flags, double* result, char* text) {
  // The end itself is refused too. A negative return reports the failure, and the text becomes the
  // message that the user sees.
  if (jd >= kSkyEnds) {
    std::strcpy(text, "the sky ends here");
    return -1;
  }
  // Days from the epoch J2000. At kSkyEnds they are 4767.5, which puts the Sun near 299.5 degrees
  // and the Moon near 36.8, about 97 ahead. The Moon gains about 12.19 degrees a day, so the two
  // met some eight days earlier. Any body other than kSun gets the Moon's motion.
  const double days = jd - 2451545.0;
  result[0] = planet == kSun ? std::fmod(280.46 + 0.9856474 * days, 360.0)
                             : std::fmod(218.32 + 13.1763966 * days, 360.0);
  // fmod keeps the sign of its first argument, so a date far enough before the epoch gives a
  // negative angle: -10 becomes 350.
  if (result[0] < 0) result[0] += 360;
  return flags;
}

TEST_F(DataFolderTest, CalculateMakesTheDataFolderForTheUserAndLoadReadsThere) {
  OpenInstalledWindow();
  EXPECT_EQ(Installed().AppDirectory(), dataFolder.toStdString());
  EXPECT_FALSE(QDir(dataFolder).exists());  // nothing is made at start-up
  // Set before the click, because Calculate asks this sky for its positions.
  SetEphemerisFunction(&ShortSky);
  Installed().findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("2013"));
  QTest::mouseClick(Installed().findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  // The text from ShortSky, with the full stop that the error box adds.
  EXPECT_EQ(messages, std::vector<Message>({{mkError, ApplicationTitle(), "the sky ends here."}}));
  ExpectMadeForTheUser(FolderPath() + "data");
  ExpectMadeForTheUser(dataFolder);
  // The failed scan leaves its year file behind, with what was found before the sky ended.
  EXPECT_TRUE(QFileInfo(dataFolder + "2013.ini").isFile());
  EXPECT_EQ(QDir(FolderPath()).entryList(QDir::Files), QStringList());  // nothing beside it

  // Drops the error of the failed Calculate, so that the check below speaks for Load alone.
  messages.clear();
  QTest::mouseClick(Installed().findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
  EXPECT_TRUE(messages.empty());
  // ListBox2 holds the new moons, and one falls before kSkyEnds.
  EXPECT_FALSE(Installed().findChild<QListWidget*>(QStringLiteral("ListBox2"))->count() == 0);
}

TEST_F(DataFolderTest, AboutNamesTheDataFolderAndOpeningMakesItFirst) {
  OpenInstalledWindow();
  Installed().findChild<QAction*>(QStringLiteral("AboutAction"))->trigger();
  auto* box = Installed().findChild<AboutBox*>(QStringLiteral("AboutBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Text().contains("в папке данных пользователя:<br>" + dataFolder));
  // The folder does not exist until this click, and a file manager could not show a missing one.
  QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("OpenFolderButton")), Qt::LeftButton);
  ExpectMadeForTheUser(dataFolder);
  EXPECT_EQ(openedUrls, std::vector<QUrl>({QUrl::fromLocalFile(dataFolder)}));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace lunokrai::testing
