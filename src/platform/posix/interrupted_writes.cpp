#include "platform/posix/interrupted_writes.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

namespace quarnel::posix {
namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

// Few files are ever written at once: a listing, a preference file.
constexpr std::size_t kPlaces = 16;
constexpr int kFree = -1;
constexpr int kTaken = -2;  // being filled in; the handler passes it by

struct Place {
  std::atomic<int> folder{kFree};
  std::array<char, kLongestRegisteredName + 1> name{};
};
std::array<Place, kPlaces> places;

std::atomic<int> holders{0};
std::atomic<int> noted{0};  // a signal that came while held

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the places");

// Async-signal-safe: atomics and unlinkat only.
void RemoveRegistered() {
  for (Place& place : places) {
    const int folder = place.folder.load(std::memory_order_acquire);
    if (folder >= 0) ::unlinkat(folder, place.name.data(), 0);
  }
}

void OnEndingSignal(int signal) {
  if (holders.load() > 0) {
    noted.store(signal);
    return;
  }
  RemoveRegistered();
  // The default action, delivered as soon as the handler returns: the
  // program ends by the signal, as its caller expects.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

void InstallHandlers() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  struct sigaction old {};
  if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) ::sigaction(SIGXFSZ, &ignore, nullptr);

  struct sigaction handler {};
  handler.sa_handler = OnEndingSignal;
  handler.sa_flags = SA_RESTART;
  ::sigemptyset(&handler.sa_mask);
  for (const int signal : kEndingSignals) ::sigaddset(&handler.sa_mask, signal);
  for (const int signal : kEndingSignals) {
    // A program's own handler, and a signal it ignores, stay as they are.
    if (::sigaction(signal, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_DFL) {
      ::sigaction(signal, &handler, nullptr);
    }
  }
}

sigset_t EndingSignalSet() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signal : kEndingSignals) ::sigaddset(&set, signal);
  return set;
}

}  // namespace

// Asked before every write rather than once: a program may have set a signal back since.
void PrepareForWrites() { InstallHandlers(); }

bool RegisteredTemporary::Register(int folder, std::string_view name) {
  Unregister();
  if (folder < 0 || name.empty() || name.size() > kLongestRegisteredName) return false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    int expected = kFree;
    if (!places[i].folder.compare_exchange_strong(expected, kTaken)) continue;
    std::memcpy(places[i].name.data(), name.data(), name.size());
    places[i].name[name.size()] = '\0';
    places[i].folder.store(folder, std::memory_order_release);
    slot_ = static_cast<int>(i);
    return true;
  }
  return false;
}

RegisteredTemporary& RegisteredTemporary::operator=(RegisteredTemporary&& other) noexcept {
  if (this != &other) {
    Unregister();
    slot_ = other.slot_;
    other.slot_ = -1;
  }
  return *this;
}

void RegisteredTemporary::Unregister() {
  if (slot_ < 0) return;
  places[static_cast<std::size_t>(slot_)].folder.store(kFree, std::memory_order_release);
  slot_ = -1;
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = EndingSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &before_);
  holders.fetch_add(1);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  const bool last = holders.fetch_sub(1) == 1;
  // What waited in this thread comes now, and the handler ends the program.
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  if (!last) return;
  if (const int signal = noted.exchange(0); signal != 0) ::raise(signal);
}

}  // namespace quarnel::posix
