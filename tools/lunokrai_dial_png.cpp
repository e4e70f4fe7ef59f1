// lunokrai-dial-png [--scale K] YEAR FILE.png|FILE.svg
//
// Scans the year as the Calculate command does and saves the dial panel as
// the window shows it (the year's caption, the dial with all its marks, the
// sunburst; 702 x 642 at scale 1) as a PNG picture K times that size, or as
// an SVG drawing when the file name ends in .svg, drawn by the window's
// renderer. A bad year or scale prints a message and exits 2; a scan error or
// a failed save prints its message and exits 1, leaving no partial file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <QGuiApplication>

#include "astro/events.h"
#include "astro/year_scan.h"
#include "astro/year_text.h"
#include "dial/dial.h"
#include "dial/panel_picture.h"
#include "export/picture.h"
#include "language/language.h"
#include "platform/console.h"
#include "yearfile/year_folder.h"

namespace {

// Pictures larger than 16 times the panel (11,232 x 10,272) are refused.
constexpr double MaxScale = 16.0;

int Usage() {
  lunokrai::WriteText(stderr, "usage: lunokrai-dial-png [--scale K] YEAR FILE.png|FILE.svg\n"
                              "  K: a number from 1 to 16, fractions allowed (default 1)\n");
  return 2;
}

// The scale a text gives, from 1 to MaxScale; nothing for any other text.
std::optional<double> ParseScale(const char* text) {
  char* end = nullptr;
  const double scale = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(scale) || scale < 1.0 || scale > MaxScale) return std::nullopt;
  return scale;
}

}  // namespace

int main(int argc, char** argv) {
  lunokrai::PrepareStandardStreams();
  // Messages in the user's language, chosen as lunokrai-scan chooses it.
  const lunokrai::SpokenLanguage language(lunokrai::ChooseInterfaceLanguage(
      lunokrai::UserLanguages(), lunokrai::TranslationsFolder(lunokrai::RunningProgramFolder())));
  double scale = 1.0;
  int first = 1;  // the year's argument
  if (argc > 2 && std::string_view(argv[1]) == "--scale") {
    const std::optional<double> given = ParseScale(argv[2]);
    if (!given) return Usage();
    scale = *given;
    first = 3;
  }
  if (argc - first != 2) return Usage();
  const std::optional<int32_t> year = lunokrai::ParseYear(argv[first]);
  if (!year) {
    lunokrai::PrintText(stderr, "%s\n", lunokrai::Translated(QT_TRANSLATE_NOOP("Events", "Не верно введен год!")).c_str());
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
    lunokrai::PrintText(stderr, "%s\n", e.what());
    return 1;
  }
  const std::string path = argv[first + 1];
  const QString caption = QString::fromStdString(lunokrai::YearText(*year));
  try {
    lunokrai::WritePictureFile(path, dial, caption, scale);
  } catch (const std::exception& e) {
    lunokrai::PrintText(stderr, "%s\n", e.what());
    return 1;
  }
  lunokrai::PrintText(stdout, "%s: %zu marks\n", path.c_str(), dial.HotSpots.size());
  return 0;
}
