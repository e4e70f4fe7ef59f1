// The dial's record of what it drew, and the panel's picture drawn from it
// at any scale.
#include "dial/panel_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/offscreen_application.h"

namespace lunokrai::dial {
namespace {

class PanelPictureTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffscreenApplication(); }
  void SetUp() override {
    dial.FormShow(DialImageWidth, DialImageHeight);
    dial.ResetDial();
  }
  Dial dial;
};

// A mark drawn without its ray, so that only its dot bears its fill colour.
struct PlacedMark {
  Color fill;
  double angle;
  int32_t radius;
};

// Pixels of exactly the colour within a square around a point, as the
// middle of their bounding box in pixel units (pixel i spans [i, i + 1));
// NaN when there are none.
QPointF MiddleOf(const QImage& picture, Color colour, QPointF around, double halfSide) {
  int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
  const int x0 = std::max(0, int(around.x() - halfSide)), x1 = std::min(picture.width() - 1, int(around.x() + halfSide));
  const int y0 = std::max(0, int(around.y() - halfSide)), y1 = std::min(picture.height() - 1, int(around.y() + halfSide));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (FromQRgb(picture.pixel(x, y)) == colour) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {std::nan(""), std::nan("")};
  return {(left + right + 1) / 2.0, (top + bottom + 1) / 2.0};
}

TEST_F(PanelPictureTest, DialRecordsEveryMarkItDrewSinceItsReset) {
  Dial fresh;
  fresh.DrawMarkAtAngle(clAqua, clWhite, false, 300, 0, "before the surface", 170);
  EXPECT_TRUE(fresh.DrawnMarks().empty());  // only a hot spot: nothing was drawn
  fresh.FormShow(DialImageWidth, DialImageHeight);
  EXPECT_FALSE(fresh.ShowsYear());

  const uint64_t before = dial.Revision();
  dial.DrawMarkAtAngle(clYellow, clBlack, true, 360, 0, "Остара", 200);
  dial.DrawMarkAtAngle(clAqua, clWhite, false, 400.5, 0, "Полнолуние", 170);
  EXPECT_GT(dial.Revision(), before);
  EXPECT_TRUE(dial.ShowsYear());
  const std::vector<DrawnMark>& marks = dial.DrawnMarks();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].label, YearStartLabel);
  EXPECT_EQ(marks[0].angle, 270);
  EXPECT_EQ(marks[1].label, "Остара");
  EXPECT_TRUE(marks[1].style.ray);
  EXPECT_EQ(marks[1].style.fill, clYellow);
  EXPECT_EQ(marks[1].style.outline, clBlack);
  EXPECT_EQ(marks[1].style.radius, 200);
  EXPECT_EQ(marks[2].angle, 400.5);
  EXPECT_FALSE(marks[2].style.ray);

  dial.ResetDial();
  ASSERT_EQ(dial.DrawnMarks().size(), 1u);
  EXPECT_EQ(dial.DrawnMarks()[0].label, YearStartLabel);
}

TEST_F(PanelPictureTest, AtScaleOneThePictureIsTheSurfaceItself) {
  dial.DrawMarkAtAngle(clAqua, clWhite, false, 400.5, 0, "Полнолуние", 170);
  EXPECT_EQ(DialPicture(dial, 1.0), dial.surface().Image());
  const QImage panel = PanelPicture(dial, "2013").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(panel.size(), QSize(PanelWidth, PanelHeight));
  // Below the caption, away from the sunburst: the surface's pixels.
  const QRect leftOfTheSunburst(0, 0, 247, DialImageHeight);
  EXPECT_EQ(panel.copy(leftOfTheSunburst.translated(0, CaptionHeight)), dial.surface().Image().copy(leftOfTheSunburst));
}

TEST_F(PanelPictureTest, AtAnyScaleMarksLieAtScaleTimesTheirUnroundedPlace) {
  const std::vector<PlacedMark> placed = {
      {clAqua, 301.7, 170}, {clYellow, 359.13, 200}, {clAqua, 452.25, 140}, {clYellow, 517.8, 170},
      {clAqua, 600.01, 200},
  };
  for (const PlacedMark& mark : placed)
    dial.DrawMarkAtAngle(mark.fill, clBlack, false, mark.angle, 0, "", mark.radius);

  for (const double scale : {1.5, 2.0, 4.0}) {
    SCOPED_TRACE(scale);
    const QImage picture = PanelPicture(dial, "2013", scale);
    EXPECT_EQ(picture.size(), QSize(int(std::lround(702 * scale)), int(std::lround(642 * scale))));
    for (const PlacedMark& mark : placed) {
      SCOPED_TRACE(mark.angle);
      const DialPoint at = dial.MarkCentre(mark.angle, mark.radius);  // unrounded, scale 1
      const QPointF expected(at.x * scale, (at.y + CaptionHeight) * scale);
      const QPointF middle = MiddleOf(picture, mark.fill, expected, MarkHalfSize * scale);
      EXPECT_NEAR(middle.x(), expected.x(), 1.0);
      EXPECT_NEAR(middle.y(), expected.y(), 1.0);
    }
  }
}

TEST_F(PanelPictureTest, AtAnyScaleLaterMarksCoverEarlierOnesAndRaysRunToTheirDots) {
  dial.DrawMarkAtAngle(clAqua, clWhite, false, 360, 0, "first", 170);
  dial.DrawMarkAtAngle(clYellow, clBlack, true, 360, 0, "second", 170);
  const double scale = 3;
  const QImage picture = DialPicture(dial, scale);
  ASSERT_EQ(picture.size(), QSize(702 * 3, 601 * 3));
  const auto at = [&](double x, double y) { return FromQRgb(picture.pixel(int(x * scale), int(y * scale))); };
  EXPECT_EQ(at(351 + 170, 300), clYellow);        // the second dot over the first
  EXPECT_EQ(at(351 + 100, 300), clYellow);        // its ray across the disc
  EXPECT_EQ(at(351 + 100, 300 + 2), clBlack);     // a scaled pixel beside the ray
  EXPECT_EQ(at(351, 300 - 100), clGreen);         // the year-start mark's ray
  EXPECT_EQ(at(351 + 190, 300 - 50), clMaroon);   // the ring
  EXPECT_EQ(at(351 + 185, 300 - 100), clWhite);   // outside it
}

TEST_F(PanelPictureTest, BeforeTheFirstResetAScaledDialShowsTheStartupCircleAlone) {
  Dial fresh;
  fresh.FormShow(DialImageWidth, DialImageHeight);
  const QImage picture = DialPicture(fresh, 2);
  // The circle of radius 200 through the middles of the pixels around (351, 300).
  const QColor onCircle = picture.pixelColor(int((351.5 - 200) * 2), int(300.5 * 2));
  EXPECT_GT(onCircle.red(), 200);
  EXPECT_LT(onCircle.green(), 150);
  EXPECT_EQ(picture.pixelColor(351 * 2, 300 * 2), QColor(Qt::white));  // no ring, no disc
}

}  // namespace
}  // namespace lunokrai::dial
