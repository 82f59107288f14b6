// What a signal may do to a file being written. SIGINT, SIGTERM and SIGHUP
// end the program as they always do, but first remove the temporary files
// that are still registered; a write in place waits for them to the end. A
// file-size limit fails a write as a full disk does instead of killing the
// program with SIGXFSZ, so that the failure is reported.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

namespace quarnel::posix {

// Before a write: SIGXFSZ ignored, and the three signals handled where they
// are at their default action (an ignored SIGHUP, as under nohup, stays
// ignored, and a program's own handler stays its own).
void PrepareForWrites();

// The most characters a registered name may have; the names are short.
inline constexpr std::size_t kLongestRegisteredName = 31;

// A temporary file by its folder and name, removed by the handlers while it
// is registered. The handlers take nothing but these two, so a path of any
// length is removed all the same.
class RegisteredTemporary {
 public:
  RegisteredTemporary() = default;
  ~RegisteredTemporary() { Unregister(); }
  RegisteredTemporary(RegisteredTemporary&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
  RegisteredTemporary& operator=(RegisteredTemporary&& other) noexcept;
  RegisteredTemporary(const RegisteredTemporary&) = delete;
  RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

  // False when the name is too long or every place is taken; the file then goes unregistered.
  bool Register(int folder, std::string_view name);
  void Unregister();

 private:
  int slot_ = -1;
};

// While one lives, the three signals wait in this thread, and in any other
// thread their handlers only take note; the last one to go lets them end the
// program (removing the registered files first).
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;  // this thread's mask as it was
};

}  // namespace quarnel::posix
