// What a fuzz target does when a property fails: say which one and abort, so
// that libFuzzer keeps the input and the replay test fails on it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace quarnel::fuzzing {

[[noreturn]] inline void PropertyFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace quarnel::fuzzing

// Variadic, so that a condition may hold braces with commas.
#define FUZZ_CHECK(...) \
  ((__VA_ARGS__) ? static_cast<void>(0) : ::quarnel::fuzzing::PropertyFailed(#__VA_ARGS__, __FILE__, __LINE__))
