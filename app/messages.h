// Лунокрай — the application title and the one road every message box
// takes, so that tests can record the boxes instead of showing them.
#pragma once

#include <functional>

#include <QString>

namespace lunokrai {

// The program file's name up to its first full stop, every character after
// the first in lower case: "LunoKrai.exe" gives "Lunokrai". Cannot fail.
QString ApplicationTitleOf(const QString& programFileName);

// ApplicationTitleOf the running program's file name ("lunokrai").
QString ApplicationTitle();

// The error box's text: the message with a full stop added when its last
// character sorts after "." (an empty message stays empty). Cannot fail.
QString WithClosingFullStop(const QString& message);

enum MessageKind {
  mkPlain,  // text and one OK button, no icon
  mkError,  // text, the error icon and one OK button
};

// Every message box of the program goes through this one handler; it returns
// when the user has closed the box. The default shows a modal QMessageBox.
using MessageHandler =
    std::function<void(MessageKind kind, const QString& title, const QString& text)>;

// Replaces the handler (tests record the boxes instead of showing them); an
// empty handler restores the default. Gives the handler it replaced.
MessageHandler SetMessageHandler(MessageHandler handler);

// A plain message box titled ApplicationTitle(). Returns when it is closed.
void ShowMessage(const QString& text);

// An error box titled ApplicationTitle() with WithClosingFullStop(message).
void ShowError(const QString& message);

}  // namespace lunokrai
