// The keyboard's walk over the dial's marks: time order around the year, ties
// in drawing order, the ends, and where the selected mark's tooltip and ring go.
#include "dial/mark_walk.h"

#include <gtest/gtest.h>

#include "dial/dial.h"

namespace lunokrai::dial {
namespace {

// Spots at the given angles, labelled by their drawing order.
tmcs SpotsAt(std::initializer_list<double> angles) {
  tmcs spots;
  for (const double angle : angles)
    spots.push_back(tmc{0, 0, 20, 20, std::to_string(spots.size()), NoTip, angle});
  return spots;
}

TEST(MarkWalkTest, OrderIsByAngleWithTiesInDrawingOrder) {
  EXPECT_EQ(WalkOrder(SpotsAt({270, 500, 300, 270, 629.9, 500})), (std::vector<size_t>{0, 3, 2, 1, 5, 4}));
  EXPECT_TRUE(WalkOrder({}).empty());
}

TEST(MarkWalkTest, StepsMoveThroughTheOrderAndStopAtItsEnds) {
  const tmcs spots = SpotsAt({270, 500, 300, 270});  // order 0, 3, 2, 1
  const struct {
    std::optional<size_t> from;
    WalkStep step;
    std::optional<size_t> to;
  } table[] = {
      {std::nullopt, WalkStep::kNext, 0}, {std::nullopt, WalkStep::kPrevious, 1},
      {std::nullopt, WalkStep::kFirst, 0}, {std::nullopt, WalkStep::kLast, 1},
      {0, WalkStep::kNext, 3},           {3, WalkStep::kNext, 2},
      {2, WalkStep::kNext, 1},           {1, WalkStep::kNext, 1},
      {1, WalkStep::kPrevious, 2},       {3, WalkStep::kPrevious, 0},
      {0, WalkStep::kPrevious, 0},       {2, WalkStep::kFirst, 0},
      {2, WalkStep::kLast, 1},           {7, WalkStep::kNext, 0},  // gone from the table
  };
  for (const auto& c : table) {
    SCOPED_TRACE(::testing::Message() << (c.from ? int(*c.from) : -1) << " step " << int(c.step));
    EXPECT_EQ(Walk(spots, c.from, c.step), c.to);
  }
  EXPECT_EQ(Walk({}, std::nullopt, WalkStep::kNext), std::nullopt);
}

TEST(MarkWalkTest, DrawnMarksCarryTheirAnglesAndTheYearStartComesFirst) {
  Dial dial;
  dial.FormShow(702, 601);
  dial.ResetDial();
  dial.DrawMarkAtAngle(clAqua, clWhite, false, 448.5, 0, "b", dial.InnerRadius);
  dial.DrawMarkAtAngle(clAqua, clWhite, false, 300.25, 0, "a", dial.InnerRadius);
  dial.AddHotSpot("c", 351 - 100, 300);  // straight left of the centre: 540
  ASSERT_EQ(dial.HotSpots.size(), 4u);
  EXPECT_EQ(dial.HotSpots[1].Angle, 448.5);
  EXPECT_EQ(dial.HotSpots[2].Angle, 300.25);
  EXPECT_DOUBLE_EQ(dial.HotSpots[3].Angle, 540);
  EXPECT_EQ(WalkOrder(dial.HotSpots), (std::vector<size_t>{0, 2, 1, 3}));
}

TEST(MarkWalkTest, TooltipStandsBelowRightOfTheCentreAndTheRingClearsTheDot) {
  // The year-start spot: Left 341, Top 150, centre (351, 160).
  const tmc spot{341, 150, 361, 170, "1 Января", NoTip, 270};
  EXPECT_EQ(MarkCentre(spot), QPoint(351, 160));
  EXPECT_EQ(KeyboardTipPosition(spot), QPoint(361, 170));
  EXPECT_EQ(SelectionRing(spot), QRect(337, 146, 28, 28));
}

// A selected eclipse keeps its ring in sight: the selection ring goes 4 pixels
// clear of the eclipse's ring (which reaches RingHalfSize from the centre),
// and the tooltip stands off the ring's band.
TEST(MarkWalkTest, SelectedEclipsesRingIsNotHiddenByTheSelection) {
  Dial dial;
  dial.FormShow(702, 601);
  dial.ResetDial();
  dial.DrawMarkAtAngle(dial.StyleOf(ekFullMoon), 300, "moon");
  dial.DrawMarkAtAngle(dial.StyleOf(ekSolarEclipse), 300, "eclipse");
  const tmc& moon = dial.HotSpots[1];
  const tmc& eclipse = dial.HotSpots[2];
  EXPECT_EQ(MarkCentre(eclipse), MarkCentre(moon));
  const QPoint c = MarkCentre(eclipse);
  const int half = RingHalfSize + 4;
  EXPECT_EQ(SelectionRing(eclipse), QRect(c.x() - half, c.y() - half, 2 * half, 2 * half));
  EXPECT_EQ(KeyboardTipPosition(eclipse), c + QPoint(RingHalfSize, RingHalfSize));
  EXPECT_EQ(SelectionRing(moon), QRect(c.x() - 14, c.y() - 14, 28, 28));
  // The walk reaches both: the moon first (drawing order), then the eclipse.
  EXPECT_EQ(Walk(dial.HotSpots, 1, WalkStep::kNext), 2u);
}

}  // namespace
}  // namespace lunokrai::dial
