// Лунокрай — the dial's image controls.
#include "app/dial_images.h"

#include <QMouseEvent>
#include <QPainter>

#include "dial/panel_picture.h"

namespace lunokrai {

DialImage::DialImage(const dial::Dial& dial, QWidget* parent) : QWidget(parent), dial_(dial) {}

void DialImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const double ratio = devicePixelRatioF();
  if (!dial_.HasSurface())
    painter.fillRect(rect(), Qt::white);
  else if (ratio > 1.0)
    painter.drawImage(0, 0, SharpPicture(ratio));
  else
    painter.drawImage(0, 0, dial_.surface().Image());  // the surface's own pixels, as always
}

const QImage& DialImage::SharpPicture(double ratio) {
  if (sharp_.isNull() || sharp_.devicePixelRatio() != ratio || sharpRevision_ != dial_.Revision()) {
    sharp_ = dial::DialPicture(dial_, ratio);
    sharp_.setDevicePixelRatio(ratio);
    sharpRevision_ = dial_.Revision();
  }
  return sharp_;
}

SunburstImage::SunburstImage(QWidget* parent) : QWidget(parent), picture_(dial::SunburstPicture()) {
  setMouseTracking(true);  // moves without a button count too
}

QPoint SunburstImage::PictureOrigin() const {
  // Centred at its own size: a picture smaller than the control is never scaled.
  const QSize size = picture_.deviceIndependentSize().toSize();
  return QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
}

void SunburstImage::paintEvent(QPaintEvent*) {
  const double ratio = devicePixelRatioF();
  if (picture_.devicePixelRatio() != ratio) {
    picture_ = dial::SunburstPicture(ratio);
    picture_.setDevicePixelRatio(ratio);
  }
  QPainter painter(this);
  painter.drawImage(PictureOrigin(), picture_);
}

void SunburstImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit PointerMoved(p.x(), p.y());
}

void SunburstImage::mousePressEvent(QMouseEvent* event) {
  event->accept();  // keeps the moves until the release, and the release, here
}

void SunburstImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit ButtonReleased(event->button(), p.x(), p.y());
}

}  // namespace lunokrai
