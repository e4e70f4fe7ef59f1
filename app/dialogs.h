// Лунокрай — the one road every file question and print set-up takes, so
// that tests can answer them instead of a person.
#pragma once

#include <functional>

#include <QString>

class QPrinter;

namespace lunokrai {

// Every "save as" question goes through this one handler: the dialog's
// caption, the proposed path (folder and file name), the file-type filters
// (";;" between them) and, where the caller wants it, the filter chosen (the
// first one is proposed); it gives the chosen path, or an empty text when the
// user cancelled. The default shows QFileDialog::getSaveFileName, which asks
// before replacing a file.
using SaveFileHandler = std::function<QString(const QString& caption, const QString& proposedPath,
                                              const QString& filters, QString* chosenFilter)>;

// Replaces the handler (tests answer instead of a person); an empty handler
// restores the default. Gives the handler it replaced.
SaveFileHandler SetSaveFileHandler(SaveFileHandler handler);

// Asks through the handler. Returns when the question is answered.
QString AskSaveFileName(const QString& caption, const QString& proposedPath, const QString& filters,
                        QString* chosenFilter = nullptr);

// Every print request goes through this one handler: it sets the printer up
// (printer, pages, or a PDF file) and gives true to print, false to cancel.
// The default shows the desktop's QPrintDialog.
using PrintSetupHandler = std::function<bool(QPrinter& printer)>;
PrintSetupHandler SetPrintSetupHandler(PrintSetupHandler handler);
bool AskPrintSetup(QPrinter& printer);

}  // namespace lunokrai
