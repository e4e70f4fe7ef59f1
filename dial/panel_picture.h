// Лунокрай — the dial panel as one picture: the year's caption above the
// dial with its marks and the golden sunburst, as the window shows them and
// at their size on screen. The window's «Сохранить изображение…» and printed
// page, and the lunokrai-dial-png tool, draw with this one renderer.
#pragma once

#include <string>

#include <QFont>
#include <QImage>

#include "dial/dial.h"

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

// The 207 x 190 golden sunburst: a ring of wavy, flame-like rays around an
// empty round middle, on a transparent background. Cannot fail.
QImage SunburstPicture();

// The PanelWidth x PanelHeight picture: on white, the caption centred in the
// top CaptionHeight rows; below it the dial's surface at its top-left corner
// (white where there is none yet) and the sunburst centred over the dial
// image. Needs a QGuiApplication for the caption's text. Cannot fail.
QImage PanelPicture(const Dial& dial, const QString& caption);

}  // namespace lunokrai::dial
