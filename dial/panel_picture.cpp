// The dial panel's picture: caption, dial and sunburst, at any scale.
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

// Where the sunburst's top-left corner lies on the dial's image: centred at
// its own size, as the window's image control shows it.
QPoint SunburstOrigin() {
  return QPoint((DialImageWidth - SunburstWidth) / 2, (DialImageHeight - SunburstHeight) / 2);
}

// The sunburst's rays and ring into the box from (0, 0) to (SunburstWidth,
// SunburstHeight) of the painter's coordinates.
void PaintSunburst(QPainter& painter) {
  painter.save();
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
  painter.restore();
}

// The circle of the surface's ellipse in the box centre +- radius, its
// 1-pixel outline inside the box: the stroke's middle lies half a pixel in.
// One shape, so that an SVG holds one element per dot.
void PaintDisc(QPainter& painter, QPointF centre, double radius, Color outline, Color fill) {
  painter.setPen(QPen(ToQColor(outline), 1.0));
  painter.setBrush(ToQColor(fill));
  painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
}

// The ring of the surface's Ring in the box centre +- RingHalfSize: the band
// between two circles, its 1-pixel edges in the outline colour drawn half a
// pixel in from each side. One shape, as a dot is.
void PaintRing(QPainter& painter, QPointF centre, Color outline, Color fill) {
  const double outer = RingHalfSize - 0.5, inner = RingHalfSize - RingWidth + 0.5;
  QPainterPath band;
  band.setFillRule(Qt::OddEvenFill);
  band.addEllipse(centre, outer, outer);
  band.addEllipse(centre, inner, inner);
  painter.setPen(QPen(ToQColor(outline), 1.0));
  painter.setBrush(ToQColor(fill));
  painter.drawPath(band);
}

// The start-up circle: one red pixel per sampled column, on the circle of
// radius OuterRadius through the pixels' middles around the centre pixel.
void PaintStartupCircle(QPainter& painter, const Dial& dial) {
  painter.setPen(QPen(ToQColor(clRed), 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(dial.CenterX + 0.5, dial.CenterY + 0.5), dial.OuterRadius, dial.OuterRadius);
}

// The ring, the disc, then every mark in drawing order (its ray first), so
// that later marks cover earlier ones as on the surface.
void PaintYearDial(QPainter& painter, const Dial& dial) {
  const QPointF centre(dial.CenterX, dial.CenterY);
  PaintDisc(painter, centre, dial.OuterRadius, clRed, clMaroon);
  PaintDisc(painter, centre, dial.InnerRadius, clSkyBlue, clBlack);
  for (const DrawnMark& mark : dial.DrawnMarks()) {
    const auto [x, y] = dial.MarkCentre(mark.angle, mark.style.radius);
    if (mark.style.ray) {
      painter.setPen(QPen(ToQColor(mark.style.fill), 1.0, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(centre, QPointF(x, y));
    }
    if (mark.style.ring) {
      PaintRing(painter, QPointF(x, y), mark.style.outline, mark.style.fill);
    } else {
      PaintDisc(painter, QPointF(x, y), MarkHalfSize, mark.style.outline, mark.style.fill);
    }
  }
}

// The dial image's size at scale 1: the surface's, or the window's image
// control's before there is one.
QSize DialSize(const Dial& dial) {
  return dial.HasSurface() ? dial.surface().Image().size() : QSize(DialImageWidth, DialImageHeight);
}

// The dial's image, as shapes, into the box of DialSize.
void PaintDial(QPainter& painter, const Dial& dial) {
  painter.save();
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(DialSize(dial))), Qt::white);
  if (dial.ShowsYear())
    PaintYearDial(painter, dial);
  else if (dial.HasSurface())
    PaintStartupCircle(painter, dial);
  painter.restore();
}

void PaintCaption(QPainter& painter, const QString& caption) {
  painter.save();
  painter.setFont(CaptionFont());
  painter.setPen(ToQColor(clNavy));
  painter.drawText(QRect(0, 0, PanelWidth, CaptionHeight), Qt::AlignCenter, caption);
  painter.restore();
}

// A picture of the given size at scale k, filled with the background.
QImage BlankPicture(QSize size, double scale, QColor background) {
  QImage picture(ScaledSide(size.width(), scale), ScaledSide(size.height(), scale),
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(background);
  return picture;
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

int ScaledSide(int side, double scale) { return int(std::lround(side * scale)); }

QImage SunburstPicture(double scale) {
  QImage picture = BlankPicture(QSize(SunburstWidth, SunburstHeight), scale, Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  PaintSunburst(painter);
  return picture;
}

QImage DialPicture(const Dial& dial, double scale) {
  if (scale == 1.0 && dial.HasSurface()) return dial.surface().Image();
  QImage picture = BlankPicture(DialSize(dial), scale, Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  PaintDial(painter, dial);
  return picture;
}

QImage PanelPicture(const Dial& dial, const QString& caption, double scale) {
  QImage picture = BlankPicture(QSize(PanelWidth, PanelHeight), scale, Qt::white);
  QPainter painter(&picture);
  if (scale != 1.0) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    PaintPanel(painter, dial, caption);
    return picture;
  }
  // The window's own pixels: the surface as it is, the sunburst's picture.
  PaintCaption(painter, caption);
  painter.translate(0, CaptionHeight);
  if (dial.HasSurface()) painter.drawImage(0, 0, dial.surface().Image());
  painter.drawImage(SunburstOrigin(), SunburstPicture());
  return picture;
}

void PaintPanel(QPainter& painter, const Dial& dial, const QString& caption) {
  painter.save();
  painter.fillRect(QRectF(0, 0, PanelWidth, PanelHeight), Qt::white);
  PaintCaption(painter, caption);
  painter.translate(0, CaptionHeight);
  PaintDial(painter, dial);
  painter.translate(SunburstOrigin());
  PaintSunburst(painter);
  painter.restore();
}

}  // namespace lunokrai::dial
