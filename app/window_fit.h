// Лунокрай — the window on a screen smaller than the window. Its natural
// size shows everything at once; where the screen's free area (the screen
// less its taskbar and docks) cannot hold that and the frame, the window
// opens cut to that area, and what lies between the menu bar and the status
// line scrolls, with a scroll bar only in a direction that is cut.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QEvent;
class QScrollArea;
class QWidget;

namespace lunokrai {

// The size of the window's inside (its frame left out) that it opens at:
// natural where the free area holds it in its frame, else cut to fit. A cut
// in one direction brings a scroll bar across the other (scrollBars: the
// vertical bar's width, the horizontal bar's height); where the free area
// has the room, that direction grows by the bar, so that the window scrolls
// in the cut direction only.
QSize FittedWindowSize(QSize natural, QSize available, QMargins frame, QSize scrollBars);

// The largest the window may be made at its size now: natural, except that
// while one direction is cut, the other may grow by the scroll bar across it.
QSize LargestWindowSize(QSize natural, QSize now, QSize scrollBars);

// Keeps a window, whose middle lies in a scroll area, on its screen: sized
// to fit at its first show, never larger than LargestWindowSize, and with the
// control that the keyboard or a screen reader gives the focus scrolled into
// view (not one clicked).
class WindowFit : public QObject {
  Q_OBJECT

 public:
  // window: the top-level window; area: the scroll area in it; natural: the
  // window's size (without its frame) that needs no scrolling.
  WindowFit(QWidget* window, QScrollArea* area, QSize natural);

  // At the window's first show, before it appears: the fitted size, the
  // frame centred in the screen's free area. Where the platform learns the
  // frame's size only as the window appears (X11: from the window manager),
  // the window is fitted again then.
  void FitToScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();
  QSize ScrollBars() const;
  void LimitSize();
  void ShowFocused(QWidget* focused);

  QWidget* window_;
  QScrollArea* area_;
  QSize natural_;
  QMargins fittedFrame_;  // the frame as the platform knew it at the last fit
};

}  // namespace lunokrai
