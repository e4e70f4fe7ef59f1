/*
 * Paints the dial panel through a QPainter into an SVG generator whose output device is a byte
 * array in memory.
 */
#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "dial/panel_picture.h"
#include "export/picture.h"
#include "export/picture_svg.h"

namespace lunokrai {
namespace {

// The SVG states its size for a screen of 96 pixels per inch.
constexpr int SvgPixelsPerInch = 96;

}  // namespace

bool SvgPicturesWritten() { return true; }

std::optional<QByteArray> SvgBytes(const dial::Dial& dial, const QString& caption, double scale,
                                   const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(SvgPixelsPerInch);
  // Only the stated size follows the scale; the view box stays in panel units, so PaintPanel draws
  // the same at every scale.
  svg.setSize(QSize(dial::ScaledSide(dial::PanelWidth, scale), dial::ScaledSide(dial::PanelHeight, scale)));
  svg.setViewBox(QRectF(0, 0, dial::PanelWidth, dial::PanelHeight));
  svg.setTitle(title.isEmpty() ? caption : title);
  QPainter painter;
  if (!painter.begin(&svg)) return std::nullopt;
  dial::PaintPanel(painter, dial, caption);
  // Ending the painter completes the document in the buffer, so the bytes are returned only
  // afterwards.
  if (!painter.end()) return std::nullopt;
  return bytes;
}

}  // namespace lunokrai
