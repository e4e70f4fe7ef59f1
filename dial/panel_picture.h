// Лунокрай — the dial panel as one picture: the year's caption above the
// dial with its marks and the golden sunburst, as the window shows them, at
// any scale. The window's dial (on a screen of any pixel ratio), its
// «Сохранить изображение…» (PNG and SVG) and printed page, and the
// lunokrai-dial-png tool, draw with this one renderer.
//
// At scale 1 the picture is the window's own, pixel for pixel: the dial's
// surface as it is. At any other scale, and for vector devices (SVG, PDF,
// printers), the dial is drawn afresh from what it has drawn since its reset
// (Dial::DrawnMarks) with the surface's geometry: a unit of the panel is one
// pixel of the scale-1 picture, and pixel column i spans [i, i + 1), so an
// ellipse inscribed in columns l..r-1 is the circle from l to r, outline
// inside it, and a mark's centre is its unrounded point (Dial::MarkCentre).
#pragma once

#include <string>

#include <QFont>
#include <QImage>

#include "dial/dial.h"

class QPainter;

namespace lunokrai::dial {

// The panel's parts, in pixels: a caption strip over the dial's image.
constexpr int PanelWidth = 702;
constexpr int CaptionHeight = 41;
constexpr int DialImageWidth = 702;
constexpr int DialImageHeight = 601;
constexpr int PanelHeight = CaptionHeight + DialImageHeight;  // 642

// The caption's face: Jokerman, 35 pixels, bold; where it is not installed,
// Z003 (a chancery hand from the URW base fonts) or another decorative face.
// Its colour is clNavy. Cannot fail.
QFont CaptionFont();

// The side of a picture of the given side at scale k, in whole pixels:
// side * k rounded to the nearest. Cannot fail.
int ScaledSide(int side, double scale);

// The 207 x 190 golden sunburst at scale k (ScaledSide of both sides): a
// ring of wavy, flame-like rays around an empty round middle, on a
// transparent background, drawn from its paths at that scale. Cannot fail.
QImage SunburstPicture(double scale = 1.0);

// The dial's image (the surface's size, ScaledSide at scale k): at k = 1
// the surface's own pixels; otherwise drawn afresh, antialiased, from the
// dial's record. White where there is no surface yet. Cannot fail.
QImage DialPicture(const Dial& dial, double scale);

// The PanelWidth x PanelHeight picture at scale k (ScaledSide of both
// sides), k >= 1: on white, the caption centred in the top CaptionHeight
// rows; below it the dial's image and the sunburst centred over it. At
// k = 1 it is the window's panel pixel for pixel. Needs a QGuiApplication
// for the caption's text. Cannot fail.
QImage PanelPicture(const Dial& dial, const QString& caption, double scale = 1.0);

// Paints the panel as shapes, text and paths into the box from (0, 0) to
// (PanelWidth, PanelHeight) of the painter's current coordinates, which the
// caller scales and places (a printed page, an SVG file). The painter's
// state is kept. Cannot fail.
void PaintPanel(QPainter& painter, const Dial& dial, const QString& caption);

}  // namespace lunokrai::dial
