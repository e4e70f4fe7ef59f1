// Лунокрай — the dial for the keyboard and for assistive technology.
//
// DialKeyboard lies over the dial's two image controls, takes the keyboard
// focus (from Tab only: the pointer passes through it to the dial, which
// answers the mouse as before) and walks a selection over the marks: the
// arrow keys move it from mark to mark in the order of their angles, that is
// in time order around the year (Right and Down forward, Left and Up back,
// Home and End to the first and last), and Enter or Space shows the selected
// mark's message, as a click on it does. While it has the focus, a dashed
// frame along the panel's edges shows it, and the selected mark has a ring
// around it and its tooltip beside it, all drawn on screen only: the dial's
// surface, which the saved picture and the printed page are made from, never
// holds them. Without the focus it draws nothing.
//
// For assistive technology the control is a chart named after the dial, or
// after the selected mark's label ("Полнолуние: 27.01.2013 04:39:00") while
// one is selected; every change of the selection is announced as a change of
// that name, so that a screen reader speaks the new mark.
#pragma once

#include <optional>

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include "dial/dial.h"

namespace lunokrai {

class DialKeyboard : public QWidget {
  Q_OBJECT

 public:
  // Reads the dial's hot spots; tooltipFont is the font of the tooltips'
  // labels. Covers its parent's whole area.
  DialKeyboard(const dial::Dial& dial, QFont tooltipFont, QWidget* parent);

  // The index of the selected hot spot, if any.
  std::optional<size_t> Selected() const { return selected_; }
  // The selected mark's label, or an empty text.
  QString SelectedLabel() const;
  // Forgets the selection (the table it pointed into is emptied).
  void ClearSelection();

  // The focus frame's line width, and the rectangle it is drawn on in an
  // area of the control: that far inside its edges.
  static constexpr int FocusFrameWidth = 2;
  static QRect FocusFrame(const QRect& area);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Select(std::optional<size_t> spot);
  void AnnounceName();

  const dial::Dial& dial_;
  QFont tooltipFont_;
  std::optional<size_t> selected_;
};

}  // namespace lunokrai
