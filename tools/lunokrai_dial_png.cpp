// lunokrai-dial-png YEAR FILE.png
//
// Scans the year as the Calculate command does and saves the dial panel as
// the window shows it (the year's caption, the dial with all its marks, the
// sunburst; 702 x 642) as a PNG picture, drawn by the window's renderer. A bad
// year prints the window's message and exits 2; a scan error or a failed
// save prints its message and exits 1, leaving no partial file.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include <QGuiApplication>

#include "astro/year_scan.h"
#include "astro/year_text.h"
#include "dial/dial.h"
#include "dial/panel_picture.h"
#include "export/picture.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: lunokrai-dial-png YEAR FILE.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::optional<int32_t> year = lunokrai::ParseYear(argv[1]);
  if (!year) {
    std::fprintf(stderr, "Не верно введен год!\n");
    return 2;
  }
  // The caption's text needs fonts, never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);

  lunokrai::dial::Dial dial;
  dial.FormShow(lunokrai::dial::DialImageWidth, lunokrai::dial::DialImageHeight);
  dial.ResetDial();
  try {
    lunokrai::ScanYear(*year, [&](const lunokrai::ScanEvent& e) { dial.DrawEvent(e); }, [] {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const std::string path = argv[2];
  const QString caption = QString::fromStdString(lunokrai::YearText(*year));
  try {
    lunokrai::WritePictureFile(path, lunokrai::dial::PanelPicture(dial, caption));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%s: %zu marks\n", path.c_str(), dial.HotSpots.size());
  return 0;
}
