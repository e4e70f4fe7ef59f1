// Лунокрай — the dial's tooltips in the window, and their font.
#pragma once

#include <map>
#include <string>

#include <QFont>
#include <QLabel>
#include <QPointer>

#include "dial/dial.h"

class QWidget;

namespace lunokrai {

// The small dialog font of the tooltips: 8 points, regular.
QFont TooltipFont();

// The dial's tooltips as labels in Panel4: each shows the tooltip picture,
// lies above everything created before it and is cut at the panel's edges;
// a widened one that would pass the right edge is turned to the pointer's
// left instead, so that its label shows whole.
// Where one lies, the pointer's presses, releases and moves reach it and no
// handler.
class PanelTooltips : public dial::TooltipHost {
 public:
  explicit PanelTooltips(QWidget* panel) : panel_(panel), font_(TooltipFont()) {}

  dial::TipHandle CreateTip(int x, int y, const std::string& text) override;
  void MoveTip(dial::TipHandle handle, int x, int y) override;
  void DestroyTip(dial::TipHandle handle) override;

 private:
  QLabel* Find(dial::TipHandle handle) const;

  QWidget* panel_;
  QFont font_;
  std::map<dial::TipHandle, QPointer<QLabel>> tips_;  // Panel4 owns the labels
  dial::TipHandle nextHandle_ = dial::NoTip + 1;
};

}  // namespace lunokrai
