// Лунокрай — menu mnemonics that work under either keyboard layout.
#include "app/mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace lunokrai {

namespace {

// The letters of the two layouts' keys, key by key: the Russian ЙЦУКЕН layout
// over the US QWERTY one.
const QString& LatinKeys() {
  static const QString keys = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`");
  return keys;
}
const QString& CyrillicKeys() {
  static const QString keys = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
  return keys;
}

// The enabled, visible action of a menu or the bar whose mnemonic is letter.
QAction* ActionWithMnemonic(const QWidget* menu, QChar letter) {
  for (QAction* action : menu->actions())
    if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
        MnemonicOf(action->text()) == letter)
      return action;
  return nullptr;
}

class MnemonicFilter : public QObject {
 public:
  explicit MnemonicFilter(QMenuBar* bar) : QObject(bar), bar_(bar) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().size() != 1) return false;
    const QChar typed = key->text().at(0).toUpper();
    const QChar other = OtherLayoutLetter(typed);
    if (other.isNull()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;

    // In an open menu, or in the bar after Alt alone: a plain letter.
    const bool menu = widget == bar_ || (qobject_cast<QMenu*>(widget) && widget->parentWidget() == bar_);
    if (menu) {
      if ((modifiers & ~(Qt::ShiftModifier | Qt::AltModifier)) != Qt::KeyboardModifiers()) return false;
      if (ActionWithMnemonic(widget, typed) || !ActionWithMnemonic(widget, other)) return false;
      QKeyEvent replacement(QEvent::KeyPress, other.unicode(), key->modifiers(), QString(other));
      QCoreApplication::sendEvent(widget, &replacement);
      return true;
    }
    // Alt and a letter that no shortcut took, anywhere in the bar's window:
    // the menu whose mnemonic is on that key opens.
    if (modifiers != Qt::AltModifier || widget->window() != bar_->window()) return false;
    if (ActionWithMnemonic(bar_, typed)) return false;
    QAction* action = ActionWithMnemonic(bar_, other);
    if (!action) return false;
    bar_->setActiveAction(action);
    return true;
  }

 private:
  QMenuBar* bar_;
};

}  // namespace

QChar OtherLayoutLetter(QChar letter) {
  const QChar upper = letter.toUpper();
  if (const qsizetype at = LatinKeys().indexOf(upper); at >= 0) return CyrillicKeys().at(at);
  if (const qsizetype at = CyrillicKeys().indexOf(upper); at >= 0) return LatinKeys().at(at);
  return QChar();
}

QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != QLatin1Char('&')) continue;
    if (text.at(i + 1) != QLatin1Char('&')) return text.at(i + 1).toUpper();
    ++i;  // "&&" is a plain "&"
  }
  return QChar();
}

void KeepMnemonicsAcrossLayouts(QMenuBar* menuBar) {
  qApp->installEventFilter(new MnemonicFilter(menuBar));
}

}  // namespace lunokrai
