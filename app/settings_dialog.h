// Лунокрай — «Параметры»: the zone and the hemisphere of the years to come.
//
// The zone list holds «Системный (NAME, UTC±hh:mm)» first, then the zone
// database's canonical zones (CanonicalZones) with their offsets at the
// moment the dialog opens and their countries; typing into the box above it
// keeps the entries that hold the text (letter case aside, a blank standing
// for "_": "sao paulo" finds America/Sao_Paulo, "germany" Europe/Berlin).
// The database's other names (backward-compatible aliases such as
// Brazil/Acre) are not listed, yet still taken: a stored choice of one is
// listed and selected, and one typed in full is offered. The dialog only
// asks: the window keeps the choice.
#pragma once

#include <cstdint>

#include <QDialog>

#include "app/place.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace lunokrai {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the choice given; offsets are those in force at nowUtSecond.
  SettingsDialog(const PlaceChoice& choice, int64_t nowUtSecond, QWidget* parent = nullptr);

  // The choice the controls hold: the selected zone and the checked hemisphere.
  PlaceChoice Choice() const;

 private:
  void FillZones(int64_t nowUtSecond);
  void SelectZone(const QString& zoneName);
  // Hides the names without the text; the selection moves to the first name
  // shown when the one selected is hidden.
  void FilterZones(const QString& text);
  // An entry for a zone the list does not hold, at its end; none for a
  // name the database does not know.
  QListWidgetItem* AddUnlistedZone(const QString& zoneName);

  int64_t nowUtSecond_ = 0;
  QListWidgetItem* typedZone_ = nullptr;  // the entry of a name typed in full

  QLineEdit* filter_ = nullptr;
  QListWidget* zones_ = nullptr;
  QRadioButton* north_ = nullptr;
  QRadioButton* south_ = nullptr;
};

}  // namespace lunokrai
