// Лунокрай — the «О программе» box: the program's name and version, what it
// does, where its guide is, the licence, the source of its positions, and
// the folder of the year files with a button that opens it in the desktop's
// file manager (through OpenOnDesktop, app/dialogs.h).
#pragma once

#include <QDialog>
#include <QString>

namespace lunokrai {

// "AboutBox". yearFolder: where the year files live, ending with "/";
// inDataFolder: it is the user's data folder (an installed program), not the
// program's own. «Открыть папку» ("OpenFolderButton") creates the folder if it
// is not there yet, then opens it; a failure is told in an error box.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  AboutBox(const QString& yearFolder, bool inDataFolder, QWidget* parent = nullptr);

  // The box's text, as shown (rich text).
  QString Text() const;

 private slots:
  void OpenFolder();

 private:
  QString yearFolder_;
  QString text_;
};

}  // namespace lunokrai
