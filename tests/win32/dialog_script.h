// Drives the real dialogs in the test's own thread. The test starts the
// program's modal loop; a thread timer, which every modal loop (dialog,
// message box, menu) dispatches, runs the script's steps one after another.
// A step only posts what it triggers, so the next modal loop starts after it
// has returned and the next step runs inside that loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/windows_api.h"

namespace quarnel::win32::testing {

class DialogScript {
 public:
  // A step returns true when it is done, false to be tried again at the next tick.
  using Step = std::function<bool()>;

  void Then(std::string name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }
  // A step that waits for a window of this thread with the caption, then acts on it.
  void OnWindow(std::string name, std::string caption, std::function<void(HWND)> act);

  // Runs `modal` (which returns when the program's window has closed) with
  // the steps ticking inside it. A step that has not finished within the
  // limit fails the test, and every window of the thread is then closed, so
  // no dialog is ever left waiting.
  void Run(const std::function<void()>& modal, int stepLimitMs = 5000);

  bool Finished() const { return next_ == steps_.size(); }

 private:
  struct Named {
    std::string name;
    Step step;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void RunNextStep();
  void CloseEverything();

  std::vector<Named> steps_;
  std::size_t next_ = 0;
  DWORD stepStarted_ = 0;
  int stepLimitMs_ = 5000;
  bool inStep_ = false;
  bool aborted_ = false;
};

// Windows of this thread.
HWND FindThreadWindow(const std::string& caption);
HWND FindThreadWindowOfClass(const char* className);
std::string WindowText(HWND window);
std::string DialogItemText(HWND dialog, int id);
// Posts the click of a dialog's button, as the dialog manager sends it.
void PostClick(HWND dialog, int id);
// Posts a menu command to a window (notification 0, no control).
void PostMenuCommand(HWND window, int id);

}  // namespace quarnel::win32::testing
