// Лунокрай — tests of the main window: the real window on Qt's offscreen
// platform, driven through its controls, with a fixed zone, settings and clock,
// every message box recorded instead of shown and every address handed to the
// desktop recorded instead of opened (no file manager, no browser).
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "app/calendar_export.h"
#include "app/main_window.h"
#include "astro/moment.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QUrl& url, std::ostream* out) { *out << '<' << url.toString().toStdString() << '>'; }
QT_END_NAMESPACE

namespace lunokrai::testing {

// The one QApplication of the test program, on the offscreen platform.
void EnsureApplication();

// A message box as the window asked for it.
// A file's bytes; empty for a file that cannot be read.
std::string FileText(const QString& path);

// The VEVENT blocks of a calendar, without their DTSTAMP, as a set.
std::set<std::string> EventBlocks(const std::string& calendar);

struct Message {
  MessageKind kind = mkPlain;
  QString title;
  QString text;
  friend bool operator==(const Message&, const Message&) = default;
};
void PrintTo(const Message& message, std::ostream* out);

// The year texts the window shows.
inline const QString BadYear = QStringLiteral("Не верно введен год!");
inline const QString NoYearFile = QStringLiteral("Файл не найден! Сперва произведите расчет!");

class WindowTest : public ::testing::Test {
 protected:
  // 15 June 2013, 12:00:00 local time, in UTC.
  static DateTimeFields FixedNow() { return {2013, 6, 15, 12, 0, 0, 0}; }

  void SetUp() override;
  void TearDown() override;

  // Builds and shows the window over appDir (the test's own folder if empty).
  TForm1& OpenWindow(const QString& appDir = QString());
  TForm1& Window() { return *window_; }

  template <typename T>
  T* Child(const char* name) {
    T* child = window_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QLineEdit* Edit1() { return Child<QLineEdit>("Edit1"); }
  QLabel* Panel3() { return Child<QLabel>("Panel3"); }
  QProgressBar* Progress() { return Child<QProgressBar>("ProgressBar1"); }
  QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
  QStringList Lines(const char* listName);

  void Click(const char* buttonName);
  void TypeYear(const QString& text) { Edit1()->setText(text); }

  // The pointer over the dial, in the dial's coordinates, through the window
  // as the platform delivers it (the control on top gets the event).
  void MovePointer(int x, int y);
  void ClickPointer(int x, int y, Qt::MouseButton button = Qt::LeftButton);
  std::vector<QLabel*> Tooltips();

  // A year file in the test's folder holding the given INI text.
  void WriteYearFile(int32_t year, const std::string& iniText);
  QStringList FilesInFolder() const;
  QString FolderPath() const { return folder_.path() + QLatin1Char('/'); }
  // The test's own XDG_CONFIG_HOME, empty at the start.
  QString ConfigPath() const { return config_.path(); }

  std::vector<Message> messages;
  // The addresses the window handed to the desktop, and whether the desktop
  // is to say that it opened them.
  std::vector<QUrl> openedUrls;
  bool desktopOpens = true;
  // What the calendar export's dialog proposed, and the answer to give
  // (nothing: the choice proposed; an empty optional inside: cancel).
  std::vector<CalendarExportChoice> exportQuestions;
  std::optional<std::optional<CalendarExportChoice>> exportAnswer;

 private:
  QPoint WindowPoint(int x, int y);

  QTemporaryDir folder_;
  QTemporaryDir config_;
  std::unique_ptr<TForm1> window_;
};

}  // namespace lunokrai::testing
