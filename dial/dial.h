// Лунокрай — the dial: a maroon ring around a black disc with a dot for every
// event of the year, placed by its minute; 1 January at the top, clockwise.
// Its hot spots answer the pointer with tooltips and messages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>

#include "astro/events.h"
#include "astro/moment.h"
#include "astro/year_scan.h"
#include "dial/surface.h"
#include "dial/mark_walk.h"

namespace lunokrai::dial {

// A tooltip on screen, as its owner (the window) names it; 0 is none.
using TipHandle = int;
constexpr TipHandle NoTip = 0;

// One hot spot: the 20 x 20 box around a mark's centre pixel (an eclipse's
// ring: the ring's box, RingHalfSize around it), its label and the tooltip
// shown for it now.
struct tmc {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  std::string Text;
  TipHandle Tip = NoTip;
  // The mark's dial angle in degrees (270 at the top, growing clockwise):
  // the order in which the keyboard walks the marks.
  double Angle = 0;
  // The spot of a ring around another mark's dot: the pointer on the ring
  // reaches it alone, and on the dot the dot's tooltip lies above the ring's.
  bool Ring = false;
};
using tmcs = std::vector<tmc>;

// The label of the year-start mark that ResetDial draws, in Russian; the mark
// carries it in the user's language (Translated, astro/events.h).
inline constexpr const char* YearStartLabel = QT_TRANSLATE_NOOP("Events", "1 Января");

// How a mark of one kind is drawn: a dot (with a ray from the centre), or a
// ring around the place of a dot, as an eclipse rings its moon's mark.
struct MarkStyle {
  Color fill = clWhite;
  Color outline = clBlack;
  bool ray = false;
  int32_t radius = 0;
  bool ring = false;
  friend bool operator==(const MarkStyle&, const MarkStyle&) = default;
};

// Half the side of a mark's dot and of its hot spot, in pixels.
inline constexpr int32_t MarkHalfSize = 10;
// A ring's box reaches this far from the centre pixel, and its band (two
// outline pixels around three of the fill colour) this far in: it lies just
// outside a dot, which stays visible inside.
inline constexpr int32_t RingHalfSize = 15;
inline constexpr int32_t RingWidth = 5;

// One mark as it was drawn on the surface: enough to draw it again, ray and
// all, at any scale (dial/panel_picture.h).
struct DrawnMark {
  MarkStyle style;
  double angle = 0;
  std::string label;
};

// A point of the dial in unrounded pixel coordinates.
struct DialPoint {
  double x = 0;
  double y = 0;
};

// Creates, moves and destroys tooltip controls; the window implements it.
class TooltipHost {
 public:
  virtual ~TooltipHost() = default;
  // A tooltip (TooltipBitmap's size) with its top-left corner at (x, y),
  // above everything.
  virtual TipHandle CreateTip(int x, int y, const std::string& text) = 0;
  virtual void MoveTip(TipHandle tip, int x, int y) = 0;
  virtual void DestroyTip(TipHandle tip) = 0;
};

class Dial {
 public:
  // Geometry: zero until FormShow.
  int32_t OuterRadius = 0;
  int32_t InnerRadius = 0;
  int32_t CenterX = 0;
  int32_t CenterY = 0;
  // One entry per mark since the last ResetDial, in drawing order.
  tmcs HotSpots;

  // Creates the white surface of the image's size (on the first call only;
  // later calls keep it), sets the geometry (radii 200 and 170, centre at
  // half the size rounded down) and plots the red start-up circle pixel by
  // pixel (80,002 pixel writes at 702 x 601). Cannot fail.
  void FormShow(int imageWidth, int imageHeight);

  // Empties HotSpots (destroying their tooltips through tips, if given),
  // draws the empty dial and the year-start mark "1 Января"; HotSpots then
  // holds that one entry. Emptying the lists is the window's part.
  void ResetDial(TooltipHost* tips = nullptr);

  // A ray from the centre in the fill colour (if ray), then a 20 x 20 dot
  // around the centre pixel (x, y rounded half to even) at angle degrees and
  // radius pixels, then its hot spot. The moment does not change the
  // drawing. Before FormShow only the hot spot is added. Cannot fail.
  void DrawMarkAtAngle(Color fill, Color outline, bool ray, double angle, Moment moment,
                       const std::string& label, int32_t radius);
  // The same for any style: a ring style draws its ring (Surface::Ring, box
  // RingHalfSize around the centre pixel) instead of the dot, and the same
  // 20 x 20 hot spot. Cannot fail.
  void DrawMarkAtAngle(const MarkStyle& style, double angle, const std::string& label);
  // DrawMarkAtAngle at AngleOfMoment(moment). Cannot fail.
  void DrawMarkAtDate(Color fill, Color outline, bool ray, Moment moment,
                      const std::string& label, int32_t radius);
  // Appends the 20 x 20 spot around the centre pixel of (x, y), no tooltip;
  // its Angle is the direction of (x, y) from the centre, from 270 to below
  // 630. Cannot fail.
  void AddHotSpot(const std::string& label, double x, double y);

  // The unrounded centre of a mark at angle degrees and radius pixels:
  // (cos(angle) * radius + CenterX, sin(angle) * radius + CenterY).
  DialPoint MarkCentre(double angle, int32_t radius) const;

  // The style of an event kind's mark, and of the year-start mark. An
  // eclipse rings the place of its moon's mark: dark red for a lunar one,
  // orange for a solar one, with white edges that show on the maroon ring
  // and on the black disc alike.
  MarkStyle StyleOf(ScanEventKind kind) const;
  MarkStyle YearStartStyle() const;
  // Shorthands drawing with StyleOf(kind).
  void DrawEvent(const ScanEvent& event);
  void DrawMarkAtDate(ScanEventKind kind, Moment moment, const std::string& label);

  bool HasSurface() const;
  // True once ResetDial has drawn the empty dial on the surface; before
  // that the surface shows the start-up circle.
  bool ShowsYear() const { return showsYear_; }
  // The marks drawn on the surface since the last ResetDial, in drawing
  // order, the year-start mark first: what a picture at another scale draws.
  const std::vector<DrawnMark>& DrawnMarks() const { return drawn_; }
  // Grows with every change of the surface: a picture made from the dial is
  // current as long as the revision it was made at.
  uint64_t Revision() const { return revision_; }
  // The surface; throws std::logic_error before FormShow.
  Surface& surface();
  const Surface& surface() const;

 private:
  void AddHotSpotAt(const std::string& label, double x, double y, double angle, bool ring);
  void PlotStartupCircle();
  void DrawEmptyDial();

  std::unique_ptr<Surface> surface_;
  bool showsYear_ = false;
  std::vector<DrawnMark> drawn_;
  uint64_t revision_ = 0;
};

// Dial angle of a moment: 270 + 360 * MinuteOfYear / (YearLength * 1440).
double AngleOfMoment(Moment m);

// Strictly inside on all four sides.
bool Contains(const tmc& spot, int x, int y);

// The pointer moved to (x, y) over the dial: each spot holding the pointer
// gets a tooltip at the pointer, or moves its tooltip to pointer + (10, 10);
// each other spot loses its tooltip. Ring spots go first, so that a dot's
// tooltip created in the same move lies above its ring's.
void PointerMoved(tmcs& spots, int x, int y, TooltipHost& tips);

// The labels of every spot holding (x, y), in table order: the messages a
// button release shows, one after another.
std::vector<std::string> LabelsAt(const tmcs& spots, int x, int y);

// The width of the tooltip of a label that fits its box, and how far right
// of and below the pointer a tooltip follows it.
inline constexpr int ShortLabelTipWidth = 200;
inline constexpr int TipOffset = 10;

// The left edge of a tooltip of the width asked for at x, offset right of
// the pointer (or the mark's centre), in an area of areaWidth. A box of the
// short labels' width keeps its place, cut at the area's edge where it
// passes it; so does a wider one that fits. A wider one that would pass the
// right edge is turned to the pointer's left, as far from it as it would lie
// right of it; with no room there either, it ends at the area's right edge.
// Its label then shows whole.
int TipLeft(int x, int width, int areaWidth, int offset = TipOffset);

// The tooltip's picture: 200 x 20 pixels, white, black outline on columns 1
// and 198 and rows 1 and 18, yellow inside, the label at (15, 4). A label
// that would reach the right outline widens the box to the label's width
// and the same margin on its right. At a device pixel ratio above 1 the
// same picture is drawn with that many pixels per unit (the image carries
// the ratio); at 1 it is the pixel-exact surface drawing.
QImage TooltipBitmap(const std::string& text, const QFont& font, double devicePixelRatio = 1.0);
// The width of that picture in units.
int TooltipWidth(const std::string& text, const QFont& font);

}  // namespace lunokrai::dial
