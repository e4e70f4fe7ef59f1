#include "tests/app/window_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTest>

#include "app/dialogs.h"
#include "app/fonts.h"
#include "astro/year_text.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai::testing {

namespace {

QApplication* application = nullptr;

// The application ends after the last test, while everything Qt made on the
// way still exists (static destruction would come too late for it).
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete application;
    application = nullptr;
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

void EnsureApplication() {
  if (application) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen screen is 800 x 600 unless told otherwise, smaller than
  // the window; a screen of the screenshot's size holds it, frame and all.
  // A test program of the window on a smaller screen names that screen's
  // size in LUNOKRAI_TEST_SCREEN ("1366x728"). Either is in window
  // coordinates, at the scale factor the test program is given
  // (QT_SCALE_FACTOR).
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    // In the working folder, named without a folder: the platform's options
    // are split at ':', which a Windows path holds after its drive letter.
    static QTemporaryFile screens(QStringLiteral("lunokrai-screen-XXXXXX.json"));
    const double factor = std::max(1.0, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    const QStringList size = qEnvironmentVariable("LUNOKRAI_TEST_SCREEN", "1280x800").split(QLatin1Char('x'));
    if (screens.open() && size.size() == 2) {
      screens.write(QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1,)"
                                   R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                        .arg(qRound(size[0].toInt() * factor))
                        .arg(qRound(size[1].toInt() * factor))
                        .toUtf8());
      screens.flush();
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFileInfo(screens.fileName()).fileName().toLocal8Bit());
    }
  }
  static int argc = 1;
  static char name[] = "lunokrai_app_test";
  static char* argv[] = {name, nullptr};
  application = new QApplication(argc, argv);
  SetUpWindowFonts();  // as the program starts
  // Closing the window in a test must not end the test program's event loop.
  QApplication::setQuitOnLastWindowClosed(false);
}

// Through QFile, which names the file to Windows in UTF-16: a narrow path
// with Cyrillic letters would be read in the system's code page there.
std::string FileText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

std::set<std::string> EventBlocks(const std::string& calendar) {
  std::set<std::string> blocks;
  std::istringstream lines(calendar);
  std::string line, block;
  bool inEvent = false;
  while (std::getline(lines, line)) {
    if (line == "BEGIN:VEVENT\r") inEvent = true;
    if (inEvent && !line.starts_with("DTSTAMP:")) block += line + "\n";
    if (line == "END:VEVENT\r") {
      blocks.insert(std::exchange(block, std::string()));
      inEvent = false;
    }
  }
  return blocks;
}

void PrintTo(const Message& message, std::ostream* out) {
  *out << (message.kind == mkError ? "error" : "plain") << " box \"" << message.title.toStdString()
       << "\": \"" << message.text.toStdString() << '"';
}

void WindowTest::SetUp() {
  FixEnvironment(FixedNow());
  EnsureApplication();
  SetMessageHandler([this](MessageKind kind, const QString& title, const QString& text) {
    messages.push_back({kind, title, text});
  });
  SetUrlOpener([this](const QUrl& url) {
    openedUrls.push_back(url);
    return desktopOpens;
  });
  // The calendar export's dialog: the answer given, else the choice proposed.
  SetCalendarExportHandler([this](const CalendarExportChoice& proposed) -> std::optional<CalendarExportChoice> {
    exportQuestions.push_back(proposed);
    if (exportAnswer) return *exportAnswer;
    return proposed;
  });
  ASSERT_TRUE(folder_.isValid());
  ASSERT_TRUE(config_.isValid());
  UseConfigFolder(config_.path().toLocal8Bit().constData());
}

void WindowTest::TearDown() {
  window_.reset();
  SetMessageHandler(nullptr);
  SetUrlOpener(nullptr);
  SetCalendarExportHandler(nullptr);
  SetCurrentClock(nullptr);
}

TForm1& WindowTest::OpenWindow(const QString& appDir) {
  window_ = std::make_unique<TForm1>(appDir.isEmpty() ? folder_.path() : appDir);
  window_->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  return *window_;
}

QStringList WindowTest::Lines(const char* listName) {
  QStringList lines;
  if (QListWidget* list = Child<QListWidget>(listName))
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

void WindowTest::Click(const char* buttonName) {
  QTest::mouseClick(Button(buttonName), Qt::LeftButton);
}

QPoint WindowTest::WindowPoint(int x, int y) {
  return Child<QWidget>("Image2")->mapTo(window_.get(), QPoint(x, y));
}

void WindowTest::MovePointer(int x, int y) {
  QTest::mouseMove(window_->windowHandle(), WindowPoint(x, y));
}

void WindowTest::ClickPointer(int x, int y, Qt::MouseButton button) {
  QTest::mouseClick(window_->windowHandle(), button, Qt::NoModifier, WindowPoint(x, y));
}

std::vector<QLabel*> WindowTest::Tooltips() {
  const QList<QLabel*> found = Child<QWidget>("Panel4")->findChildren<QLabel*>(
      QStringLiteral("Tooltip"), Qt::FindDirectChildrenOnly);
  return {found.begin(), found.end()};
}

void WindowTest::WriteYearFile(int32_t year, const std::string& iniText) {
  std::ofstream out(folder_.path().toStdString() + "/" + YearText(year) + ".ini", std::ios::binary);
  out << iniText;
  ASSERT_TRUE(out.good());
}

QStringList WindowTest::FilesInFolder() const {
  return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace lunokrai::testing
