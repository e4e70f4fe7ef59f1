#include "app/panel_tooltips.h"

#include <QPixmap>

namespace lunokrai {

namespace {

constexpr int TooltipWidth = 200;
constexpr int TooltipHeight = 20;

}  // namespace

// The small dialog font of the tooltips: 8 points, regular.
QFont TooltipFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Shell Dlg 2"), QStringLiteral("MS Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

dial::TipHandle PanelTooltips::CreateTip(int x, int y, const std::string& text) {
  auto* tip = new QLabel(panel_);
  tip->setObjectName(QStringLiteral("Tooltip"));
  tip->setGeometry(x, y, TooltipWidth, TooltipHeight);
  tip->setPixmap(QPixmap::fromImage(dial::TooltipBitmap(text, font_)));
  tip->show();
  tip->raise();
  const dial::TipHandle handle = nextHandle_++;
  tips_[handle] = tip;
  return handle;
}

void PanelTooltips::MoveTip(dial::TipHandle handle, int x, int y) {
  if (QLabel* tip = Find(handle)) tip->move(x, y);
}

void PanelTooltips::DestroyTip(dial::TipHandle handle) {
  delete Find(handle);
  tips_.erase(handle);
}

QLabel* PanelTooltips::Find(dial::TipHandle handle) const {
  const auto it = tips_.find(handle);
  return it == tips_.end() ? nullptr : it->second.data();
}

}  // namespace lunokrai
