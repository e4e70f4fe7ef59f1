#include "dial/surface.h"

#include <algorithm>
#include <cstdlib>

namespace lunokrai::dial {
namespace {

QRgb ToQRgb(Color c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The pixels of one row of an ellipse: columns first..last; empty when
// first > last.
struct Span {
  int first = 1;
  int last = 0;
  bool Holds(int x) const { return first <= x && x <= last; }
};

// Row y of the ellipse inscribed in columns l..r-1 and rows t..b-1. The box
// is split into four quadrants of ceil(w/2) x ceil(h/2) pixels that share
// the middle column and row when the size is odd. In quadrant coordinates
// (X, Y), 0 at the middle, with semi-axes a = ceil(w/2) - 1 and b likewise,
// a pixel is inside when (X / (a + 1/2))^2 + (Y / (b + 1/2))^2 <= 1: so the
// outermost pixel of every side, (a, 0) and (0, b), is always inside, and
// the ellipse touches all four sides of its box whatever its shape.
Span EllipseRow(int l, int t, int r, int b, int y) {
  if (y < t || y >= b) return {};
  const int64_t w = int64_t{r} - l;
  const int64_t h = int64_t{b} - t;
  const int64_t a = (w - 1) / 2, bb = (h - 1) / 2;  // semi-axes, whole pixels
  const int64_t upperMiddle = t + bb, lowerMiddle = int64_t{b} - 1 - bb;
  const int64_t leftMiddle = l + a, rightMiddle = int64_t{r} - 1 - a;
  const int64_t dy = y <= upperMiddle ? upperMiddle - y : y - lowerMiddle;
  // Doubled semi-axes keep everything whole: 4 X^2 B^2 + 4 Y^2 A^2 <= A^2 B^2.
  const int64_t A = 2 * a + 1, B = 2 * bb + 1;
  const int64_t room = A * A * B * B - 4 * dy * dy * A * A;
  int64_t dx = a;
  while (dx > 0 && 4 * dx * dx * B * B > room) --dx;
  return {static_cast<int>(leftMiddle - dx), static_cast<int>(rightMiddle + dx)};
}

}  // namespace

QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Color FromQRgb(QRgb rgb) {
  return static_cast<Color>(qRed(rgb)) | static_cast<Color>(qGreen(rgb)) << 8 |
         static_cast<Color>(qBlue(rgb)) << 16;
}

Surface::Surface(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
  image_.fill(ToQRgb(clWhite));
}

int Surface::Width() const { return image_.width(); }
int Surface::Height() const { return image_.height(); }

void Surface::SetPenColor(Color c) { pen_ = c; }
void Surface::SetBrushColor(Color c) { brush_ = c; }

void Surface::Plot(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(c);
}

void Surface::FillRect(int l, int t, int r, int b) {
  const int left = std::max(l, 0), right = std::min(r, Width());
  const int top = std::max(t, 0), bottom = std::min(b, Height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Plot(x, y, brush_);
}

void Surface::Ellipse(int l, int t, int r, int b) {
  if (r <= l || b <= t) return;
  // A pixel of the ellipse is on the outline when one of its four neighbours
  // is not in the ellipse: a closed curve one pixel thick.
  Span above;
  Span row = EllipseRow(l, t, r, b, t);
  for (int y = t; y < b; ++y) {
    const Span below = EllipseRow(l, t, r, b, y + 1);
    for (int x = row.first; x <= row.last; ++x) {
      const bool edge =
          x == row.first || x == row.last || !above.Holds(x) || !below.Holds(x);
      Plot(x, y, edge ? pen_ : brush_);
    }
    above = row;
    row = below;
  }
}

void Surface::Ring(int l, int t, int r, int b, int width) {
  if (r <= l || b <= t) return;
  // In the band: in the outer ellipse and not in the inner one. An edge
  // pixel has a neighbour outside the band, as in Ellipse.
  const auto inBand = [&](int x, int y) {
    return EllipseRow(l, t, r, b, y).Holds(x) &&
           !EllipseRow(l + width, t + width, r - width, b - width, y).Holds(x);
  };
  for (int y = t; y < b; ++y) {
    const Span row = EllipseRow(l, t, r, b, y);
    for (int x = row.first; x <= row.last; ++x) {
      if (!inBand(x, y)) continue;
      const bool edge = !inBand(x - 1, y) || !inBand(x + 1, y) || !inBand(x, y - 1) || !inBand(x, y + 1);
      Plot(x, y, edge ? pen_ : brush_);
    }
  }
}

void Surface::Rectangle(int l, int t, int r, int b) {
  if (r <= l || b <= t) return;
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) {
      const bool edge = x == l || x == r - 1 || y == t || y == b - 1;
      Plot(x, y, edge ? pen_ : brush_);
    }
}

void Surface::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Surface::LineTo(int x, int y) {
  // Bresenham from the current position; stops before the end pixel.
  const int dx = std::abs(x - penX_), sx = penX_ < x ? 1 : -1;
  const int dy = -std::abs(y - penY_), sy = penY_ < y ? 1 : -1;
  int err = dx + dy;
  int cx = penX_, cy = penY_;
  while (cx != x || cy != y) {
    Plot(cx, cy, pen_);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  MoveTo(x, y);
}

void Surface::SetPixel(int x, int y, Color c) {
  ++pixelWrites_;
  Plot(x, y, c);
}

Color Surface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return ClrInvalid;
  return FromQRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

int64_t Surface::PixelWrites() const { return pixelWrites_; }

const QImage& Surface::Image() const { return image_; }
QImage& Surface::Image() { return image_; }

}  // namespace lunokrai::dial
