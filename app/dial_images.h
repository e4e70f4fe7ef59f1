// Лунокрай — the two image controls over the dial: Image1 shows the dial's
// surface, Image2 the sunburst above it and takes the pointer. On a screen
// whose device pixel ratio is above 1 both draw their pictures at that ratio
// (dial/panel_picture.h), in the same window coordinates.
#pragma once

#include <cstdint>

#include <QImage>
#include <QWidget>

#include "dial/dial.h"

namespace lunokrai {

// Shows the dial's surface unscaled at its top-left corner; white until the
// surface exists. At a device pixel ratio above 1, the dial drawn afresh at
// that ratio instead, redrawn only when the dial has changed. Call update()
// after drawing on the dial.
class DialImage : public QWidget {
  Q_OBJECT

 public:
  DialImage(const dial::Dial& dial, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The dial at the ratio, made again when the dial or the ratio changed.
  const QImage& SharpPicture(double ratio);

  const dial::Dial& dial_;
  QImage sharp_;
  uint64_t sharpRevision_ = 0;
};

// A transparent control showing the sunburst centred, at its own size (at
// the screen's device pixel ratio). It reports every pointer move (buttons
// held or not) and every button release, in its own client coordinates.
class SunburstImage : public QWidget {
  Q_OBJECT

 public:
  explicit SunburstImage(QWidget* parent);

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
  QImage picture_;  // at the device pixel ratio it was last drawn for
};

}  // namespace lunokrai
