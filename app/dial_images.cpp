// Лунокрай — the dial's image controls.
#include "app/dial_images.h"

#include <QMouseEvent>
#include <QPainter>

namespace lunokrai {

DialImage::DialImage(const dial::Dial& dial, QWidget* parent) : QWidget(parent), dial_(dial) {}

void DialImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (dial_.HasSurface())
    painter.drawImage(0, 0, dial_.surface().Image());
  else
    painter.fillRect(rect(), Qt::white);
}

SunburstImage::SunburstImage(QImage picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
  setMouseTracking(true);  // moves without a button count too
}

QPoint SunburstImage::PictureOrigin() const {
  // Centred at its own size: a picture smaller than the control is never scaled.
  return QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
}

void SunburstImage::paintEvent(QPaintEvent*) {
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
