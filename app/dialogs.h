// Лунокрай — the one road every file question and print set-up takes, and
// every address handed to the desktop, so that tests can answer them instead
// of a person and record them instead of starting another program.
#pragma once

#include <functional>

#include <QString>
#include <QUrl>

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

// Every address the program hands to the desktop (a folder for the file
// manager, the user's guide for the browser) goes through this one handler;
// it gives false when the desktop could not open it. The default is
// QDesktopServices::openUrl.
using UrlOpener = std::function<bool(const QUrl& url)>;
UrlOpener SetUrlOpener(UrlOpener opener);
bool OpenOnDesktop(const QUrl& url);

}  // namespace lunokrai
