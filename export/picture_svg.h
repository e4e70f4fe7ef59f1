// Лунокрай — the picture as SVG, drawn through Qt SVG's QSvgGenerator on
// every system.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "dial/dial.h"

namespace lunokrai {

// The dial panel with the caption as an SVG drawing: its shapes in the
// panel's units, its stated size the panel's at scale k, its <title> the
// title, else the caption. Nothing where the drawing fails.
std::optional<QByteArray> SvgBytes(const dial::Dial& dial, const QString& caption, double scale,
                                   const QString& title);

}  // namespace lunokrai
