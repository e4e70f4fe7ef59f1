// Лунокрай — the year on show as a picture file and as a printed page. The
// picture is the dial panel as the window shows it (dial/panel_picture.h).
#pragma once

#include <cstdint>
#include <string>

#include <QImage>
#include <QStringList>

class QPainter;
class QPrinter;
class QRect;

namespace lunokrai {

// The file name a save proposes: "lunokrai-2013.png". Cannot fail.
std::string PictureFileName(int32_t year);

// Saves the picture as PNG, whole (a new file beside the path, renamed over
// it): the path holds the old file or the complete new one. Throws
// ExportWriteError (export/calendar.h) "Не удалось записать файл <path>".
void WritePictureFile(const std::string& path, const QImage& picture);

// The three lists as the window shows them, line by line.
struct PrintedLists {
  QStringList Holidays;   // «Праздники»
  QStringList NewMoons;   // «Новолуния»
  QStringList FullMoons;  // «Полнолуния»
};

// Paints one page into the rectangle (device pixels): the panel picture as
// large as fits the width and three fifths of the height, centred at the
// top, and below it the three lists side by side under their titles, in a
// size that fits the longest list; lines too long for their column are
// shortened with "…". Cannot fail.
void PaintYearPage(QPainter& painter, const QRect& page, const QImage& panel, const PrintedLists& lists);

// Prints PaintYearPage on one page of the printer as it is set up (a real
// printer or a PDF file). False when the printer cannot be painted on (e.g.
// a PDF file that cannot be created).
bool PrintYearPage(QPrinter& printer, const QImage& panel, const PrintedLists& lists);

}  // namespace lunokrai
