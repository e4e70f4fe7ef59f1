// The main window's start-up, layout, year input and Load command, and the
// pointer over the dial.
#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/dial_images.h"
#include "dial/panel_picture.h"
#include "tests/app/window_fixture.h"

namespace lunokrai::testing {
namespace {

// A year file as a calculation of 2013 leaves it, shortened.
const std::string Stored2013 =
    "[NEWMOON]\r\nmoon1=11.01.2013 19:44:00\r\nmoon2=10.02.2013 07:20:00\r\n"
    "[Moon]\r\nImbolk=03.02.2013 02:25:00\r\n"
    "[FULLMOON]\r\nmoon1=27.01.2013 04:38:00\r\n"
    "[SUN]\r\nEostara=20.03.2013 11:02:00\r\n";

TEST_F(WindowTest, StartsWithTheClocksYearAndAnEmptyIdleWindow) {
  SetCurrentClock([] { return DateTimeFields{1987, 3, 4, 5, 6, 7, 8}; });
  OpenWindow();
  EXPECT_EQ(Edit1()->text(), "1987");
  EXPECT_EQ(Panel3()->text(), "2013");
  for (const char* list : {"ListBox1", "ListBox2", "ListBox3"}) EXPECT_TRUE(Lines(list).isEmpty()) << list;
  EXPECT_EQ(Progress()->value(), 0);
  EXPECT_EQ(Progress()->maximum(), 100);
  EXPECT_TRUE(Button("Button1")->isEnabled());
  EXPECT_TRUE(Button("Button2")->isEnabled());
  EXPECT_TRUE(Window().HotSpots().empty());  // the start-up circle has none
  EXPECT_EQ(Window().AppDirectory(), FolderPath().toStdString());
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowTest, WithoutAFolderGivenYearFilesGoBesideTheProgram) {
  const TForm1 window;
  EXPECT_EQ(window.AppDirectory(), (QCoreApplication::applicationDirPath() + "/").toStdString());
}

struct Placement {
  const char* name;
  const char* className;
  const char* parent;
  QRect geometry;
};

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem) {
  OpenWindow();
  const Placement table[] = {
      {"ProgressBar1", "QProgressBar", "ClientArea", {0, 644, 1001, 17}},
      {"Panel1", "QFrame", "ClientArea", {297, 0, 704, 644}},
      {"Panel3", "QLabel", "Panel1", {1, 1, 702, 41}},
      {"Panel4", "QFrame", "Panel1", {1, 42, 702, 601}},
      {"Image1", "lunokrai::DialImage", "Panel4", {0, 0, 702, 601}},
      {"Image2", "lunokrai::SunburstImage", "Panel4", {0, 0, 702, 601}},
      {"Panel2", "QFrame", "ClientArea", {0, 0, 297, 644}},
      {"Label1", "QLabel", "Panel2", {112, 16, 25, 13}},
      {"Edit1", "QLineEdit", "Panel2", {104, 35, 49, 24}},
      {"Button2", "QPushButton", "Panel2", {216, 26, 75, 25}},
      {"Button1", "QPushButton", "Panel2", {216, 57, 75, 25}},
      {"GroupBox1", "QGroupBox", "Panel2", {1, 453, 295, 190}},
      {"ListBox1", "QListWidget", "GroupBox1", {2, 15, 291, 173}},
      {"GroupBox2", "QGroupBox", "Panel2", {1, 263, 295, 190}},
      {"ListBox2", "QListWidget", "GroupBox2", {2, 15, 291, 173}},
      {"GroupBox3", "QGroupBox", "Panel2", {1, 88, 295, 175}},
      {"ListBox3", "QListWidget", "GroupBox3", {2, 15, 291, 158}},
      {"Button3", "QPushButton", "Panel2", {65, 35, 33, 25}},
      {"Button4", "QPushButton", "Panel2", {159, 35, 33, 25}},
  };
  for (const Placement& p : table) {
    SCOPED_TRACE(p.name);
    QWidget* control = Child<QWidget>(p.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->inherits(p.className)) << control->metaObject()->className();
    EXPECT_EQ(control->parentWidget()->objectName(), p.parent);
    EXPECT_EQ(control->geometry(), p.geometry);
  }
  // The client area lies right under the menu bar, which adds its height.
  const QWidget* menuBar = Child<QMenuBar>("MenuBar");
  const QWidget* client = Child<QWidget>("ClientArea");
  ASSERT_NE(menuBar, nullptr);
  ASSERT_NE(client, nullptr);
  const auto inWindow = [this](const QWidget* widget) {
    return QRect(widget->mapTo(&Window(), QPoint(0, 0)), widget->size());
  };
  EXPECT_GT(menuBar->height(), 0);
  EXPECT_EQ(menuBar->geometry(), QRect(0, 0, 1001, menuBar->height()));
  EXPECT_EQ(inWindow(client), QRect(0, menuBar->height(), 1001, 661));
  // Under it the eclipses' strip: a group box of their lines across the window.
  const QWidget* eclipses = Child<QGroupBox>("GroupBox4");
  ASSERT_NE(eclipses, nullptr);
  EXPECT_EQ(inWindow(eclipses), QRect(0, menuBar->height() + 661, 1001, 73));
  EXPECT_EQ(Child<QListWidget>("ListBox4")->geometry(), QRect(2, 15, 997, 56));
  // And under that the status line.
  EXPECT_EQ(Child<QLabel>("StatusLine")->geometry(), QRect(4, menuBar->height() + 661 + 73, 993, 18));
  // The screen holds the window at its natural size, which is its largest,
  // and shows all of it without scroll bars.
  EXPECT_EQ(Window().size(), QSize(1001, menuBar->height() + 661 + 73 + 18));
  EXPECT_EQ(Window().maximumSize(), Window().size());
  const auto* scroll = Child<QScrollArea>("ScrollArea");
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(Window().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Image2 lies above Image1; the picture sits centred at its own size.
  EXPECT_EQ(Child<QWidget>("Panel4")->childAt(351, 300)->objectName(), "Image2");
  EXPECT_EQ(Child<SunburstImage>("Image2")->PictureOrigin(), QPoint(247, 205));
}

TEST_F(WindowTest, TextsAndFontsAreTheLayouts) {
  OpenWindow();
  EXPECT_EQ(Button("Button1")->text(), "Рассчитать");
  EXPECT_EQ(Button("Button2")->text(), "Загрузить");
  EXPECT_EQ(Button("Button3")->text(), "<");
  EXPECT_EQ(Button("Button4")->text(), ">");
  EXPECT_EQ(Child<QLabel>("Label1")->text(), "Год:");
  EXPECT_EQ(Child<QGroupBox>("GroupBox1")->title(), "Полнолуния");
  EXPECT_EQ(Child<QGroupBox>("GroupBox2")->title(), "Новолуния");
  EXPECT_EQ(Child<QGroupBox>("GroupBox3")->title(), "Праздники");

  struct FontCase {
    const char* name;
    int pixels;
    bool bold;
  };
  for (const FontCase& f : {FontCase{"Form1", 11, false}, FontCase{"Button1", 11, false},
                            FontCase{"ListBox3", 11, false}, FontCase{"Label1", 11, true},
                            FontCase{"Edit1", 13, false}, FontCase{"Panel3", 35, true}}) {
    SCOPED_TRACE(f.name);
    const QWidget* control = f.name == std::string("Form1") ? &Window() : Child<QWidget>(f.name);
    EXPECT_EQ(control->font().pixelSize(), f.pixels);
    EXPECT_EQ(control->font().bold(), f.bold);
  }
  EXPECT_EQ(Panel3()->font().families().value(0), "Jokerman");
  EXPECT_EQ(Panel3()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  EXPECT_EQ(Window().font().families().value(0), "Tahoma");
  EXPECT_EQ(Window().palette().color(QPalette::Window), QColor(Qt::white));
}

// The layout was drawn for Tahoma's metrics: with a wider face "Год:" loses
// its colon and the tooltips' labels run over their right border.
TEST_F(WindowTest, YearLabelFitsItsBoxWithTheFontTheWindowUses) {
  OpenWindow();
  const QLabel* label = Child<QLabel>("Label1");
  EXPECT_EQ(QFontInfo(label->font()).family(), "Tahoma");
  const QSize needed = QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text());
  EXPECT_LE(needed.width(), label->width());
  EXPECT_LE(needed.height(), label->height());
}

// An eclipse's label is longer than the box the other labels fit in: its box
// grows to the text. Its ring answers the pointer alone; on the moon's dot
// inside it, the moon's tooltip lies on top.
TEST_F(WindowTest, EclipsesTooltipIsAsWideAsItsLabelAndItsRingShowsItAboveTheMoon) {
  WriteYearFile(2013,
                "[NEWMOON]\r\nmoon1=03.11.2013 12:50:00\r\n"
                "[ECLIPSE]\r\nsolar1=03.11.2013 12:46:00\r\nsolar1type=hybrid\r\n");
  OpenWindow();
  TypeYear("2013");
  Click("Button2");
  const QString eclipseLabel = "Гибридное солнечное затмение: 03.11.2013 12:46:00";
  const QString moonLabel = "Новолуние: 03.11.2013 12:50:00";
  const dial::tmcs spots = Window().HotSpots();
  const auto eclipse = std::find_if(spots.begin(), spots.end(),
                                    [&](const dial::tmc& s) { return QString::fromStdString(s.Text) == eclipseLabel; });
  ASSERT_NE(eclipse, spots.end());
  const int cx = (eclipse->Left + eclipse->Right) / 2, cy = (eclipse->Top + eclipse->Bottom) / 2;
  // Its line stands apart from the three lists, which hold what they always held.
  EXPECT_EQ(Lines("ListBox4"), QStringList{eclipseLabel});
  EXPECT_EQ(Lines("ListBox2"), QStringList{"03.11.2013 12:50:00"});
  EXPECT_TRUE(Lines("ListBox1").isEmpty());

  MovePointer(100, 100);
  MovePointer(cx - 13, cy);  // on the ring, left of the dot
  std::vector<QLabel*> tips = Tooltips();
  ASSERT_EQ(tips.size(), 1u);
  const QImage tip = tips[0]->pixmap().toImage();
  EXPECT_GT(tip.width(), 200);
  EXPECT_EQ(tips[0]->size(), tip.size());
  for (int y = 1; y <= 18; ++y) EXPECT_EQ(tip.pixelColor(tip.width() - 2, y).name(), "#000000") << y;
  int rightmostInk = 0;
  for (int x = 2; x < tip.width() - 2; ++x)
    for (int y = 2; y < 18; ++y)
      if (tip.pixelColor(x, y) != QColor(Qt::yellow)) rightmostInk = x;
  EXPECT_LT(rightmostInk, tip.width() - 3);  // the whole label, a clear column before the border
  EXPECT_GT(rightmostInk, 200);

  MovePointer(100, 100);
  MovePointer(cx, cy);  // on the dot
  tips = Tooltips();
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_GT(tips[0]->width(), 200);  // the eclipse's, beneath
  EXPECT_EQ(tips[1]->width(), 200);  // the moon's, on top
  ClickPointer(cx - 13, cy);
  EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), eclipseLabel}}));
  messages.clear();
  MovePointer(100, 100);
  MovePointer(cx + 2, cy + 2);  // into the dot, then up and left: the tooltips lie clear of the pointer
  MovePointer(cx, cy);
  ClickPointer(cx, cy);
  EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), moonLabel},
                                            {mkPlain, ApplicationTitle(), eclipseLabel}}));
}

// An eclipse's widened tooltip near the panel's right edge turns to the
// pointer's left and shows whole, clear of the pointer; the moon's tooltip of
// the usual width keeps its place beside the pointer, cut at the edge as
// always; a widened one with room keeps its place too.
TEST_F(WindowTest, WidenedTooltipAtThePanelsRightEdgeTurnsLeftAndShowsWhole) {
  WriteYearFile(2013,
                "[NEWMOON]\r\nmoon1=20.03.2013 12:00:00\r\n"
                "[ECLIPSE]\r\nsolar1=20.03.2013 12:00:00\r\nsolar1type=hybrid\r\n"
                "lunar1=20.09.2013 12:00:00\r\nlunar1type=penumbral\r\n");
  OpenWindow();
  TypeYear("2013");
  Click("Button2");
  const int panelWidth = Child<QWidget>("Panel4")->width();
  struct Ring {
    const char* label;
    bool nearTheRightEdge;
  };
  for (const Ring& ring : {Ring{"Гибридное солнечное затмение: 20.03.2013 12:00:00", true},
                           Ring{"Полутеневое лунное затмение: 20.09.2013 12:00:00", false}}) {
    SCOPED_TRACE(ring.label);
    const dial::tmcs spots = Window().HotSpots();
    const auto spot = std::find_if(spots.begin(), spots.end(),
                                   [&](const dial::tmc& s) { return s.Text == ring.label; });
    ASSERT_NE(spot, spots.end());
    const int cx = (spot->Left + spot->Right) / 2, cy = (spot->Top + spot->Bottom) / 2;
    MovePointer(100, 100);
    for (const QPoint pointer : {QPoint(cx + 13, cy), QPoint(cx + 12, cy + 1)}) {  // on the ring, then along it
      SCOPED_TRACE(pointer.x());
      MovePointer(pointer.x(), pointer.y());
      const std::vector<QLabel*> tips = Tooltips();
      ASSERT_EQ(tips.size(), 1u);
      const QRect tip = tips[0]->geometry();
      EXPECT_GT(tip.width(), 200);
      EXPECT_EQ(tip.height(), 20);
      const bool moved = pointer.x() != cx + 13;
      const int offset = moved ? dial::TipOffset : 0;
      EXPECT_EQ(tip.top(), pointer.y() + offset);
      if (ring.nearTheRightEdge) {
        EXPECT_GT(pointer.x() + offset + tip.width(), panelWidth);  // where it would end, unturned
        EXPECT_GE(tip.left(), 0);
        EXPECT_LE(tip.right(), panelWidth - 1);  // whole inside the panel
        // Ends as far left of the pointer as the box would have started right of it.
        EXPECT_EQ(tip.right(), pointer.x() + offset - 2 * dial::TipOffset - 1);
        EXPECT_LT(tip.right(), pointer.x() - offset);
      } else {
        EXPECT_EQ(tip.left(), pointer.x() + offset);
      }
    }
  }
  // The moon's dot inside the ring near the edge: its 200-wide box beside the
  // pointer, passing the edge as it always did.
  const dial::tmcs spots = Window().HotSpots();
  const auto moon = std::find_if(spots.begin(), spots.end(),
                                 [](const dial::tmc& s) { return s.Text == "Новолуние: 20.03.2013 12:00:00"; });
  ASSERT_NE(moon, spots.end());
  const int mx = (moon->Left + moon->Right) / 2, my = (moon->Top + moon->Bottom) / 2;
  MovePointer(100, 100);
  MovePointer(mx + 2, my + 2);
  MovePointer(mx, my);
  const std::vector<QLabel*> tips = Tooltips();
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[1]->geometry(), QRect(mx + dial::TipOffset, my + dial::TipOffset, 200, 20));
  EXPECT_GT(tips[1]->geometry().right(), panelWidth - 1);
  EXPECT_LE(tips[0]->geometry().right(), panelWidth - 1);
}

TEST_F(WindowTest, TooltipsLongestLabelsFitInsideTheBorderWithTheFontTheWindowUses) {
  SetCurrentClock([] { return DateTimeFields{2013, 11, 30, 23, 59, 59, 0}; });
  WriteYearFile(2013,
                "[FULLMOON]\r\nmoon1=27.01.2013 04:39:00\r\n"
                "[NEWMOON]\r\nmoon1=08.04.2013 08:08:08\r\n"
                "[Moon]\r\nLammas=28.07.2013 08:08:08\r\n");
  OpenWindow();
  TypeYear("2013");
  Click("Button2");
  const QStringList expected = {"Полнолуние: 27.01.2013 04:39:00",
                                "Текущая дата: 30.11.2013 23:59:59",
                                "Новолуние: 08.04.2013 08:08:08", "Лугнасад: 28.07.2013 08:08:08"};
  const dial::tmcs spots = Window().HotSpots();
  int checked = 0;
  for (const dial::tmc& spot : spots) {
    if (!expected.contains(QString::fromStdString(spot.Text))) continue;
    SCOPED_TRACE(spot.Text);
    ++checked;
    MovePointer(100, 100);
    MovePointer((spot.Left + spot.Right) / 2, (spot.Top + spot.Bottom) / 2);
    const std::vector<QLabel*> tips = Tooltips();
    ASSERT_EQ(tips.size(), 1u);
    const QImage tip = tips[0]->pixmap().toImage();
    ASSERT_EQ(tip.size(), QSize(200, 20));
    // The label's cell is as wide as the text: where the text is too wide,
    // its yellow covers the border's right side.
    for (int y = 1; y <= 18; ++y) EXPECT_EQ(tip.pixelColor(198, y).name(), "#000000") << y;
    int rightmostInk = 0;
    for (int x = 2; x < 198; ++x)
      for (int y = 2; y < 18; ++y)
        if (tip.pixelColor(x, y) != QColor(Qt::yellow)) rightmostInk = x;
    EXPECT_LT(rightmostInk, 197);  // a clear column before the border
  }
  EXPECT_EQ(checked, expected.size());
}

TEST_F(WindowTest, WindowOpensWithItsWholeFrameCentredOnTheScreen) {
  OpenWindow();
  const QRect screen = Window().screen()->availableGeometry();
  const QRect frame = Window().frameGeometry();
  EXPECT_NE(frame, Window().geometry()) << "the platform draws no frame: nothing to test";
  EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << frame.x();
  EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << frame.y();
}

// Space presses a focused button, and so do Enter and the keypad's Enter.
TEST_F(WindowTest, EnterOnAFocusedButtonPressesIt) {
  OpenWindow();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  // Keys go to the window, which hands them to the control with the focus.
  const auto press = [this](const char* button, Qt::Key key) {
    Button(button)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Button(button));
    QTest::keyClick(Window().windowHandle(), key,
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  };
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    TypeYear("2013");
    press("Button4", key);
    EXPECT_EQ(Edit1()->text(), "2014");
    messages.clear();
    press("Button2", key);  // Load: no year file for 2014
    EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), NoYearFile}}));
  }
}

TEST_F(WindowTest, TabOrderRunsFromTheYearThroughTheListsAndTheSteppingButtonsToTheDial) {
  OpenWindow();
  QStringList order;
  QWidget* widget = Edit1();
  do {
    if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != Edit1());
  EXPECT_EQ(order, QStringList({"Edit1", "Button2", "Button1", "ListBox1", "ListBox2",
                                "ListBox3", "Button3", "Button4", "Dial", "ListBox4"}));
}

TEST_F(WindowTest, SunburstIsGoldenRaysAroundAClearMiddle) {
  const QImage picture = dial::SunburstPicture();
  ASSERT_EQ(picture.size(), QSize(207, 190));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);      // corner
  EXPECT_EQ(qAlpha(picture.pixel(103, 95)), 0);   // middle
  OpenWindow();
  // Through the window: the dial shows in the middle, the gold on a ray.
  const QImage shown = Child<QWidget>("Panel4")->grab().toImage();
  EXPECT_EQ(shown.pixelColor(351, 300), QColor(Qt::white));
  const QColor ray = shown.pixelColor(405, 300);  // 50 px right of the centre
  EXPECT_GT(ray.red(), 180);
  EXPECT_GT(ray.green(), 80);
  EXPECT_LT(ray.blue(), 100);
}

struct StepCase {
  const char* text;
  const char* button;
  const char* expected;
};

TEST_F(WindowTest, SteppingButtonsMoveAValidYearByOneAndIgnoreOtherText) {
  OpenWindow();
  const StepCase table[] = {
      {"2013", "Button3", "2012"},        {"2013", "Button4", "2014"},
      {"+02013", "Button4", "2014"},      {"$7DD", "Button3", "2012"},
      {"abc", "Button3", "abc"},          {"abc", "Button4", "abc"},
      {"2013 ", "Button4", "2013 "},      {"2147483647", "Button4", "-2147483648"},
      {"-2147483648", "Button3", "2147483647"},
  };
  for (const StepCase& c : table) {
    SCOPED_TRACE(std::string(c.text) + " " + c.button);
    TypeYear(c.text);
    Click(c.button);
    EXPECT_EQ(Edit1()->text(), c.expected);
  }
  EXPECT_EQ(Panel3()->text(), "2013");
  EXPECT_TRUE(FilesInFolder().isEmpty());
  EXPECT_TRUE(messages.empty());
}

// Both commands stop at a bad year after emptying the dial and the lists.
TEST_F(WindowTest, CommandsRejectABadYearAfterTheReset) {
  WriteYearFile(2012, Stored2013);
  OpenWindow();
  for (const char* command : {"Button1", "Button2"}) {
    for (const char* text : {"abc", "", "2013 ", "20 13", " 2013x", "99999999999"}) {
      SCOPED_TRACE(std::string(command) + " on '" + text + "'");
      TypeYear("2012");
      Click("Button2");  // fills the lists from the stored year
      ASSERT_FALSE(Lines("ListBox3").isEmpty());
      messages.clear();

      TypeYear(text);
      Click(command);
      EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), BadYear}}));
      for (const char* list : {"ListBox1", "ListBox2", "ListBox3"}) EXPECT_TRUE(Lines(list).isEmpty()) << list;
      ASSERT_EQ(Window().HotSpots().size(), 1u);
      EXPECT_EQ(Window().HotSpots()[0].Text, "1 Января");
      EXPECT_EQ(Panel3()->text(), "2012");
      EXPECT_TRUE(Button("Button1")->isEnabled());
      EXPECT_TRUE(Button("Button2")->isEnabled());
      EXPECT_EQ(Progress()->value(), 0);
      EXPECT_EQ(Progress()->maximum(), 100);
      EXPECT_EQ(Edit1()->text(), text);
    }
  }
  EXPECT_EQ(FilesInFolder(), QStringList{"2012.ini"});
}

TEST_F(WindowTest, LoadReadsEveryWrittenFormOfTheYear) {
  WriteYearFile(2013, Stored2013);
  OpenWindow();
  for (const char* text : {"2013", "   2013", "+2013", "02013", "$7DD", "0x7dd"}) {
    SCOPED_TRACE(text);
    messages.clear();
    Panel3()->setText(QString());
    TypeYear(text);
    Click("Button2");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Panel3()->text(), "2013");
    EXPECT_EQ(Edit1()->text(), text);
    EXPECT_EQ(Lines("ListBox2"), QStringList({"11.01.2013 19:44:00", "10.02.2013 07:20:00"}));
  }
}

TEST_F(WindowTest, LoadShowsStoredMomentsInTheLoadForms) {
  WriteYearFile(2013, Stored2013);
  OpenWindow();
  TypeYear("2013");
  Click("Button2");
  EXPECT_EQ(Lines("ListBox1"), QStringList({"27.01.2013 04:38:00"}));
  EXPECT_EQ(Lines("ListBox2"), QStringList({"11.01.2013 19:44:00", "10.02.2013 07:20:00"}));
  EXPECT_EQ(Lines("ListBox3"),
            QStringList({"Имболк: 03.02.2013 02:25:00", "Остара: 20.03.2013 11:02:00",
                         "Бельтайн: 30.12.1899", "Лита: 30.12.1899", "Лугнасад: 30.12.1899",
                         "Мабон: 30.12.1899", "Самайн: 30.12.1899", "Йоль: 30.12.1899"}));
  QListWidget* holidays = Child<QListWidget>("ListBox3");
  EXPECT_EQ(holidays->visualItemRect(holidays->item(0)).height(), 13);
  // Year start, three moons, eight holidays and the current minute of 2013.
  const dial::tmcs& spots = Window().HotSpots();
  ASSERT_EQ(spots.size(), 1u + 3u + 8u + 1u);
  EXPECT_EQ(spots.back().Text, "Текущая дата: 15.06.2013 12:00:00");
  // The buttons, the progress bar and the file stay as they were.
  EXPECT_TRUE(Button("Button1")->isEnabled());
  EXPECT_EQ(Progress()->value(), 0);
  EXPECT_EQ(FilesInFolder(), QStringList{"2013.ini"});
}

// Values that give no date under the settings in force are shown as before,
// and then counted in one plain message; missing keys and empty values are not.
TEST_F(WindowTest, LoadTellsHowManyDatesItCouldNotRead) {
  const QString unreadable = QStringLiteral(
      "Не удалось прочитать даты в файле года: %1. Возможно, файл записан при других "
      "региональных настройках (сейчас: %2).");
  const struct {
    const char* name;
    std::string text;
    RegionalSettings settings;
    std::vector<Message> shown;
  } cases[] = {
      {"missing keys", Stored2013, RussianSettings(), {}},
      {"empty values", "[NEWMOON]\r\nmoon1=\r\n[SUN]\r\nYule=\r\n", RussianSettings(), {}},
      {"another locale's words and a time alone",
       "[NEWMOON]\r\nmoon1=2013년 01월 11일 19:44:00\r\nmoon2=07:20:00\r\n"
       "[SUN]\r\nEostara=20.03.2013 11:02:00\r\nYule=21/12/2013 17:11:00\r\n",
       RussianSettings(),
       {{mkPlain, ApplicationTitle(), unreadable.arg("3", "dd.MM.yyyy")}}},
      {"a file of other settings",
       Stored2013,
       RegionalSettings{"yyyy-MM-dd", "-", ":", ".", true, false, "", "", false},
       {{mkPlain, ApplicationTitle(), unreadable.arg("5", "yyyy-MM-dd")}}},
  };
  OpenWindow();
  // When the box comes, the dial and the lists are already shown.
  std::vector<int> linesAtMessage;
  size_t spotsAtMessage = 0;
  SetMessageHandler([&](MessageKind kind, const QString& title, const QString& text) {
    messages.push_back({kind, title, text});
    for (const char* list : {"ListBox1", "ListBox2", "ListBox3"}) linesAtMessage.push_back(Lines(list).size());
    spotsAtMessage = Window().HotSpots().size();
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteYearFile(2013, c.text);
    SetCurrentSettings(c.settings);
    messages.clear();
    linesAtMessage.clear();
    TypeYear("2013");
    Click("Button2");
    EXPECT_EQ(messages, c.shown);
    EXPECT_EQ(Lines("ListBox3").size(), 8);
    if (!c.shown.empty()) {
      EXPECT_EQ(linesAtMessage, (std::vector<int>{int(Lines("ListBox1").size()),
                                                  int(Lines("ListBox2").size()), 8}));
      EXPECT_EQ(spotsAtMessage, Window().HotSpots().size());
    }
  }
}

TEST_F(WindowTest, LoadWithoutAYearFileAsksForACalculationFirst) {
  QDir(FolderPath()).mkdir("2014.ini");  // a folder is no year file
  OpenWindow();
  for (const char* year : {"2015", "2014"}) {
    SCOPED_TRACE(year);
    messages.clear();
    TypeYear(year);
    Click("Button2");
    EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), NoYearFile}}));
    EXPECT_EQ(Panel3()->text(), year);
    for (const char* list : {"ListBox1", "ListBox2", "ListBox3"}) EXPECT_TRUE(Lines(list).isEmpty()) << list;
    EXPECT_EQ(Window().HotSpots().size(), 1u);
  }
  EXPECT_EQ(FilesInFolder(), QStringList{"2014.ini"});
}

// ---- The pointer over the dial ----------------------------------------------
// After a reset the only spot is the year-start mark's: Left 341, Top 150,
// Right 361, Bottom 170, strictly inside.

class PointerTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow();
    TypeYear("1900");
    Click("Button2");  // no year file: an empty dial with its year-start mark
    messages.clear();
    MovePointer(100, 100);
  }
};

TEST_F(PointerTest, TooltipAppearsAtThePointerThenFollowsItAtAnOffsetAndGoesAway) {
  MovePointer(350, 160);
  std::vector<QLabel*> tips = Tooltips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]->geometry(), QRect(350, 160, 200, 20));
  EXPECT_EQ(tips[0]->pixmap().size(), QSize(200, 20));
  EXPECT_EQ(Child<QWidget>("Panel4")->childAt(351, 161), tips[0]);  // above Image2

  MovePointer(349, 160);  // off the tooltip, still in the spot
  ASSERT_EQ(Tooltips().size(), 1u);
  EXPECT_EQ(Tooltips()[0]->pos(), QPoint(359, 170));

  MovePointer(100, 100);
  EXPECT_TRUE(Tooltips().empty());
  EXPECT_TRUE(messages.empty());
}

TEST_F(PointerTest, SpotHoldsOnlyPointsStrictlyInside) {
  struct Case {
    QPoint point;
    bool inside;
  };
  for (const Case& c : {Case{{341, 160}, false}, Case{{342, 160}, true}, Case{{360, 160}, true},
                        Case{{361, 160}, false}, Case{{351, 150}, false}, Case{{351, 151}, true},
                        Case{{351, 169}, true}, Case{{351, 170}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.point.x() << "," << c.point.y());
    MovePointer(c.point.x(), c.point.y());
    EXPECT_EQ(Tooltips().size(), c.inside ? 1u : 0u);
    MovePointer(100, 100);
  }
}

TEST_F(PointerTest, ReleaseOnAMarkShowsItsLabelWhicheverButton) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(button);
    // Into the spot, then up and left, so that the tooltip lies clear of the pointer.
    MovePointer(353, 162);
    MovePointer(351, 160);
    ASSERT_EQ(Tooltips().size(), 1u);
    messages.clear();
    ClickPointer(351, 160, button);
    EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), "1 Января"}}));
    MovePointer(100, 100);
  }
}

TEST_F(PointerTest, PressAndReleaseOnATooltipReachNoHandler) {
  MovePointer(350, 160);
  ASSERT_EQ(Tooltips().size(), 1u);
  ClickPointer(355, 165);  // inside the spot, but on the tooltip
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(Tooltips().size(), 1u);
  EXPECT_EQ(Tooltips()[0]->pos(), QPoint(350, 160));  // no move reached the dial either
}

TEST_F(PointerTest, ACommandsResetRemovesTooltipsLeftOnScreen) {
  MovePointer(350, 160);
  ASSERT_EQ(Tooltips().size(), 1u);
  Click("Button2");
  EXPECT_TRUE(Tooltips().empty());
}

}  // namespace
}  // namespace lunokrai::testing
