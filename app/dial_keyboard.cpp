// Лунокрай — the dial for the keyboard and for assistive technology.
#include "app/dial_keyboard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include "app/messages.h"
#include "dial/mark_walk.h"

namespace lunokrai {

namespace {

// The chart's accessible name is the selected mark's label while there is
// one, else the control's own name.
class DialAccessible : public QAccessibleWidget {
 public:
  explicit DialAccessible(DialKeyboard* dial) : QAccessibleWidget(dial, QAccessible::Chart) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      // The cast holds because the factory below makes this interface for DialKeyboard objects
      // alone. The label is asked for afresh at each call, so the name follows the selection with
      // nothing stored here.
      const QString label = static_cast<const DialKeyboard*>(widget())->SelectedLabel();
      if (!label.isEmpty()) return label;
    }
    return QAccessibleWidget::text(t);
  }
};

// Qt offers each object's class name to the installed factories; a null answer leaves the object
// to the others.
QAccessibleInterface* DialAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(DialKeyboard::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new DialAccessible(static_cast<DialKeyboard*>(object));
  return nullptr;
}

// Nothing means that the key is not a walking key, and keyPressEvent() goes on to its other keys.
std::optional<dial::WalkStep> StepOf(int key) {
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      return dial::WalkStep::kNext;
    case Qt::Key_Left:
    case Qt::Key_Up:
      return dial::WalkStep::kPrevious;
    case Qt::Key_Home:
      return dial::WalkStep::kFirst;
    case Qt::Key_End:
      return dial::WalkStep::kLast;
    default:
      return std::nullopt;
  }
}

// The ring: white between two black lines, seen on the maroon ring, the black
// disc and the white background alike.
void DrawRing(QPainter& painter, const QRect& box) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  // The order matters: the white line, 2 wide, is laid over the black one, 5 wide, on the same
  // ellipse, leaving 1.5 of black on either side.
  painter.setPen(QPen(Qt::black, 5));
  painter.drawEllipse(box);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(box);
}

}  // namespace

QRect DialKeyboard::FocusFrame(const QRect& area) {
  // The extra 1 at the right and bottom is there because drawRect() draws those lines one pixel
  // past the rectangle. In an area 100 wide the lines run at 2 and at 2 + 95 = 97, equally far
  // from both edges.
  return area.adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth - 1, -FocusFrameWidth - 1);
}

DialKeyboard::DialKeyboard(const dial::Dial& dial, QFont tooltipFont, QWidget* parent)
    : QWidget(parent), dial_(dial), tooltipFont_(std::move(tooltipFont)) {
  // A static's initialiser runs once, so a second DialKeyboard does not install the factory again;
  // the comma expression only supplies a value.
  static const bool factoryInstalled = (QAccessible::installFactory(DialAccessibleFactory), true);
  (void)factoryInstalled;
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(tr("Циферблат года"));
  setAccessibleDescription(
      tr("Стрелки, Home и End выбирают отметку на циферблате по порядку дат, Enter или пробел "
         "показывает её сообщение."));
  if (parent) setGeometry(parent->rect());
}

QString DialKeyboard::SelectedLabel() const {
  // The index may outlive the table it points into, so it is checked against the present size
  // before use.
  if (!selected_ || *selected_ >= dial_.HotSpots.size()) return QString();
  return QString::fromStdString(dial_.HotSpots[*selected_].Text);
}

void DialKeyboard::ClearSelection() {
  if (!selected_) return;
  selected_.reset();
  update();
  AnnounceName();
}

void DialKeyboard::Select(std::optional<size_t> spot) {
  // No step to take, or a step onto the same mark, changes nothing and announces nothing; only
  // ClearSelection() empties the selection.
  if (!spot || spot == selected_) return;
  selected_ = spot;
  update();
  AnnounceName();
}

void DialKeyboard::AnnounceName() {
  // Must follow the change of selected_, since a reader answering the event asks DialAccessible
  // for the name, which is read from the selection.
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void DialKeyboard::keyPressEvent(QKeyEvent* event) {
  // Keypad keys carry a modifier of their own, which is masked out so that they work too. With
  // Ctrl, Shift or Alt held, the key goes to the base class, which passes it on to the parent.
  if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::KeyboardModifiers()) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (const std::optional<dial::WalkStep> step = StepOf(event->key())) {
    Select(dial::Walk(dial_.HotSpots, selected_, *step));
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // The message a click on the mark shows; the box holds a running scan.
      if (const QString label = SelectedLabel(); !label.isEmpty()) ShowMessage(label);
      // The key is consumed even with no mark selected, when there is no message to show.
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void DialKeyboard::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QPainter painter(this);
  // The focus shows at once, before any mark is selected: a dashed frame
  // along the panel's edges, clear of the dial.
  painter.setPen(QPen(palette().color(QPalette::Highlight), FocusFrameWidth, Qt::DashLine));
  painter.drawRect(FocusFrame(rect()));
  // Without a valid selection the focus frame is all that is drawn.
  if (!selected_ || *selected_ >= dial_.HotSpots.size()) return;
  const dial::tmc& spot = dial_.HotSpots[*selected_];
  DrawRing(painter, dial::SelectionRing(spot));
  const QImage tip = dial::TooltipBitmap(spot.Text, tooltipFont_, devicePixelRatioF());
  QPoint at = dial::KeyboardTipPosition(spot);
  // The picture is made at the screen's pixel ratio, but positions are in widget coordinates, so
  // its device-independent width is used: at ratio 2, an image 240 pixels wide counts as 120.
  at.setX(dial::TipLeft(at.x(), tip.deviceIndependentSize().toSize().width(), width(),
                        at.x() - dial::MarkCentre(spot).x()));
  painter.drawImage(at, tip);
}

void DialKeyboard::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // What paintEvent() draws depends on hasFocus(), so gaining or losing the focus has to ask for a
  // repaint.
  update();
}

void DialKeyboard::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace lunokrai
