// Лунокрай tests — a Qt application for tests that draw text (text needs
// fonts, never a screen): on the offscreen platform unless QT_QPA_PLATFORM
// names another. Made once, it lives until the test program ends.
#pragma once

#include <QGuiApplication>

namespace lunokrai {

inline void StartOffscreenApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "dial_test";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace lunokrai
