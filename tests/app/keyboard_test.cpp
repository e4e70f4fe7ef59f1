// The window for the keyboard and for assistive technology: the dial's walk
// over its marks, its tooltip, ring and messages, what the accessibility
// interfaces say of every control, and the menus' mnemonics under either
// keyboard layout.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/about_box.h"
#include "app/dial_keyboard.h"
#include "app/panel_tooltips.h"
#include "dial/mark_walk.h"
#include "tests/app/window_fixture.h"

namespace lunokrai::testing {
namespace {

// Marks of 2013 on 15 June 2013 12:00 (the clock of the tests), stored in the
// order a calculation finds them; a Load draws the moons, the holidays in
// their fixed order, then the current minute.
const std::string Stored2013 =
    "[NEWMOON]\r\nmoon1=11.01.2013 19:44:00\r\nmoon2=10.02.2013 07:20:00\r\n"
    "[Moon]\r\nImbolk=03.02.2013 02:25:00\r\n"
    "[FULLMOON]\r\nmoon1=27.01.2013 04:39:00\r\n"
    "[SUN]\r\nEostara=20.03.2013 11:02:00\r\nYule=21.12.2013 17:11:00\r\n";

// Every mark in time order: the year's start, then by date. Holidays without
// a stored value are at 30.12.1899, which a Load draws at its own minute of
// that year: 30 December, late in the dial's circle.
const QStringList MarksInTimeOrder = {
    "1 Января",
    "Новолуние: 11.01.2013 19:44:00",
    "Полнолуние: 27.01.2013 04:39:00",
    "Имболк: 03.02.2013 02:25:00",
    "Новолуние: 10.02.2013 07:20:00",
    "Остара: 20.03.2013 11:02:00",
    "Текущая дата: 15.06.2013 12:00:00",
    "Йоль: 21.12.2013 17:11:00",
    "Бельтайн: 30.12.1899",
    "Лита: 30.12.1899",
    "Лугнасад: 30.12.1899",
    "Мабон: 30.12.1899",
    "Самайн: 30.12.1899",
};

QString AccessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class KeyboardTest : public WindowTest {
 protected:
  // The window on show and active, 2013 loaded from its file.
  void OpenWithMarks() { OpenWithYear2013(Stored2013); }

  // The window on show and active, 2013 loaded from a file of this content.
  void OpenWithYear2013(const std::string& content) {
    WriteYearFile(2013, content);
    OpenWindow();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    TypeYear("2013");
    Click("Button2");
    ASSERT_TRUE(messages.empty());
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Window().windowHandle(), key, modifiers);
  }
  // Tab from «>» to the dial, as a user gets there.
  void TabToTheDial() {
    Button("Button4")->setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Dial());
  }
  QWidget* Dial() { return Child<QWidget>("Dial"); }
  QString DialName() { return AccessibleName(Dial()); }
  const dial::tmc* SelectedSpot() {
    for (const dial::tmc& spot : Window().HotSpots())
      if (QString::fromStdString(spot.Text) == DialName()) return &spot;
    return nullptr;
  }
  QImage Shown() { return Child<QWidget>("Panel4")->grab().toImage(); }
};

TEST_F(KeyboardTest, TabReachesTheDialAfterTheForwardButtonAndArrowsWalkTheMarksInTimeOrder) {
  OpenWithMarks();
  TabToTheDial();
  EXPECT_EQ(DialName(), "Циферблат года");  // nothing selected yet
  QStringList walked;
  for (int i = 0; i < MarksInTimeOrder.size(); ++i) {
    Press(i == 0 ? Qt::Key_Home : (i % 2 ? Qt::Key_Right : Qt::Key_Down));
    walked << DialName();
  }
  EXPECT_EQ(walked, MarksInTimeOrder);
  Press(Qt::Key_Right);  // the last mark stays selected
  EXPECT_EQ(DialName(), MarksInTimeOrder.back());

  QStringList back;
  for (int i = 0; i < MarksInTimeOrder.size(); ++i) {
    Press(i == 0 ? Qt::Key_End : (i % 2 ? Qt::Key_Left : Qt::Key_Up));
    back.prepend(DialName());
  }
  EXPECT_EQ(back, MarksInTimeOrder);
  // A new command's reset forgets the selection.
  Click("Button2");
  EXPECT_EQ(DialName(), "Циферблат года");
  EXPECT_TRUE(messages.empty());
}

// The window opens with the focus in the year box, first in the Tab order;
// the dial's focus frame shows only once Tab brings the focus there.
TEST_F(KeyboardTest, WindowOpensWithTheFocusInTheYearBoxAndNoFrameOnTheDial) {
  OpenWindow();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>("Edit1"));
  EXPECT_FALSE(Dial()->hasFocus());
  const QImage atStart = Shown();
  const QRect frame = DialKeyboard::FocusFrame(atStart.rect());
  TabToTheDial();
  const QImage focused = Shown();
  int changedOnFrame = 0;
  for (int y = frame.top(); y <= frame.bottom(); ++y)
    changedOnFrame += focused.pixel(frame.left(), y) != atStart.pixel(frame.left(), y);
  EXPECT_GT(changedOnFrame, frame.height() / 4) << "no frame at the start, a frame with the focus";
}

TEST_F(KeyboardTest, SelectedMarkHasItsTooltipWhereThePointerWouldShowItAndARingOnScreenOnly) {
  OpenWithMarks();
  const QImage before = Shown();
  const QImage surfaceBefore = Window().findChild<QWidget*>("Image1")->grab().toImage();
  TabToTheDial();
  {
    // Focus alone draws its frame along the panel's edges, and nothing inside it.
    const QImage focused = Shown();
    const QRect frame = DialKeyboard::FocusFrame(focused.rect());
    const QRect inside = frame.adjusted(4, 4, -4, -4);
    EXPECT_EQ(focused.copy(inside), before.copy(inside)) << "focus alone draws nothing over the dial";
    int changedOnFrame = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
      changedOnFrame += focused.pixel(frame.left(), y) != before.pixel(frame.left(), y);
    EXPECT_GT(changedOnFrame, frame.height() / 4) << "the frame shows the focus";
    Press(Qt::Key_Tab);  // leaving takes the frame away
    EXPECT_EQ(Shown(), before);
    Press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), Dial());
  }
  for (int i = 0; i < 3; ++i) Press(Qt::Key_Right);
  ASSERT_EQ(DialName(), MarksInTimeOrder[2]);
  const dial::tmc* spot = SelectedSpot();
  ASSERT_NE(spot, nullptr);
  const QImage shown = Shown();

  // The tooltip is the one the pointer shows for that mark, at (10, 10) from
  // the mark's centre: where the pointer's tooltip follows a pointer resting
  // on the centre.
  const QPoint centre((spot->Left + spot->Right) / 2, (spot->Top + spot->Bottom) / 2);
  const QPoint tipAt = centre + QPoint(10, 10);
  MovePointer(centre.x() + 2, centre.y() + 2);
  MovePointer(centre.x(), centre.y());
  const std::vector<QLabel*> pointerTips = Tooltips();
  ASSERT_EQ(pointerTips.size(), 1u);
  EXPECT_EQ(pointerTips[0]->pos(), tipAt);
  const QImage pointerTip = pointerTips[0]->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.copy(QRect(tipAt, QSize(200, 20))).convertToFormat(QImage::Format_RGB32), pointerTip);
  MovePointer(100, 100);

  // A ring around the dot: on its circle the pixels change, beyond it not.
  const QRect ring = dial::SelectionRing(*spot);
  EXPECT_NE(shown.pixelColor(ring.left(), centre.y()), before.pixelColor(ring.left(), centre.y()));
  EXPECT_NE(shown.pixelColor(centre.x(), ring.top()), before.pixelColor(centre.x(), ring.top()));
  EXPECT_EQ(shown.pixelColor(ring.left() - 6, centre.y()), before.pixelColor(ring.left() - 6, centre.y()));
  // Neither is drawn on the dial's surface, which the picture and the print use.
  EXPECT_EQ(Window().findChild<QWidget*>("Image1")->grab().toImage(), surfaceBefore);
  // Away from the dial the selection is kept but not drawn; back, drawn again.
  Press(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), Dial());
  EXPECT_EQ(Shown(), before);
  TabToTheDial();
  EXPECT_EQ(Shown(), shown);
}

// The keyboard walk's tooltip of an eclipse near the panel's right edge is
// widened past the edge: it turns to the mark's left, ending as far left of
// the centre as it would have started right of it, and shows whole.
TEST_F(KeyboardTest, SelectedEclipseNearTheRightEdgeHasItsWholeTooltipLeftOfTheMark) {
  ASSERT_NO_FATAL_FAILURE(OpenWithYear2013("[ECLIPSE]\r\nsolar1=20.03.2013 12:00:00\r\nsolar1type=hybrid\r\n"));
  const QString label = "Гибридное солнечное затмение: 20.03.2013 12:00:00";
  TabToTheDial();
  for (int i = 0; i < 5 && DialName() != label; ++i) Press(Qt::Key_Right);
  ASSERT_EQ(DialName(), label);
  const dial::tmc* spot = SelectedSpot();
  ASSERT_NE(spot, nullptr);
  const QImage tip = dial::TooltipBitmap(label.toStdString(), TooltipFont()).convertToFormat(QImage::Format_RGB32);
  ASSERT_GT(tip.width(), 200);
  const QImage shown = Shown().convertToFormat(QImage::Format_RGB32);
  const QPoint centre = dial::MarkCentre(*spot);
  ASSERT_GT(centre.x() + dial::RingHalfSize + tip.width(), shown.width()) << "the mark lies near the right edge";
  const QPoint turned(centre.x() - dial::RingHalfSize - tip.width(), centre.y() + dial::RingHalfSize);
  EXPECT_EQ(shown.copy(QRect(turned, tip.size())), tip);
}

TEST_F(KeyboardTest, EnterOrSpaceShowsTheSelectedMarksMessage) {
  OpenWithMarks();
  TabToTheDial();
  Press(Qt::Key_Return);
  EXPECT_TRUE(messages.empty()) << "no mark selected";
  Press(Qt::Key_End);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    messages.clear();
    Press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), MarksInTimeOrder.back()}}));
  }
}

// What a screen reader reads of the dial: a focused chart whose name is the
// selected mark's label.
TEST_F(KeyboardTest, AccessibleInterfaceGivesTheSelectedMarksLabel) {
  OpenWithMarks();
  TabToTheDial();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Dial());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Chart);
  EXPECT_TRUE(face->state().focusable);
  EXPECT_TRUE(face->state().focused);
  EXPECT_EQ(face->text(QAccessible::Name), "Циферблат года");
  EXPECT_FALSE(face->text(QAccessible::Description).isEmpty());
  Press(Qt::Key_Home);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  EXPECT_EQ(face->text(QAccessible::Name), "Полнолуние: 27.01.2013 04:39:00");
}

TEST_F(KeyboardTest, EveryControlHasAnAccessibleName) {
  OpenWindow();
  const struct {
    const char* control;
    const char* name;
  } table[] = {
      {"Edit1", "Год"},           {"Button2", "Загрузить"},      {"Button1", "Рассчитать"},
      {"ListBox1", "Полнолуния"}, {"ListBox2", "Новолуния"},     {"ListBox3", "Праздники"},
      {"Button3", "Предыдущий год"}, {"Button4", "Следующий год"}, {"Dial", "Циферблат года"},
      {"Label1", "Год:"},         {"Panel3", "2013"},            {"ProgressBar1", "Ход расчёта"},
      {"GroupBox1", "Полнолуния"}, {"GroupBox2", "Новолуния"},   {"GroupBox3", "Праздники"},
  };
  for (const auto& row : table) EXPECT_EQ(AccessibleName(Child<QWidget>(row.control)), row.name) << row.control;
  // Every visible object below the window, as a screen reader walks them.
  std::vector<QAccessibleInterface*> pending = {QAccessible::queryAccessibleInterface(&Window())};
  int walked = 0;
  while (!pending.empty()) {
    QAccessibleInterface* face = pending.back();
    pending.pop_back();
    ++walked;
    if (face->state().invisible) continue;
    EXPECT_FALSE(face->text(QAccessible::Name).isEmpty())
        << (face->object() ? face->object()->objectName().toStdString() : "") << " role " << face->role();
    for (int i = 0; i < face->childCount(); ++i)
      if (QAccessibleInterface* child = face->child(i)) pending.push_back(child);
  }
  EXPECT_GT(walked, 20);
}

// Mnemonics under either layout: the letter typed, with Alt for the bar, and
// what it opens.
TEST_F(KeyboardTest, MenuMnemonicsWorkUnderTheCyrillicAndTheLatinLayout) {
  OpenWindow();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  const struct {
    QString barLetter;  // typed with Alt
    const char* menu;
  } table[] = {
      {"ф", "FileMenu"}, {"a", "FileMenu"}, {"с", "HelpMenu"}, {"c", "HelpMenu"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.barLetter.toStdString());
    Edit1()->setFocus();
    QTest::sendKeyEvent(QTest::Click, Window().windowHandle(), Qt::Key(row.barLetter.at(0).toUpper().unicode()),
                        row.barLetter, Qt::AltModifier);
    auto* menu = Child<QMenu>(row.menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    Child<QMenuBar>("MenuBar")->setActiveAction(nullptr);
  }
  // In the open «Справка», О or J chooses «О программе…».
  for (const QString& letter : {QStringLiteral("о"), QStringLiteral("j")}) {
    SCOPED_TRACE(letter.toStdString());
    auto* help = Child<QMenu>("HelpMenu");
    Child<QMenuBar>("MenuBar")->setActiveAction(help->menuAction());
    ASSERT_TRUE(help->isVisible());
    QTest::sendKeyEvent(QTest::Click, help, Qt::Key(letter.at(0).toUpper().unicode()), letter, Qt::NoModifier);
    auto* about = Window().findChild<AboutBox*>(QStringLiteral("AboutBox"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->close();
    delete about;
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace lunokrai::testing
