// Лунокрай — the window on a screen smaller than the window.
#include "app/window_fit.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

namespace lunokrai {

QSize FittedWindowSize(QSize natural, QSize available, QMargins frame, QSize scrollBars) {
  const QSize room = available.shrunkBy(frame);
  const bool widthCut = natural.width() > room.width();
  const bool heightCut = natural.height() > room.height();
  return {std::min(natural.width() + (heightCut ? scrollBars.width() : 0), room.width()),
          std::min(natural.height() + (widthCut ? scrollBars.height() : 0), room.height())};
}

QSize LargestWindowSize(QSize natural, QSize now, QSize scrollBars) {
  return {natural.width() + (now.height() < natural.height() ? scrollBars.width() : 0),
          natural.height() + (now.width() < natural.width() ? scrollBars.height() : 0)};
}

WindowFit::WindowFit(QWidget* window, QScrollArea* area, QSize natural)
    : QObject(window), window_(window), area_(area), natural_(natural) {
  window_->resize(natural_);
  LimitSize();
  window_->installEventFilter(this);
  // The scroll area takes no focus itself: the keyboard scrolls it by
  // moving the focus from control to control.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowFocused(now); });
}

void WindowFit::FitToScreen() {
  if (QWindow* handle = window_->windowHandle()) handle->installEventFilter(this);  // till it first shows
  Fit();
}

// The frame's corner is placed through the platform window: a QWidget::move()
// at this point would count the frame twice.
void WindowFit::Fit() {
  const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  QWindow* handle = window_->windowHandle();
  if (!screen || !handle) return;
  const QRect available = screen->availableGeometry();
  fittedFrame_ = handle->frameMargins();
  const QSize size = FittedWindowSize(natural_, available.size(), fittedFrame_, ScrollBars());
  window_->setMaximumSize(LargestWindowSize(natural_, size, ScrollBars()));
  window_->resize(size);
  QRect framed = QRect(QPoint(), size).marginsAdded(fittedFrame_);
  framed.moveCenter(available.center());
  handle->setFramePosition(framed.topLeft());
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) LimitSize();
  QWindow* handle = window_->windowHandle();
  if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
    handle->removeEventFilter(this);
    if (handle->frameMargins() != fittedFrame_) Fit();
  }
  return QObject::eventFilter(watched, event);
}

QSize WindowFit::ScrollBars() const {
  return {area_->verticalScrollBar()->sizeHint().width(), area_->horizontalScrollBar()->sizeHint().height()};
}

// A window made taller again up to its natural height loses the width it
// had for the vertical scroll bar; the window system is told the new limit.
void WindowFit::LimitSize() { window_->setMaximumSize(LargestWindowSize(natural_, window_->size(), ScrollBars())); }

// The focus that the keyboard or a screen reader moves scrolls its control
// into view (Tab also through the scroll area's own focusNextPrevChild); a
// control clicked is where the user sees it, and stays there.
void WindowFit::ShowFocused(QWidget* focused) {
  if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
  if (focused && area_->widget() && area_->widget()->isAncestorOf(focused)) area_->ensureWidgetVisible(focused);
}

}  // namespace lunokrai
