/*
 * Judges and takes apart the parameter purely as text, without looking at any file. The name and
 * folder functions do not call FileParameterAllowed, so a caller who needs the check makes it
 * separately.
 */
#include "shell/file_parameter.h"

#include <algorithm>

namespace quarnel {
namespace {

bool IsControl(char c) {
  // Where char is signed, bytes from 80h up would be negative and pass for control characters
  // without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The path without its query and fragment.
std::string_view PathOf(std::string_view parameter) { return parameter.substr(0, parameter.find_first_of("?#")); }

}  // namespace

bool FileParameterAllowed(std::string_view parameter) {
  if (parameter.empty() || parameter.front() == ' ' || parameter.back() == ' ') return false;
  if (std::any_of(parameter.begin(), parameter.end(), IsControl)) return false;
  if (parameter.find('\\') != std::string_view::npos) return false;
  if (parameter.rfind("//", 0) == 0) return false;
  // A colon before the first slash makes the start a scheme ("https:", "javascript:", "data:").
  const std::string_view firstSegment = parameter.substr(0, parameter.find_first_of("/?#"));
  // "a/b:c" passes because its first segment is "a"; "b:c" is refused.
  return firstSegment.find(':') == std::string_view::npos;
}

std::string FileParameterName(std::string_view parameter) {
  std::string_view path = PathOf(parameter);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  // "docs/games/?x=1" has become "docs/games" here and gives "games"; a path of slashes alone
  // gives an empty name.
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool FileParameterNamesFolder(std::string_view parameter) {
  const std::string_view path = PathOf(parameter);
  return !path.empty() && path.back() == '/';
}

}  // namespace quarnel
