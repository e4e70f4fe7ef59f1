// Лунокрай — what assistive technology says of each control: an accessible
// name where the control's own text does not say what it is («<», «>», the
// lists under their group boxes, the images), and a description where it
// helps. Controls whose text says it (the command buttons, «Год:», the
// group boxes) keep their text as their name.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

#include "app/dial_images.h"
#include "app/dial_keyboard.h"
#include "app/main_window.h"

namespace lunokrai {

void TForm1::NameControls() {
  menuBar_->setAccessibleName(tr("Главное меню"));
  // The scroll area and what lies in it hold the client area, and are the
  // window's own to a screen reader as the client area is.
  for (QWidget* area : {static_cast<QWidget*>(ScrollArea), ScrollArea->viewport(), ScrollContent, ClientArea})
    area->setAccessibleName(tr("Лунокрай"));
  Panel1->setAccessibleName(tr("Циферблат"));
  Panel2->setAccessibleName(tr("Год и события"));
  Panel3->setAccessibleDescription(tr("Год на циферблате"));
  Panel4->setAccessibleName(tr("Поле циферблата"));
  Image1->setAccessibleName(tr("Циферблат с отметками"));
  Image2->setAccessibleName(tr("Солнце над циферблатом"));

  Edit1->setAccessibleName(tr("Год"));
  Edit1->setAccessibleDescription(tr("Год для расчёта или загрузки"));
  Button3->setAccessibleName(tr("Предыдущий год"));
  Button4->setAccessibleName(tr("Следующий год"));
  Button1->setAccessibleDescription(
      tr("Найти события года минута за минутой и записать их в файл года"));
  Button2->setAccessibleDescription(tr("Показать год из его файла, без расчёта"));
  // A list is named by the group box it stands in.
  for (const auto& [list, box] : {std::pair{ListBox1, GroupBox1}, std::pair{ListBox2, GroupBox2},
                                  std::pair{ListBox3, GroupBox3}})
    list->setAccessibleName(box->title());
  ProgressBar1->setAccessibleName(tr("Ход расчёта"));
}

}  // namespace lunokrai
