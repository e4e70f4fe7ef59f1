// The «Файл» commands that take the year on show out of the window: the
// calendar file, the picture and the printed page, driven through the
// window's own actions, with the file and print dialogs answered by the test.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPrinter>
#include <QProgressDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

#include "export/calendar.h"
#include "tests/app/window_fixture.h"
#include "tests/support/fixed_environment.h"

namespace lunokrai::testing {
namespace {

const char* const CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// A question the window asked through the save-file handler.
struct SaveQuestion {
  QString caption, proposedPath, filters, proposedFilter;
};

class ExportTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    previousStamp_ = SetStampClock([] { return int64_t{1'371'297'600}; });  // 15 June 2013 12:00 UT
    SetSaveFileHandler([this](const QString& caption, const QString& proposedPath, const QString& filters,
                              QString* chosenFilter) {
      questions.push_back({caption, proposedPath, filters, chosenFilter ? *chosenFilter : QString()});
      if (chosenFilter && !filterAnswer.isEmpty()) *chosenFilter = filterAnswer;
      return answer;
    });
    SetPrintSetupHandler([this](QPrinter& printer) {
      if (pdfAnswer.isEmpty()) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdfAnswer);
      return true;
    });
  }
  void TearDown() override {
    SetSaveFileHandler(nullptr);
    SetPrintSetupHandler(nullptr);
    SetStampClock(previousStamp_);
    UseZone("UTC");
    WindowTest::TearDown();
  }

  QAction* Command(const char* name) { return Window().findChild<QAction*>(QLatin1String(name)); }
  void Trigger(const char* name) {
    QAction* command = Command(name);
    ASSERT_NE(command, nullptr) << name;
    command->trigger();
  }
  // Whether each of the three commands is enabled, in menu order.
  std::vector<bool> Enabled() {
    std::vector<bool> enabled;
    for (const char* name : {"ExportCalendarAction", "SavePictureAction", "PrintAction"})
      enabled.push_back(Command(name) && Command(name)->isEnabled());
    return enabled;
  }
  void LoadYear(const QString& year) {
    TypeYear(year);
    Click("Button2");
  }

  std::vector<SaveQuestion> questions;
  QString answer;        // the path the "user" chooses; empty cancels
  QString filterAnswer;  // the file type the "user" chooses; empty keeps the proposed one
  QString pdfAnswer;  // the PDF file the "user" prints to; empty cancels
  UtcClock previousStamp_;
};

const std::vector<bool> AllEnabled{true, true, true};
const std::vector<bool> NoneEnabled{false, false, false};

const std::string StoredYear =
    "[FULLMOON]\r\nmoon1=27.01.2013 05:38:00\r\nmoon2=23.06.2013 13:32:00\r\n"
    "[NEWMOON]\r\nmoon1=31.03.2013 02:30:00\r\n"
    "[SUN]\r\nLitha=21.06.2013 07:04:00\r\nYule=21.12.2013 12:11:00\r\nEostara=20.03.2013 12:02:00\r\n"
    "Mabon=22.09.2013 22:44:00\r\n"
    "[Moon]\r\nImbolk=17.01.2013 09:15:00\r\nBeltain=05.05.2013 02:00:00\r\nLammas=10.08.2013 02:00:00\r\n"
    "Samhain=05.11.2013 02:00:00\r\n";

TEST_F(ExportTest, CommandsSitAboveExitWithShortcutsAndActOnlyOnAYearOnShow) {
  OpenWindow();
  QStringList menu;
  for (const QAction* action : Window().FileMenu()->actions())
    menu << (action->isSeparator() ? QStringLiteral("—") : action->text());
  EXPECT_EQ(menu, QStringList({"&Экспорт в календарь…", "&Сохранить изображение…", "&Печать…", "—", "В&ыход"}));
  EXPECT_EQ(Command("ExportCalendarAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
  EXPECT_EQ(Command("SavePictureAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(Command("PrintAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(Enabled(), NoneEnabled);  // before the first command

  WriteYearFile(2013, StoredYear);
  LoadYear("2013");
  EXPECT_EQ(Enabled(), AllEnabled);
  LoadYear("2014");  // no file
  EXPECT_EQ(Enabled(), NoneEnabled);
  LoadYear("2013");
  LoadYear("двадцать");  // a bad year resets the dial
  EXPECT_EQ(Enabled(), NoneEnabled);
  Trigger("ExportCalendarAction");  // a disabled command does nothing
  EXPECT_TRUE(questions.empty());
}

TEST_F(ExportTest, CommandsWaitWhileACalculationRunsAndStayOffAfterItFails) {
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  ASSERT_EQ(Enabled(), AllEnabled);
  // A folder at the year file's path: the calculation fails at its first entry.
  ASSERT_TRUE(QFile::remove(FolderPath() + "2013.ini"));
  ASSERT_TRUE(QDir(FolderPath()).mkdir("2013.ini"));
  std::vector<bool> whileCalculating;
  QTimer::singleShot(0, [&] { whileCalculating = Enabled(); });  // once the scan lets the window run

  Click("Button1");

  EXPECT_EQ(whileCalculating, NoneEnabled);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, mkError);
  EXPECT_EQ(Enabled(), NoneEnabled);
}

TEST_F(ExportTest, CalendarOfALoadedYearIsInUniversalTimeAndNamesWhatItLeavesOut) {
  UseZone(CentralEurope);
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  answer = FolderPath() + "out/../Лунокрай 2013.ics";
  QDir(FolderPath()).mkdir("out");

  Trigger("ExportCalendarAction");

  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(QFileInfo(questions[0].proposedPath).fileName(), "lunokrai-2013.ics");
  EXPECT_TRUE(questions[0].filters.contains("*.ics"));
  const std::string calendar = FileText(answer);
  // Winter: UT = local - 1 h; summer: local - 2 h.
  EXPECT_NE(calendar.find("DTSTART:20130127T043800Z\r\n"), std::string::npos);
  EXPECT_NE(calendar.find("DTSTART:20130623T113200Z\r\n"), std::string::npos);
  EXPECT_NE(calendar.find("DTSTART:20131221T111100Z\r\n"), std::string::npos);
  // The name names the place (the line may be folded after it).
  EXPECT_NE(calendar.find("X-WR-CALNAME:Лунокрай 2013 — системный пояс"), std::string::npos);
  // 31 March 02:30 never showed on the clock: not in the calendar.
  EXPECT_EQ(calendar.find("UID:2013-newmoon-moon1@lunokrai"), std::string::npos);
  EXPECT_EQ(EventBlocks(calendar).size(), 10u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Message{mkPlain, ApplicationTitle(),
                                  "Календарь сохранён в файл " + answer + "\nСобытий: 10\n\n"
                                  "Не вошли в календарь (1):\n[NEWMOON] moon1=31.03.2013 02:30:00: "
                                  "такого местного времени не было: часы переводились вперёд"}));
  // The next question proposes the folder chosen last.
  Trigger("SavePictureAction");
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[1].proposedPath, QFileInfo(answer).absolutePath() + "/lunokrai-2013.png");
}

TEST_F(ExportTest, AFailedOrCancelledSaveLeavesNoFileBehind) {
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  QDir(FolderPath()).mkdir("taken.ics");
  const QStringList before = FilesInFolder();
  for (const char* command : {"ExportCalendarAction", "SavePictureAction"}) {
    // The path, then the system's reason.
    for (const auto& [path, reason] : {std::pair{FolderPath() + "taken.ics", QString("Is a directory")},
                                       std::pair{FolderPath() + "missing/lunokrai-2013.ics",
                                                 QString("No such file or directory")}}) {
      SCOPED_TRACE(std::string(command) + " " + path.toStdString());
      messages.clear();
      answer = path;
      Trigger(command);
      EXPECT_EQ(messages, std::vector<Message>({{mkError, ApplicationTitle(),
                                                 "Не удалось записать файл " + path + ": " + reason + "."}}));
      EXPECT_EQ(FilesInFolder(), before);
    }
  }
  messages.clear();
  answer.clear();  // cancelled
  Trigger("ExportCalendarAction");
  Trigger("SavePictureAction");
  Trigger("PrintAction");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FilesInFolder(), before);
}

// ---- Calendars of several years ------------------------------------------------

// How many times each text occurs in the calendar.
int Occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The closing message's line for the years scanned for the calendar alone,
// as its source text reads (these tests install no translation: the Russian
// plural forms are the language tests').
QString ScannedOnlyLine(int years) {
  return QString::number(years) + " год рассчитан только для календаря: файлы лет не записаны и не изменены.";
}

// A range in the window: the year on show as it is, the other years scanned
// in the settings' place for the calendar alone, every year file left as it
// was and none written, which the closing message says; the dialog proposes
// the year on show and remembers the events and the reminder.
TEST_F(ExportTest, ARangeTakesTheYearOnShowAndScansTheOthersWritingNoYearFile) {
  WriteYearFile(2015, "[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=south\r\n");
  const std::string sydney2015 = FileText(FolderPath() + "2015.ini");
  OpenWindow();
  TypeYear("2013");
  Click("Button1");
  const std::string own2013 = FileText(FolderPath() + "2013.ini");
  answer = FolderPath() + "wheel.ics";
  CalendarExportChoice choice{2013, 2015, {}};
  choice.options.Events = {true, false, false, false};
  choice.options.Remind = {true, 86'400};
  exportAnswer = choice;

  Trigger("ExportCalendarAction");

  ASSERT_EQ(exportQuestions.size(), 1u);
  EXPECT_EQ(exportQuestions[0], (CalendarExportChoice{2013, 2013, {}}));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(QFileInfo(questions[0].proposedPath).fileName(), "lunokrai-2013-2015.ics");
  const std::string calendar = FileText(answer);
  EXPECT_NE(calendar.find("X-WR-CALNAME:Лунокрай 2013–2015 — системный пояс"), std::string::npos);
  EXPECT_EQ(EventBlocks(calendar).size(), 24u);  // eight holidays a year, nothing else
  EXPECT_EQ(Occurrences(calendar, "TRIGGER:-P1D\r\n"), 24);
  for (const char* uid : {"UID:2013-sun-yule@lunokrai", "UID:2014-moon-imbolk@lunokrai", "UID:2015-sun-litha@lunokrai"})
    EXPECT_NE(calendar.find(uid), std::string::npos) << uid;
  EXPECT_EQ(FileText(FolderPath() + "2013.ini"), own2013);     // on show: not scanned again
  EXPECT_EQ(FileText(FolderPath() + "2015.ini"), sydney2015);  // another place's file stays
  EXPECT_EQ(FilesInFolder(), (QStringList{"2013.ini", "2015.ini", "wheel.ics"}));  // no 2014.ini
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Календарь сохранён в файл " + answer + "\nСобытий: 24\n\n" + ScannedOnlyLine(2));
  EXPECT_EQ(Enabled(), AllEnabled);
  EXPECT_TRUE(Child<QPushButton>("Button1")->isEnabled());

  // The next export proposes the events and the reminder chosen last.
  exportAnswer = std::optional<CalendarExportChoice>();  // cancel
  Trigger("ExportCalendarAction");
  ASSERT_EQ(exportQuestions.size(), 2u);
  EXPECT_EQ(exportQuestions[1], (CalendarExportChoice{2013, 2013, choice.options}));
  EXPECT_EQ(questions.size(), 1u);  // a cancelled dialog asks nothing more
}

// The closing message counts the years scanned, and says nothing of year
// files where no year was scanned.
TEST_F(ExportTest, TheClosingMessageCountsTheYearsScannedForTheCalendarAlone) {
  const struct {
    int32_t from, to;
    int scanned;
  } cases[] = {{2013, 2013, 0}, {2014, 2014, 1}, {2012, 2016, 4}, {2014, 2018, 5}};
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    messages.clear();
    answer = FolderPath() + "years.ics";
    exportAnswer = CalendarExportChoice{c.from, c.to, {}};
    Trigger("ExportCalendarAction");
    ASSERT_EQ(messages.size(), 1u);
    const QString text = messages[0].text;
    EXPECT_EQ(text.contains("файлы лет"), c.scanned > 0) << text.toStdString();
    if (c.scanned > 0) {
      EXPECT_TRUE(text.endsWith("\n\n" + ScannedOnlyLine(c.scanned))) << text.toStdString();
    }
    EXPECT_EQ(FilesInFolder(), (QStringList{"2013.ini", "years.ics"}));
  }
}

// «Отмена» in the progress dialog while the third year is scanned: no
// calendar, and no year file written at any time.
TEST_F(ExportTest, ACancelledRangeWritesNoCalendarAndNoYearFile) {
  OpenWindow();
  TypeYear("2013");
  Click("Button1");
  answer = FolderPath() + "cancelled.ics";
  exportAnswer = CalendarExportChoice{2013, 2016, {}};
  bool sawCommandsOff = false;
  std::optional<QStringList> filesAtTheCancel;
  QTimer canceller;
  QObject::connect(&canceller, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<QProgressDialog*>(widget);
      if (!progress || progress->objectName() != "CalendarExportProgress") continue;
      sawCommandsOff |= !Child<QPushButton>("Button1")->isEnabled() && Enabled() == NoneEnabled;
      // 2013 and 2014 count 730 days; past 900, half of 2015 is scanned.
      if (progress->labelText() == "Год 2015" && progress->value() > 900 && !progress->wasCanceled()) {
        filesAtTheCancel = FilesInFolder();
        progress->cancel();
      }
    }
  });
  canceller.start(0);
  Trigger("ExportCalendarAction");
  canceller.stop();

  ASSERT_TRUE(filesAtTheCancel.has_value());
  EXPECT_EQ(*filesAtTheCancel, QStringList{"2013.ini"});
  EXPECT_TRUE(sawCommandsOff);
  EXPECT_FALSE(QFileInfo::exists(answer));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(FilesInFolder(), QStringList{"2013.ini"});
  EXPECT_EQ(Enabled(), AllEnabled);
}

// A range's year file is left as it was whatever place it records: of
// another zone, of the other wheel, or of this very place.
TEST_F(ExportTest, AnExportLeavesEveryYearFileAsItWasWhateverPlaceItRecords) {
  struct Case {
    const char* name;
    std::string place;
  };
  const Case cases[] = {
      {"another zone, the same wheel", "[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=north\r\n"},
      {"the same zone, the other wheel", "[PLACE]\r\nzone=UTC\r\nhemisphere=south\r\n"},
      {"this place", "[PLACE]\r\nzone=UTC\r\nhemisphere=north\r\n"},
      {"this place, without a record of it", "[SUN]\r\nYule=21.12.2015 17:12:00\r\n"},
  };
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteYearFile(2015, c.place);
    const std::string before = FileText(FolderPath() + "2015.ini");
    messages.clear();
    answer = FolderPath() + "other.ics";
    exportAnswer = CalendarExportChoice{2015, 2015, {}};
    Trigger("ExportCalendarAction");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith("\n\n" + ScannedOnlyLine(1))) << messages[0].text.toStdString();
    EXPECT_EQ(FileText(FolderPath() + "2015.ini"), before);
    EXPECT_EQ(FilesInFolder(), (QStringList{"2013.ini", "2015.ini", "other.ics"}));
  }
}

// A year file in the year folder that records another place (a year folder
// brought from a computer in another zone, say) gets one treatment from
// Calculate and from lunokrai-scan: the file stays as it was, the default
// place's year goes to its own folder under places/, and nothing is told;
// the calendar export writes no year file at all, and says so. The place
// the file records writes its year into it. Only a file in the place's own
// folder that records another place is left with a message.
TEST_F(ExportTest, CalculateTheExportAndTheCommandLineKeepAYearFileOfAnotherPlaceAlike) {
  WriteYearFile(2015, "[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=south\r\n[SUN]\r\nYule=21.06.2015 02:00:00\r\n");
  const QString path = FolderPath() + "2015.ini";
  const QString own = FolderPath() + "places/Etc.UTC.north/2015.ini";
  const std::string sydney2015 = FileText(path);
  OpenWindow();

  TypeYear("2014");
  Click("Button1");  // a year on show for the export
  answer = FolderPath() + "range.ics";
  exportAnswer = CalendarExportChoice{2015, 2015, {}};
  Trigger("ExportCalendarAction");
  EXPECT_EQ(FileText(path), sydney2015);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.endsWith("\n\n" + ScannedOnlyLine(1))) << messages[0].text.toStdString();

  messages.clear();
  TypeYear("2015");
  Click("Button1");
  EXPECT_EQ(FileText(path), sydney2015);
  EXPECT_EQ(Lines("ListBox3").size(), 8);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(FileText(own).starts_with("[PLACE]\r\nzone=UTC\r\nhemisphere=north\r\n[FORMAT]"));
  EXPECT_EQ(FilesInFolder(), (QStringList{"2014.ini", "2015.ini", "places", "range.ics"}));

  // Yet another place's file in the default place's own folder.
  const QString moscowInOwn = FolderPath() + "places/Etc.UTC.north/2016.ini";
  const std::string moscow2016 = "[PLACE]\r\nzone=Europe/Moscow\r\nhemisphere=north\r\n";
  std::ofstream(moscowInOwn.toStdString(), std::ios::binary) << moscow2016;
  TypeYear("2016");
  Click("Button1");
  EXPECT_EQ(FileText(moscowInOwn), moscow2016);
  EXPECT_EQ(Lines("ListBox3").size(), 8);  // the year is shown all the same
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.endsWith("\n" + moscowInOwn)) << messages[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(FolderPath() + "2016.ini"));

#ifdef LUNOKRAI_SCAN_PROGRAM
  const auto runScan = [&](const QStringList& arguments) {
    QProcess scan;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TZ", "UTC");
    environment.insert("LC_ALL", "C");
    scan.setProcessEnvironment(environment);
    scan.start(LUNOKRAI_SCAN_PROGRAM, arguments);
    EXPECT_TRUE(scan.waitForFinished(60'000));
    EXPECT_EQ(scan.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(scan.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(scan.readAllStandardOutput()).contains("\tYule\t"));
    return QString::fromUtf8(scan.readAllStandardError());
  };
  QFile::remove(own);
  EXPECT_EQ(runScan({"--year-file", FolderPath(), "2015"}), QString());
  EXPECT_EQ(FileText(path), sydney2015);
  EXPECT_TRUE(FileText(own).starts_with("[PLACE]\r\nzone=UTC\r\nhemisphere=north\r\n[FORMAT]"));
  EXPECT_TRUE(runScan({"--year-file", FolderPath(), "2016"}).contains(moscowInOwn));
  EXPECT_EQ(FileText(moscowInOwn), moscow2016);

  // The place the file records: its year goes into it.
  EXPECT_EQ(runScan({"--zone", "Australia/Sydney", "--hemisphere", "south", "--year-file", FolderPath(), "2015"}),
            QString());
  EXPECT_TRUE(
      FileText(path).starts_with("[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=south\r\n[SUN]\r\n"
                                 "Yule=22.06.2015 02:39:00\r\n"))
      << FileText(path);
  EXPECT_FALSE(QFile::exists(FolderPath() + "places/Australia.Sydney.south"));
#else
  ADD_FAILURE() << "built without lunokrai-scan";
#endif
}

TEST_F(ExportTest, PictureIsTheDialPanelAsTheWindowShowsIt) {
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  answer = FolderPath() + "lunokrai-2013.png";

  Trigger("SavePictureAction");

  EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(),
                                             "Изображение сохранено в файл " + answer}}));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].proposedFilter.contains("1×")) << questions[0].proposedFilter.toStdString();
  const QImage saved(answer, "PNG");
  ASSERT_EQ(saved.size(), QSize(702, 642));
  // The panel on screen inside its one-pixel bevel.
  const QImage onScreen = Child<QWidget>("Panel1")->grab(QRect(1, 1, 702, 642)).toImage();
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), onScreen.convertToFormat(QImage::Format_RGB32));
}

struct PictureCase {
  const char* filterMark;  // a word of the file type the "user" chooses
  const char* fileName;
  QSize pngSize;           // empty for an SVG drawing
};

TEST_F(ExportTest, PictureComesAsPngAtTwiceAndFourTimesItsSizeAndAsAnSvgDrawing) {
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  const PictureCase table[] = {
      {"2×", "twice.png", {1404, 1284}},
      {"4×", "four-times.png", {2808, 2568}},
      {"SVG", "drawing.svg", {}},
      {"SVG", "named-png.png", {702, 642}},  // the name's ending decides the format
  };
  for (const PictureCase& c : table) {
    SCOPED_TRACE(c.fileName);
    questions.clear();
    answer.clear();
    Trigger("SavePictureAction");  // cancelled: only to read the offered file types
    ASSERT_EQ(questions.size(), 1u);
    const QStringList filters = questions[0].filters.split(";;");
    EXPECT_EQ(filters.size(), 4);
    EXPECT_EQ(questions[0].proposedFilter, filters.front());
    const QStringList chosen = filters.filter(QString::fromUtf8(c.filterMark));
    ASSERT_EQ(chosen.size(), 1);
    filterAnswer = chosen.front();
    answer = FolderPath() + c.fileName;

    Trigger("SavePictureAction");

    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), (Message{mkPlain, ApplicationTitle(), "Изображение сохранено в файл " + answer}));
    if (!c.pngSize.isEmpty()) {
      EXPECT_EQ(QImage(answer, "PNG").size(), c.pngSize);
      continue;
    }
    // The dial as shapes: one circle of the dot's size per mark.
    QFile file(answer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    int dots = 0;
    while (!svg.atEnd()) {
      if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("circle") &&
          svg.attributes().value("r") == QLatin1String("9.5"))
        ++dots;
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(dots, int(Window().HotSpots().size()));
  }
}

// The images of a PDF as pdfimages lists them: each one's encoding and its
// horizontal and vertical pixels per inch.
struct PdfImage {
  QString encoding;
  int xPpi = 0, yPpi = 0;
};

std::vector<PdfImage> PdfImages(const QString& pdf) {
  QProcess list;
  list.start("pdfimages", {"-list", pdf});
  EXPECT_TRUE(list.waitForFinished(30000)) << "pdfimages (poppler-utils) is needed";
  EXPECT_EQ(list.exitCode(), 0);
  std::vector<PdfImage> images;
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  for (const QString& line : lines.mid(2)) {
    const QStringList f = line.split(' ', Qt::SkipEmptyParts);
    if (f.size() >= 14) images.push_back({f[9], f[12].toInt(), f[13].toInt()});
  }
  return images;
}

TEST_F(ExportTest, PrintingToAPdfFileGivesOnePageWithTheDialAndTheLists) {
  WriteYearFile(2013, StoredYear);
  OpenWindow();
  LoadYear("2013");
  pdfAnswer = FolderPath() + "lunokrai-2013.pdf";

  Trigger("PrintAction");

  EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(),
                                             "Страница сохранена в файл " + pdfAnswer}}));
  QProcess info;
  info.start("pdfinfo", {pdfAnswer});
  ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo (poppler-utils) is needed";
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
  QProcess text;
  text.start("pdftotext", {pdfAnswer, "-"});
  ASSERT_TRUE(text.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  // The title names the year and its place, as the window's title does.
  EXPECT_TRUE(page.simplified().contains("Лунокрай — 2013 — системный пояс UTC, северное полушарие"))
      << page.left(200).toStdString();
  for (const char* expected : {"Праздники", "Новолуния", "Полнолуния",
                               "Имболк: 17.01.2013 09:15:00", "27.01.2013 05:38:00", "31.03.2013 02:30:00"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;

  // The dial is drawn as shapes at the printer's resolution: any image in
  // the page is lossless and at least 300 pixels per inch.
  for (const PdfImage& image : PdfImages(pdfAnswer)) {
    EXPECT_NE(image.encoding, "jpeg");
    EXPECT_NE(image.encoding, "jpx");
    EXPECT_GE(std::min(image.xPpi, image.yPpi), 300);
  }
  // ... and it is there: the maroon ring, a twentieth of the page.
  QProcess render;
  render.start("pdftoppm", {"-r", "36", "-png", "-singlefile", pdfAnswer, FolderPath() + "page"});
  ASSERT_TRUE(render.waitForFinished(30000)) << "pdftoppm (poppler-utils) is needed";
  const QImage shown(FolderPath() + "page.png");
  ASSERT_FALSE(shown.isNull());
  int maroon = 0;
  for (int y = 0; y < shown.height() / 2; ++y)
    for (int x = 0; x < shown.width(); ++x) maroon += shown.pixelColor(x, y) == QColor(128, 0, 0);
  EXPECT_GT(maroon, shown.width() * shown.height() / 50);
}

// The place of the year on show, named as the window's title names it, goes
// with the year: into the picture files, the printed page's title and the
// calendar's name; each event's description gives its local time's offset.
TEST_F(ExportTest, ThePlaceGoesWithTheYearIntoPicturesThePageAndTheCalendar) {
  WriteYearFile(2013, "[PLACE]\r\nzone=Australia/Sydney\r\nhemisphere=south\r\n" + StoredYear);
  OpenWindow();
  LoadYear("2013");
  ASSERT_TRUE(messages.empty());
  const QString title = Window().windowTitle();
  ASSERT_EQ(title, "Лунокрай — 2013 — пояс Australia/Sydney, южное полушарие");

  answer = FolderPath() + "lunokrai-2013.png";
  Trigger("SavePictureAction");
  EXPECT_EQ(QImage(answer, "PNG").text("Title"), title);

  filterAnswer = "Рисунок SVG (*.svg)";
  answer = FolderPath() + "lunokrai-2013.svg";
  Trigger("SavePictureAction");
  QFile svgFile(answer);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&svgFile);
  QString svgTitle;
  while (!svg.atEnd() && svgTitle.isEmpty())
    if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("title"))
      svgTitle = svg.readElementText();
  EXPECT_EQ(svgTitle, title);
  filterAnswer.clear();

  pdfAnswer = FolderPath() + "lunokrai-2013.pdf";
  Trigger("PrintAction");
  QProcess text;
  text.start("pdftotext", {pdfAnswer, "-"});
  ASSERT_TRUE(text.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).simplified().contains(title)) << title.toStdString();

  answer = FolderPath() + "lunokrai-2013.ics";
  Trigger("ExportCalendarAction");
  std::string calendar = FileText(answer);
  for (std::size_t fold; (fold = calendar.find("\r\n ")) != std::string::npos;) calendar.erase(fold, 3);
  const QString place = title.mid(QString("Лунокрай — 2013 — ").size());
  EXPECT_NE(calendar.find("X-WR-CALNAME:Лунокрай 2013 — " + place.toStdString() + "\r\n"), std::string::npos)
      << calendar;
  // Sydney's summer and winter: UTC+11:00 in January, UTC+10:00 in June.
  EXPECT_NE(calendar.find("DESCRIPTION:Полнолуние: 27.01.2013 05:38:00 (UTC+11:00)\r\n"), std::string::npos);
  EXPECT_NE(calendar.find("DESCRIPTION:Полнолуние: 23.06.2013 13:32:00 (UTC+10:00)\r\n"), std::string::npos);
}

TEST_F(ExportTest, WholeYearCalculationAndItsLoadExportTheSameEvents) {
  OpenWindow();
  TypeYear("2013");
  Click("Button1");
  ASSERT_TRUE(messages.empty());
  ASSERT_EQ(Enabled(), AllEnabled);
  answer = FolderPath() + "calculated.ics";
  Trigger("ExportCalendarAction");
  LoadYear("2013");
  answer = FolderPath() + "loaded.ics";
  Trigger("ExportCalendarAction");

  const std::set<std::string> calculated = EventBlocks(FileText(FolderPath() + "calculated.ics"));
  // The listed entries and 2013's five eclipses, which go to no list.
  const int entries = Lines("ListBox1").size() + Lines("ListBox2").size() + Lines("ListBox3").size() + 5;
  EXPECT_EQ(int(calculated.size()), entries);
  EXPECT_EQ(calculated, EventBlocks(FileText(FolderPath() + "loaded.ics")));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("Событий: %1").arg(entries))) << messages[0].text.toStdString();
  EXPECT_EQ(messages[0].text.replace("calculated", "loaded"), messages[1].text);
}

}  // namespace
}  // namespace lunokrai::testing
