// The dial panel's picture: caption, dial surface and sunburst.
#include "dial/panel_picture.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace lunokrai::dial {

namespace {

constexpr int SunburstWidth = 207;
constexpr int SunburstHeight = 190;

// The rays, in the picture's own units: a circle of radius 95 around the
// middle, stretched sideways to the picture's width.
constexpr int RayPairs = 12;            // long and short rays alternate
constexpr double RayBaseRadius = 43.0;  // the empty middle ends here
constexpr double LongRayTip = 93.0;
constexpr double ShortRayTip = 76.0;
constexpr int RaySamples = 24;          // points along each side of a ray

// One flame: a tongue from the base circle out to a point at tipRadius,
// widest a third of the way out, whose centre line sways like an S, so that
// both edges are wavy.
QPainterPath FlamePath(double centreDegrees, double baseHalfWidthDegrees, double tipRadius) {
  const auto point = [](double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return QPointF(radius * std::cos(a), radius * std::sin(a));
  };
  const auto sway = [](double t) { return 6.0 * std::sin(t * 2.0 * std::numbers::pi) * t; };
  const auto halfWidth = [&](double t) {
    return baseHalfWidthDegrees * std::pow(1.0 - t, 1.2) * (1.0 + 0.8 * std::sin(t * std::numbers::pi));
  };
  const auto radiusAt = [&](double t) { return RayBaseRadius + t * (tipRadius - RayBaseRadius); };

  QPainterPath path;
  path.moveTo(point(RayBaseRadius, centreDegrees - baseHalfWidthDegrees));
  for (int i = 1; i <= RaySamples; ++i) {
    const double t = double(i) / RaySamples;
    path.lineTo(point(radiusAt(t), centreDegrees + sway(t) - halfWidth(t)));
  }
  for (int i = RaySamples - 1; i >= 0; --i) {
    const double t = double(i) / RaySamples;
    path.lineTo(point(radiusAt(t), centreDegrees + sway(t) + halfWidth(t)));
  }
  path.closeSubpath();
  return path;
}

QBrush GoldBrush() {
  QRadialGradient gold(QPointF(0, 0), LongRayTip);
  gold.setColorAt(0.40, QColor(0xC7, 0x6A, 0x05));  // deep amber at the base
  gold.setColorAt(0.65, QColor(0xF5, 0xB7, 0x0F));  // gold
  gold.setColorAt(1.00, QColor(0xFF, 0xEE, 0x8A));  // pale gold at the tips
  return QBrush(gold);
}

}  // namespace

QFont CaptionFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Jokerman"), QStringLiteral("Z003")});
  font.setStyleHint(QFont::Decorative);
  font.setPixelSize(35);
  font.setBold(true);
  return font;
}

QImage SunburstPicture() {
  QImage picture(SunburstWidth, SunburstHeight, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(SunburstWidth / 2.0, SunburstHeight / 2.0);
  painter.scale(double(SunburstWidth) / SunburstHeight, 1.0);
  painter.setPen(QPen(QColor(0xA8, 0x62, 0x00, 0xB0), 0.7));
  painter.setBrush(GoldBrush());

  const double step = 360.0 / RayPairs;
  for (int i = 0; i < RayPairs; ++i)  // short rays first, so long ones lie on top
    painter.drawPath(FlamePath(step * (i + 0.5), step * 0.42, ShortRayTip));
  for (int i = 0; i < RayPairs; ++i)
    painter.drawPath(FlamePath(step * i, step * 0.55, LongRayTip));

  // The ring that holds the rays together around the empty middle.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xE8, 0xA3, 0x17), 4.0));
  painter.drawEllipse(QPointF(0, 0), RayBaseRadius, RayBaseRadius);
  return picture;
}

QImage PanelPicture(const Dial& dial, const QString& caption) {
  QImage picture(PanelWidth, PanelHeight, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(CaptionFont());
  painter.setPen(ToQColor(clNavy));
  painter.drawText(QRect(0, 0, PanelWidth, CaptionHeight), Qt::AlignCenter, caption);

  painter.translate(0, CaptionHeight);
  if (dial.HasSurface()) painter.drawImage(0, 0, dial.surface().Image());
  // Centred at its own size, as the window's image control shows it.
  const QImage sunburst = SunburstPicture();
  painter.drawImage((DialImageWidth - sunburst.width()) / 2, (DialImageHeight - sunburst.height()) / 2,
                    sunburst);
  return picture;
}

}  // namespace lunokrai::dial
