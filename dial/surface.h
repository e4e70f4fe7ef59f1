// Лунокрай — a 32-bit pixel surface with the drawing conventions of the dial.
#pragma once

#include <cstdint>

#include <QImage>

namespace lunokrai::dial {

// Colours as 32-bit values laid out 0x00BBGGRR.
using Color = uint32_t;
constexpr Color clRed = 0x000000FF;
constexpr Color clMaroon = 0x00000080;
constexpr Color clSkyBlue = 0x00F0CAA6;
constexpr Color clBlack = 0x00000000;
constexpr Color clWhite = 0x00FFFFFF;
constexpr Color clYellow = 0x0000FFFF;
constexpr Color clAqua = 0x00FFFF00;
constexpr Color clGreen = 0x00008000;
constexpr Color clNavy = 0x00800000;
// The eclipses' rings: dark red (192, 0, 0) as the eclipsed Moon, orange
// (255, 140, 0) as the Sun's corona.
constexpr Color clEclipseRed = 0x000000C0;
constexpr Color clEclipseOrange = 0x00008CFF;
// What Pixel gives for a point outside the surface; no colour has this value.
constexpr Color ClrInvalid = 0xFFFFFFFF;

// QColor of a 0x00BBGGRR colour, and back.
QColor ToQColor(Color c);
Color FromQRgb(QRgb rgb);

// A white surface with a 1-pixel solid pen and a solid brush. Pixels outside
// the surface are cut off.
class Surface {
 public:
  Surface(int width, int height);

  int Width() const;
  int Height() const;

  void SetPenColor(Color c);
  void SetBrushColor(Color c);

  // Fills columns l..r-1 and rows t..b-1 with the brush colour.
  void FillRect(int l, int t, int r, int b);
  // Outline in the pen colour, inside in the brush colour, inscribed in
  // columns l..r-1 and rows t..b-1: it touches all four sides of that box
  // and is symmetric about its middle. An empty box draws nothing.
  void Ellipse(int l, int t, int r, int b);
  // The band between that ellipse and the one inscribed in the box shrunk by
  // width on every side: its two edges, one pixel thick, in the pen colour,
  // between them the brush colour; the middle is left as it is. A box no
  // wider than 2 * width draws Ellipse's shape.
  void Ring(int l, int t, int r, int b, int width);
  // Outline in the pen colour on columns l and r-1 and rows t and b-1, inside
  // in the brush colour. An empty box draws nothing.
  void Rectangle(int l, int t, int r, int b);
  void MoveTo(int x, int y);
  // A line in the pen colour from the current position; the end pixel itself
  // is not drawn. The end becomes the current position.
  void LineTo(int x, int y);
  void SetPixel(int x, int y, Color c);

  // The colour at (x, y); ClrInvalid outside the surface.
  Color Pixel(int x, int y) const;
  // Number of SetPixel calls so far.
  int64_t PixelWrites() const;

  // The pixels, for showing on screen and saving.
  const QImage& Image() const;
  QImage& Image();

 private:
  // Sets one pixel, cut off outside the surface; not counted.
  void Plot(int x, int y, Color c);

  QImage image_;
  Color pen_ = clBlack;
  Color brush_ = clWhite;
  int penX_ = 0;
  int penY_ = 0;
  int64_t pixelWrites_ = 0;
};

}  // namespace lunokrai::dial
