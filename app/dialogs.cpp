// Лунокрай — the one road every file question and print set-up takes, and
// every address handed to the desktop.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "app/dialogs.h"

namespace lunokrai {

namespace {

QString ShowSaveFileDialog(const QString& caption, const QString& proposedPath, const QString& filters,
                           QString* chosenFilter) {
  return QFileDialog::getSaveFileName(nullptr, caption, proposedPath, filters, chosenFilter);
}

// The page as a PDF file, where the user names one.
bool AskPdfFile(QPrinter& printer) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString path = AskSaveFileName(
      QCoreApplication::translate("Dialogs", "Принтер не установлен: сохранить страницу в PDF"),
      QDir(folder).filePath(printer.docName() + QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  return true;
}

// With no printer installed, Windows' print dialog does not open at all, and
// the print would end without a word: the page is offered as a PDF file
// instead, on every system.
bool ShowPrintDialog(QPrinter& printer) {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return AskPdfFile(printer);
  QPrintDialog dialog(&printer);
  return dialog.exec() == QDialog::Accepted;
}

SaveFileHandler& CurrentSaveFileHandler() {
  static SaveFileHandler handler = ShowSaveFileDialog;
  return handler;
}

PrintSetupHandler& CurrentPrintSetupHandler() {
  static PrintSetupHandler handler = ShowPrintDialog;
  return handler;
}

bool OpenWithTheDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

UrlOpener& CurrentUrlOpener() {
  static UrlOpener opener = OpenWithTheDesktop;
  return opener;
}

}  // namespace

SaveFileHandler SetSaveFileHandler(SaveFileHandler handler) {
  SaveFileHandler previous = std::move(CurrentSaveFileHandler());
  CurrentSaveFileHandler() = handler ? std::move(handler) : SaveFileHandler(ShowSaveFileDialog);
  return previous;
}

PrintSetupHandler SetPrintSetupHandler(PrintSetupHandler handler) {
  PrintSetupHandler previous = std::move(CurrentPrintSetupHandler());
  CurrentPrintSetupHandler() = handler ? std::move(handler) : PrintSetupHandler(ShowPrintDialog);
  return previous;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(CurrentUrlOpener());
  CurrentUrlOpener() = opener ? std::move(opener) : UrlOpener(OpenWithTheDesktop);
  return previous;
}

// The handlers are copied before the call, so that they may replace themselves.
QString AskSaveFileName(const QString& caption, const QString& proposedPath, const QString& filters,
                        QString* chosenFilter) {
  const SaveFileHandler handler = CurrentSaveFileHandler();
  return handler(caption, proposedPath, filters, chosenFilter);
}

bool AskPrintSetup(QPrinter& printer) {
  const PrintSetupHandler handler = CurrentPrintSetupHandler();
  return handler(printer);
}

bool OpenOnDesktop(const QUrl& url) {
  const UrlOpener opener = CurrentUrlOpener();
  return opener(url);
}

}  // namespace lunokrai
