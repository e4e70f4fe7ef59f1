// Лунокрай — the year on show as a picture file and as a printed page, both
// drawn by the dial panel's one renderer (dial/panel_picture.h).
#pragma once

#include <cstdint>
#include <string>

#include <QString>
#include <QStringList>

#include "dial/dial.h"

class QPainter;
class QPrinter;
class QRect;

namespace lunokrai {

// The file name a save proposes: "lunokrai-2013.png". Cannot fail.
std::string PictureFileName(int32_t year);

enum class PictureFormat {
  kPng,  // the panel's pixels at a scale
  kSvg,  // the panel as shapes, text and paths
};

// Whether this build writes SVG pictures: the Windows build has no Qt SVG,
// and there a file that asks for SVG is not written (ExportWriteError).
bool SvgPicturesWritten();

// The format a file name asks for: SVG when it ends in ".svg" (in any case),
// PNG otherwise. Cannot fail.
PictureFormat PictureFormatOf(const std::string& path);

// Saves the dial panel with the caption in the format PictureFormatOf(path)
// names: a PNG of PanelPicture at scale k (k >= 1), or an SVG whose shapes
// are in the panel's units and whose stated size is the panel's at scale k.
// The title (the year and its place, as the window's title names them) goes
// into the PNG's "Title" text chunk and the SVG's <title>; without one the
// PNG has no text and the SVG's title is the caption.
// The file is written whole (a new file beside the path, renamed over it):
// the path holds the old file or the complete new one. Throws
// ExportWriteError (export/calendar.h) "Не удалось записать файл <path>".
void WritePictureFile(const std::string& path, const dial::Dial& dial, const QString& caption,
                      double scale = 1.0, const QString& title = QString());

// What a printed page shows besides the dial panel.
struct PrintedLists {
  QString Title;          // the page's title, naming the year and its place
  QStringList Holidays;   // «Праздники»
  QStringList NewMoons;   // «Новолуния»
  QStringList FullMoons;  // «Полнолуния»
};

// Paints one page into the rectangle (device pixels): the title across the
// top, then the dial panel drawn as shapes at the device's resolution, as
// large as the page allows either above the three lists (side by side in
// three columns) or beside them (one under another), whichever leaves the
// panel larger. The lists' lines are at most 12 points apart, closer where
// the longest list needs it; lines too long for their column end in "…".
// Cannot fail.
void PaintYearPage(QPainter& painter, const QRect& page, const dial::Dial& dial, const QString& caption,
                   const PrintedLists& lists);

// Prints PaintYearPage on one page of the printer as it is set up (a real
// printer or a PDF file). False when the printer cannot be painted on (e.g.
// a PDF file that cannot be created).
bool PrintYearPage(QPrinter& printer, const dial::Dial& dial, const QString& caption, const PrintedLists& lists);

}  // namespace lunokrai
