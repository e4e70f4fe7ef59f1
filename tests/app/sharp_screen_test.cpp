// The window on a screen of device pixel ratio 2 (this program runs with
// QT_SCALE_FACTOR=2): the dial panel is drawn at that ratio, not blown up,
// and the pointer over the dial still answers in window coordinates.
#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "tests/app/window_fixture.h"

namespace lunokrai::testing {
namespace {

const std::string Stored2013 =
    "[FULLMOON]\r\nmoon1=27.01.2013 05:38:00\r\n[NEWMOON]\r\nmoon1=11.02.2013 07:20:00\r\n"
    "[SUN]\r\nEostara=20.03.2013 12:02:00\r\n[Moon]\r\nImbolk=17.01.2013 09:15:00\r\n";

class SharpScreenTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteYearFile(2013, Stored2013);
    OpenWindow();
    TypeYear("2013");
    Click("Button2");  // Load
    ASSERT_TRUE(messages.empty());
  }
};

// The share of pixels of two equal-sized pictures that differ by more than
// a rounding step in some channel.
double DifferingShare(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      differing += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                   std::abs(qBlue(p) - qBlue(q)) > 2;
    }
  return double(differing) / (a.width() * a.height());
}

TEST_F(SharpScreenTest, DialPanelIsDrawnAtTheScreensRatioAsTheTwiceSizedPicture) {
  QWidget* panel = Child<QWidget>("Panel1");
  ASSERT_EQ(panel->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
  ASSERT_EQ(panel->size(), QSize(704, 644));  // window coordinates stay as they were
  // The panel inside its one-pixel bevel, in device pixels.
  const QImage shown = panel->grab(QRect(1, 1, 702, 642)).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(1404, 1284));

  QString saved = FolderPath() + "twice.png";
  SetSaveFileHandler([&](const QString&, const QString&, const QString& filters, QString* chosen) {
    *chosen = filters.split(";;").filter(QStringLiteral("2×")).value(0);
    return saved;
  });
  Window().findChild<QAction*>("SavePictureAction")->trigger();
  SetSaveFileHandler(nullptr);
  const QImage twice = QImage(saved).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(twice.size(), shown.size());
  // The same drawing; the caption's text and the sunburst's edges may round
  // differently on screen.
  EXPECT_LT(DifferingShare(shown, twice), 0.002);
  // Not the 1x picture scaled up: its pixels come in identical 2 x 2 blocks.
  const QImage blownUp = shown.scaled(702, 642).scaled(1404, 1284);
  EXPECT_GT(DifferingShare(shown, blownUp), 0.002);
}

TEST_F(SharpScreenTest, HotSpotsTooltipsAndMessagesAreInWindowCoordinates) {
  MovePointer(350, 160);  // the year-start spot: 341..361 x 150..170
  std::vector<QLabel*> tips = Tooltips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]->geometry(), QRect(350, 160, 200, 20));
  // Its picture is drawn at the screen's ratio, not the 1x one scaled up.
  EXPECT_EQ(tips[0]->pixmap().devicePixelRatio(), 2.0);
  EXPECT_EQ(tips[0]->pixmap().size(), QSize(400, 40));
  MovePointer(349, 160);  // off the tooltip, still in the spot: it follows
  EXPECT_EQ(tips[0]->pos(), QPoint(359, 170));
  MovePointer(100, 100);
  EXPECT_TRUE(Tooltips().empty());
  // Into the spot, then up and left, so that the tooltip lies clear of the pointer.
  MovePointer(353, 162);
  MovePointer(351, 160);
  ClickPointer(351, 160);
  EXPECT_EQ(messages, std::vector<Message>({{mkPlain, ApplicationTitle(), "1 Января"}}));
}

}  // namespace
}  // namespace lunokrai::testing
