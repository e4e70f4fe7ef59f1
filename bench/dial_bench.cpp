// dial_bench: the dial panel's picture drawn at several scales.
//
//   dial_bench [--repeat N]
//
// Draws a dial with the marks of a full year (the year-start mark, eight
// holidays with their rays, thirteen full and thirteen new moons, the current
// minute) and times PanelPicture at scales 1, 2 and 4, the picture at 4x
// encoded as PNG (what «Сохранить изображение…» 4x adds), and the SVG
// drawing. Each row runs N times (5 unless given) and keeps its fastest and
// its median run. Runs on Qt's offscreen platform.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include "dial/dial.h"
#include "dial/panel_picture.h"

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// The marks of a year, spread over the dial as the sky spreads them.
void DrawAYear(lunokrai::dial::Dial& dial) {
  using namespace lunokrai;
  dial.FormShow(dial::DialImageWidth, dial::DialImageHeight);
  dial.ResetDial();
  for (int i = 0; i < 8; ++i) {
    const ScanEventKind kind = i % 2 == 0 ? ekSolar : ekCrossQuarter;
    const dial::MarkStyle s = dial.StyleOf(kind);
    dial.DrawMarkAtAngle(s.fill, s.outline, s.ray, 270 + 45.0 * i + 20, 0, "holiday", s.radius);
  }
  for (int i = 0; i < 13; ++i) {
    for (const ScanEventKind kind : {ekFullMoon, ekNewMoon}) {
      const dial::MarkStyle s = dial.StyleOf(kind);
      const double angle = 270 + 29.53 * 360 / 365.25 * (i + (kind == ekNewMoon ? 0.5 : 0));
      dial.DrawMarkAtAngle(s.fill, s.outline, s.ray, angle, 0, "moon", s.radius);
    }
  }
  const dial::MarkStyle now = dial.StyleOf(ekNow);
  dial.DrawMarkAtAngle(now.fill, now.outline, now.ray, 433.5, 0, "now", now.radius);
}

struct Timing {
  double fastest;
  double median;
};

Timing Time(int repeat, const std::function<void()>& work) {
  std::vector<double> runs;
  for (int i = 0; i < repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    runs.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(runs.begin(), runs.end());
  return {runs.front(), runs[runs.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 5;
  if (argc == 3 && std::string_view(argv[1]) == "--repeat") repeat = std::max(1, std::atoi(argv[2]));
  else if (argc != 1) {
    std::fprintf(stderr, "usage: dial_bench [--repeat N]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);

  lunokrai::dial::Dial dial;
  DrawAYear(dial);
  const QString caption = QStringLiteral("2013");
  std::printf("%zu marks, %d runs a row\n%-28s %10s %10s\n", dial.DrawnMarks().size(), repeat, "",
              "fastest ms", "median ms");
  const auto row = [&](const char* name, const std::function<void()>& work) {
    const Timing t = Time(repeat, work);
    std::printf("%-28s %10.1f %10.1f\n", name, t.fastest, t.median);
  };
  for (const double scale : {1.0, 2.0, 4.0}) {
    const std::string name = "PanelPicture at " + std::to_string(int(scale)) + "x";
    row(name.c_str(), [&] { lunokrai::dial::PanelPicture(dial, caption, scale); });
  }
  row("PanelPicture 4x + PNG", [&] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    lunokrai::dial::PanelPicture(dial, caption, 4).save(&buffer, "PNG");
  });
  row("SVG drawing", [&] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    QPainter painter(&svg);
    lunokrai::dial::PaintPanel(painter, dial, caption);
  });
  return 0;
}
