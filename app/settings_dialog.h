// Лунокрай — «Параметры»: the zone and the hemisphere of the years to come.
//
// The zone list holds «Системный (NAME, UTC±hh:mm)» first, then every name
// of the system's zone database with its offset at the moment the dialog
// opens; typing into the box above it keeps the names that hold the text
// (letter case aside, a blank standing for "_": "sao paulo" finds
// America/Sao_Paulo). The dialog only asks: the window keeps the choice.
#pragma once

#include <cstdint>

#include <QDialog>

#include "app/place.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace lunokrai {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows the choice given; offsets are those in force at nowUnixSeconds.
  SettingsDialog(const PlaceChoice& choice, int64_t nowUnixSeconds, QWidget* parent = nullptr);

  // The choice the controls hold: the selected zone and the checked hemisphere.
  PlaceChoice Choice() const;

 private:
  void FillZones(int64_t nowUnixSeconds);
  void SelectZone(const QString& zoneName);
  // Hides the names without the text; the selection moves to the first name
  // shown when the one selected is hidden.
  void FilterZones(const QString& text);

  QLineEdit* filter_ = nullptr;
  QListWidget* zones_ = nullptr;
  QRadioButton* north_ = nullptr;
  QRadioButton* south_ = nullptr;
};

}  // namespace lunokrai
