// Answers the modal dialogs, message boxes and pop-up menus that a command
// opens, one scripted step each, in the order they appear. Every modal runs
// its own event loop inside the command, so the steps run from a timer that
// keeps ticking inside those loops. A modal that no step takes is reported as
// a failure and closed, so a wrong script fails instead of hanging.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>

namespace quarnel::qt::testing {

class ModalDriver {
 public:
  ModalDriver();
  // Reports the steps that never ran, then closes whatever they left open.
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // The next modal widget or pop-up of type T is handed to `handle`.
  template <class T>
  ModalDriver& Then(std::function<void(T&)> handle, std::string what = {}) {
    steps_.push_back({[](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                      [handle](QWidget* w) { handle(*qobject_cast<T*>(w)); }, std::move(what)});
    return *this;
  }

  bool AllRan() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> handle;
    std::string what;
  };
  void Tick();

  QTimer timer_;
  std::deque<Step> steps_;
  QWidget* lastTop_ = nullptr;
  QWidget* lastHandled_ = nullptr;  // a step has taken it; the next step waits for another modal
  int stuckTicks_ = 0;
};

// The top modal widget or pop-up now, or null.
QWidget* TopModal();

}  // namespace quarnel::qt::testing
