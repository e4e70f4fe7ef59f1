#include "app/settings_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "astro/zone.h"

namespace lunokrai {

namespace {

constexpr int ZoneNameRole = Qt::UserRole;  // the item's zone name; empty for the system's

// A name of the database with its offset now and its country:
// «Australia/Sydney (UTC+10:00) — Australia».
QString ZoneItemText(const std::string& name, const std::string& country, int64_t nowUtSecond) {
  const int64_t offset = Zone::Named(name).UtcOffsetAt(nowUtSecond);
  QString text = QStringLiteral("%1 (%2)").arg(ToQString(name), ToQString(UtcOffsetText(offset)));
  if (!country.empty()) text += QStringLiteral(" — ") + ToQString(country);
  return text;
}

// Letter case aside, and "_" read as the blank it stands for in the names.
QString Searchable(QString text) { return text.replace(QLatin1Char('_'), QLatin1Char(' ')).toCaseFolded(); }

}  // namespace

SettingsDialog::SettingsDialog(const PlaceChoice& choice, int64_t nowUtSecond, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(tr("Параметры"));

  auto* zoneBox = new QGroupBox(tr("Часовой пояс"), this);
  filter_ = new QLineEdit(zoneBox);
  filter_->setObjectName(QStringLiteral("ZoneFilter"));
  filter_->setPlaceholderText(tr("Найти: часть названия, например Sydney"));
  filter_->setClearButtonEnabled(true);
  zones_ = new QListWidget(zoneBox);
  zones_->setObjectName(QStringLiteral("ZoneList"));
  auto* zoneLayout = new QVBoxLayout(zoneBox);
  zoneLayout->addWidget(filter_);
  zoneLayout->addWidget(zones_);

  auto* hemisphereBox = new QGroupBox(tr("Полушарие"), this);
  north_ = new QRadioButton(tr("Северное"), hemisphereBox);
  north_->setObjectName(QStringLiteral("NorthButton"));
  south_ = new QRadioButton(tr("Южное"), hemisphereBox);
  south_->setObjectName(QStringLiteral("SouthButton"));
  auto* hemisphereLayout = new QHBoxLayout(hemisphereBox);
  hemisphereLayout->addWidget(north_);
  hemisphereLayout->addWidget(south_);
  hemisphereLayout->addStretch();
  (choice.hemisphere == Hemisphere::South ? south_ : north_)->setChecked(true);

  auto* note = new QLabel(tr("Выбор действует со следующего расчёта или загрузки."), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("SettingsButtons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(zoneBox, 1);
  layout->addWidget(hemisphereBox);
  layout->addWidget(note);
  layout->addWidget(buttons);
  resize(420, 520);

  FillZones(nowUtSecond);
  SelectZone(choice.zoneName);
  connect(filter_, &QLineEdit::textChanged, this, &SettingsDialog::FilterZones);
  // Enter in the box picks the first name found, through the OK button.
  filter_->setFocus();
}

void SettingsDialog::FillZones(int64_t nowUtSecond) {
  nowUtSecond_ = nowUtSecond;
  auto* system = new QListWidgetItem(SystemZoneText(nowUtSecond), zones_);
  system->setData(ZoneNameRole, QString());
  for (const ListedZone& zone : CanonicalZones()) {
    try {
      auto* item = new QListWidgetItem(ZoneItemText(zone.name, zone.country, nowUtSecond), zones_);
      item->setData(ZoneNameRole, ToQString(zone.name));
    } catch (const UnknownZoneError&) {
      // listed, yet without a file cctz can read: not offered
    }
  }
}

QListWidgetItem* SettingsDialog::AddUnlistedZone(const QString& zoneName) {
  try {
    auto* item = new QListWidgetItem(ZoneItemText(zoneName.toStdString(), "", nowUtSecond_), zones_);
    item->setData(ZoneNameRole, zoneName);
    return item;
  } catch (const UnknownZoneError&) {
    return nullptr;
  }
}

// The zone given (listed at the end where it is a name the list does not
// hold, such as an alias), or the system's for a name the database lacks.
void SettingsDialog::SelectZone(const QString& zoneName) {
  QListWidgetItem* found = nullptr;
  for (int row = 0; row < zones_->count() && !found; ++row)
    if (zones_->item(row)->data(ZoneNameRole).toString() == zoneName) found = zones_->item(row);
  if (!found && !zoneName.isEmpty()) found = AddUnlistedZone(zoneName);
  if (!found) {
    zones_->setCurrentRow(0);
    return;
  }
  zones_->setCurrentItem(found);
  zones_->scrollToItem(found);
}

void SettingsDialog::FilterZones(const QString& text) {
  // A database name typed in full that the list does not hold is offered.
  delete typedZone_;
  typedZone_ = nullptr;
  const QString typed = text.trimmed();
  bool listed = false;
  for (int row = 0; row < zones_->count() && !listed; ++row)
    listed = zones_->item(row)->data(ZoneNameRole).toString() == typed;
  if (!listed && !typed.isEmpty()) typedZone_ = AddUnlistedZone(typed);

  const QString wanted = Searchable(text.trimmed());
  QListWidgetItem* firstShown = nullptr;
  for (int row = 0; row < zones_->count(); ++row) {
    QListWidgetItem* item = zones_->item(row);
    const bool shown = wanted.isEmpty() || Searchable(item->text()).contains(wanted);
    item->setHidden(!shown);
    if (shown && !firstShown) firstShown = item;
  }
  QListWidgetItem* current = zones_->currentItem();
  if (firstShown && (!current || current->isHidden())) zones_->setCurrentItem(firstShown);
  if (zones_->currentItem()) zones_->scrollToItem(zones_->currentItem());
}

PlaceChoice SettingsDialog::Choice() const {
  PlaceChoice choice;
  if (const QListWidgetItem* item = zones_->currentItem()) {
    choice.zoneName = item->data(ZoneNameRole).toString();
  }
  choice.hemisphere = south_->isChecked() ? Hemisphere::South : Hemisphere::North;
  return choice;
}

}  // namespace lunokrai
