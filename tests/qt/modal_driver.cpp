#include "modal_driver.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

namespace quarnel::qt::testing {
namespace {

// How long a modal may stay open with no step taking it: far more than any
// dialog needs to appear on a loaded machine. Past that the script has gone
// wrong; the modal is reported and closed so that the test ends.
constexpr int kMostStuckTicks = 600;
constexpr int kTickMilliseconds = 5;

std::string Describe(QWidget* widget) {
  std::string what = widget->metaObject()->className();
  what += " \"" + widget->windowTitle().toStdString() + "\"";
  if (const auto* box = qobject_cast<QMessageBox*>(widget)) what += ": " + box->text().toStdString();
  return what;
}

void CloseModal(QWidget* widget) {
  if (auto* menu = qobject_cast<QMenu*>(widget)) {
    menu->close();
  } else if (auto* dialog = qobject_cast<QDialog*>(widget)) {
    dialog->done(QDialog::Rejected);
  } else {
    widget->close();
  }
}

}  // namespace

QWidget* TopModal() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

ModalDriver::ModalDriver() {
  timer_.setInterval(kTickMilliseconds);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  timer_.start();
}

ModalDriver::~ModalDriver() {
  timer_.stop();
  for (const Step& step : steps_) ADD_FAILURE() << "modal step never ran: " << step.what;
}

void ModalDriver::Tick() {
  QWidget* top = TopModal();
  if (top != lastTop_) {
    lastTop_ = top;
    stuckTicks_ = 0;
    if (top != lastHandled_) lastHandled_ = nullptr;
  }
  if (top == nullptr || !top->isVisible()) return;
  if (top != lastHandled_ && !steps_.empty() && steps_.front().matches(top)) {
    // The step runs from a timer of its own: a step that opens the next modal
    // runs inside it, and Qt does not fire a timer again while its timeout is
    // being handled, so this timer must stay free to tick meanwhile.
    const Step step = steps_.front();
    steps_.pop_front();
    lastHandled_ = top;
    stuckTicks_ = 0;
    QTimer::singleShot(0, top, [handle = step.handle, target = QPointer<QWidget>(top)] {
      if (target) handle(target);
    });
    return;
  }
  if (++stuckTicks_ < kMostStuckTicks) return;
  ADD_FAILURE() << "no step took the open " << Describe(top)
                << (steps_.empty() ? std::string() : "; next step: " + steps_.front().what);
  stuckTicks_ = 0;
  CloseModal(top);
}

}  // namespace quarnel::qt::testing
