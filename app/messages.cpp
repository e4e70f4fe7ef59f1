// Лунокрай — the application title and the one road every message box takes.
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "app/messages.h"

namespace lunokrai {

namespace {

// A modal box centred on the screen (it has no parent window), one OK button.
void ShowMessageBox(MessageKind kind, const QString& title, const QString& text) {
  QMessageBox box(kind == mkError ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                  QMessageBox::Ok);
  box.exec();
}

MessageHandler& CurrentHandler() {
  static MessageHandler handler = ShowMessageBox;
  return handler;
}

}  // namespace

QString ApplicationTitleOf(const QString& programFileName) {
  const qsizetype stop = programFileName.indexOf(QLatin1Char('.'));
  const QString name = stop < 0 ? programFileName : programFileName.left(stop);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  return ApplicationTitleOf(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString WithClosingFullStop(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(CurrentHandler());
  CurrentHandler() = handler ? std::move(handler) : MessageHandler(ShowMessageBox);
  return previous;
}

// The handler is copied before the call, so that it may replace itself.
void ShowMessage(const QString& text) {
  const MessageHandler handler = CurrentHandler();
  handler(mkPlain, ApplicationTitle(), text);
}

void ShowError(const QString& message) {
  const MessageHandler handler = CurrentHandler();
  handler(mkError, ApplicationTitle(), WithClosingFullStop(message));
}

}  // namespace lunokrai
