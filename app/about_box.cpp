// Лунокрай — the «О программе» box.
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/user_guide.h"
#include "astro/ephemeris.h"
#include "yearfile/year_folder.h"

namespace lunokrai {

namespace {

// What the program finds, where it shows and keeps it, and for which place.
QString WhatItDoes() {
  // The free functions here call tr() through AboutBox, so their strings belong to its translation
  // context. The adjacent literals form one string, and that whole string is the translation key:
  // changing any piece of it detaches an existing translation.
  return AboutBox::tr(
      "<p>Лунокрай находит для календарного года, с точностью до минуты, равноденствия и "
      "солнцестояния, четыре праздника между ними, все полнолуния и новолуния, лунные и солнечные "
      "затмения. Он показывает их на циферблате года и в списках и хранит в файле года, из которого "
      "«Загрузить» показывает год снова.</p>"
      "<p>Год можно сохранить в календарь (iCalendar) и в изображение, его можно напечатать. "
      "Часовой пояс и полушарие выбираются в «Настройка» → «Параметры…»: любой пояс, северное или "
      "южное полушарие.</p>");
}

QString WhereTheGuideIs() {
  // NativeText spells the shortcut the way the platform does. The result goes into rich text, so
  // it is escaped: a key name with "<" or "&" would otherwise be read as markup.
  return AboutBox::tr("<p>Руководство пользователя: «Справка» → «Руководство» (%1).</p>")
      .arg(UserGuideShortcut().toString(QKeySequence::NativeText).toHtmlEscaped());
}

QString AboutText(const QString& yearFolder, bool inDataFolder) {
  const QString where = inDataFolder
                            ? AboutBox::tr("в папке данных пользователя:")
                            : AboutBox::tr("рядом с программой:");
  // Each entry brings its own paragraph tags, so the list is joined with nothing between. The last
  // entry fills both places with one two-argument arg() call: a folder whose path itself contains
  // "%1" or "%2" is shown as it is, not filled in again.
  return QStringList{
      AboutBox::tr("<p><b>Лунокрай</b>, версия %1</p>").arg(QStringLiteral(LUNOKRAI_VERSION)),
      WhatItDoes(),
      WhereTheGuideIs(),
      AboutBox::tr("<p>Положения Солнца и Луны: Swiss Ephemeris %1 (Astrodienst AG).</p>")
          .arg(QString::fromStdString(EphemerisLibraryVersion()).toHtmlEscaped()),
      AboutBox::tr("<p>Лицензия: GNU Affero General Public License версии 3 или более поздней "
                   "(AGPL-3.0-or-later).</p>"),
      AboutBox::tr("<p>Файлы годов хранятся %1<br>%2</p>").arg(where, yearFolder.toHtmlEscaped()),
  }.join(QString());
}

}  // namespace

// The text is built once, from the parameters, before any widget exists. The label and Text()
// share that string, while the folder is kept unescaped for OpenFolder().
AboutBox::AboutBox(const QString& yearFolder, bool inDataFolder, QWidget* parent)
    : QDialog(parent), yearFolder_(yearFolder), text_(AboutText(yearFolder, inDataFolder)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("О программе"));

  auto* label = new QLabel(text_, this);
  label->setObjectName(QStringLiteral("AboutText"));
  // Set explicitly, so that Qt does not guess the format from the text; the escaping in
  // AboutText() relies on it.
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(480);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  // The action role neither accepts nor rejects the dialog, so the box stays open after the folder
  // is shown.
  QPushButton* open = buttons->addButton(tr("Открыть папку"), QDialogButtonBox::ActionRole);
  open->setObjectName(QStringLiteral("OpenFolderButton"));
  // With an empty path there is nothing to create or open.
  open->setEnabled(!yearFolder.isEmpty());
  connect(open, &QPushButton::clicked, this, &AboutBox::OpenFolder);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(buttons);
  // The window takes the size its contents ask for and cannot be resized; the label's minimum
  // width keeps the wrapped text from becoming too narrow.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AboutBox::Text() const { return text_; }

// The data folder of an installed program is made at its first write; one
// asked to be shown before that is made now, empty.
void AboutBox::OpenFolder() {
  // The folder must exist before the desktop is asked for it. If it cannot be made, the open is
  // not tried, and both failures end in the same message.
  const bool there = MakeFolder(yearFolder_.toStdString());
  if (!there || !OpenOnDesktop(QUrl::fromLocalFile(yearFolder_)))
    ShowError(tr("Не удалось открыть папку «%1»").arg(yearFolder_));
}

}  // namespace lunokrai
