/*
 * Answers that no SVG is written and returns nothing for every dial.
 */
#include "export/picture.h"
#include "export/picture_svg.h"

namespace lunokrai {

bool SvgPicturesWritten() { return false; }

std::optional<QByteArray> SvgBytes(const dial::Dial&, const QString&, double, const QString&) {
  return std::nullopt;
}

}  // namespace lunokrai
