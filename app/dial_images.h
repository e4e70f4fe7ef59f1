// Лунокрай — the two image controls over the dial: Image1 shows the dial's
// surface, Image2 the sunburst above it and takes the pointer.
#pragma once

#include <QImage>
#include <QWidget>

#include "dial/dial.h"

namespace lunokrai {

// Shows the dial's surface unscaled at its top-left corner; white until the
// surface exists. Call update() after drawing on the surface.
class DialImage : public QWidget {
  Q_OBJECT

 public:
  DialImage(const dial::Dial& dial, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const dial::Dial& dial_;
};

// A transparent control showing its picture centred, at the picture's own
// size. It reports every pointer move (buttons held or not) and every button
// release, in its own client coordinates.
class SunburstImage : public QWidget {
  Q_OBJECT

 public:
  SunburstImage(QImage picture, QWidget* parent);

  // Top-left corner of the picture in the control.
  QPoint PictureOrigin() const;

 signals:
  void PointerMoved(int x, int y);
  void ButtonReleased(Qt::MouseButton button, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace lunokrai
