// The year on show as a picture file (PNG or SVG) and as a printed page.
#include "export/picture.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "astro/events.h"
#include "astro/year_text.h"
#include "dial/panel_picture.h"
#include "export/export_file.h"
#include "export/picture_svg.h"

namespace lunokrai {
namespace {

// The page: list lines at most 12 points apart, their text three quarters
// of that; the title in a band of two lines; a line's gap between the panel
// and the lists. The lists take at most two fifths of the page's height
// (lists under the panel) or width (beside it), however long they are.
constexpr double MaxLinePoints = 12.0;
constexpr double TextShare = 0.75;
constexpr double TitleLines = 2.0;
constexpr double GapLines = 1.0;
constexpr double MaxListsShare = 0.4;
// A list's lines besides its entries: its title and half a line either side.
constexpr double ListExtraLines = 2.0;

struct ListColumn {
  QString title;
  const QStringList* lines;
};
using ListColumns = std::array<ListColumn, 3>;

ListColumns ColumnsOf(const PrintedLists& lists) {
  return {{{QCoreApplication::translate("Printout", "Праздники"), &lists.Holidays},
           {QCoreApplication::translate("Printout", "Новолуния"), &lists.NewMoons},
           {QCoreApplication::translate("Printout", "Полнолуния"), &lists.FullMoons}}};
}

QFont TextFont(double lineHeight, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, int(lineHeight * TextShare)));
  font.setBold(bold);
  return font;
}

// Paints one list, its title first, from the top-left corner within the
// width; gives the y under it.
double PaintList(QPainter& painter, QPointF topLeft, double width, const ListColumn& list, double lineHeight) {
  const double padding = lineHeight * 0.3;
  const double textWidth = width - 2 * padding;
  const double left = topLeft.x() + padding;
  painter.setFont(TextFont(lineHeight, true));
  painter.drawText(QRectF(left, topLeft.y(), textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, list.title);
  const QFont textFont = TextFont(lineHeight);
  painter.setFont(textFont);
  const QFontMetricsF metrics(textFont, painter.device());
  double y = topLeft.y() + lineHeight * 1.5;
  for (const QString& line : *list.lines) {
    painter.drawText(QRectF(left, y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(line, Qt::ElideRight, textWidth));
    y += lineHeight;
  }
  return y + lineHeight * 0.5;
}

// The width the lists' longest line takes, padding included.
double WidestLine(const QPaintDevice* device, const ListColumns& columns, double lineHeight) {
  const QFontMetricsF metrics(TextFont(lineHeight), device);
  const QFontMetricsF titleMetrics(TextFont(lineHeight, true), device);
  double widest = 0;
  for (const ListColumn& column : columns) {
    widest = std::max(widest, titleMetrics.horizontalAdvance(column.title));
    for (const QString& line : *column.lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest + lineHeight * 0.6;
}

// Where the panel and the lists go within the area under the title.
struct PageLayout {
  QRectF panel;
  QRectF lists;
  bool beside = false;  // lists one under another right of the panel
  double Scale() const { return panel.width() / dial::PanelWidth; }
};

// The panel as large as fits the area with the lists' block of the given
// height under it, or of the given width beside it; the larger one wins.
PageLayout LayOutPage(const QRectF& area, double gap, double listsHeight, double listsWidth) {
  const double w = dial::PanelWidth, h = dial::PanelHeight;
  listsHeight = std::min(listsHeight, area.height() * MaxListsShare);
  listsWidth = std::min(listsWidth, area.width() * MaxListsShare);
  const double above = std::min(area.width() / w, (area.height() - gap - listsHeight) / h);
  const double beside = std::min((area.width() - gap - listsWidth) / w, area.height() / h);
  PageLayout layout;
  layout.beside = beside > above;
  const double scale = std::max(above, beside);
  const QSizeF panel(w * scale, h * scale);
  if (layout.beside) {
    layout.panel = QRectF(area.topLeft(), panel);
    layout.lists = QRectF(layout.panel.right() + gap, area.top(), area.right() - layout.panel.right() - gap,
                          area.height());
  } else {
    layout.panel = QRectF(QPointF(area.left() + (area.width() - panel.width()) / 2, area.top()), panel);
    layout.lists = QRectF(area.left(), layout.panel.bottom() + gap, area.width(),
                          area.bottom() - layout.panel.bottom() - gap);
  }
  return layout;
}

void PaintPanelInto(QPainter& painter, const QRectF& box, const dial::Dial& dial, const QString& caption) {
  painter.save();
  painter.translate(box.topLeft());
  const double scale = box.width() / dial::PanelWidth;
  painter.scale(scale, scale);
  dial::PaintPanel(painter, dial, caption);
  painter.restore();
}

// The lists side by side in three columns, or one under another.
void PaintLists(QPainter& painter, const QRectF& box, const ListColumns& columns, bool stacked,
                double maxLine) {
  double lines = 0;
  for (const ListColumn& column : columns) {
    const double own = double(column.lines->size()) + ListExtraLines;
    lines = stacked ? lines + own : std::max(lines, own);
  }
  const double lineHeight = std::min(maxLine, box.height() / lines);
  double y = box.top();
  const double columnWidth = stacked ? box.width() : box.width() / double(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const QPointF topLeft = stacked ? QPointF(box.left(), y) : QPointF(box.left() + columnWidth * double(i), y);
    const double bottom = PaintList(painter, topLeft, columnWidth, columns[i], lineHeight);
    if (stacked) y = bottom;
  }
}

void WriteBytes(const std::string& path, const QByteArray& bytes) { WriteExportFile(path, bytes.toStdString()); }

[[noreturn]] void FailToWrite(const std::string& path) {
  throw ExportWriteErrorFor(path);
}

QByteArray PngBytes(const std::string& path, QImage picture, const QString& title) {
  // A "Title" text chunk where there is a title.
  if (!title.isEmpty()) picture.setText(QStringLiteral("Title"), title);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) FailToWrite(path);
  return bytes;
}

}  // namespace

std::string PictureFileName(int32_t year) { return "lunokrai-" + YearText(year) + ".png"; }

PictureFormat PictureFormatOf(const std::string& path) {
  return QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? PictureFormat::kSvg
                                                                                          : PictureFormat::kPng;
}

void WritePictureFile(const std::string& path, const dial::Dial& dial, const QString& caption, double scale,
                      const QString& title) {
  if (PictureFormatOf(path) == PictureFormat::kSvg) {
    const std::optional<QByteArray> svg = SvgBytes(dial, caption, scale, title);
    if (!svg) FailToWrite(path);
    WriteBytes(path, *svg);
  } else
    WriteBytes(path, PngBytes(path, dial::PanelPicture(dial, caption, scale), title));
}

void PaintYearPage(QPainter& painter, const QRect& page, const dial::Dial& dial, const QString& caption,
                   const PrintedLists& lists) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  const double maxLine = painter.device()->logicalDpiY() * MaxLinePoints / 72.0;
  const QRectF titleBand(page.left(), page.top(), page.width(), maxLine * TitleLines);
  painter.setFont(TextFont(maxLine / TextShare, true));  // a line's full height
  painter.drawText(titleBand, Qt::AlignCenter | Qt::TextWordWrap, lists.Title);  // a long place wraps

  const QRectF area(page.left(), titleBand.bottom(), page.width(), page.bottom() - titleBand.bottom());
  const ListColumns columns = ColumnsOf(lists);
  qsizetype longest = 0;
  for (const ListColumn& column : columns) longest = std::max(longest, column.lines->size());
  const double listsHeight = (double(longest) + ListExtraLines) * maxLine;
  const double listsWidth = WidestLine(painter.device(), columns, maxLine);
  const PageLayout layout = LayOutPage(area, maxLine * GapLines, listsHeight, listsWidth);
  PaintPanelInto(painter, layout.panel, dial, caption);
  painter.setPen(Qt::black);
  PaintLists(painter, layout.lists, columns, layout.beside, maxLine);
  painter.restore();
}

bool PrintYearPage(QPrinter& printer, const dial::Dial& dial, const QString& caption, const PrintedLists& lists) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PaintYearPage(painter, QRect(0, 0, printer.width(), printer.height()), dial, caption, lists);
  return painter.end();
}

}  // namespace lunokrai
