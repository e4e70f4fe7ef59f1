/*
 * Turns a tooltip the dial asks for into a picture in a child label of the panel, and files it
 * under a number that later moves and removals look up through Find. A handle that is unknown, or
 * whose label is already gone, leaves the panel unchanged.
 */
#include "app/panel_tooltips.h"

#include <QPixmap>

namespace lunokrai {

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
  // Drawn at the screen's ratio, shown at its size in units.
  const QImage bitmap = dial::TooltipBitmap(text, font_, panel_->devicePixelRatioF());
  const QSize size = bitmap.deviceIndependentSize().toSize();
  tip->setGeometry(QRect(QPoint(dial::TipLeft(x, size.width(), panel_->width()), y), size));
  tip->setPixmap(QPixmap::fromImage(bitmap));
  // A child made after its parent is on screen stays hidden until it is shown.
  tip->show();
  tip->raise();
  const dial::TipHandle handle = nextHandle_++;
  tips_[handle] = tip;
  return handle;
}

void PanelTooltips::MoveTip(dial::TipHandle handle, int x, int y) {
  if (QLabel* tip = Find(handle)) tip->move(dial::TipLeft(x, tip->width(), panel_->width()), y);
}

void PanelTooltips::DestroyTip(dial::TipHandle handle) {
  // Deleting null does nothing, so destroying the same handle twice is harmless.
  delete Find(handle);
  tips_.erase(handle);
}

QLabel* PanelTooltips::Find(dial::TipHandle handle) const {
  const auto it = tips_.find(handle);
  // The QPointer may itself be null here, once the panel has deleted the label.
  return it == tips_.end() ? nullptr : it->second.data();
}

}  // namespace lunokrai
