/*
 * Draws the year dial on a surface it owns and keeps a table of hot spots that the pointer is
 * tested against. FormShow creates the surface and sets the geometry the marks are placed by;
 * ResetDial then wipes drawing and tables and puts the year-start mark first. The mark calls all
 * end in the style overload of DrawMarkAtAngle, which paints, records the mark for other scales
 * and appends its hot spot. PointerMoved later opens, moves and closes tooltips through the host,
 * keeping each handle in its spot.
 */
#include "dial/dial.h"

#include <algorithm>

#include <QPainter>
#include <QString>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace lunokrai::dial {
namespace {

// The start-up circle is sampled along x in steps of a hundredth of a pixel.
constexpr long double CircleStep = 0.01L;

// Tooltip picture: size, and where the label's top-left corner sits.
constexpr int TipWidth = ShortLabelTipWidth;
constexpr int TipHeight = 20;
constexpr int TipTextLeft = 15;
constexpr int TipTextTop = 4;

// Drawing and hot spots both round here, so a box stays centred on its mark; 350.5 gives 350 and
// 351.5 gives 352.
int32_t CentrePixel(double coordinate) {
  return static_cast<int32_t>(RoundHalfEven(static_cast<long double>(coordinate)));
}

}  // namespace

// ---- Geometry and the start-up circle --------------------------------------

void Dial::FormShow(int imageWidth, int imageHeight) {
  if (!surface_) surface_ = std::make_unique<Surface>(imageWidth, imageHeight);
  surface_->SetPenColor(clRed);
  OuterRadius = 200;
  InnerRadius = OuterRadius - 30;
  // Taken from the surface, not the arguments, because a later call keeps the first surface
  // whatever size it passes. 702 x 601 gives (351, 300).
  CenterX = surface_->Width() / 2;
  CenterY = surface_->Height() / 2;
  PlotStartupCircle();
  ++revision_;
}

void Dial::PlotStartupCircle() {
  // Both halves of the circle, one column sample at a time: the first pass
  // has x = CenterX - OuterRadius and s = 0, the last x lies just below
  // CenterX + OuterRadius (40,001 passes for radius 200).
  const long double r = OuterRadius;
  double x = CenterX - OuterRadius;
  do {
    const long double dx = static_cast<long double>(x) - CenterX;
    // The radicand is 0 at the first x, and the loop's end condition keeps dx below r, so it
    // cannot turn negative and yield NaN.
    const double s = static_cast<double>(sqrtl(r * r - dx * dx));
    const int px = static_cast<int>(RoundHalfEven(x));
    // Truncation makes the halves differ by a pixel: with CenterY 300 and s 100.7, the rows are
    // 400 below and 199 above.
    surface_->SetPixel(px, static_cast<int>(TruncTowardZero(CenterY + static_cast<long double>(s))),
                       clRed);
    surface_->SetPixel(px, static_cast<int>(TruncTowardZero(CenterY - static_cast<long double>(s))),
                       clRed);
    x = static_cast<double>(x + CircleStep);
  } while (x < CenterX + OuterRadius);
}

// ---- The empty dial --------------------------------------------------------

void Dial::ResetDial(TooltipHost* tips) {
  // A tooltip of an emptied entry could never be reached again: remove it.
  std::vector<TipHandle> orphans;
  // Handles are gathered before the table is cleared and destroyed after it, so the host is called
  // when no entry refers to them any more.
  for (const tmc& spot : HotSpots)
    if (spot.Tip != NoTip) orphans.push_back(spot.Tip);
  HotSpots.clear();
  if (tips)
    for (const TipHandle tip : orphans) tips->DestroyTip(tip);
  drawn_.clear();
  if (surface_) {
    DrawEmptyDial();
    showsYear_ = true;
    ++revision_;
  }
  const MarkStyle start = YearStartStyle();
  // Drawn after both lists were cleared, so it is their first entry. The surface's y grows
  // downward, so 270 degrees is the top: at radius 140 and centre (351, 300) the mark lies at
  // (351, 160).
  DrawMarkAtAngle(start.fill, start.outline, start.ray, 270, 0, Translated(YearStartLabel), start.radius);
}

// Needs a surface, which ResetDial checks. The black disc goes over the maroon one and leaves a
// band 30 pixels wide.
void Dial::DrawEmptyDial() {
  Surface& s = *surface_;
  s.SetBrushColor(clWhite);
  s.FillRect(0, 0, s.Width(), s.Height());
  s.SetPenColor(clRed);
  s.SetBrushColor(clMaroon);
  s.Ellipse(CenterX - OuterRadius, CenterY - OuterRadius, CenterX + OuterRadius,
            CenterY + OuterRadius);
  s.SetPenColor(clSkyBlue);
  s.SetBrushColor(clBlack);
  s.Ellipse(CenterX - InnerRadius, CenterY - InnerRadius, CenterX + InnerRadius,
            CenterY + InnerRadius);
  s.SetBrushColor(clWhite);
}

// ---- Marks -----------------------------------------------------------------

void Dial::DrawMarkAtAngle(Color fill, Color outline, bool ray, double angle, Moment /*moment*/,
                           const std::string& label, int32_t radius) {
  DrawMarkAtAngle(MarkStyle{fill, outline, ray, radius, false}, angle, label);
}

void Dial::DrawMarkAtAngle(const MarkStyle& style, double angle, const std::string& label) {
  const auto [x, y] = MarkCentre(angle, style.radius);
  const int32_t px = CentrePixel(x);
  const int32_t py = CentrePixel(y);
  if (surface_) {
    Surface& s = *surface_;
    // The ray comes before the dot, which then covers the ray's outer end.
    if (style.ray) {
      s.SetPenColor(style.fill);
      s.MoveTo(CenterX, CenterY);
      s.LineTo(px, py);
    }
    s.SetPenColor(style.outline);
    s.SetBrushColor(style.fill);
    if (style.ring) {
      s.Ring(px - RingHalfSize, py - RingHalfSize, px + RingHalfSize, py + RingHalfSize, RingWidth);
    } else {
      s.Ellipse(px - MarkHalfSize, py - MarkHalfSize, px + MarkHalfSize, py + MarkHalfSize);
    }
    s.SetBrushColor(clWhite);
    // Keeps the exact angle rather than the rounded pixel, so a larger picture can compute its own
    // centre.
    drawn_.push_back({style, angle, label});
    ++revision_;
  }
  // Outside the surface check, so a mark made before FormShow still gets its hot spot.
  AddHotSpotAt(label, x, y, angle, style.ring);
}

DialPoint Dial::MarkCentre(double angle, int32_t radius) const {
  const long double radians = angle * std::numbers::pi_v<long double> / 180;
  return {static_cast<double>(cosl(radians) * radius + CenterX),
          static_cast<double>(sinl(radians) * radius + CenterY)};
}

// The result is not reduced below 360, so that sorting by angle gives time order within a year.
// Minute 131,400 of a 365-day year gives 360 * 131400 / 525600 = 90, hence 360, the right-hand
// side.
double AngleOfMoment(Moment m) {
  // Both products are whole numbers; only the quotient is fractional.
  const int64_t minutes = int64_t{360} * MinuteOfYear(m);
  const int64_t yearMinutes = int64_t{YearLength(YearOf(m))} * 1440;
  return static_cast<double>(270 + static_cast<long double>(minutes) / yearMinutes);
}

void Dial::DrawMarkAtDate(Color fill, Color outline, bool ray, Moment moment,
                          const std::string& label, int32_t radius) {
  DrawMarkAtAngle(fill, outline, ray, AngleOfMoment(moment), moment, label, radius);
}

void Dial::AddHotSpot(const std::string& label, double x, double y) {
  // Brought into the range that starts at the top, to sort together with dated marks: just right
  // of the top, -89 becomes 271; just left of it, -91 passes 269 and becomes 629.
  double angle = std::atan2(y - CenterY, x - CenterX) * 180 / std::numbers::pi;  // -180 .. 180
  while (angle < 270) angle += 360;
  AddHotSpotAt(label, x, y, angle, false);
}

void Dial::AddHotSpotAt(const std::string& label, double x, double y, double angle, bool ring) {
  const int32_t px = CentrePixel(x);
  const int32_t py = CentrePixel(y);
  const int32_t h = ring ? RingHalfSize : MarkHalfSize;
  HotSpots.push_back(tmc{px - h, py - h, px + h, py + h, label, NoTip, angle, ring});
}

// Radii are read from the geometry fields, so a style taken before FormShow holds zero or a
// negative radius.
MarkStyle Dial::StyleOf(ScanEventKind kind) const {
  switch (kind) {
    case ekSolar:
      return {clYellow, clBlack, true, OuterRadius};
    case ekCrossQuarter:
      return {clWhite, clBlack, true, OuterRadius};
    case ekFullMoon:
      return {clAqua, clWhite, false, InnerRadius};
    case ekNewMoon:
      return {clBlack, clWhite, false, InnerRadius};
    case ekLunarEclipse:
      return {clEclipseRed, clWhite, false, InnerRadius, true};
    case ekSolarEclipse:
      return {clEclipseOrange, clWhite, false, InnerRadius, true};
    case ekNow:
      // Leaves the switch for the final return, which gives the same style as the year-start mark.
      break;
  }
  return {clGreen, clWhite, true, InnerRadius - 30};
}

MarkStyle Dial::YearStartStyle() const { return {clGreen, clWhite, true, InnerRadius - 30}; }

void Dial::DrawEvent(const ScanEvent& event) { DrawMarkAtAngle(StyleOf(event.Kind), event.Angle, event.Label); }

void Dial::DrawMarkAtDate(ScanEventKind kind, Moment moment, const std::string& label) {
  DrawMarkAtAngle(StyleOf(kind), AngleOfMoment(moment), label);
}

bool Dial::HasSurface() const { return surface_ != nullptr; }

Surface& Dial::surface() {
  if (!surface_) throw std::logic_error("the dial has no surface before FormShow");
  return *surface_;
}

const Surface& Dial::surface() const {
  if (!surface_) throw std::logic_error("the dial has no surface before FormShow");
  return *surface_;
}

// ---- Hot spots and tooltips ------------------------------------------------

bool Contains(const tmc& spot, int x, int y) {
  // The edges do not count: a box from 341 to 361 holds x from 342 to 360.
  return spot.Left < x && x < spot.Right && spot.Top < y && y < spot.Bottom;
}

namespace {

// One spot's answer to the pointer at (x, y).
void PointerMovedOver(tmcs& spots, size_t i, int x, int y, TooltipHost& tips) {
  if (Contains(spots[i], x, y)) {
    if (spots[i].Tip != NoTip) {
      tips.MoveTip(spots[i].Tip, x + TipOffset, y + TipOffset);
    } else {
      // A new tooltip opens at the pointer itself; the offset is applied from the next move on.
      const TipHandle tip = tips.CreateTip(x, y, spots[i].Text);
      // The table may have shrunk while the host ran, so the index is checked again before the
      // write.
      if (i < spots.size()) spots[i].Tip = tip;
    }
  } else if (spots[i].Tip != NoTip) {
    const TipHandle tip = spots[i].Tip;
    // Cleared before the host is called, so a pointer move handled during DestroyTip cannot
    // destroy the same handle twice.
    spots[i].Tip = NoTip;
    tips.DestroyTip(tip);
  }
}

}  // namespace

void PointerMoved(tmcs& spots, int x, int y, TooltipHost& tips) {
  // The count is taken once and entries are reached by index on every step:
  // the host may let the window run, and the table may grow meanwhile.
  const size_t count = spots.size();
  // Two passes over the table, rings and then dots; spots appended meanwhile wait for the next
  // move.
  for (const bool rings : {true, false})
    for (size_t i = 0; i < count && i < spots.size(); ++i)
      if (spots[i].Ring == rings) PointerMovedOver(spots, i, x, y, tips);
}

std::vector<std::string> LabelsAt(const tmcs& spots, int x, int y) {
  std::vector<std::string> labels;
  for (const tmc& spot : spots)
    if (Contains(spot, x, y)) labels.push_back(spot.Text);
  return labels;
}

int TipLeft(int x, int width, int areaWidth, int offset) {
  if (width <= ShortLabelTipWidth || x + width <= areaWidth) return x;
  // x already lies offset right of the pointer, hence the double offset. With x 610, width 250 and
  // area 702, the box would end at 860; turned, it spans 340 to 590, 10 short of the pointer at
  // 600.
  const int turned = x - width - 2 * offset;
  // With x 200 and width 600 in 702, turned is -420, so the box starts at 102; one wider than the
  // area starts at 0.
  return turned >= 0 ? turned : std::max(0, areaWidth - width);
}

int TooltipWidth(const std::string& text, const QFont& font) {
  // A text 183 wide ends at 198 and keeps the 200 box; one of 184 ends at 199 and widens it to
  // 214.
  const int textRight = TipTextLeft + QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
  // Fits when its last column lies left of the outline's (TipWidth - 2).
  return textRight <= TipWidth - 2 ? TipWidth : textRight + TipTextLeft;
}

QImage TooltipBitmap(const std::string& text, const QFont& font, double devicePixelRatio) {
  const int width = TooltipWidth(text, font);
  QImage image;
  if (devicePixelRatio == 1.0) {
    Surface tip(width, TipHeight);
    tip.SetPenColor(clBlack);
    tip.SetBrushColor(clYellow);
    tip.Rectangle(1, 1, width - 1, TipHeight - 1);
    image = tip.Image();
  } else {
    // Allocated in device pixels, 400 x 40 for a 200-wide tip at ratio 2; with the ratio set
    // before painting, the coordinates below stay in units.
    image = QImage(QSize(width, TipHeight) * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(ToQColor(clWhite));
    QPainter frame(&image);
    // Two nested fills leave an outline one unit thick: at width 200, black covers columns 1 to
    // 198 and yellow 2 to 197.
    frame.fillRect(QRect(1, 1, width - 2, TipHeight - 2), ToQColor(clBlack));
    frame.fillRect(QRect(2, 2, width - 4, TipHeight - 4), ToQColor(clYellow));
    // Ended here because an image takes only one active painter at a time, and the label's painter
    // follows.
    frame.end();
  }
  // The label goes over a cell filled with the brush colour, as wide as the
  // text and as high as the font; both are cut at the picture's edge.
  const QString label = QString::fromStdString(text);
  QPainter painter(&image);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  painter.fillRect(TipTextLeft, TipTextTop, metrics.horizontalAdvance(label), metrics.height(),
                   ToQColor(clYellow));
  painter.setPen(ToQColor(clBlack));
  // drawText takes the baseline, so the ascent is added to put the top of the text at TipTextTop.
  painter.drawText(TipTextLeft, TipTextTop + metrics.ascent(), label);
  painter.end();
  return image;
}

}  // namespace lunokrai::dial
