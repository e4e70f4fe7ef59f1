// Лунокрай — the «О программе» box.
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/messages.h"
#include "astro/ephemeris.h"
#include "yearfile/year_folder.h"

namespace lunokrai {

namespace {

QString AboutText(const QString& yearFolder, bool inDataFolder) {
  const QString where = inDataFolder
                            ? AboutBox::tr("в папке данных пользователя:")
                            : AboutBox::tr("рядом с программой:");
  return AboutBox::tr(
             "<p><b>Лунокрай</b>, версия %1</p>"
             "<p>Равноденствия, солнцестояния, праздники между ними, полнолуния и "
             "новолуния года с точностью до минуты.</p>"
             "<p>Положения Солнца и Луны: Swiss Ephemeris %2 (Astrodienst AG).</p>"
             "<p>Лицензия: GNU Affero General Public License версии 3 или более поздней "
             "(AGPL-3.0-or-later).</p>"
             "<p>Файлы годов хранятся %3<br>%4</p>")
      .arg(QStringLiteral(LUNOKRAI_VERSION),
           QString::fromStdString(EphemerisLibraryVersion()).toHtmlEscaped(), where,
           yearFolder.toHtmlEscaped());
}

}  // namespace

AboutBox::AboutBox(const QString& yearFolder, bool inDataFolder, QWidget* parent)
    : QDialog(parent), yearFolder_(yearFolder), text_(AboutText(yearFolder, inDataFolder)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("О программе"));

  auto* label = new QLabel(text_, this);
  label->setObjectName(QStringLiteral("AboutText"));
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(420);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  QPushButton* open = buttons->addButton(tr("Открыть папку"), QDialogButtonBox::ActionRole);
  open->setObjectName(QStringLiteral("OpenFolderButton"));
  open->setEnabled(!yearFolder.isEmpty());
  connect(open, &QPushButton::clicked, this, &AboutBox::OpenFolder);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AboutBox::Text() const { return text_; }

// The data folder of an installed program is made at its first write; one
// asked to be shown before that is made now, empty.
void AboutBox::OpenFolder() {
  const bool there = MakeFolder(yearFolder_.toStdString());
  if (!there || !OpenOnDesktop(QUrl::fromLocalFile(yearFolder_)))
    ShowError(tr("Не удалось открыть папку «%1»").arg(yearFolder_));
}

}  // namespace lunokrai
