/*
 * Drives modal windows from a test: steps are queued first, then Run calls the blocking function
 * while a timer works through the steps. Tick arrives through the message loop of the modal window
 * on the same thread, and RunNextStep repeats the current step until it returns true or its time
 * is up. After a timeout the script fails the test and closes the dialogs so that Run can return.
 * The free functions below find windows, read texts and post commands for the steps.
 */
#include "win32/dialog_script.h"

#include <gtest/gtest.h>

namespace quarnel::win32::testing {
namespace {

// A timer callback gets no user pointer, so Tick finds the active script here; it is set only
// while Run is inside the modal call.
DialogScript* running = nullptr;
constexpr UINT kTickMs = 20;

struct Search {
  const std::string* caption = nullptr;
  const char* className = nullptr;
  HWND found = nullptr;
};

// TRUE goes on to the next window, FALSE ends the search at the first match. A criterion left null
// is not checked.
BOOL CALLBACK Visit(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  if (search->caption != nullptr && WindowText(window) != *search->caption) return TRUE;
  if (search->className != nullptr) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) != search->className) return TRUE;
  }
  // A search by caption skips hidden windows; a search by class accepts them.
  if (!::IsWindowVisible(window) && search->className == nullptr) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK CloseOne(HWND window, LPARAM) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  // Only windows of the system's dialog class can be ended this way, so others are passed over.
  if (std::string(name) == "#32770") ::EndDialog(window, IDCANCEL);
  return TRUE;
}

}  // namespace

void DialogScript::OnWindow(std::string name, std::string caption, std::function<void(HWND)> act) {
  Then(std::move(name), [caption = std::move(caption), act = std::move(act)] {
    HWND window = FindThreadWindow(caption);
    // A window that is not there yet is no failure: false makes the next tick try again.
    if (window == nullptr) return false;
    act(window);
    return true;
  });
}

void DialogScript::Run(const std::function<void()>& modal, int stepLimitMs) {
  stepLimitMs_ = stepLimitMs;
  stepStarted_ = ::GetTickCount();
  running = this;
  // Without a window the id passed in is ignored, and the returned one is needed to stop the
  // timer.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMs, Tick);
  modal();
  ::KillTimer(nullptr, timer);
  running = nullptr;
  EXPECT_TRUE(Finished()) << "the window closed before step " << next_ + 1 << " of " << steps_.size()
                          << (next_ < steps_.size() ? " (" + steps_[next_].name + ")" : std::string());
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (running != nullptr) running->RunNextStep();
}

void DialogScript::RunNextStep() {
  // A step may open a modal loop of its own that delivers more ticks; without this the same step
  // would start again inside itself.
  if (inStep_) return;
  if (aborted_ || next_ == steps_.size()) {
    // Repeated on later ticks, since closing one window may let another appear.
    if (aborted_) CloseEverything();
    return;
  }
  inStep_ = true;
  const bool done = steps_[next_].step();
  inStep_ = false;
  if (done) {
    ++next_;
    stepStarted_ = ::GetTickCount();
    return;
  }
  // The unsigned difference stays right when the tick counter wraps around to 0. The limit starts
  // anew with each finished step.
  if (::GetTickCount() - stepStarted_ > static_cast<DWORD>(stepLimitMs_)) {
    ADD_FAILURE() << "step " << next_ + 1 << " (" << steps_[next_].name << ") did not finish";
    aborted_ = true;
    CloseEverything();
  }
}

void DialogScript::CloseEverything() {
  ::EndMenu();
  // Message boxes and dialogs first, the main window with them.
  ::EnumThreadWindows(::GetCurrentThreadId(), CloseOne, 0);
}

HWND FindThreadWindow(const std::string& caption) {
  Search search;
  search.caption = &caption;
  ::EnumThreadWindows(::GetCurrentThreadId(), Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindThreadWindowOfClass(const char* className) {
  Search search;
  search.className = className;
  ::EnumThreadWindows(::GetCurrentThreadId(), Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // One more character for the closing zero, which the resize below cuts off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

std::string DialogItemText(HWND dialog, int id) { return WindowText(::GetDlgItem(dialog, id)); }

// Posted and not sent, so the step returns before the click is handled, even if the handler opens
// another modal window.
void PostClick(HWND dialog, int id) {
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void PostMenuCommand(HWND window, int id) { ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

}  // namespace quarnel::win32::testing
