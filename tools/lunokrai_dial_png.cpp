// lunokrai-dial-png YEAR FILE.png
//
// Scans the year as the Calculate command does and saves the dial with all
// its marks as a PNG picture of the window's dial size (702 x 601). A bad
// year prints the window's message and exits 2; a scan error or a failed save
// prints its message and exits 1.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "astro/year_scan.h"
#include "astro/year_text.h"
#include "dial/dial.h"

namespace {

constexpr int DialWidth = 702;
constexpr int DialHeight = 601;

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
  lunokrai::dial::Dial dial;
  dial.FormShow(DialWidth, DialHeight);
  dial.ResetDial();
  try {
    lunokrai::ScanYear(*year, [&](const lunokrai::ScanEvent& e) { dial.DrawEvent(e); }, [] {});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  const std::string path = argv[2];
  if (!dial.surface().Image().save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu marks\n", path.c_str(), dial.HotSpots.size());
  return 0;
}
