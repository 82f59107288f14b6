#include "modal_driver.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>

namespace quarnel::qt::testing {
namespace {

// Enough ticks for any dialog to appear on a loaded machine; a script that
// waits longer has gone wrong, and the modals are closed so the test ends.
constexpr int kMostTicks = 3000;
constexpr int kTickMilliseconds = 5;

}  // namespace

QWidget* TopModal() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

ModalDriver::ModalDriver() : ticksLeft_(kMostTicks) {
  timer_.setInterval(kTickMilliseconds);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  timer_.start();
}

ModalDriver::~ModalDriver() {
  timer_.stop();
  for (const Step& step : steps_) ADD_FAILURE() << "modal step never ran: " << step.what;
}

void ModalDriver::Tick() {
  if (steps_.empty()) {
    timer_.stop();
    return;
  }
  if (--ticksLeft_ <= 0) {
    GiveUp();
    return;
  }
  QWidget* top = TopModal();
  if (top != lastHandled_) lastHandled_ = nullptr;
  if (top == nullptr || top == lastHandled_ || !top->isVisible()) return;
  if (!steps_.front().matches(top)) return;
  // Taken off before it runs: a step that opens the next modal runs inside it,
  // and the timer's next tick must find the following step.
  const Step step = steps_.front();
  steps_.pop_front();
  lastHandled_ = top;
  step.handle(top);
}

void ModalDriver::GiveUp() {
  timer_.stop();
  for (const Step& step : steps_) ADD_FAILURE() << "modal step timed out: " << step.what;
  steps_.clear();
  for (int tries = 0; tries < 20; ++tries) {
    QWidget* top = TopModal();
    if (top == nullptr) break;
    if (auto* menu = qobject_cast<QMenu*>(top)) {
      menu->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(top)) {
      dialog->done(QDialog::Rejected);
    } else {
      top->close();
    }
    QApplication::processEvents();
  }
}

}  // namespace quarnel::qt::testing
