/*
 * Builds each constant text on the first call and keeps it in a function-local static, so the
 * returned views stay valid after the call.
 */
#include "core/constant_texts.h"

#include <string>

#include "core/text_routines.h"

namespace quarnel {
namespace {

std::string Build(char first, std::size_t firstCount, std::string_view rest, char repeated, std::size_t count) {
  std::string text;
  AppendRepeated(text, first, firstCount);
  text.append(rest);
  AppendRepeated(text, repeated, count);
  return text;
}

}  // namespace

std::string_view SeparatorLine() {
  static const std::string text = Build(';', 1, "", '-', 75);
  return text;
}

std::string_view ContinuationPrefix() {
  // The count 0 adds no tail: 31 blanks and 2 slashes give the 33 characters.
  static const std::string text = Build(' ', 31, "//", ' ', 0);
  return text;
}

}  // namespace quarnel
