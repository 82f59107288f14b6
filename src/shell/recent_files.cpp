/*
 * Keeps a list of paths, newest first and without duplicates, and moves it to and from numbered
 * keys of an IniFile. Adding and reading both hold it to kRecentCount entries. Paths are compared
 * byte for byte, so two spellings of one file count as two entries.
 */
#include "shell/recent_files.h"

#include <algorithm>

#include "core/number_format.h"
#include "shell/cp1252.h"

namespace quarnel {
namespace {

std::string KeyOf(std::size_t index) { return "DATEI" + FormatDecimal(static_cast<std::int32_t>(index + 1)); }

}  // namespace

void RecentFiles::Add(const std::string& given) {
  // The path is made whole before the comparison, so that a relative and a whole spelling can meet
  // in one entry. It is also a copy, which stays valid when the caller passes an element of
  // Paths() and Remove erases it.
  const std::string path = whole_ && !given.empty() ? whole_(given) : given;
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kRecentCount) paths_.resize(kRecentCount);
}

void RecentFiles::Remove(const std::string& path) { std::erase(paths_, path); }

void RecentFiles::Read(const IniFile& ini) {
  paths_.clear();
  for (std::size_t i = 0; i < kRecentCount; ++i) {
    const std::optional<std::string> path = ini.Value(kRecentSection, KeyOf(i));
    // Of two equal entries the first, newer one stays.
    if (path && !path->empty() && std::find(paths_.begin(), paths_.end(), *path) == paths_.end()) {
      paths_.push_back(*path);
    }
  }
}

void RecentFiles::Write(IniFile& ini) const {
  for (std::size_t i = 0; i < kRecentCount; ++i) {
    // Quoted, so that blanks at either end of a name survive the reading, which trims them.
    ini.SetValue(kRecentSection, KeyOf(i), i < paths_.size() ? "\"" + paths_[i] + "\"" : std::string());
  }
}

std::string RecentMenuItemText(std::size_t index, const std::string& path) {
  std::string text = "&" + FormatDecimal(static_cast<std::int32_t>(index + 1)) + " ";
  for (const char c : path) {
    // "A&B" as the first entry becomes "&1 A&&B".
    if (c == '&') text.push_back('&');
    text.push_back(c);
  }
  return text;
}

MessageBoxRequest MissingRecentFileMessage(const std::string& path) {
  return MessageBoxRequest{
      "Die Datei gibt es nicht mehr:\r\n" + Utf8ToCp1252(path) + "\r\nSie wird aus der Liste genommen.",
      kRecentMenuText + 1,  // the caption without the menu's access key
      MessageButtons::Ok, MessageOwner::MainWindow, false};
}

}  // namespace quarnel
