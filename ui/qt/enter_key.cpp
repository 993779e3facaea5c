#include "ui/qt/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tovrel {
namespace {

class EnterPressesButton : public QObject {
 public:
  explicit EnterPressesButton(QPushButton* button) : QObject(button), button_(button) {
    button_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Ctrl, Alt or Shift with Enter mean something else; the keypad is no modifier here.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // A held key presses once, as Space does.
    if (!key->isAutoRepeat() && button_->isEnabled()) button_->click();
    return true;
  }

 private:
  QPushButton* button_;
};

}  // namespace

void PressOnEnter(QPushButton* button) {
  new EnterPressesButton(button);
}

}  // namespace tovrel
