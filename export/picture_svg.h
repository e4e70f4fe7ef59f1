// Лунокрай — the picture as SVG, where the build has Qt SVG: one file each
// for a build with it (picture_svg_qt.cpp) and without it
// (picture_svg_none.cpp, the Windows build, for which no Qt SVG is built).
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "dial/dial.h"

namespace lunokrai {

// The dial panel with the caption as an SVG drawing: its shapes in the
// panel's units, its stated size the panel's at scale k, its <title> the
// title, else the caption. Nothing where the drawing fails or the build
// writes no SVG.
std::optional<QByteArray> SvgBytes(const dial::Dial& dial, const QString& caption, double scale,
                                   const QString& title);

}  // namespace lunokrai
