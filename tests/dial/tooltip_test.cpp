// The tooltip's picture.
#include <QFont>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "dial/dial.h"

namespace lunokrai::dial {
namespace {

class TooltipBitmapTest : public testing::Test {
 protected:
  // Text needs a Qt application; it lives until the program ends.
  static void SetUpTestSuite() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "dial_test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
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

TEST_F(TooltipBitmapTest, LongLabelIsCutAtTheRightEdge) {
  const QImage tip = TooltipBitmap(std::string(80, 'W'), SmallFont());
  ASSERT_EQ(tip.size(), QSize(200, 20));
  EXPECT_NE(At(tip, 199, 8), clWhite);  // text and its background reach the edge
  EXPECT_EQ(At(tip, 199, 0), clWhite);
  EXPECT_EQ(At(tip, 199, 19), clWhite);
  EXPECT_EQ(At(tip, 198, 1), clBlack);
  EXPECT_EQ(At(tip, 198, 18), clBlack);
}

}  // namespace
}  // namespace lunokrai::dial
