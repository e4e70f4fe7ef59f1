// The dial: geometry, the start-up circle, the empty dial, marks and their
// hot spots, and the pointer over the hot spots.
#include "dial/dial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "tests/support/fixed_environment.h"
#include "tests/support/synthetic_sky.h"

namespace lunokrai::dial {
namespace {

constexpr int DialWidth = 702;   // the dial image of the main window
constexpr int DialHeight = 601;

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  friend bool operator==(const Box&, const Box&) = default;
};

// Inclusive bounds of the pixels of the given colours within a region.
Box BoundsOf(const Surface& s, std::set<Color> colors, Box region = {0, 0, DialWidth - 1, DialHeight - 1}) {
  Box box;
  for (int y = region.top; y <= region.bottom; ++y)
    for (int x = region.left; x <= region.right; ++x)
      if (colors.count(s.Pixel(x, y))) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

void ExpectSpot(const tmc& spot, int left, int top, const std::string& text) {
  EXPECT_EQ(spot.Left, left);
  EXPECT_EQ(spot.Top, top);
  EXPECT_EQ(spot.Right, left + 20);
  EXPECT_EQ(spot.Bottom, top + 20);
  EXPECT_EQ(spot.Text, text);
  EXPECT_EQ(spot.Tip, NoTip);
}

TEST(FormShowTest, SetsTheGeometryAndPlotsTheStartupCirclePixelByPixel) {
  Dial d;
  EXPECT_FALSE(d.HasSurface());
  d.FormShow(DialWidth, DialHeight);
  EXPECT_EQ(d.OuterRadius, 200);
  EXPECT_EQ(d.InnerRadius, 170);
  EXPECT_EQ(d.CenterX, 351);
  EXPECT_EQ(d.CenterY, 300);
  EXPECT_TRUE(d.HotSpots.empty());

  const Surface& s = d.surface();
  EXPECT_EQ(s.PixelWrites(), 80'002);  // two per pass, 40,001 passes
  // Sampled columns 151 to 551 (the last sample lies just below 551); the
  // column through the centre reaches s = 200 exactly.
  EXPECT_EQ(BoundsOf(s, {clRed}), (Box{151, 100, 551, 500}));
  EXPECT_EQ(BoundsOf(s, {clRed, clWhite}), (Box{0, 0, DialWidth - 1, DialHeight - 1}));
  EXPECT_EQ(s.Pixel(151, 300), clRed);  // the first pass: s = 0
  EXPECT_EQ(s.Pixel(351, 100), clRed);
  EXPECT_EQ(s.Pixel(351, 500), clRed);
}

TEST(FormShowTest, CentreFollowsTheImageSize) {
  Dial d;
  d.FormShow(703, 500);
  EXPECT_EQ(d.CenterX, 351);
  EXPECT_EQ(d.CenterY, 250);
  EXPECT_EQ(d.surface().Width(), 703);
}

class DialTest : public testing::Test {
 protected:
  void SetUp() override {
    dial.FormShow(DialWidth, DialHeight);
    dial.ResetDial();
  }
  const Surface& surface() const { return dial.surface(); }
  Dial dial;
};

TEST_F(DialTest, ResetDrawsTheRingTheDiscAndTheYearStartMark) {
  const Surface& s = surface();
  EXPECT_EQ(BoundsOf(s, {clRed, clMaroon, clSkyBlue, clBlack, clGreen}), (Box{151, 100, 550, 499}));
  EXPECT_EQ(BoundsOf(s, {clRed}), (Box{151, 100, 550, 499}));
  EXPECT_EQ(BoundsOf(s, {clSkyBlue}), (Box{181, 130, 520, 469}));
  EXPECT_EQ(s.Pixel(151, 300), clRed);
  EXPECT_EQ(s.Pixel(152, 300), clMaroon);
  EXPECT_EQ(s.Pixel(181, 300), clSkyBlue);
  EXPECT_EQ(s.Pixel(182, 300), clBlack);
  EXPECT_EQ(s.Pixel(351, 131), clBlack);

  // The ray runs up from the centre; the dot covers its top end, whose last
  // pixel (351, 161) is one above the end pixel it leaves out. Only the
  // dot's white outline is white in the disc's upper middle.
  const Box upperMiddle{300, 131, 400, 299};
  EXPECT_EQ(BoundsOf(s, {clWhite}, upperMiddle), (Box{341, 150, 360, 169}));
  EXPECT_EQ(BoundsOf(s, {clGreen}), (Box{342, 151, 359, 300}));
  for (int y = 170; y <= 300; ++y) ASSERT_EQ(s.Pixel(351, y), clGreen) << y;
  EXPECT_EQ(s.Pixel(351, 169), clWhite);
  EXPECT_EQ(s.Pixel(351, 301), clBlack);

  ASSERT_EQ(dial.HotSpots.size(), 1u);
  ExpectSpot(dial.HotSpots[0], 341, 150, "1 Января");
}

TEST_F(DialTest, SecondResetLeavesOneSpotAndTheSameImage) {
  const QImage first = surface().Image().copy();
  dial.DrawMarkAtDate(ekFullMoon, BuildMoment(2013, 5, 25, 4, 25), "Полнолуние");
  dial.ResetDial();
  EXPECT_EQ(dial.HotSpots.size(), 1u);
  EXPECT_EQ(surface().Image(), first);
}

TEST_F(DialTest, FirstJulyLiesLowerLeftInLeapYears) {
  struct Case {
    int year;
    double angle;  // 270 + 360 * MinuteOfYear / (YearLength * 1440)
    int px, py;
  };
  const Case cases[] = {{2012, 270.0 + 360.0 * 262'080 / (366 * 1440), 354, 470},
                        {2013, 270.0 + 360.0 * 260'640 / (365 * 1440), 355, 470}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const Moment july = BuildMoment(c.year, 7, 1);
    EXPECT_DOUBLE_EQ(AngleOfMoment(july), c.angle);
    dial.DrawMarkAtDate(clAqua, clWhite, false, july, "July", dial.InnerRadius);
    ExpectSpot(dial.HotSpots.back(), c.px - 10, c.py - 10, "July");
    EXPECT_EQ(surface().Pixel(c.px, c.py), clAqua);
    EXPECT_EQ(surface().Pixel(c.px - 10, c.py), clWhite);
  }
}

// A Calculate draws each mark at the scan's angle, a Load at the dial's angle
// of the stored moment: in a leap year too they are one place.
TEST(ScanAngleTest, ALeapYearsReportsLieAtTheDialsAnglesOfTheirMinutes) {
  FixEnvironment({2024, 11, 5, 8, 30, 0, 0});
  SetEphemerisFunction(&SyntheticSky);
  std::vector<ScanEvent> events;
  ScanYear(2024, [&](const ScanEvent& e) { events.push_back(e); }, nullptr);
  SetEphemerisFunction(nullptr);
  SetCurrentClock(Clock());
  ASSERT_GT(events.size(), 40u);
  EXPECT_GT(events.back().When, BuildMoment(2024, 12, 1));
  for (const ScanEvent& e : events) {
    SCOPED_TRACE(e.Label);
    EXPECT_EQ(e.Angle, AngleOfMoment(e.When));
  }
}

TEST_F(DialTest, FirstMinuteIsStraightUpAndLastMinuteJustLeftOfIt) {
  EXPECT_EQ(AngleOfMoment(BuildMoment(2013, 1, 1)), 270.0);
  const MarkStyle start = dial.YearStartStyle();
  dial.DrawMarkAtDate(start.fill, start.outline, start.ray, BuildMoment(2013, 1, 1), "now",
                      start.radius);
  ASSERT_EQ(dial.HotSpots.size(), 2u);
  ExpectSpot(dial.HotSpots[1], dial.HotSpots[0].Left, dial.HotSpots[0].Top, "now");

  const double last = AngleOfMoment(BuildMoment(2013, 12, 31, 23, 59));
  EXPECT_LT(last, 630.0);
  EXPECT_GT(last, 629.99);
  dial.DrawMarkAtAngle(clBlack, clWhite, false, last, 0, "last", dial.InnerRadius);
  ExpectSpot(dial.HotSpots.back(), 341, 120, "last");  // x = 350.998 rounds to the top
}

TEST_F(DialTest, RayIsDrawnOnlyWhenAsked) {
  for (bool ray : {false, true}) {
    SCOPED_TRACE(ray);
    dial.ResetDial();
    dial.DrawMarkAtAngle(clYellow, clBlack, ray, 360, 0, "east", dial.OuterRadius);
    ExpectSpot(dial.HotSpots.back(), 541, 290, "east");
    EXPECT_EQ(surface().Pixel(450, 300), ray ? clYellow : clBlack);
    EXPECT_EQ(surface().Pixel(551, 300), clYellow);
  }
}

TEST_F(DialTest, TwoMarksAtOnePlaceLeaveTwoSpotsTheLaterOnTop) {
  dial.DrawMarkAtAngle(clAqua, clWhite, false, 400, 0, "first", dial.InnerRadius);
  dial.DrawMarkAtAngle(clBlack, clWhite, false, 400, 0, "second", dial.InnerRadius);
  ASSERT_EQ(dial.HotSpots.size(), 3u);
  const tmc& a = dial.HotSpots[1];
  const tmc& b = dial.HotSpots[2];
  EXPECT_EQ(std::tie(a.Left, a.Top, a.Right, a.Bottom), std::tie(b.Left, b.Top, b.Right, b.Bottom));
  EXPECT_EQ(surface().Pixel(a.Left + 10, a.Top + 10), clBlack);
}

TEST_F(DialTest, EachEventKindIsDrawnInItsOwnStyle) {
  struct Case {
    ScanEventKind kind;
    Color fill, outline;
    int radius;
    bool ray;
  };
  const Case cases[] = {{ekSolar, clYellow, clBlack, 200, true},
                        {ekCrossQuarter, clWhite, clBlack, 200, true},
                        {ekFullMoon, clAqua, clWhite, 170, false},
                        {ekNewMoon, clBlack, clWhite, 170, false},
                        {ekNow, clGreen, clWhite, 140, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    dial.ResetDial();
    ScanEvent event;
    event.Kind = c.kind;
    event.Angle = 360;  // straight right of the centre
    event.Label = "label";
    dial.DrawEvent(event);
    const int px = 351 + c.radius;
    ExpectSpot(dial.HotSpots.back(), px - 10, 290, "label");
    EXPECT_EQ(surface().Pixel(px, 300), c.fill);
    EXPECT_EQ(surface().Pixel(px - 10, 300), c.outline);
    // Halfway out, the ray's colour or the inner disc's black.
    EXPECT_EQ(surface().Pixel(351 + c.radius / 2, 300), c.ray ? c.fill : clBlack);
  }
}

// ---- The pointer over the hot spots ---------------------------------------

TEST_F(DialTest, SpotHoldsThePointerOnlyStrictlyInside) {
  const tmc& spot = dial.HotSpots[0];
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{341, 160, false}, {361, 160, false}, {351, 150, false}, {351, 170, false},
                        {342, 160, true},  {360, 160, true},  {351, 151, true},  {351, 169, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(Contains(spot, c.x, c.y), c.inside);
    EXPECT_EQ(LabelsAt(dial.HotSpots, c.x, c.y).size(), c.inside ? 1u : 0u);
  }
}

// Records what the dial asks of the window's tooltips.
class FakeTips : public TooltipHost {
 public:
  struct Tip {
    int x, y;
    std::string text;
  };
  TipHandle CreateTip(int x, int y, const std::string& text) override {
    tips[++last] = {x, y, text};
    created.push_back(last);
    return last;
  }
  void MoveTip(TipHandle tip, int x, int y) override {
    ASSERT_TRUE(tips.count(tip));
    tips[tip].x = x;
    tips[tip].y = y;
  }
  void DestroyTip(TipHandle tip) override { EXPECT_EQ(tips.erase(tip), 1u); }

  std::map<TipHandle, Tip> tips;  // alive now
  std::vector<TipHandle> created;
  TipHandle last = NoTip;
};

TEST_F(DialTest, TooltipAppearsAtThePointerThenFollowsItTenPixelsAway) {
  FakeTips host;
  PointerMoved(dial.HotSpots, 350, 160, host);
  ASSERT_EQ(host.tips.size(), 1u);
  const TipHandle tip = dial.HotSpots[0].Tip;
  ASSERT_NE(tip, NoTip);
  EXPECT_EQ(host.tips[tip].x, 350);
  EXPECT_EQ(host.tips[tip].y, 160);
  EXPECT_EQ(host.tips[tip].text, "1 Января");

  PointerMoved(dial.HotSpots, 349, 160, host);
  ASSERT_EQ(host.tips.size(), 1u);
  EXPECT_EQ(dial.HotSpots[0].Tip, tip);
  EXPECT_EQ(host.tips[tip].x, 359);
  EXPECT_EQ(host.tips[tip].y, 170);

  PointerMoved(dial.HotSpots, 351, 170, host);  // on the border: outside
  EXPECT_TRUE(host.tips.empty());
  EXPECT_EQ(dial.HotSpots[0].Tip, NoTip);
  EXPECT_EQ(host.created.size(), 1u);
}

TEST_F(DialTest, SpotsSharingARectangleEachGetATooltipAndAMessageInTableOrder) {
  const MarkStyle start = dial.YearStartStyle();
  dial.DrawMarkAtDate(start.fill, start.outline, start.ray, BuildMoment(2013, 1, 1), "second",
                      start.radius);
  FakeTips host;
  PointerMoved(dial.HotSpots, 351, 160, host);
  ASSERT_EQ(host.created.size(), 2u);
  EXPECT_EQ(host.tips[host.created[0]].text, "1 Января");
  EXPECT_EQ(host.tips[host.created[1]].text, "second");
  EXPECT_EQ(dial.HotSpots[0].Tip, host.created[0]);
  EXPECT_EQ(dial.HotSpots[1].Tip, host.created[1]);
  EXPECT_EQ(LabelsAt(dial.HotSpots, 351, 160), (std::vector<std::string>{"1 Января", "second"}));

  dial.ResetDial(&host);  // no spot refers to them any more
  EXPECT_TRUE(host.tips.empty());
  ASSERT_EQ(dial.HotSpots.size(), 1u);
  EXPECT_EQ(dial.HotSpots[0].Tip, NoTip);
}

// An eclipse rings its moon's mark: its spot is the ring's box, so that the
// pointer on the ring reaches the eclipse alone, and on the dot the moon's
// tooltip lies above the eclipse's whichever was drawn first.
TEST_F(DialTest, PointerOnAnEclipsesRingShowsTheEclipseAndOnTheDotTheMoonAbove) {
  const double angle = 300;
  for (const bool eclipseFirst : {true, false}) {
    SCOPED_TRACE(eclipseFirst ? "eclipse drawn first" : "moon drawn first");
    dial.ResetDial();
    const auto drawEclipse = [&] { dial.DrawMarkAtAngle(dial.StyleOf(ekLunarEclipse), angle, "eclipse"); };
    const auto drawMoon = [&] { dial.DrawMarkAtAngle(dial.StyleOf(ekFullMoon), angle, "moon"); };
    if (eclipseFirst) drawEclipse();
    drawMoon();
    if (!eclipseFirst) drawEclipse();
    const tmc& eclipse = dial.HotSpots[eclipseFirst ? 1 : 2];
    const tmc& moon = dial.HotSpots[eclipseFirst ? 2 : 1];
    ASSERT_EQ(eclipse.Text, "eclipse");
    EXPECT_TRUE(eclipse.Ring);
    EXPECT_FALSE(moon.Ring);
    EXPECT_EQ(eclipse.Right - eclipse.Left, 2 * RingHalfSize);
    EXPECT_EQ(eclipse.Bottom - eclipse.Top, 2 * RingHalfSize);
    EXPECT_EQ(moon.Right - moon.Left, 2 * MarkHalfSize);
    const int cx = (moon.Left + moon.Right) / 2, cy = (moon.Top + moon.Bottom) / 2;
    EXPECT_EQ((eclipse.Left + eclipse.Right) / 2, cx);

    // On the ring's band, left of the dot: the eclipse alone.
    FakeTips host;
    PointerMoved(dial.HotSpots, cx - 13, cy, host);
    ASSERT_EQ(host.created.size(), 1u);
    EXPECT_EQ(host.tips[host.created[0]].text, "eclipse");
    EXPECT_EQ(LabelsAt(dial.HotSpots, cx - 13, cy), std::vector<std::string>{"eclipse"});

    // On the dot: both, the moon's created last, that is on top.
    PointerMoved(dial.HotSpots, 0, 0, host);
    EXPECT_TRUE(host.tips.empty());
    PointerMoved(dial.HotSpots, cx, cy, host);
    ASSERT_EQ(host.created.size(), 3u);
    EXPECT_EQ(host.tips[host.created[1]].text, "eclipse");
    EXPECT_EQ(host.tips[host.created[2]].text, "moon");
    // Off both: both go.
    PointerMoved(dial.HotSpots, 0, 0, host);
    EXPECT_TRUE(host.tips.empty());
  }
}

}  // namespace
}  // namespace lunokrai::dial
