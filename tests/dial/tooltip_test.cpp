// The tooltip's picture.
#include <QFont>
#include <QFontMetrics>
#include "tests/support/offscreen_application.h"
#include <algorithm>
#include <gtest/gtest.h>

#include "dial/dial.h"

namespace lunokrai::dial {
namespace {

class TooltipBitmapTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffscreenApplication(); }
  static QFont SmallFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    return font;
  }
  static Color At(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }
};

TEST_F(TooltipBitmapTest, BlackFrameOnYellowInsideAWhiteBorder) {
  const QImage tip = TooltipBitmap("1 Января", SmallFont());
  ASSERT_EQ(tip.size(), QSize(200, 20));
  for (int x = 0; x < 200; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(tip, x, 0), clWhite);
    EXPECT_EQ(At(tip, x, 19), clWhite);
    if (x >= 1 && x <= 198) {
      EXPECT_EQ(At(tip, x, 1), clBlack);
      EXPECT_EQ(At(tip, x, 18), clBlack);
    }
  }
  for (int y = 0; y < 20; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(At(tip, 0, y), clWhite);
    EXPECT_EQ(At(tip, 199, y), clWhite);
    if (y >= 1 && y <= 18) {
      EXPECT_EQ(At(tip, 1, y), clBlack);
      EXPECT_EQ(At(tip, 198, y), clBlack);
    }
  }
  // Yellow inside, left of the text and right of it.
  for (int y = 2; y <= 17; ++y)
    for (int x : {2, 14, 150, 197}) ASSERT_EQ(At(tip, x, y), clYellow) << x << "," << y;
  // The label is drawn from (15, 4).
  int dark = 0;
  for (int y = 4; y < 17; ++y)
    for (int x = 15; x < 100; ++x) dark += qGray(tip.pixel(x, y)) < 128;
  EXPECT_GT(dark, 10);
}

// A label reaching the right outline widens the box to the label and the
// margin of its left on its right; a label that fits keeps the 200 x 20 box.
TEST_F(TooltipBitmapTest, LabelThatDoesNotFitWidensTheBoxToItsText) {
  const QFontMetrics metrics(SmallFont());
  const auto advance = [&](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); };
  // The longest run of W that still ends left of column 198, and one more.
  std::string fitting = "W";
  while (15 + advance(fitting + "W") <= 198) fitting += "W";
  const std::string eclipse = "Гибридное солнечное затмение: 03.11.2013 12:46:00";
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"1 Января", 200},
      {fitting, 200},
      {fitting + "W", 15 + advance(fitting + "W") + 15},
      {std::string(80, 'W'), 15 + advance(std::string(80, 'W')) + 15},
      {eclipse, 15 + advance(eclipse) + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QImage tip = TooltipBitmap(c.text, SmallFont());
    ASSERT_EQ(tip.size(), QSize(c.width, 20));
    EXPECT_EQ(TooltipWidth(c.text, SmallFont()), c.width);
    const int right = c.width - 1;
    for (int y = 0; y < 20; ++y) EXPECT_EQ(At(tip, right, y), clWhite) << y;
    for (int y = 1; y <= 18; ++y) EXPECT_EQ(At(tip, right - 1, y), clBlack) << y;
    // The whole label lies inside: a yellow column before the outline.
    for (int y = 2; y <= 17; ++y) EXPECT_EQ(At(tip, right - 2, y), clYellow) << y;
  }
  EXPECT_GT(TooltipWidth("Гибридное солнечное затмение: 03.11.2013 12:46:00", SmallFont()), 200);
}

// On a screen of ratio 2 the picture has twice the pixels each way and says
// so; its outline is two pixels thick, and the text is drawn at that size,
// not the 1x picture blown up.
TEST_F(TooltipBitmapTest, DrawnAtTheDevicePixelRatio) {
  const std::string label = "1 Января";
  const QImage once = TooltipBitmap(label, SmallFont());
  const QImage twice = TooltipBitmap(label, SmallFont(), 2.0);
  ASSERT_EQ(twice.size(), QSize(400, 40));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(200, 20));
  for (int x : {0, 1, 398, 399}) EXPECT_EQ(At(twice, x, 20), clWhite) << x;
  for (int x : {2, 3, 396, 397}) EXPECT_EQ(At(twice, x, 20), clBlack) << x;
  for (int x : {4, 395}) EXPECT_EQ(At(twice, x, 20), clYellow) << x;
  const QImage blownUp = once.scaled(400, 40).convertToFormat(twice.format());
  int differing = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 400; ++x) differing += twice.pixel(x, y) != blownUp.pixel(x, y);
  EXPECT_GT(differing, 20);
}

}  // namespace
}  // namespace lunokrai::dial
