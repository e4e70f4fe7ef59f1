// The year on show as a PNG file and as a printed page.
#include "export/picture.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QCoreApplication>
#include <QByteArray>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "astro/events.h"
#include "astro/year_text.h"
#include "export/calendar.h"

namespace lunokrai {
namespace {

// Parts of the page's height: the picture at most three fifths, then a gap.
constexpr double PictureShare = 0.6;
constexpr double GapShare = 0.02;
// List lines at most 12 points apart, the text three quarters of that.
constexpr double MaxLinePoints = 12.0;
constexpr double TextShare = 0.75;

struct ListColumn {
  QString title;
  const QStringList* lines;
};

void PaintColumn(QPainter& painter, const QRectF& column, const ListColumn& list, double lineHeight,
                 const QFont& textFont) {
  QFont titleFont = textFont;
  titleFont.setBold(true);
  painter.setFont(titleFont);
  const double padding = lineHeight * 0.3;
  const double width = column.width() - 2 * padding;
  painter.drawText(QRectF(column.left() + padding, column.top(), width, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, list.title);
  painter.setFont(textFont);
  const QFontMetricsF metrics(textFont, painter.device());
  double y = column.top() + lineHeight * 1.5;
  for (const QString& line : *list.lines) {
    painter.drawText(QRectF(column.left() + padding, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(line, Qt::ElideRight, width));
    y += lineHeight;
  }
}

}  // namespace

std::string PictureFileName(int32_t year) { return "lunokrai-" + YearText(year) + ".png"; }

void WritePictureFile(const std::string& path, const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
    throw ExportWriteError(Translated(QT_TRANSLATE_NOOP("Events", "Не удалось записать файл %1"), path));
  WriteExportFile(path, bytes.toStdString());
}

void PaintYearPage(QPainter& painter, const QRect& page, const QImage& panel, const PrintedLists& lists) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double scale = std::min(page.width() / double(panel.width()),
                                page.height() * PictureShare / double(panel.height()));
  const QSizeF pictureSize(panel.width() * scale, panel.height() * scale);
  const QRectF pictureRect(page.left() + (page.width() - pictureSize.width()) / 2, page.top(),
                           pictureSize.width(), pictureSize.height());
  painter.drawImage(pictureRect, panel);

  const std::array<ListColumn, 3> columns{{{QCoreApplication::translate("Printout", "Праздники"), &lists.Holidays},
                                           {QCoreApplication::translate("Printout", "Новолуния"), &lists.NewMoons},
                                           {QCoreApplication::translate("Printout", "Полнолуния"), &lists.FullMoons}}};
  qsizetype longest = 0;
  for (const ListColumn& column : columns) longest = std::max(longest, column.lines->size());
  const double top = pictureRect.bottom() + page.height() * GapShare;
  const double height = page.bottom() - top;
  const double maxLine = painter.device()->logicalDpiY() * MaxLinePoints / 72.0;
  const double lineHeight = std::min(maxLine, height / (double(longest) + 2.0));
  QFont textFont(QStringLiteral("DejaVu Sans"));
  textFont.setPixelSize(std::max(1, int(lineHeight * TextShare)));
  painter.setPen(Qt::black);
  const double columnWidth = page.width() / 3.0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const QRectF column(page.left() + columnWidth * double(i), top, columnWidth, height);
    PaintColumn(painter, column, columns[i], lineHeight, textFont);
  }
  painter.restore();
}

bool PrintYearPage(QPrinter& printer, const QImage& panel, const PrintedLists& lists) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PaintYearPage(painter, QRect(0, 0, printer.width(), printer.height()), panel, lists);
  return painter.end();
}

}  // namespace lunokrai
