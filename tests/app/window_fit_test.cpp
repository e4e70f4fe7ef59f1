// The window's size on a screen smaller than the window, worked out without a
// screen.
#include <ostream>

#include <gtest/gtest.h>

#include <QMargins>
#include <QSize>

#include "app/window_fit.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }
QT_END_NAMESPACE

namespace lunokrai::testing {
namespace {

// The window's natural size with a menu bar 20 high; scroll bars 15 wide.
const QSize Natural(1001, 20 + 661 + 73 + 18);
const QSize Bars(15, 15);

struct FitCase {
  const char* screen;
  QSize available;
  QMargins frame;
  QSize expected;
};

TEST(WindowFitTest, OpensNaturalWhereTheFreeAreaHoldsItAndCutToTheAreaElse) {
  const QMargins titled(1, 27, 1, 1);
  const FitCase table[] = {
      {"large", {1920, 1040}, titled, Natural},
      {"just large enough", {1003, 800}, titled, Natural},
      // Cut in height: as wide again as the vertical scroll bar.
      {"1366 x 768 less a taskbar", {1366, 728}, titled, {1016, 700}},
      {"1920 x 1080 at 150 %, less a taskbar", {1280, 690}, titled, {1016, 662}},
      {"no room for the bar beside", {1010, 728}, titled, {1008, 700}},
      // Cut in width: as tall again as the horizontal scroll bar.
      {"narrow", {900, 1040}, titled, {898, 772 + 15}},
      {"small", {800, 600}, titled, {798, 572}},
      {"no frame", {1366, 728}, {}, {1016, 728}},
  };
  for (const FitCase& c : table) {
    SCOPED_TRACE(c.screen);
    EXPECT_EQ(FittedWindowSize(Natural, c.available, c.frame, Bars), c.expected);
  }
}

struct LimitCase {
  QSize now;
  QSize largest;
};

TEST(WindowFitTest, GrowsNoLargerThanNaturalExceptByTheScrollBarAcrossACut) {
  const LimitCase table[] = {
      {Natural, Natural},
      {{1016, 700}, {1016, 772}},
      {{1016, 772}, Natural},  // made full height again: the bar's room goes
      {{900, 772}, {1001, 787}},
      {{900, 700}, {1016, 787}},
  };
  for (const LimitCase& c : table) {
    SCOPED_TRACE(::testing::PrintToString(c.now));
    EXPECT_EQ(LargestWindowSize(Natural, c.now, Bars), c.largest);
  }
}

}  // namespace
}  // namespace lunokrai::testing
