// Лунокрай — start and end of the program: one window, then its event loop.
#include <QApplication>

#include "app/fonts.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  lunokrai::SetUpWindowFonts();
  lunokrai::TForm1 Form1;
  Form1.show();
  return application.exec();
}
