// The window on a screen whose free area is lower than the window: this
// program runs with LUNOKRAI_TEST_SCREEN naming such a screen (1366 x 728 at
// the normal scale, 1280 x 690 at QT_SCALE_FACTOR=1.5). The window opens
// inside the free area, and every control can be reached.
#include <set>

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "tests/app/window_fixture.h"

namespace lunokrai::testing {
namespace {

class WindowOnSmallScreenTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // The window's natural size, frame and all, is more than the screen holds.
    const QRect natural = QRect(QPoint(), NaturalSize()).marginsAdded(Window().windowHandle()->frameMargins());
    ASSERT_GT(natural.height(), FreeArea().height()) << "run with LUNOKRAI_TEST_SCREEN=1366x728";
  }

  // The window showing everything without scrolling: the menu bar, the
  // client area, the eclipses' strip, the status line.
  QSize NaturalSize() { return {1001, Child<QMenuBar>("MenuBar")->height() + 661 + 73 + 18}; }
  QRect FreeArea() { return Window().screen()->availableGeometry(); }
  QScrollArea* Scroll() { return Child<QScrollArea>("ScrollArea"); }

  // Whether all of the widget shows: neither the window's edge nor the
  // scroll area's viewport cuts any of it off.
  static bool WhollyShown(const QWidget* widget) {
    QRect shown = widget->rect();
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget())
      shown = shown.translated(w->pos()) & w->parentWidget()->rect();
    return widget->isVisible() && shown.size() == widget->size();
  }
};

TEST_F(WindowOnSmallScreenTest, OpensFittedToTheScreensFreeAreaWithItsFrame) {
  EXPECT_TRUE(FreeArea().contains(Window().frameGeometry()))
      << Window().frameGeometry().y() << " + " << Window().frameGeometry().height();
  EXPECT_EQ(Window().frameGeometry().height(), FreeArea().height());
  // Cut in height only: it scrolls up and down, with room for the bar beside.
  EXPECT_EQ(Window().width(), 1001 + Scroll()->verticalScrollBar()->width());
  EXPECT_TRUE(Scroll()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(Scroll()->horizontalScrollBar()->isVisible());
  EXPECT_LT(Window().minimumHeight(), Window().height());  // it can be made smaller still
}

// Tab takes the focus to every control in turn, each scrolled into sight as
// it gets there, from the year box at the top to the eclipses at the bottom
// and round to the year box again.
TEST_F(WindowOnSmallScreenTest, EveryControlTheFocusReachesIsScrolledIntoSight) {
  QStringList reached;
  std::set<int> scrolledTo;
  Edit1()->setFocus();
  for (int stop = 0; stop <= 10; ++stop) {
    if (stop > 0) QTest::keyClick(Window().windowHandle(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    reached << focused->objectName();
    scrolledTo.insert(Scroll()->verticalScrollBar()->value());
    EXPECT_TRUE(WhollyShown(focused)) << focused->objectName().toStdString();
  }
  EXPECT_EQ(reached, QStringList({"Edit1", "Button2", "Button1", "ListBox1", "ListBox2", "ListBox3", "Button3",
                                  "Button4", "Dial", "ListBox4", "Edit1"}));
  // The year box and the eclipses' list do not show at once.
  EXPECT_GT(scrolledTo.size(), 1u);
}

// A screen reader moves the focus with a control's set-focus action: the
// control scrolls into sight as with Tab, from the bottom of the window.
TEST_F(WindowOnSmallScreenTest, FocusGivenByAScreenReaderScrollsTheControlIntoSight) {
  QScrollBar* bar = Scroll()->verticalScrollBar();
  for (const char* name : {"Button2", "Button3", "Edit1"}) {
    SCOPED_TRACE(name);
    QWidget* control = Child<QWidget>(name);
    bar->setValue(bar->maximum());
    ASSERT_FALSE(WhollyShown(control));
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), control);
    EXPECT_TRUE(WhollyShown(control));
  }
}

// A click on the part of a list in sight leaves the window where it is: the
// line under the pointer stays under it.
TEST_F(WindowOnSmallScreenTest, ClickingAListPartlyInSightDoesNotScroll) {
  QWidget* list = Child<QWidget>("ListBox4");
  QScrollBar* bar = Scroll()->verticalScrollBar();
  // Its top 10 pixels in sight at the bottom of the scroll area.
  bar->setValue(list->mapTo(Child<QWidget>("ScrollContent"), QPoint(0, 0)).y() + 10 - Scroll()->viewport()->height());
  const int scrolled = bar->value();
  ASSERT_FALSE(WhollyShown(list));
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(100, 5));
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(bar->value(), scrolled);
}

// Scrolled to either end, the menu bar and the status line stay in place.
TEST_F(WindowOnSmallScreenTest, MenuBarAndStatusLineStayInSightWhereverTheMiddleIsScrolled) {
  QScrollBar* bar = Scroll()->verticalScrollBar();
  for (const int value : {bar->minimum(), bar->maximum()}) {
    SCOPED_TRACE(value);
    bar->setValue(value);
    EXPECT_TRUE(WhollyShown(Child<QMenuBar>("MenuBar")));
    EXPECT_TRUE(WhollyShown(Child<QLabel>("StatusLine")));
    EXPECT_EQ(Child<QLabel>("StatusLine")->mapTo(&Window(), QPoint(0, 18)).y(), Window().height());
  }
  EXPECT_GT(bar->maximum(), bar->minimum());
}

// Made as large as it goes, it is its natural size and needs no scroll bar.
TEST_F(WindowOnSmallScreenTest, CannotBeMadeLargerThanItsNaturalSize) {
  Window().resize(3000, 3000);
  EXPECT_EQ(Window().size(), NaturalSize());
  EXPECT_FALSE(Scroll()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(Scroll()->horizontalScrollBar()->isVisible());
  // Made lower than natural, it may then be widened by the vertical scroll
  // bar, no more.
  Window().resize(1001, 500);
  Window().resize(3000, 500);
  EXPECT_EQ(Window().size(), QSize(1001 + Scroll()->verticalScrollBar()->width(), 500));
  EXPECT_FALSE(Scroll()->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace lunokrai::testing
