// The pixel conventions of the dial surface.
#include "dial/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace lunokrai::dial {
namespace {

// Inclusive bounds of the pixels that satisfy a test; left > right if none.
struct Box {
  // The starting values sit outside every surface used here, so the first matching pixel replaces
  // all four. With no match they stay as they are, which makes an untouched surface compare equal
  // to Box{}.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  friend bool operator==(const Box&, const Box&) = default;
};

// Scans the whole surface through Pixel, so a stray pixel far from the expected shape widens the
// box and fails the comparison.
Box BoundsOf(const Surface& s, const std::function<bool(Color)>& wanted) {
  Box box;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (wanted(s.Pixel(x, y))) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// A new surface is white, so this stands for "has been drawn on". Anything drawn in white goes
// unnoticed, so the tests that use it draw in other colours.
bool NotWhite(Color c) { return c != clWhite; }

TEST(ColorTest, ColoursAreLaidOutBlueGreenRed) {
  struct Case {
    Color color;
    int red, green, blue;
  };
  // clSkyBlue has three different components, so swapping any two of them shows up; clWhite and
  // clBlack would pass with any order.
  const Case cases[] = {{clRed, 255, 0, 0},     {clMaroon, 128, 0, 0},      {clSkyBlue, 166, 202, 240},
                        {clBlack, 0, 0, 0},     {clWhite, 255, 255, 255},   {clYellow, 255, 255, 0},
                        {clAqua, 0, 255, 255},  {clGreen, 0, 128, 0},       {clNavy, 0, 0, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(ToQColor(c.color), QColor(c.red, c.green, c.blue));
    EXPECT_EQ(FromQRgb(qRgb(c.red, c.green, c.blue)), c.color);
    Surface s(2, 2);
    s.SetPixel(1, 1, c.color);
    EXPECT_EQ(s.Pixel(1, 1), c.color);
    EXPECT_EQ(s.Image().pixel(1, 1), qRgb(c.red, c.green, c.blue));
  }
}

TEST(SurfaceTest, NewSurfaceIsWhiteAndCountsEveryPixelWriteEvenOffTheEdge) {
  Surface s(10, 6);
  EXPECT_EQ(BoundsOf(s, NotWhite), Box{});
  s.SetPixel(3, 2, clRed);
  s.SetPixel(-1, 2, clRed);
  // Row 6 is the first one below a surface 6 high. This write and the one at x = -1 leave no pixel
  // behind, yet both count towards the 3 expected below.
  s.SetPixel(3, 6, clRed);
  EXPECT_EQ(s.PixelWrites(), 3);
  EXPECT_EQ(BoundsOf(s, NotWhite), (Box{3, 2, 3, 2}));
  EXPECT_EQ(s.Pixel(-1, 2), ClrInvalid);
  EXPECT_EQ(s.Pixel(10, 0), ClrInvalid);
}

TEST(SurfaceTest, FillRectExcludesRightColumnAndBottomRowAndIsCutAtTheEdge) {
  Surface s(10, 10);
  s.SetBrushColor(clNavy);
  s.FillRect(2, 3, 5, 7);
  EXPECT_EQ(BoundsOf(s, NotWhite), (Box{2, 3, 4, 6}));
  // Only pixel (0, 0) of this rectangle lies on the surface, because column 1 and row 1 are
  // already excluded.
  s.FillRect(-5, -5, 1, 1);
  EXPECT_EQ(s.Pixel(0, 0), clNavy);
  EXPECT_EQ(s.Pixel(1, 1), clWhite);
  // FillRect leaves the counter alone; only the SetPixel calls in the test above raise it.
  EXPECT_EQ(s.PixelWrites(), 0);
}

// Ellipses of many shapes: the dial's two discs, a mark's dot, odd and thin
// boxes, a single pixel.
class EllipseTest : public testing::TestWithParam<Box> {};

TEST_P(EllipseTest, FitsItsBoxExactlySymmetricAndClosed) {
  const Box b = GetParam();  // l, t, r, b: inscribed in l..r-1 and t..b-1
  Surface s(702, 601);
  s.SetPenColor(clRed);
  s.SetBrushColor(clMaroon);
  s.Ellipse(b.left, b.top, b.right, b.bottom);

  // Equality checks both directions: the ellipse reaches all four sides of its box and spills over
  // none.
  EXPECT_EQ(BoundsOf(s, NotWhite), (Box{b.left, b.top, b.right - 1, b.bottom - 1}));
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x) {
      const Color c = s.Pixel(x, y);
      // Columns mirror around the middle of left..right-1: in the box from 10 to 15, x = 10 pairs
      // with 14 and 12 with itself.
      ASSERT_EQ(c, s.Pixel(b.left + b.right - 1 - x, y)) << x << "," << y;
      ASSERT_EQ(c, s.Pixel(x, b.top + b.bottom - 1 - y)) << x << "," << y;
      if (c == clMaroon) {  // the outline keeps the inside from the outside
        // Only the four direct neighbours count, so an outline whose pixels touch just at their
        // corners still passes as closed.
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
          ASSERT_NE(s.Pixel(nx, ny), clWhite) << x << "," << y;
      }
    }
  // The middle of a box of at least 3 x 3 is inside.
  if (b.right - b.left >= 3 && b.bottom - b.top >= 3) {
    EXPECT_EQ(s.Pixel((b.left + b.right) / 2, (b.top + b.bottom) / 2), clMaroon);
  }
  EXPECT_EQ(s.PixelWrites(), 0);
}

// Here right and bottom are exclusive, unlike in the boxes BoundsOf returns. The box 2 pixels high
// and the single pixel are too small for the check of the middle.
INSTANTIATE_TEST_SUITE_P(Boxes, EllipseTest,
                         testing::Values(Box{151, 100, 551, 500}, Box{181, 130, 521, 470},
                                         Box{341, 150, 361, 170}, Box{10, 10, 15, 15},
                                         Box{10, 10, 13, 40}, Box{20, 30, 60, 32},
                                         Box{5, 5, 6, 6}));

TEST(SurfaceTest, DotFillsTheExtremesOfItsBox) {
  Surface s(40, 40);
  s.SetBrushColor(clBlack);  // so that the white outline shows
  s.FillRect(0, 0, 40, 40);
  s.SetPenColor(clWhite);
  s.SetBrushColor(clGreen);
  // The box covers pixels 10 to 29, an even number, so its middle falls between 19 and 20 and both
  // must touch each side.
  s.Ellipse(10, 10, 30, 30);
  // The two middle pixels of each side of the 20 x 20 box are outline.
  for (int m : {19, 20}) {
    EXPECT_EQ(s.Pixel(m, 10), clWhite);
    EXPECT_EQ(s.Pixel(m, 29), clWhite);
    EXPECT_EQ(s.Pixel(10, m), clWhite);
    EXPECT_EQ(s.Pixel(29, m), clWhite);
    // Green directly under the top row shows that the outline is one pixel thick there.
    EXPECT_EQ(s.Pixel(m, 11), clGreen);
  }
  EXPECT_EQ(s.Pixel(10, 10), clBlack);  // corners stay outside
  EXPECT_EQ(s.Pixel(29, 29), clBlack);
}

TEST(SurfaceTest, EllipsePastTheEdgeIsCutOff) {
  Surface cut(30, 30), whole(30, 30);
  for (Surface* s : {&cut, &whole}) {
    s->SetPenColor(clRed);
    s->SetBrushColor(clMaroon);
  }
  cut.Ellipse(-10, -10, 10, 10);
  whole.Ellipse(0, 0, 20, 20);
  // The cut ellipse is the whole one moved by -10 both ways, so its visible part must match the
  // lower right quarter pixel for pixel. Cutting must not change the shape.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(cut.Pixel(x, y), whole.Pixel(x + 10, y + 10));
  EXPECT_EQ(BoundsOf(cut, NotWhite), (Box{0, 0, 9, 9}));
}

TEST(SurfaceTest, RectangleOutlinesItsBoxWithoutTheRightColumnAndBottomRow) {
  Surface s(8, 8);
  s.SetPenColor(clBlack);
  s.SetBrushColor(clYellow);
  s.Rectangle(1, 2, 6, 7);
  EXPECT_EQ(BoundsOf(s, NotWhite), (Box{1, 2, 5, 6}));
  // The fill starts one pixel inside the outline: columns 2 to 4 within 1 to 5, rows 3 to 5 within
  // 2 to 6.
  EXPECT_EQ(BoundsOf(s, [](Color c) { return c == clYellow; }), (Box{2, 3, 4, 5}));
}

struct Line {
  int x0, y0, x1, y1;
};

class LineTest : public testing::TestWithParam<Line> {};

TEST_P(LineTest, DrawsFromTheStartUpToButNotIncludingTheEnd) {
  const Line l = GetParam();
  Surface s(702, 601);
  s.SetPenColor(clGreen);
  s.MoveTo(l.x0, l.y0);
  s.LineTo(l.x1, l.y1);

  const int dx = l.x1 - l.x0, dy = l.y1 - l.y0;
  // A line has one pixel per step along its longer axis: from (351, 300) to (354, 470) that makes
  // 170, with the end left out.
  const int steps = std::max(std::abs(dx), std::abs(dy));
  int drawn = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Pixel(x, y) == clGreen) {
        ++drawn;
        // Within half a pixel of the true line, across its major axis.
        const double along = std::abs(dx) >= std::abs(dy) ? double(x - l.x0) / dx : double(y - l.y0) / dy;
        // For the line to (500, 241), column 400 has along = 49/149 and a true height of about
        // 280.6, so row 281 passes with 0.4 and row 280 would fail.
        const double off = std::abs(dx) >= std::abs(dy) ? y - (l.y0 + along * dy) : x - (l.x0 + along * dx);
        EXPECT_LE(std::abs(off), 0.5) << x << "," << y;
        EXPECT_GE(along, 0.0);
        EXPECT_LT(along, 1.0);
      }
  EXPECT_EQ(drawn, steps);
  // The line from (10, 10) to itself has no steps and must draw nothing. No pixel is green then,
  // so the divisions by dx and dy above are never reached.
  if (steps > 0) {
    EXPECT_EQ(s.Pixel(l.x0, l.y0), clGreen);
  }
  EXPECT_EQ(s.Pixel(l.x1, l.y1), clWhite);

  // The end is the new current position.
  s.SetPenColor(clRed);
  // The old end was white until now; it turns red because a line includes its start, which must be
  // where the last one stopped.
  s.LineTo(l.x1 + 3, l.y1);
  EXPECT_EQ(s.Pixel(l.x1, l.y1), clRed);
}

// Covers vertical, horizontal to both sides, an exact diagonal (141 each way), one steep, one
// shallow and one empty line.
INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         testing::Values(Line{351, 300, 351, 160}, Line{351, 300, 551, 300},
                                         Line{351, 300, 150, 300}, Line{351, 300, 210, 159},
                                         Line{351, 300, 354, 470}, Line{351, 300, 500, 241},
                                         Line{10, 10, 10, 10}));

}  // namespace
}  // namespace lunokrai::dial
